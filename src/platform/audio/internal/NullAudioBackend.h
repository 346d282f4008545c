#pragma once
// A backend without a device, for headless runs and tests. It keeps each voice's
// play state and position on the clock it is advanced with (Update), so a voice
// that does not loop stops when its clip would have ended: after
// Length() / pitch seconds of that clock. Nothing is mixed or heard.
//
// Beyond the backend interface it tells what a listener would hear, which is
// what tests check: EffectiveGain() is the voice's gain times the master gain.
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "null"; }
    bool             PlaysSamples() const override { return false; }

    VoiceId CreateVoice() override;
    void    DestroyVoice(VoiceId voice) override;

    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;

    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;

    VoiceState State(VoiceId voice) const override;
    float      Position(VoiceId voice) const override;

    void SetMasterGain(float gain) override { masterGain = gain; }
    void Update(float unscaledDeltaTime) override;

    float  EffectiveGain(VoiceId voice) const;  // 0 for an unknown voice
    float  Pitch(VoiceId voice) const;          // 0 for an unknown voice
    size_t VoiceCount() const { return voices.size(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceState                       state    = VoiceState::Stopped;
        double                           position = 0;  // seconds of clip time
        float                            gain     = 1;
        float                            pitch    = 1;
        bool                             loop     = false;
    };
    Voice*       Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::unordered_map<VoiceId, Voice> voices;
    VoiceId                            nextVoice  = 1;
    float                              masterGain = 1;
};

}  // namespace engine
