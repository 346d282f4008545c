// tests/scripts/settings.txt: every setting changed through the settings page,
// stored and shown the same after a relaunch; the volume sliders and the main
// menu's sound switch agree.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(SettingsScriptTest, SettingsChangedOnThePageSurviveARestart) { EXPECT_TRUE(test::RunGameScript("settings.txt")); }

}  // namespace
