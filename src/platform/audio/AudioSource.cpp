/*
 * Keeps a sound's settings in the component and mirrors them to a backend voice when it has one.
 * Play is what claims a voice, through Bind, which copies the stored settings to it; the other
 * controls go through BoundVoice and do nothing beyond storing their value when there is none. The
 * voice is remembered together with its audio system's serial, so a number from one system is not
 * used on another. Disabling stops the voice but keeps it, while destruction gives it back.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/Math.h"
#include "platform/io/DataFolder.h"

namespace engine {

AudioSource::~AudioSource() { Release(); }

// When the result is not kNoVoice, `system` is non-null, which is why callers dereference it after
// testing only the voice. If the serial finds no system, the source counts as unbound although
// `voice` still holds its old number.
VoiceId AudioSource::BoundVoice(AudioSystem*& system) const {
    system = voice == kNoVoice ? nullptr : AudioSystem::FromSerial(systemSerial);
    return system ? voice : kNoVoice;
}

// Returns the current voice if it is still bound, otherwise asks the present system for a new one.
// After a failure `voice` is kNoVoice, so the next Play tries again.
VoiceId AudioSource::Bind(AudioSystem*& system) {
    if (BoundVoice(system) != kNoVoice) return voice;
    system = AudioSystem::Find();
    if (!system) return voice = kNoVoice;
    AudioBackend& backend = system->Backend();
    voice                 = backend.CreateVoice();
    systemSerial          = system->Serial();
    if (voice == kNoVoice) return kNoVoice;
    // A fresh voice has default settings, so everything set before it existed must be copied over
    // here, before Play starts it.
    backend.SetClip(voice, clip);
    backend.SetLoop(voice, loop);
    backend.SetGain(voice, EffectiveGain());
    backend.SetPitch(voice, pitch);
    return voice;
}

// Can run twice, from OnDestroy and then the destructor: the second call finds no voice and
// destroys nothing.
void AudioSource::Release() {
    AudioSystem* system = nullptr;
    if (BoundVoice(system) != kNoVoice) system->Backend().DestroyVoice(voice);
    voice        = kNoVoice;
    systemSerial = 0;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip) {
    // Stored even without a voice, so that a later Bind can pass it on.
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

// Leaves `volume` untouched and has the gain worked out again, so the set volume survives a mute.
void AudioSource::SetMute(bool value) {
    mute                = value;
    AudioSystem* system = nullptr;
    if (BoundVoice(system) != kNoVoice) system->Backend().SetGain(voice, EffectiveGain());
}

// Runs on every enable, and Play starts from the beginning, so a sound cut off by OnDisable
// restarts instead of resuming.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

void AudioSource::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Custom("clip", [&](const FieldValue& value) { LoadClipField(value); });
    bind.Field("loop", loop);
    bind.Field("mute", mute);
    bind.Field("pitch", pitch);
    bind.Field("playOnAwake", playOnAwake);
    bind.Field("volume", volume);
    bind.Finish();
    // The setters clamp, and hand the values to a voice that is already playing.
    SetLoop(loop);
    SetMute(mute);
    SetPitch(pitch);
    SetVolume(volume);
}

void AudioSource::LoadClipField(const FieldValue& value) {
    if (!value.Json().is_string()) value.Fail("an asset path");
    const auto path = value.As<std::string>();
    try {
        if (AudioSystem* system = AudioSystem::Find()) {
            // The clip is loaded before SetClip runs, so if loading throws, the previous clip
            // stays in place.
            SetClip(system->LoadClip(path));
        } else {
            // No audio in this runtime: still read the clip, so a broken
            // sound is reported in headless checks as well.
            const DataFolder assets(Runtime::Current().Settings().assetsRoot);
            // Passing the asset path as the name makes errors quote it instead of the full path on
            // disk.
            SetClip(AudioClip::Load(assets.PathOf(path), path));
        }
    } catch (const AudioClipError& error) {
        // Only clip errors become field errors here; other exceptions pass through to the caller.
        value.Error(error.what());
    }
}

void AudioSource::Register() { ComponentRegistry::Add<AudioSource>("AudioSource"); }

}  // namespace engine
