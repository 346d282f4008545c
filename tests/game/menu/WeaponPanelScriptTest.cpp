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

}  // namespace
