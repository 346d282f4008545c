// The real game binary, headless, throws through synthetic touches in level 1
// (tests/scripts/throw*.txt): the angle bands of a release and a burst weapon.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(ThrowScriptTest, DragAt100ThrowsAt89AndAt120ThrowsNothing) { EXPECT_TRUE(test::RunGameScript("throw.txt")); }

TEST(ThrowScriptTest, BurstWeaponThrowsThreeApartForOneUse) { EXPECT_TRUE(test::RunGameScript("throw_burst.txt")); }

}  // namespace
