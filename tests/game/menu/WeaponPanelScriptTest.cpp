// The real game binary, headless, on a fresh data folder, taps the weapon panel
// as a player would (tests/scripts/weapon_panel_*.txt), and a maintainer's
// development actions run through the script's dev command.
#include <gtest/gtest.h>

#include "app/DevActions.h"
#include "support/GameScript.h"

namespace {

TEST(WeaponPanelScriptTest, ANewPlayerBuysTheNextInjectorWithEnoughCoinsOnly) {
    EXPECT_TRUE(test::RunGameScript("weapon_panel_buy.txt"));
}

TEST(WeaponPanelScriptTest, UpgradesClimbTheSharedChainLevelToTheTop) {
    EXPECT_TRUE(test::RunGameScript("weapon_panel_upgrade.txt"));
}

TEST(WeaponPanelScriptTest, DevelopmentActionsOpenLevelsAddCoinsAndWipeTheSave) {
    if (!app::kDevActions) GTEST_SKIP() << "a build without the development actions";
    EXPECT_TRUE(test::RunGameScript("dev_actions.txt"));
}

// tests/scripts/weapon_views_agree.txt: upgrades on the weapon panel show on the menu slot's
// card beside it and on the shop's card, also after the shop was opened and closed.
TEST(WeaponPanelScriptTest, EveryViewOfAWeaponAgreesAfterAnUpgrade) {
    EXPECT_TRUE(test::RunGameScript("weapon_views_agree.txt"));
}

}  // namespace
