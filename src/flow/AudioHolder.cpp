/*
 * Loads the sound clips, finds the music and effect sources, and controls their volume, mute and
 * pause. Configure reads the template fields and keeps the node names, ResolveReferences turns
 * those names into sources, and Start publishes the instance and applies the stored volumes.
 * One-shot sounds bypass both source lists and play on the UIManager's source.
 */
#include "flow/AudioHolder.h"

#include <map>

#include <nlohmann/json.hpp>

#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"

AudioHolder* AudioHolder::init = nullptr;

void AudioHolder::Register() { engine::ComponentRegistry::Add<AudioHolder>("AudioHolder"); }

void AudioHolder::Start() {
    init = this;
    ApplyStoredVolumes();
}

void AudioHolder::ApplyStoredVolumes() {
    // The settings are percentages, so a stored 50 becomes the factor 0.5. Without Data the
    // sources keep the volumes they have.
    if (Data* data = Data::init) SetVolumes(data->GetSoundVolume() / 100.0f, data->GetMusicVolume() / 100.0f);
}

void AudioHolder::SetVolumes(float sound, float music) {
    auto scale = [this](engine::AudioSource* source, float factor) {
        if (!source) return;
        const engine::ObjectId id = source->GetInstanceID();
        // The first call records the source's volume at that moment as its base, and every call
        // scales from that base, so factors do not compound. A base of 0.8 gives 0.4 at factor 0.5
        // and 0.8 again at factor 1.
        if (!baseVolumes.count(id)) baseVolumes[id] = source->Volume();
        source->SetVolume(baseVolumes[id] * factor);
    };
    for (const engine::Ref<engine::AudioSource>& source : soundManager) scale(source.Get(), sound);
    for (const engine::Ref<engine::AudioSource>& source : musicManager) scale(source.Get(), music);
    // The interface source is scaled separately because it does not come from the two lists; a
    // null source is ignored by scale.
    if (UIManager::init) scale(UIManager::init->Audio(), sound);
}

void AudioHolder::OnDestroy() {
    // Another instance may have taken over init since, and its pointer must survive this one's
    // end.
    if (init == this) init = nullptr;
}

float AudioHolder::GetRandomPitch(float maxPitchOffset) {
    // With the default footstepPitchOffset of 0.2, an argument of 0 gives a pitch between 0.8 and
    // 1.2; an argument of 0.1 gives 0.9 to 1.1.
    float offset = maxPitchOffset == 0 ? footstepPitchOffset : maxPitchOffset;
    return engine::Random::Range(-offset, offset) + 1.0f;
}

void AudioHolder::ClickSound() { PlaySound(clickClip); }

void AudioHolder::PlaySound(const Clip& ac) {
    if (!engine::Expect(UIManager::init, "UIManager")) return;
    engine::AudioSource* ui = UIManager::init->Audio();
    if (!ui) return;
    ui->SetClip(ac);
    ui->Play();
}

namespace {
// The lists can hold empty references, left by ResolveReferences for nodes without a source, so
// each one is tested before use.
void MuteAll(std::vector<engine::Ref<engine::AudioSource>>& sources, bool mute) {
    for (auto& s : sources)
        if (s) s->SetMute(mute);
}

// A broken or missing clip is reported and that sound stays silent; without
// audio in this runtime every clip stays empty.
void LoadClip(const engine::FieldValue& path, AudioHolder::Clip& clip) {
    const auto           file  = path.As<std::string>();
    engine::AudioSystem* audio = engine::AudioSystem::Find();
    if (!audio) return;
    try {
        clip = audio->LoadClip(file);
    } catch (const std::exception& ex) {
        engine::Debug::LogError(path.Where() + ": " + ex.what());
    }
}
}  // namespace

void AudioHolder::SoundMute() { MuteAll(soundManager, true); }
void AudioHolder::UnSoundMute() { MuteAll(soundManager, false); }
void AudioHolder::OnApplicationPause(bool paused) {
    for (const engine::Ref<engine::AudioSource>& source : musicManager) {
        engine::AudioSource* music = source.Get();
        if (!music) continue;
        // Only a source that is playing is paused and noted, so music that was already stopped
        // does not start when the app returns.
        if (paused && music->IsPlaying()) {
            music->Pause();
            pausedMusic.push_back(source);
        }
    }
    if (paused) return;
    // Goes through the noted sources, not musicManager, to resume just what the pause stopped. The
    // list is then emptied so the next pause starts afresh.
    for (const engine::Ref<engine::AudioSource>& source : pausedMusic)
        if (engine::AudioSource* music = source.Get()) music->UnPause();
    pausedMusic.clear();
}

void AudioHolder::MusicMute() { MuteAll(musicManager, true); }
void AudioHolder::UnMusicMute() { MuteAll(musicManager, false); }

void AudioHolder::Configure(const nlohmann::json& fields, const std::string& whereText) {
    where                                    = whereText;
    // Maps each template field to the member it fills, so one loop binds them all. A new clip
    // member needs an entry here to be loaded from the template.
    const std::map<std::string, Clip*> clips = {
        {"challengeClip", &challengeClip},
        {"fireClip", &fireClip},
        {"clickClip", &clickClip},
        {"buyClip", &buyClip},
        {"deathClip", &deathClip},
        {"boomClip", &boomClip},
        {"missionCompleteClip", &missionCompleteClip},
        {"missionFailedClip", &missionFailedClip},
        {"levelClip", &levelClip},
        {"reflectionClip", &reflectionClip},
        {"upgradeClip", &upgradeClip},
        {"countdownClip", &countdownClip},
        {"playerFootstepClip", &playerFootstepClip},
        {"fightWengClip", &fightWengClip},
        {"strongFootstepClip", &strongFootstepClip},
    };
    engine::FieldBinder bind(fields, whereText);
    for (const auto& entry : clips) {
        auto* clip =
            entry.second;  // a plain variable: lambdas cannot capture structured bindings everywhere (clang 14)
        // The lambda copies the pointer, which leads to a member of this object and so does not
        // depend on the local map.
        bind.Custom(entry.first, [clip](const engine::FieldValue& path) { LoadClip(path, *clip); });
    }
    bind.NodeNames("musicManager", musicNodes);
    bind.NodeNames("soundManager", soundNodes);
    bind.Field("footstepPitchOffset", footstepPitchOffset);
    bind.Finish();
}

// Needs the node names read by Configure; without them both source lists come out empty.
void AudioHolder::ResolveReferences(engine::GameObject* templateRoot) {
    auto resolve = [&](const std::vector<std::string>& nodes, std::vector<engine::Ref<engine::AudioSource>>& out) {
        // Emptied first, so resolving a second time does not double the entries.
        out.clear();
        for (const std::string& name : nodes) {
            engine::Transform*   t      = templateRoot->transform()->Find(name);
            engine::AudioSource* source = t ? t->gameObject()->GetComponent<engine::AudioSource>() : nullptr;
            if (!source) engine::Debug::LogError(where + ": no AudioSource at node \"" + name + "\"");
            // A failed lookup is logged but still takes its slot, which keeps the indexes in step
            // with the template: if the first music node is missing, the second is still
            // musicManager[1].
            out.emplace_back(source);
        }
    };
    resolve(musicNodes, musicManager);
    resolve(soundNodes, soundManager);
}
