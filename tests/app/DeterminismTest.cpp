// One script on one seed plays the same game: the state after the first fight
// of level 1 (tests/scripts/level_fight.txt, stopped while the zombie walks in)
// is the same on two runs, down to the zombie's position and animation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "platform/log/Debug.h"

namespace {

namespace fs = std::filesystem;

class DeterminismTest : public ::testing::Test {
protected:
    ~DeterminismTest() override { fs::remove_all(root); }

    // The state after `seconds` of game time of the script on a fresh save.
    nlohmann::json Play(uint64_t seed, double seconds) {
        const fs::path run = root / std::to_string(++runs);
        fs::create_directories(run);
        app::Options o;
        o.headless  = true;
        o.dataDir   = run / "data";
        o.script    = fs::path(UV_TEST_SOURCE_DIR) / "scripts" / "level_fight.txt";
        o.stateJson = run / "state.json";
        o.now       = "2024-03-01 12:00:00";
        o.seed      = seed;
        o.seconds   = seconds;
        EXPECT_EQ(app::GameHost(o).Run(), 0) << "the script failed; see " << (o.dataDir / "undead-volley.log");
        return nlohmann::json::parse(std::ifstream(o.stateJson));
    }

    fs::path root = fs::temp_directory_path() / ("uv-determinism-" + std::to_string(::getpid()));
    int      runs = 0;
};

TEST_F(DeterminismTest, OneScriptOnOneSeedEndsInTheSameState) {
    engine::Debug::Capture quiet;
    const nlohmann::json   first  = Play(7, 20);
    const nlohmann::json   second = Play(7, 20);
    EXPECT_EQ(first, second) << "first:\n" << first.dump(1) << "\nsecond:\n" << second.dump(1);

    // What is compared has moved: the level is in play with the player and a
    // walking zombie, which stood elsewhere two seconds earlier.
    ASSERT_EQ(first["page"], "LevelUI") << first.dump(1);
    ASSERT_TRUE(first["player"].is_object()) << first.dump(1);
    EXPECT_EQ(first["player"]["health"], 100);
    ASSERT_EQ(first["zombies"].size(), 1u) << first.dump(1);
    EXPECT_EQ(first["zombies"][0]["kind"], "Normal");
    EXPECT_TRUE(first["save"]["LevelList"].is_string());
    const nlohmann::json earlier = Play(7, 18);
    ASSERT_EQ(earlier["zombies"].size(), 1u) << earlier.dump(1);
    EXPECT_NE(earlier["zombies"][0]["position"], first["zombies"][0]["position"]);
    EXPECT_NE(earlier, first);
}

}  // namespace
