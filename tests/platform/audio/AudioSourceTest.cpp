// AudioSource on the null backend: play state on the game clock, looping, muting,
// the component's lifecycle and its template fields.
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../store/ScratchFolder.h"
#include "SignalProbe.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/internal/NullAudioBackend.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

// Each test gets a fresh runtime whose audio system sits on a null backend, and one source that
// has not played yet. Tests drive the source, advance the clock with Advance and read the result
// from the source or straight from the backend.
class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() {
        auto owned = std::make_unique<NullAudioBackend>();
        // The raw pointer is taken before ownership moves into the audio system. It stays usable
        // only while the runtime keeps that system.
        backend    = owned.get();
        runtime.AddSystem(std::make_unique<AudioSystem>(std::move(owned), assets.Path()));
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }

    // Runs game frames of 10 ms for about `seconds`; returns the time that passed.
    double Advance(double seconds) {
        // Rounding to whole frames means the time that passes can differ from the request: 0.6467
        // s becomes 65 frames, or 0.65 s. Tests that compare exact positions should use the
        // returned value.
        const long frames = std::lround(seconds / 0.01);
        for (long i = 0; i < frames; ++i) runtime.Tick(0.01);
        return frames * 0.01;
    }
    // The null backend numbers voices from 1 and the fixture's source binds first.
    static constexpr VoiceId kSourceVoice = 1;

    // The folder is declared before the runtime because the runtime's settings read its path.
    // Members are destroyed in reverse order, so the folder also outlives the runtime.
    test::ScratchFolder              assets;
    Runtime                          runtime{RuntimeSettings{assets.Path()}};
    NullAudioBackend*                backend       = nullptr;
    AudioSource*                     source        = nullptr;
    std::shared_ptr<const AudioClip> oneSecondClip = test::SineClip(440, 1.0f);
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthOverPitch) {
    struct Case {
        float  pitch;
        double seconds;  // a one-second clip lasts this long
    };
    for (Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}, Case{1.5f, 1.0 / 1.5}}) {
        SCOPED_TRACE(c.pitch);
        source->SetClip(oneSecondClip);
        source->SetPitch(c.pitch);
        source->Play();
        // Stops about 20 ms before the end, and the 40 ms below then cross it. At pitch 1.5 the
        // clip lasts 0.667 s: after 0.65 s it is still playing at position 0.975, and by 0.69 s it
        // is over.
        const double elapsed = Advance(c.seconds - 0.02);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_NEAR(source->PlaybackTime(), elapsed * c.pitch, 1e-3);
        Advance(0.04);
        EXPECT_FALSE(source->IsPlaying());
        // A clip that ran out reports position 0, not its length.
        EXPECT_EQ(source->PlaybackTime(), 0.0f);
    }
}

