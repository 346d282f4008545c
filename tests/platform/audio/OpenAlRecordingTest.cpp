// What OpenAL Soft really mixes: a recording through its wave driver (the path
// the game's "openal" backend takes) and loopback renders pumped frame by frame
// with the game clock. A 440 Hz sine must come out at 440 Hz × pitch and last
// its length / pitch.
#include "platform/audio/internal/OpenAlAudioBackend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "SignalProbe.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"

namespace engine {
namespace {

// OpenAL Soft reads its driver list and config file once, at its first call, so
// the wave driver is chosen before any test runs. Every default device of this
// program then records into WaveFile().
class WaveDriverEnvironment : public testing::Environment {
public:
    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() / ("uv-test-wave-" + std::to_string(getpid()));
    }
    static std::filesystem::path WaveFile() { return Folder() / "recording.wav"; }

    void SetUp() override {
        std::filesystem::create_directories(Folder());
        const auto config = Folder() / "alsoft.conf";
        std::ofstream(config) << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 48000\nhrtf = false\n"
                              << "[wave]\nfile = " << WaveFile().string() << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(Folder(), ignored);
    }
};
const testing::Environment* const waveDriver = testing::AddGlobalTestEnvironment(new WaveDriverEnvironment);

TEST(OpenAlRecordingTest, WaveDriverRecordsTheClipAtItsPitch) {
    constexpr float kPitch = 1.5f;
    {
        Runtime runtime;
        runtime.AddSystem(std::make_unique<AudioSystem>(AudioSettings{"openal"}));
        ASSERT_EQ(AudioSystem::Find()->Backend().Name(), "openal") << "the wave driver did not open";
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(test::SineClip(440, 0.5f));
        source->SetPitch(kPitch);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        // The wave driver mixes on its own thread at the pace of a real sound card,
        // so game frames run until the device itself reports the clip played out.
        // The deadline only stops a broken device from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (source->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
            runtime.Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(source->IsPlaying()) << "the device never finished the clip";
    }  // closing the device completes the recording

    const auto recording = AudioClip::Load(WaveDriverEnvironment::WaveFile());
    ASSERT_EQ(recording->Channels(), 2);
    const int  rate  = recording->Frequency();
    const auto left  = test::ChannelOf(recording->Samples(), 2, 0);
    const auto right = test::ChannelOf(recording->Samples(), 2, 1);
    const auto heard = test::AudibleSpan(left);
    ASSERT_TRUE(heard) << "the recording is silent";
    EXPECT_NEAR(static_cast<double>(heard->Length()) / rate, 0.5 / kPitch, 0.01);
    EXPECT_NEAR(test::ZeroCrossingFrequency(left, heard->first, heard->last, rate), 440 * kPitch, 2.0);
    EXPECT_NEAR(test::Rms(left, heard->first, heard->last), test::Rms(right, heard->first, heard->last), 1e-3)
        << "a voice plays in the middle, not panned";
}

// A loopback device driven by the game loop: each frame of game time mixes
// exactly that much sound, so the test hears what those frames produced.
class LoopbackRig {
public:
    static constexpr int    kRate  = 48000;
    static constexpr double kFrame = 1.0 / 60;  // 800 samples at 48 kHz

    LoopbackRig() {
        auto owned = OpenAlAudioBackend::OpenLoopback(kRate);
        device     = owned.get();
        runtime.AddSystem(std::make_unique<AudioSystem>(std::move(owned)));
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }

    // Runs game frames for `seconds` and appends what they sounded like (left channel).
    void Run(double seconds) {
        std::vector<int16_t> block(2 * static_cast<size_t>(kRate * kFrame));
        for (long i = std::lround(seconds / kFrame); i > 0; --i) {
            runtime.Tick(kFrame);
            device->RenderLoopback(block);
            const auto left = test::ChannelOf(block, 2, 0);
            heard.insert(heard.end(), left.begin(), left.end());
        }
    }

    Runtime             runtime;
    OpenAlAudioBackend* device = nullptr;
    AudioSource*        source = nullptr;
    std::vector<float>  heard;
};

TEST(OpenAlLoopbackTest, PitchSetsFrequencyAndDurationVolumeSetsLoudness) {
    struct Case {
        float pitch;
        float volume;
    };
    double loudnessAtFullVolume = 0;  // RMS of the first case, which plays at volume 1
    for (Case c : {Case{1.0f, 1.0f}, Case{1.5f, 1.0f}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(c.pitch);
        LoopbackRig rig;
        rig.source->SetClip(test::SineClip(440, 0.5f, 44100, 0.5f));
        rig.source->SetPitch(c.pitch);
        rig.source->SetVolume(c.volume);
        rig.source->Play();
        const double expected = 0.5 / c.pitch;
        rig.Run(expected - 0.05);
        EXPECT_TRUE(rig.source->IsPlaying());
        rig.Run(0.1);
        EXPECT_FALSE(rig.source->IsPlaying());

        const auto span = test::AudibleSpan(rig.heard);
        ASSERT_TRUE(span);
        EXPECT_NEAR(static_cast<double>(span->Length()) / LoopbackRig::kRate, expected, 0.005);
        EXPECT_NEAR(test::ZeroCrossingFrequency(rig.heard, span->first, span->last, LoopbackRig::kRate), 440 * c.pitch,
                    1.0);
        // How loud a centred voice reaches each side is the mixer's own pan law;
        // what the source decides is that loudness follows volume, not pitch.
        const double loudness = test::Rms(rig.heard, span->first, span->last);
        if (loudnessAtFullVolume == 0) loudnessAtFullVolume = loudness;
        EXPECT_GT(loudness, 0.1 * c.volume);
        EXPECT_NEAR(loudness / c.volume, loudnessAtFullVolume, 0.01 * loudnessAtFullVolume);
    }
}

TEST(OpenAlLoopbackTest, MutedVoicesAndMasterMuteKeepPlayingInSilence) {
    LoopbackRig rig;
    rig.source->SetClip(test::SineClip(440, 0.25f));
    rig.source->SetLoop(true);
    rig.source->Play();
    rig.Run(0.5);
    EXPECT_TRUE(test::AudibleSpan(rig.heard)) << "a looping clip sounds beyond its length";
    EXPECT_GT(test::Rms(rig.heard, rig.heard.size() - 4000, rig.heard.size()), 0.1);

    auto silentWhile = [&](auto muteOn, auto muteOff) {
        muteOn();
        rig.heard.clear();
        rig.Run(0.2);
        // Gain changes ramp over a few milliseconds; the rest of the time must be silence.
        const std::vector<float> settled(rig.heard.begin() + 2000, rig.heard.end());
        EXPECT_FALSE(test::AudibleSpan(settled, 0.001f));
        EXPECT_TRUE(rig.source->IsPlaying());
        muteOff();
    };
    silentWhile([&] { rig.source->SetMute(true); }, [&] { rig.source->SetMute(false); });
    silentWhile([&] { AudioSystem::Find()->SetMasterMute(true); }, [&] { AudioSystem::Find()->SetMasterMute(false); });
    rig.heard.clear();
    rig.Run(0.2);
    EXPECT_GT(test::Rms(rig.heard, 2000, rig.heard.size()), 0.1);
}

}  // namespace
}  // namespace engine
