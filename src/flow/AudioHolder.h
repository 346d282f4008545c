#pragma once
// Every sound clip of the game and the two groups of audio sources: music
// ([0] level music, [1] menu music) and the sound-effect sources that follow
// the sound switch. Interface one-shots play on the controller's single UI
// source (UIManager::Audio()), so a new one cuts the previous one off.
//
// Template fields: one clip path per clip field ("fireClip": "sounds/fire.wav"),
// "musicManager" and "soundManager" as lists of node names under the template
// root whose AudioSource they use, and "footstepPitchOffset".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioHolder : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    Clip                                          challengeClip;
    Clip                                          fireClip;
    Clip                                          clickClip;
    Clip                                          buyClip;
    Clip                                          deathClip;
    Clip                                          boomClip;
    Clip                                          missionCompleteClip;
    Clip                                          missionFailedClip;
    Clip                                          levelClip;
    Clip                                          reflectionClip;
    Clip                                          upgradeClip;
    Clip                                          countdownClip;
    Clip                                          playerFootstepClip;
    Clip                                          fightWengClip;
    Clip                                          strongFootstepClip;
    std::vector<engine::Ref<engine::AudioSource>> musicManager;
    std::vector<engine::Ref<engine::AudioSource>> soundManager;
    std::vector<engine::Ref<engine::AudioSource>> pausedMusic;  // music stopped while the app is away
    std::map<engine::ObjectId, float>             baseVolumes;  // each source's own volume, by instance id
    float                                         footstepPitchOffset = 0.2f;

    static AudioHolder* init;

    // 1 plus a uniform value in [-offset, offset]; 0 means footstepPitchOffset.
    float GetRandomPitch(float maxPitchOffset);
    void  ClickSound();
    void  PlaySound(const Clip& ac);
    // The settings' volumes, 0..1, over each source's own volume: the sound
    // effects (and the interface source) and the music. Start applies the stored ones.
    void SetVolumes(float sound, float music);
    void ApplyStoredVolumes();
    void SoundMute();
    void UnSoundMute();
    void MusicMute();
    void UnMusicMute();

    // Out of sight (the app in the background, the window minimised) the music
    // stops, and goes on where it was when the game is back.
    void OnApplicationPause(bool paused) override;
    void Start() override;
    void OnDestroy() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();

private:
    std::vector<std::string> musicNodes, soundNodes;
    std::string              where;
};
