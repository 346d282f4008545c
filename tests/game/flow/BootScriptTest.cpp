// The real game binary, headless, runs tests/scripts/boot.txt on a fresh data
// folder: a fresh install boots to the main menu, and again after a restart.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(BootScriptTest, AFreshInstallBootsToTheMainMenu) { EXPECT_TRUE(test::RunGameScript("boot.txt")); }

}  // namespace
