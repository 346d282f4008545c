// The real game binary, headless, plays the menu scripts on a fresh data folder
// through taps on the named nodes: the main menu's slots and weapon list
// (tests/scripts/menu_slots.txt) and the shop against the main menu
// (tests/scripts/menu_shop.txt), each across a relaunch.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameScript.h"

namespace {

namespace fs = std::filesystem;

TEST(MenuScriptTest, TheLevelSelectPagesByMonthKeepsItsPageOverARestartAndStartsTheCardPressed) {
    EXPECT_TRUE(test::RunGameScript("level_select.txt"));
}

// tests/scripts/pets_button.txt: the menu's pets button is locked for a new player,
// opens once a pet's level is passed, and closes once the pets page was looked at.
TEST(MenuScriptTest, ThePetsButtonShowsThePetsState) { EXPECT_TRUE(test::RunGameScript("pets_button.txt")); }

// tests/scripts/store_after_win.txt: after a first clear the packs show the new level's
// amounts, and a pack bought then credits what its card shows.
TEST(MenuScriptTest, AfterAWinACoinPackShowsAndCreditsTheNewLevelsAmount) {
    EXPECT_TRUE(test::RunGameScript("store_after_win.txt"));
}

TEST(MenuScriptTest, ACoinPackCreditsTheCurrentLevelsAmountOnlyWhenPaid) {
    EXPECT_TRUE(test::RunGameScript("store_purchase.txt"));
}

// One run of the game on `data`; its exit status and what it printed.
int RunOn(const fs::path& data, const std::string& scriptName, std::string& printed) {
    const fs::path    game    = fs::path(UV_BUILD_ASSETS).parent_path() / "undead-volley";
    const fs::path    script  = fs::path(UV_TEST_SOURCE_DIR) / "scripts" / scriptName;
    const fs::path    output  = data.string() + ".out";
    const std::string command = "'" + game.string() + "' --headless --data-dir '" + data.string() + "' --script '" +
                                script.string() + "' --now '2024-03-01 12:00:00' > '" + output.string() + "' 2>&1";
    const int         status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(output).rdbuf();
    printed = text.str();
    fs::remove(output);
    return status;
}

TEST(MenuScriptTest, APackPaidJustBeforeAKillIsCreditedOnceAtTheNextLaunch) {
    const fs::path data = fs::temp_directory_path() / ("uv_script_store_kill_" + std::to_string(::getpid()));
    fs::remove_all(data);
    std::string printed;
    const int   killed = RunOn(data, "store_kill_paid.txt", printed);
    // The shell reports a child killed by a signal as 128 + the signal.
    EXPECT_TRUE(WIFEXITED(killed) && WEXITSTATUS(killed) == 128 + SIGKILL) << "status " << killed << "\n" << printed;
    const int next = RunOn(data, "store_kill_next_launch.txt", printed);
    EXPECT_TRUE(WIFEXITED(next) && WEXITSTATUS(next) == 0) << printed;
    fs::remove_all(data);
}

TEST(MenuScriptTest, SlotsKeepOneWeaponAndTheNextLevelTakesTheFirstEquipped) {
    EXPECT_TRUE(test::RunGameScript("menu_slots.txt"));
}

TEST(MenuScriptTest, ShopAndMainMenuAgreeAfterEveryAction) { EXPECT_TRUE(test::RunGameScript("menu_shop.txt")); }

}  // namespace
