#pragma once
// Plays voices on a sound device through OpenAL Soft. This pair of files is the
// only place that includes the OpenAL headers.
//
//   OpenAlAudioBackend device;            // the default output device
//   auto loop = OpenAlAudioBackend::OpenLoopback(48000);
//   loop->RenderLoopback(frames);         // mixes the next frames.size() / 2 stereo frames
//
// Which OpenAL Soft driver serves the default device follows its own settings:
// ALSOFT_DRIVERS=wave with a config file (ALSOFT_CONF) holding "[wave] file = out.wav"
// records everything played into that file, which is how tests listen to it.
// A loopback device plays nothing by itself; it mixes exactly as many frames as
// asked for, so a test can hear what a stretch of game time produced.
//
// Voices are OpenAL sources played flat (no distance, no panning); a clip is
// uploaded into a buffer the first time a voice uses it and released once
// nothing holds the clip any more. One backend is used at a time: its context
// is made current when it opens.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    // Throws std::runtime_error naming the device when it cannot be opened.
    explicit OpenAlAudioBackend(const std::string& deviceName = {});
    static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int frequency);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&)            = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    std::string_view   Name() const override { return "openal"; }
    const std::string& DeviceName() const { return deviceName; }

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

    void SetMasterGain(float gain) override;
    void Update(float unscaledDeltaTime) override;

    // Loopback devices only: mixes the next frames into interleaved 16-bit stereo.
    void RenderLoopback(std::span<int16_t> stereoSamples);
    int  LoopbackFrequency() const { return loopbackFrequency; }

private:
    struct Device;
    struct Voice {
        unsigned                         source = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned                       buffer = 0;
    };

    OpenAlAudioBackend(std::unique_ptr<Device> device, std::string name, int frequency);
    void     InitContext();
    unsigned SourceOf(VoiceId voice) const;  // 0 for an unknown voice
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void     ReleaseUnusedBuffers();

    std::unique_ptr<Device>              device;
    std::string                          deviceName;
    int                                  loopbackFrequency = 0;  // 0 for a real device
    std::unordered_map<VoiceId, Voice>   voices;
    std::unordered_map<uint64_t, Buffer> buffers;  // by AudioClip::Serial()
    VoiceId                              nextVoice = 1;
};

}  // namespace engine
