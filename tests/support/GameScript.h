#pragma once
// Runs the built game headless on a fresh data folder with one of the
// automation scripts in tests/scripts/, as a player's device would run it.
// Needs the undead-volley target built (the test programs depend on it).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace test {

// Succeeds when the script ran to its end; otherwise fails with the game's output.
// `inspect`, when given, sees the data folder after a successful run, before it goes.
// The game runs in `locale` (LANG, with LC_ALL and LC_MESSAGES unset), so that
// the machine's own language never changes what a script reads.
inline ::testing::AssertionResult RunGameScript(
    const std::string& scriptName, const std::function<void(const std::filesystem::path& dataDir)>& inspect = {},
    const std::string& locale = "C") {
    namespace fs = std::filesystem;
    // The game sits beside the build's assets folder: <build>/undead-volley.
    const fs::path game = fs::path(UV_BUILD_ASSETS).parent_path() / "undead-volley";
    if (!fs::exists(game))
        return ::testing::AssertionFailure() << game << " is not built; build the undead-volley target first";
    const fs::path script = fs::path(UV_TEST_SOURCE_DIR) / "scripts" / scriptName;
    const fs::path data   = fs::temp_directory_path() /
                          ("uv_script_" + fs::path(scriptName).stem().string() + "_" + std::to_string(::getpid()));
    const fs::path output = data.string() + ".out";
    fs::remove_all(data);

    const std::string command = "env -u LC_ALL -u LC_MESSAGES LANG='" + locale + "' '" + game.string() +
                                "' --headless --data-dir '" + data.string() + "' --script '" + script.string() +
                                "' --now '2024-03-01 12:00:00' --seed 1 > '" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());

    std::stringstream printed;
    printed << std::ifstream(output).rdbuf();
    const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (succeeded && inspect) inspect(data);
    fs::remove_all(data);
    fs::remove(output);
    if (succeeded) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exit status " << status << "\n" << printed.str();
}

}  // namespace test
