// The sound set the generator writes into the build's assets: every clip the game
// plays is listed, reads as a clip, is audible, has a plausible length, and the
// loops have no jump where they wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "SignalProbe.h"
#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

// What one clip must satisfy. Both length bounds are in seconds and inclusive. `music` settles two
// checks at once: true requires the group "music" and two channels, false requires "sound" and one
// channel.
struct Expected {
    bool   loop;
    bool   music;
    double minSeconds, maxSeconds;
};

// The keys work in both directions: a listed name that is absent here stops the test, and a name
// here that was not listed is reported at its end. The map is returned by reference from one
// static object, so iterators taken from separate calls can be compared.
const std::map<std::string, Expected>& GameSounds() {
    static const std::map<std::string, Expected> sounds = {
        {"fire", {false, false, 0.1, 1.0}},
        {"click", {false, false, 0.03, 0.3}},
        {"buy", {false, false, 0.2, 1.5}},
        {"death", {false, false, 0.5, 2.5}},
        {"boom", {false, false, 0.3, 2.0}},
        {"mission_complete", {false, false, 1.0, 4.0}},
        {"mission_failed", {false, false, 1.0, 4.0}},
        {"upgrade", {false, false, 0.3, 2.0}},
        {"countdown", {false, false, 0.05, 0.5}},
        {"player_footstep", {false, false, 0.05, 0.5}},
        {"flying_zombie_wing", {true, false, 0.25, 3.0}},
        {"shield_clang", {false, false, 0.3, 2.0}},
        {"explosion", {false, false, 1.0, 4.0}},
        {"needle_hit", {false, false, 0.1, 1.0}},
        {"rocket_burst", {false, false, 0.3, 2.0}},
        {"gravity_hum", {false, false, 0.5, 4.0}},
        {"pet_bat_shot", {false, false, 0.1, 1.0}},
        {"pet_drone_shot", {false, false, 0.1, 1.0}},
        {"pet_owl_shot", {false, false, 0.1, 1.0}},
        {"pet_turtle_shot", {false, false, 0.1, 1.0}},
        {"pet_dragon_shot", {false, false, 0.1, 1.0}},
        {"pet_bat_hit", {false, false, 0.1, 1.0}},
        {"pet_drone_hit", {false, false, 0.1, 1.0}},
        {"pet_owl_hit", {false, false, 0.1, 1.0}},
        {"pet_turtle_hit", {false, false, 0.1, 1.0}},
        {"pet_dragon_hit", {false, false, 0.1, 1.0}},
        {"menu_music", {true, true, 20, 40}},
        {"level_music", {true, true, 20, 40}},
    };
    return sounds;
}

// Converts a level to decibels relative to full scale 1.0, so 0.1 gives -20. The floor of 1e-9
// keeps the logarithm off zero: pure silence gives -180 instead of minus infinity.
double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// The step from the last sample back to the first, against the steps inside the
// clip: a seamless loop wraps with a step like any other.
void ExpectSeamless(const AudioClip& clip) {
    // Channels are checked apart because neighbouring values in the interleaved data belong to
    // different channels.
    for (int c = 0; c < clip.Channels(); ++c) {
        const auto         s = test::ChannelOf(clip.Samples(), clip.Channels(), c);
        // There is one step fewer than there are samples, so each channel needs at least two
        // samples.
        std::vector<float> steps(s.size() - 1);
        for (size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::fabs(s[i] - s[i - 1]);
        // Takes the 99.9th percentile instead of the maximum, so a few sharp attacks inside the
        // clip do not raise the limit for the wrap. With 44100 samples there are 44099 steps, the
        // index is 44054, and 44 steps may be larger.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const float usualLargest = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(s.front() - s.back()), usualLargest) << clip.Name() << " channel " << c;
    }
}

TEST(SoundSetTest, EveryGameSoundIsGeneratedAudibleAndListed) {
    const std::filesystem::path folder = std::filesystem::path(UV_BUILD_ASSETS) / "sounds";
    std::ifstream               in(folder / "sounds.json");
    ASSERT_TRUE(in) << folder / "sounds.json"
                    << " is missing: build the uv_assets target first";
    const auto list = nlohmann::json::parse(in);

    // Collects the names met in the list, both to catch duplicates and for the reverse check after
    // the loop.
    std::set<std::string> listed;
    for (const auto& entry : list.at("sounds")) {
        const std::string name = entry.at("name");
        SCOPED_TRACE(name);
        EXPECT_TRUE(listed.insert(name).second) << "listed twice";
        const auto wanted = GameSounds().find(name);
        // Has to be fatal, since `wanted` is dereferenced below. It ends the whole test, not just
        // this entry.
        ASSERT_NE(wanted, GameSounds().end()) << "not a sound the game plays";
        EXPECT_EQ(entry.at("file"), name + ".wav");
        EXPECT_EQ(entry.at("loop"), wanted->second.loop);
        EXPECT_EQ(entry.at("group"), wanted->second.music ? "music" : "sound");

        const auto clip = AudioClip::Load(folder / entry.at("file").get<std::string>());
        EXPECT_NEAR(clip->Length(), entry.at("seconds").get<double>(), 0.001);
        EXPECT_GE(clip->Length(), wanted->second.minSeconds);
        EXPECT_LE(clip->Length(), wanted->second.maxSeconds);
        EXPECT_EQ(clip->Channels(), wanted->second.music ? 2 : 1);

        // Loudness and peak are measured on the first channel only, also for stereo music.
        const auto mono = test::ChannelOf(clip->Samples(), clip->Channels(), 0);
        // Compares magnitudes, so a deep negative peak counts as much as a positive one.
        const auto peak = std::fabs(
            *std::max_element(mono.begin(), mono.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
        // -35 dB is an RMS level of about 0.018. The peak limit below lets a sample of 32735 pass
        // and refuses 32736.
        EXPECT_GT(Db(test::Rms(mono, 0, mono.size())), -35) << "too quiet";
        EXPECT_LT(peak, 0.999f) << "clipped";
        if (wanted->second.loop) ExpectSeamless(*clip);
    }
    for (const auto& [name, expected] : GameSounds()) EXPECT_TRUE(listed.count(name)) << name << " is missing";
}

}  // namespace
}  // namespace engine
