// Synthesises the game's sounds and music into WAV files, with a list of them:
//
//   uv_soundgen OUTPUT_FOLDER
//
// writes OUTPUT_FOLDER/<name>.wav for every clip and OUTPUT_FOLDER/sounds.json:
//   { "sounds": [ { "name": "fire", "file": "fire.wav", "loop": false, "group": "sound",
//                   "seconds": 0.42 }, ... ] }
// "group" is "sound" for effects and "music" for the two loops, matching the game's
// sound and music switches. Every clip is checked before it is written (not silent,
// not clipped, loops without a jump at the seam); a clip that fails stops the
// build with a message naming it. The output is the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Mix.h"
#include "Music.h"
#include "SoundEffects.h"
#include "WavWriter.h"

namespace {

using namespace soundgen;

struct ClipRecipe {
    const char*          name;
    const char*          group;
    std::function<Mix()> make;
};

const std::vector<ClipRecipe>& Clips() {
    static const std::vector<ClipRecipe> clips = {
        {"fire", "sound", FireWhoosh},
        {"click", "sound", Click},
        {"buy", "sound", BuyCoins},
        {"death", "sound", ZombieGroan},
        {"boom", "sound", Boom},
        {"mission_complete", "sound", MissionComplete},
        {"mission_failed", "sound", MissionFailed},
        {"upgrade", "sound", UpgradeChime},
        {"countdown", "sound", CountdownTick},
        {"player_footstep", "sound", PlayerFootstep},
        {"flying_zombie_wing", "sound", WingLoop},
        {"shield_clang", "sound", ShieldClang},
        {"explosion", "sound", Explosion},
        {"needle_hit", "sound", NeedleHit},
        {"rocket_burst", "sound", RocketBurst},
        {"gravity_hum", "sound", GravityHum},
        {"pet_bat_shot", "sound", BatSpit},
        {"pet_drone_shot", "sound", DroneZap},
        {"pet_owl_shot", "sound", OwlFlick},
        {"pet_turtle_shot", "sound", TurtleSquirt},
        {"pet_dragon_shot", "sound", DragonPuff},
        {"pet_bat_hit", "sound", VenomSplat},
        {"pet_drone_hit", "sound", BoltCrackle},
        {"pet_owl_hit", "sound", FeatherThwack},
        {"pet_turtle_hit", "sound", BubblePop},
        {"pet_dragon_hit", "sound", FireballBurst},
        {"menu_music", "music", MenuMusic},
        {"level_music", "music", LevelMusic},
    };
    return clips;
}

double Db(double level) { return level > 0 ? 20 * std::log10(level) : -999; }

// Why a clip is not fit to ship, or empty when it is.
std::string Fault(const Mix& mix) {
    for (int c = 0; c < mix.Channels(); ++c)
        for (float s : mix.Channel(c))
            if (!std::isfinite(s)) return "holds a sample that is not a number";
    if (mix.Length() < Mix::Frames(0.03)) return "is shorter than 30 ms";
    if (mix.Peak() > 1.0f) return "clips (peak above full scale)";
    if (Db(mix.Rms()) < -40) return "is nearly silent (RMS " + std::to_string(Db(mix.Rms())) + " dBFS)";
    if (mix.Loops()) {
        // The step across the seam must look like the steps inside the loop: no
        // larger than all but the largest thousandth of them.
        for (int c = 0; c < mix.Channels(); ++c) {
            const auto&        s = mix.Channel(c);
            std::vector<float> steps(s.size() - 1);
            for (size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::fabs(s[i] - s[i - 1]);
            const auto usual = steps.begin() + static_cast<long>(steps.size() * 999 / 1000);
            std::nth_element(steps.begin(), usual, steps.end());
            if (std::fabs(s.front() - s.back()) > *usual) return "jumps at its loop point";
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        // Clips are independent; render them side by side to keep the build quick.
        std::vector<std::future<Mix>> renders;
        for (const ClipRecipe& recipe : Clips()) renders.push_back(std::async(std::launch::async, recipe.make));

        nlohmann::json list = nlohmann::json::array();
        bool           ok   = true;
        for (size_t i = 0; i < Clips().size(); ++i) {
            const ClipRecipe& recipe  = Clips()[i];
            const Mix         mix     = renders[i].get();
            const std::string file    = std::string(recipe.name) + ".wav";
            const double      seconds = static_cast<double>(mix.Length()) / kSampleRate;
            if (const std::string fault = Fault(mix); !fault.empty()) {
                std::fprintf(stderr, "soundgen: %s %s\n", file.c_str(), fault.c_str());
                ok = false;
                continue;
            }
            WavWriter::Write(folder / file, mix.Channels(), kSampleRate, mix.ToPcm());
            list.push_back({{"name", recipe.name},
                            {"file", file},
                            {"loop", mix.Loops()},
                            {"group", recipe.group},
                            {"seconds", std::round(seconds * 1000) / 1000}});
            std::printf("%-22s %6.2f s  %s  peak %6.1f dBFS  rms %6.1f dBFS%s\n", file.c_str(), seconds,
                        mix.Channels() == 2 ? "stereo" : "mono  ", Db(mix.Peak()), Db(mix.Rms()),
                        mix.Loops() ? "  loop" : "");
        }
        if (!ok) return 1;
        std::ofstream json(folder / "sounds.json");
        json << nlohmann::json{{"sounds", list}}.dump(2) << "\n";
        if (!json) throw std::runtime_error("cannot write " + (folder / "sounds.json").string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soundgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
