#pragma once
// A component that plays one clip at a time through the runtime's AudioSystem.
//
//   auto* audio = object->AddComponent<AudioSource>();
//   audio->SetClip(AudioSystem::Find()->LoadClip("sounds/click.wav"));
//   audio->Play();                 // from the start; a new Play cuts the previous sound off
//   audio->SetPitch(1.2f);         // faster and higher; a clip lasts Length() / pitch
//   bool busy = audio->IsPlaying(); // false once a clip that does not loop has ended
//
// Settings made before the source first reaches an audio system are kept and
// applied then. Muting keeps the source playing silently (music keeps its place);
// so does the system's master mute. Switching the component or its object off
// stops it; switching it on plays again only with playOnAwake. Without an
// AudioSystem in the runtime the source stays silent and never reports playing.
//
// Template fields: "clip" (asset path, e.g. "sounds/click.wav"), "loop",
// "volume", "pitch", "mute", "playOnAwake".
#include <cstdint>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;
class FieldValue;

class AudioSource : public Component {
public:
    static constexpr float kMaxPitch = 3.0f;

    AudioSource() = default;
    ~AudioSource() override;

    void                                    SetClip(std::shared_ptr<const AudioClip> clip);  // stops the source
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }

    void  Play();
    void  Stop();
    void  Pause();
    void  UnPause();
    bool  IsPlaying() const;
    float PlaybackTime() const;  // seconds into the clip; 0 when stopped

    void  SetLoop(bool loop);
    bool  Loop() const { return loop; }
    void  SetVolume(float volume);  // clamped to 0..1
    float Volume() const { return volume; }
    void  SetPitch(float pitch);  // clamped to 0..kMaxPitch
    float Pitch() const { return pitch; }
    void  SetMute(bool mute);
    bool  Mute() const { return mute; }

    bool playOnAwake = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    // Registers "AudioSource" with the ComponentRegistry; the host calls it once at start.
    static void Register();

private:
    // The voice in the current audio system, made (with every setting applied) on
    // first use; kNoVoice when there is no audio system. `system` is then set.
    VoiceId Bind(AudioSystem*& system);
    VoiceId BoundVoice(AudioSystem*& system) const;  // without binding
    void    Release();
    // The "clip" field: the clip is read now, so a missing or broken sound stops the template.
    void  LoadClipField(const FieldValue& value);
    float EffectiveGain() const { return mute ? 0.0f : volume; }

    std::shared_ptr<const AudioClip> clip;
    float                            volume       = 1;
    float                            pitch        = 1;
    bool                             loop         = false;
    bool                             mute         = false;
    VoiceId                          voice        = kNoVoice;
    uint64_t                         systemSerial = 0;  // of the system `voice` lives in
};

}  // namespace engine
