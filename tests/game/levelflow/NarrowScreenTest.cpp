// The real game binary, headless, on screens of other shapes (--window): a
// phone of aspect 1.6 or less gets the level's taller backdrop, a wider one keeps
// the backdrop as made.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The exit status of the game running tests/scripts/`script` on a fresh data folder; `printed` gets its output.
int RunAt(const std::string& window, const std::string& script, std::string& printed) {
    const fs::path game = fs::path(UV_BUILD_ASSETS).parent_path() / "undead-volley";
    const fs::path data = fs::temp_directory_path() / ("uv_window_" + window + "_" + std::to_string(::getpid()));
    const fs::path out  = data.string() + ".out";
    fs::remove_all(data);
    const std::string command = "'" + game.string() + "' --headless --window " + window + " --data-dir '" +
                                data.string() + "' --script '" +
                                (fs::path(UV_TEST_SOURCE_DIR) / "scripts" / script).string() +
                                "' --now '2024-03-01 12:00:00' > '" + out.string() + "' 2>&1";
    const int         status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    printed = text.str();
    fs::remove_all(data);
    fs::remove(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NarrowScreenTest, LevelBackdropFollowsTheScreensAspect) {
    struct Case {
        const char* window;
        int         exit;  // 0: the taller backdrop is shown; 1: the script's check fails
    };
    const Case cases[] = {{"1440x1080", 0}, {"1920x1200", 0}, {"1920x1080", 1}};
    for (const Case& c : cases) {
        std::string printed;
        EXPECT_EQ(RunAt(c.window, "level_narrow_screen.txt", printed), c.exit) << c.window << "\n" << printed;
        if (c.exit == 1) {
            EXPECT_NE(printed.find("expect visible StaticBG2 == True"), std::string::npos) << printed;
        }
    }
}

}  // namespace
