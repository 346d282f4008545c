// The real game binary, headless, runs tests/scripts/level.txt on a fresh data
// folder: level 1 from the main menu, its clock, pause, restart and home.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(LevelScriptTest, LevelOneFromTheMainMenu) {
    const fs::path game = fs::path(UV_BUILD_ASSETS).parent_path() / "src" / "undead-volley";
    ASSERT_TRUE(fs::exists(game)) << game << " is not built; build the undead-volley target first";
    const fs::path script = fs::path(UV_TEST_SOURCE_DIR) / "scripts" / "level.txt";
    const fs::path data   = fs::temp_directory_path() / ("uv_level_script_" + std::to_string(::getpid()));
    const fs::path output = data.string() + ".out";
    fs::remove_all(data);

    const std::string command = "'" + game.string() + "' --headless --data-dir '" + data.string() + "' --script '" +
                                script.string() + "' --now '2024-03-01 12:00:00' > '" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());

    std::stringstream printed;
    printed << std::ifstream(output).rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status << "\n" << printed.str();
    fs::remove_all(data);
    fs::remove(output);
}

}  // namespace
