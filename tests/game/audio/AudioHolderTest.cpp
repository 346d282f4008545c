// The sound holder: footstep pitch spread and the sound and music switches.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "flow/AudioHolder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/time/Runtime.h"

namespace {

TEST(AudioHolderTest, RandomPitchStaysWithinItsSpread) {
    engine::Runtime runtime;
    auto*           holder = engine::GameObject::Create("AudioHolder")->AddComponent<AudioHolder>();
    struct Case {
        float offset, lo, hi;
    };
    // An offset of 0 does not mean a fixed pitch: it selects a spread of 0.2 around 1. Any other
    // offset tested is the spread itself, so 0.5 gives 0.5 to 1.5.
    for (Case c : {Case{0, 0.8f, 1.2f}, Case{0.5f, 0.5f, 1.5f}}) {
        // Seeding inside the loop gives both cases the same repeatable draws, whatever ran before.
        engine::Random::InitState(3);
        // Both start values lie outside the widest range, 0.5 to 1.5, so the first draw replaces
        // them.
        float seenLo = 2, seenHi = 0;
        for (int i = 0; i < 2000; ++i) {
            float p = holder->GetRandomPitch(c.offset);
            ASSERT_GE(p, c.lo);
            ASSERT_LE(p, c.hi);
            seenLo = std::min(seenLo, p);
            seenHi = std::max(seenHi, p);
        }
        // Staying inside the range is not enough, as a constant 1 would do that too. Over 2000
        // draws the pitch must also come within 0.02 of both ends.
        EXPECT_LT(seenLo, c.lo + 0.02f) << c.offset;
        EXPECT_GT(seenHi, c.hi - 0.02f) << c.offset;
    }
}

TEST(AudioHolderTest, SwitchesMuteOnlyTheirOwnGroup) {
    engine::Runtime runtime;
    // The description names its components by type, so both types are registered before the
    // templates build from it.
    engine::AudioSource::Register();
    AudioHolder::Register();
    runtime.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSettings{"null", "", UV_BUILD_ASSETS}));
    nlohmann::json      description = nlohmann::json::parse(R"({
        "name": "Sounds",
        "components": [{"type": "AudioHolder", "clickClip": "sounds/click.wav",
                        "musicManager": ["LevelMusic", "MenuMusic"], "soundManager": ["Effects"]}],
        "children": [
            {"name": "LevelMusic", "components": [{"type": "AudioSource", "loop": true}]},
            {"name": "MenuMusic", "components": [{"type": "AudioSource", "loop": true}]},
            {"name": "Effects", "components": [{"type": "AudioSource"}]}]})");
    // Building turns the names in musicManager and soundManager into the audio sources of the
    // children so named. They keep the listed order: index 0 is LevelMusic and index 1 is
    // MenuMusic.
    engine::GameObject* root        = runtime.Templates().Build(description, "test", nullptr, nullptr);
    auto*               holder      = root->GetComponent<AudioHolder>();
    ASSERT_EQ(holder->musicManager.size(), 2u);
    ASSERT_EQ(holder->soundManager.size(), 1u);
    EXPECT_NE(holder->clickClip, nullptr);
    holder->MusicMute();
    EXPECT_TRUE(holder->musicManager[0]->Mute());
    EXPECT_TRUE(holder->musicManager[1]->Mute());
    EXPECT_FALSE(holder->soundManager[0]->Mute());
    // Sound is muted while music is still muted, and only then is music released. The two checks
    // that follow thus show that releasing one group leaves the other group's mute in place.
    holder->SoundMute();
    holder->UnMusicMute();
    EXPECT_FALSE(holder->musicManager[1]->Mute());
    EXPECT_TRUE(holder->soundManager[0]->Mute());
}

// Out of sight the music stops where it is and goes on from there on the return;
// music that was not playing stays stopped; the volumes scale each source's own.
TEST(AudioHolderTest, MusicStopsWhileTheAppIsAwayAndVolumesScaleTheSources) {
    engine::Runtime runtime;
    engine::AudioSource::Register();
    AudioHolder::Register();
    runtime.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSettings{"null", "", UV_BUILD_ASSETS}));
    nlohmann::json      description = nlohmann::json::parse(R"({
        "name": "Sounds",
        "components": [{"type": "AudioHolder", "musicManager": ["LevelMusic", "MenuMusic"], "soundManager": ["Effects"]}],
        "children": [
            {"name": "LevelMusic", "components": [{"type": "AudioSource", "loop": true, "clip": "sounds/level_music.wav", "volume": 0.5}]},
            {"name": "MenuMusic", "components": [{"type": "AudioSource", "loop": true, "clip": "sounds/level_music.wav"}]},
            {"name": "Effects", "components": [{"type": "AudioSource", "clip": "sounds/click.wav"}]}]})");
    engine::GameObject* root        = runtime.Templates().Build(description, "test", nullptr, nullptr);
    auto*               holder      = root->GetComponent<AudioHolder>();
    ASSERT_EQ(holder->musicManager.size(), 2u);
    engine::AudioSource* level = holder->musicManager[0].Get();
    engine::AudioSource* menu  = holder->musicManager[1].Get();
    // Only the level music is started. The menu music stays silent as the counterpart that the
    // return to the app must not start.
    level->Play();
    // Half a second of play moves the music off its beginning, so that a restart from 0 can be
    // told from a true pause.
    runtime.Tick(0.5);
    ASSERT_TRUE(level->IsPlaying());
    ASSERT_FALSE(menu->IsPlaying());

    runtime.SetApplicationPaused(true);
    EXPECT_FALSE(level->IsPlaying()) << "no music while the game is out of sight";
    // The position is read after the pause, then compared after two more seconds of ticks. A
    // source that kept running would have moved on by then.
    const float at = level->PlaybackTime();
    runtime.Tick(2);
    EXPECT_FLOAT_EQ(level->PlaybackTime(), at) << "the music waits where it was";
    runtime.SetApplicationPaused(false);
    // There is no tick between the return and this check: the music has to resume within the call
    // itself.
    EXPECT_TRUE(level->IsPlaying());
    EXPECT_FALSE(menu->IsPlaying()) << "what was not playing stays quiet";

    // The first argument scales the sounds, the second the music. Effects and MenuMusic give no
    // volume in the description and count as 1, so they end at 0.4 and 0.5, while LevelMusic gets
    // 0.5 * 0.5 = 0.25.
    holder->SetVolumes(0.4f, 0.5f);
    EXPECT_FLOAT_EQ(level->Volume(), 0.25f) << "the level music's own 0.5 at half";
    EXPECT_FLOAT_EQ(menu->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(holder->soundManager[0]->Volume(), 0.4f);
    holder->SetVolumes(1, 1);
    // The scale applies to the volume the source was built with, not to its current one: 0.25 * 1
    // would have stayed at 0.25.
    EXPECT_FLOAT_EQ(level->Volume(), 0.5f) << "back to the source's own volume";
}

}  // namespace
