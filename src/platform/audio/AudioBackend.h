#pragma once
// What a sound device offers the engine: voices that play one clip each.
// AudioSource drives a voice; the game never talks to a backend directly.
//
// Two implementations: OpenAlAudioBackend (a real device through OpenAL Soft)
// and NullAudioBackend (no device; it keeps the same play state on the game
// clock, for headless runs and tests). Both follow these rules:
//   - A voice starts Stopped with no clip, gain 1, pitch 1, no loop.
//   - SetClip stops the voice and rewinds it. Play without a clip does nothing.
//   - Play starts the clip from its beginning, also when the voice is playing or paused.
//   - Resume continues a paused voice and does nothing otherwise.
//   - A voice that is not looping becomes Stopped when it reaches the end of its clip;
//     at pitch p that is after Length() / p seconds.
//   - Calls with kNoVoice or a destroyed voice are ignored; State() reads Stopped.
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

using VoiceId                     = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceState { Stopped, Playing, Paused };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // False for a backend that only keeps time (nothing is mixed): its clips
    // are loaded without their samples.
    virtual bool PlaysSamples() const { return true; }

    // kNoVoice (with a log line) when the device has no voice left.
    virtual VoiceId CreateVoice()               = 0;
    virtual void    DestroyVoice(VoiceId voice) = 0;

    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetLoop(VoiceId voice, bool loop)                             = 0;
    virtual void SetGain(VoiceId voice, float gain)                            = 0;  // 0..1
    virtual void SetPitch(VoiceId voice, float pitch)                          = 0;  // > 0, 1 = as recorded

    virtual void Play(VoiceId voice)   = 0;
    virtual void Stop(VoiceId voice)   = 0;
    virtual void Pause(VoiceId voice)  = 0;
    virtual void Resume(VoiceId voice) = 0;

    virtual VoiceState State(VoiceId voice) const = 0;
    // Seconds into the clip (clip time, not scaled by pitch); 0 when stopped.
    virtual float Position(VoiceId voice) const = 0;

    // Scales every voice: 0 silences the whole device without changing play state.
    virtual void SetMasterGain(float gain) = 0;

    // Called once per frame with the frame's unscaled duration. The null backend
    // advances its voices by it; a real device plays on its own clock.
    virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace engine
