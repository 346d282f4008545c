// The real game binary, headless, plays the menu scripts on a fresh data folder
// through taps on the named nodes: the main menu's slots and weapon list
// (tests/scripts/menu_slots.txt) and the shop against the main menu
// (tests/scripts/menu_shop.txt), each across a relaunch.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(MenuScriptTest, SlotsKeepOneWeaponAndTheNextLevelTakesTheFirstEquipped) {
    EXPECT_TRUE(test::RunGameScript("menu_slots.txt"));
}

TEST(MenuScriptTest, ShopAndMainMenuAgreeAfterEveryAction) { EXPECT_TRUE(test::RunGameScript("menu_shop.txt")); }

}  // namespace
