// The real game binary, headless, runs tests/scripts/level.txt on a fresh data
// folder: level 1 from the main menu, its clock, pause, restart and home.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(LevelScriptTest, LevelOneFromTheMainMenu) { EXPECT_TRUE(test::RunGameScript("level.txt")); }

// tests/scripts/level_fight.txt: the first wave, a blow, the knock-back and a time-out.
TEST(LevelScriptTest, LevelOneIsFoughtAndLostOnTime) { EXPECT_TRUE(test::RunGameScript("level_fight.txt")); }

// tests/scripts/level_focus.txt: another window in front pauses the level on its pause page.
TEST(LevelScriptTest, LosingTheFocusPausesTheLevel) { EXPECT_TRUE(test::RunGameScript("level_focus.txt")); }

}  // namespace