TEST_F(AudioSourceTest, LoopWrapsUntilSwitchedOffThenEndsThatPass) {
    source->SetClip(oneSecondClip);
    source->SetLoop(true);
    source->Play();
    Advance(2.5);
    EXPECT_TRUE(source->IsPlaying());
    // 2.5 s of a one-second loop are two full passes and half of a third.
    EXPECT_NEAR(source->PlaybackTime(), 0.5, 1e-3);
    // Switching the loop off does not cut the sound: the pass under way goes on from 0.5 to about
    // 0.95, still playing, and ends before 1.05.
    source->SetLoop(false);
    Advance(0.45);
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsPauseHoldsStopRewinds) {
    source->SetClip(oneSecondClip);
    source->Play();
    Advance(0.3);
    source->Pause();
    Advance(0.5);
    EXPECT_FALSE(source->IsPlaying());
    // The half second spent paused does not count, so the position stays at 0.3 and reaches 0.5
    // after another 0.2 s of play.
    EXPECT_NEAR(source->PlaybackTime(), 0.3, 1e-3);
    source->UnPause();
    Advance(0.2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.5, 1e-3);

    // A new sound on the same source cuts the old one off and starts over.
    source->SetClip(test::SineClip(880, 0.25f));
    // Setting a clip stops the source even in the middle of a sound; it takes another Play to hear
    // the new one.
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_EQ(source->PlaybackTime(), 0.0f);
    Advance(0.3);
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(oneSecondClip);
    source->Play();
    Advance(0.4);
    source->Play();
    EXPECT_EQ(source->PlaybackTime(), 0.0f);
    source->Stop();
    source->UnPause();  // only a paused source resumes
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), 0.0f);
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldSoundsBack) {
    source->SetClip(oneSecondClip);
    source->Play();
    // With the scale at zero a one-second clip still ends within 1.1 s, so sound follows the
    // unscaled frame time. The scale is static state and has to be set back, or it would carry
    // over into later tests.
    Time::SetTimeScale(0);
    Advance(1.1);
    Time::SetTimeScale(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MutedSourcesKeepPlayingSilently) {
    source->SetClip(oneSecondClip);
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    const VoiceId voice = kSourceVoice;
    EXPECT_FLOAT_EQ(backend->EffectiveGain(voice), 0.5f);

    source->SetMute(true);
    Advance(0.3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(backend->EffectiveGain(voice), 0.0f);
    source->SetMute(false);
    // Muting leaves the volume alone, so the gain returns to 0.5 without another SetVolume.
    EXPECT_FLOAT_EQ(backend->EffectiveGain(voice), 0.5f);

    AudioSystem& system = *AudioSystem::Find();
    system.SetMasterMute(true);
    EXPECT_TRUE(system.MasterMute());
    Advance(0.3);
    EXPECT_TRUE(source->IsPlaying());
    // The position includes both muted stretches, 0.3 s under the source's own mute and 0.3 s
    // under the master mute.
    EXPECT_NEAR(source->PlaybackTime(), 0.6, 1e-3);
    EXPECT_EQ(backend->EffectiveGain(voice), 0.0f);
    system.SetMasterMute(false);
    EXPECT_FLOAT_EQ(backend->EffectiveGain(voice), 0.5f);

    source->SetVolume(7);
    // Out-of-range settings are clamped, not refused: volume stops at 1, and pitch stays between 0
    // and kMaxPitch.
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetPitch(-1);
    EXPECT_EQ(source->Pitch(), 0.0f);
    source->SetPitch(10);
    EXPECT_EQ(source->Pitch(), AudioSource::kMaxPitch);
}

TEST_F(AudioSourceTest, SettingsMadeBeforeTheFirstPlayReachTheVoice) {
    source->SetClip(oneSecondClip);
    source->SetVolume(0.25f);
    source->SetPitch(2);
    source->SetMute(true);
    EXPECT_EQ(backend->VoiceCount(), 0u);  // nothing is bound before it is needed
    // The first Play binds the voice, and the settings stored in the source until then must be
    // handed over with it.
    source->Play();
    ASSERT_EQ(backend->VoiceCount(), 1u);
    EXPECT_EQ(backend->EffectiveGain(kSourceVoice), 0.0f);
    EXPECT_EQ(backend->Pitch(kSourceVoice), 2.0f);
    source->SetMute(false);
    // The volume was hidden behind the mute until now; this shows that it reached the voice as
    // well.
    EXPECT_FLOAT_EQ(backend->EffectiveGain(kSourceVoice), 0.25f);
}

TEST_F(AudioSourceTest, FollowsItsObjectsLifecycle) {
    source->SetClip(oneSecondClip);
    source->SetLoop(true);
    source->Play();
    // Deactivating the object ends playback for good. Activating it again starts the sound only if
    // playOnAwake is set, even for a looping source.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->gameObject()->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());  // not without playOnAwake

    source->playOnAwake = true;
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());

    Destroy(source->gameObject());
    // The voice count is checked after a frame has run, which gives the destruction time to take
    // effect. The source pointer must not be used from here on.
    runtime.Tick(0.01);
    EXPECT_EQ(backend->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemASourceIsSilentAndOutlivingOneIsSafe) {
    // This source belongs to no game object, so only the calls below drive it and it can outlive
    // the runtimes in the inner scopes.
    AudioSource loose;
    loose.SetClip(oneSecondClip);
    {
        // The fixture's runtime still exists, yet Play finds no audio system, so the lookup sees
        // the innermost runtime only.
        Runtime bare;  // no audio system
        loose.Play();
        EXPECT_FALSE(loose.IsPlaying());
    }
    {
        Runtime withAudio;
        withAudio.AddSystem(std::make_unique<AudioSystem>(AudioSettings{}));
        loose.Play();
        EXPECT_TRUE(loose.IsPlaying());
    }
    // Its system is gone: the source neither plays nor reaches the dead backend.
    EXPECT_FALSE(loose.IsPlaying());
    // Stop comes while the source's last backend is already destroyed, so it must work without
    // touching the old voice.
    loose.Stop();
    loose.Play();
    EXPECT_TRUE(loose.IsPlaying());  // bound again, to the fixture's system
}

TEST_F(AudioSourceTest, TemplateFieldsConfigureTheSource) {
    // The type has to be registered before the registry can create it by name.
    AudioSource::Register();
    auto  component = ComponentRegistry::Create("AudioSource");
    auto* audio     = dynamic_cast<AudioSource*>(component.get());
    ASSERT_NE(audio, nullptr);

    // The file must exist before Configure runs, because a clip that cannot be found is reported
    // there and not at the first Play.
    assets.Write("sounds/tick.wav", test::WavBytes(*test::SineClip(1000, 0.1f)));
    audio->Configure(nlohmann::json::parse(R"({"type": "AudioSource", "clip": "sounds/tick.wav", "loop": true,
                                               "volume": 0.5, "pitch": 1.25, "mute": true, "playOnAwake": true})"),
                     "templates/Speaker.json: Speaker.components[0] (AudioSource)");
    ASSERT_NE(audio->Clip(), nullptr);
    EXPECT_EQ(audio->Clip()->Name(), "sounds/tick.wav");
    // The pointers are compared, not the contents: the component and the system must hold the very
    // same clip object.
    EXPECT_EQ(audio->Clip(), AudioSystem::Find()->LoadClip("sounds/tick.wav"));  // shared, read once
    EXPECT_TRUE(audio->Loop());
    EXPECT_EQ(audio->Volume(), 0.5f);
    EXPECT_EQ(audio->Pitch(), 1.25f);
    EXPECT_TRUE(audio->Mute());
    EXPECT_TRUE(audio->playOnAwake);

    assets.Write("sounds/broken.wav", "RIFF");
    // The case table keeps only a pointer into this string, so it has to stay alive and unchanged
    // until the loop is done.
    const std::string longName = R"({"clip": "sounds/)" + std::string(5000, 'x') + R"(.wav"})";
    struct Case {
        const char* fields;
        const char* message;
    };
    const Case cases[] = {
        {R"({"clip": "sounds/none.wav"})", "S: .clip: sounds/none.wav: no such sound in "},
        // A name longer than the system takes (found by fuzzing the templates).
        {longName.c_str(), "S: .clip: sounds/xxxxxxxxxx"},
        {R"({"clip": "sounds/broken.wav"})", "S: .clip: sounds/broken.wav: not a WAV file"},
        {R"({"clip": "../outside.wav"})", "S: .clip: ../outside.wav: not a path inside the assets folder"},
        {R"({"clip": 3})", "S: .clip: expected an asset path, found 3"},
        {R"({"loop": "yes"})", "S: .loop: expected true or false, found \"yes\""},
        {R"({"volume": "loud"})", "S: .volume: expected a number, found \"loud\""},
        {R"({"volumes": 1})", "S: : unknown field \"volumes\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        try {
            // A new source for each case keeps fields set by one failed template from leaking into
            // the next.
            AudioSource fresh;
            fresh.Configure(nlohmann::json::parse(c.fields), "S: ");
            ADD_FAILURE() << "accepted";
        } catch (const TemplateError& error) {
            // Only the start of the message is compared, so a table entry may stop before parts
            // that vary, such as the folder after "no such sound in ".
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST(AudioSystemTest, ChoosesItsBackendByName) {
    EXPECT_EQ(AudioSystem(AudioSettings{"null"}).Backend().Name(), "null");
    // An unknown backend name is an error in the settings and throws, unlike a known backend whose
    // device does not open, which falls back to "null" with a warning.
    EXPECT_THROW(AudioSystem(AudioSettings{"speakers"}), std::invalid_argument);

    // A device that cannot be opened leaves the game running without sound.
    Debug::Capture log;
    AudioSystem    system(AudioSettings{"openal", "no such device"});
    EXPECT_EQ(system.Backend().Name(), "null");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot open the audio device \"no such device\""));
}

}  // namespace
}  // namespace engine
