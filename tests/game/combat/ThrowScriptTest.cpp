// The real game binary, headless, throws through synthetic touches in level 1
// (tests/scripts/throw*.txt, level_won.txt): the angle bands of a release, a
// burst weapon and a level won.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(ThrowScriptTest, DragAt100ThrowsAt89AndAt120ThrowsNothing) { EXPECT_TRUE(test::RunGameScript("throw.txt")); }

TEST(ThrowScriptTest, BurstWeaponThrowsThreeApartForOneUse) { EXPECT_TRUE(test::RunGameScript("throw_burst.txt")); }

// tests/scripts/throw_burst_angles.txt: every throw of a twin and a triple burst leaves at
// the angle of the release, also after the throw animation's end has redrawn the aim.
TEST(ThrowScriptTest, EveryThrowOfABurstLeavesAtTheReleasedAngle) {
    EXPECT_TRUE(test::RunGameScript("throw_burst_angles.txt"));
}

// tests/scripts/level_won.txt: injectors kill the walker, the level is won and stored.
TEST(ThrowScriptTest, LevelOneIsWonByThrowing) { EXPECT_TRUE(test::RunGameScript("level_won.txt")); }

// tests/scripts/throw_then_retreat.txt: a retreat begun as a throw leaves the hand neither
// scrolls the world for ever nor keeps control from coming back.
TEST(ThrowScriptTest, ARetreatBegunDuringAThrowEndsAndControlComesBack) {
    EXPECT_TRUE(test::RunGameScript("throw_then_retreat.txt"));
}

}  // namespace
