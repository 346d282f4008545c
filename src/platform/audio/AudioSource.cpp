#include "platform/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/io/DataFolder.h"

namespace engine {

AudioSource::~AudioSource() { Release(); }

VoiceId AudioSource::BoundVoice(AudioSystem*& system) const {
    system = voice == kNoVoice ? nullptr : AudioSystem::FromSerial(systemSerial);
    return system ? voice : kNoVoice;
}

VoiceId AudioSource::Bind(AudioSystem*& system) {
    if (BoundVoice(system) != kNoVoice) return voice;
    system = AudioSystem::Find();
    if (!system) return voice = kNoVoice;
    AudioBackend& backend = system->Backend();
    voice                 = backend.CreateVoice();
    systemSerial          = system->Serial();
    if (voice == kNoVoice) return kNoVoice;
    backend.SetClip(voice, clip);
    backend.SetLoop(voice, loop);
    backend.SetGain(voice, EffectiveGain());
    backend.SetPitch(voice, pitch);
    return voice;
}

void AudioSource::Release() {
    AudioSystem* system = nullptr;
    if (BoundVoice(system) != kNoVoice) system->Backend().DestroyVoice(voice);
    voice        = kNoVoice;
    systemSerial = 0;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip) {
    clip                = std::move(newClip);
    AudioSystem* system = nullptr;
    if (BoundVoice(system) != kNoVoice) system->Backend().SetClip(voice, clip);
}

void AudioSource::Play() {
    AudioSystem* system = nullptr;
    if (Bind(system) != kNoVoice) system->Backend().Play(voice);
}

void AudioSource::Stop() {
    AudioSystem* system = nullptr;
    if (BoundVoice(system) != kNoVoice) system->Backend().Stop(voice);
}

void AudioSource::Pause() {
    AudioSystem* system = nullptr;
    if (BoundVoice(system) != kNoVoice) system->Backend().Pause(voice);
}

void AudioSource::UnPause() {
    AudioSystem* system = nullptr;
    if (BoundVoice(system) != kNoVoice) system->Backend().Resume(voice);
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = nullptr;
    return BoundVoice(system) != kNoVoice && system->Backend().State(voice) == VoiceState::Playing;
}

float AudioSource::PlaybackTime() const {
    AudioSystem* system = nullptr;
    return BoundVoice(system) != kNoVoice ? system->Backend().Position(voice) : 0.0f;
}

void AudioSource::SetLoop(bool value) {
    loop                = value;
    AudioSystem* system = nullptr;
    if (BoundVoice(system) != kNoVoice) system->Backend().SetLoop(voice, loop);
}

void AudioSource::SetVolume(float value) {
    volume              = Mathf::Clamp01(value);
    AudioSystem* system = nullptr;
    if (BoundVoice(system) != kNoVoice) system->Backend().SetGain(voice, EffectiveGain());
}

void AudioSource::SetPitch(float value) {
    pitch               = Mathf::Clamp(value, 0.0f, kMaxPitch);
    AudioSystem* system = nullptr;
    if (BoundVoice(system) != kNoVoice) system->Backend().SetPitch(voice, pitch);
}

void AudioSource::SetMute(bool value) {
    mute                = value;
    AudioSystem* system = nullptr;
    if (BoundVoice(system) != kNoVoice) system->Backend().SetGain(voice, EffectiveGain());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

void AudioSource::Configure(const nlohmann::json& fields, const std::string& where) {
    auto expect = [&](const nlohmann::json& value, bool ok, const std::string& key, const char* what) {
        if (!ok) throw TemplateError(where + "." + key + ": expected " + what + ", found " + value.type_name());
    };
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string&    key   = it.key();
        const nlohmann::json& value = it.value();
        if (key == "type") continue;
        if (key == "clip") {
            expect(value, value.is_string(), key, "an asset path");
            try {
                const auto path = value.get<std::string>();
                if (AudioSystem* system = AudioSystem::Find()) {
                    SetClip(system->LoadClip(path));
                } else {
                    // No audio in this runtime: still read the clip, so a broken
                    // sound is reported in headless checks as well.
                    const DataFolder assets(Runtime::Current().Settings().assetsRoot);
                    SetClip(AudioClip::Load(assets.PathOf(path), path));
                }
            } catch (const AudioClipError& error) {
                throw TemplateError(where + ".clip: " + error.what());
            }
        } else if (key == "loop") {
            expect(value, value.is_boolean(), key, "true or false");
            SetLoop(value.get<bool>());
        } else if (key == "mute") {
            expect(value, value.is_boolean(), key, "true or false");
            SetMute(value.get<bool>());
        } else if (key == "playOnAwake") {
            expect(value, value.is_boolean(), key, "true or false");
            playOnAwake = value.get<bool>();
        } else if (key == "volume" || key == "pitch") {
            expect(value, value.is_number(), key, "a number");
            if (key == "volume")
                SetVolume(value.get<float>());
            else
                SetPitch(value.get<float>());
        } else {
            throw TemplateError(where + ": unknown field \"" + key + "\"");
        }
    }
}

void AudioSource::Register() { ComponentRegistry::Add<AudioSource>("AudioSource"); }

}  // namespace engine
