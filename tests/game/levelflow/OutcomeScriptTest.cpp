// The real game binary, headless, plays level 1 to its outcomes.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

// tests/scripts/level_victory.txt: the victory box, its reveal order, the claim
// and a replay that pays the later-clear amount.
TEST(OutcomeScriptTest, VictoryIsRevealedClaimedAndReplayed) { EXPECT_TRUE(test::RunGameScript("level_victory.txt")); }

// tests/scripts/victory_next.txt: NEXT comes with the plain claim button, pays the plain
// reward once and starts the next level.
TEST(OutcomeScriptTest, NextComesWithTheClaimButtonAndPaysOnce) {
    EXPECT_TRUE(test::RunGameScript("victory_next.txt"));
}

// tests/scripts/level_relive.txt: the relive countdown, a granted relive, and the
// second defeat settled without a panel.
TEST(OutcomeScriptTest, TimeOutOffersOneReliveThenSettles) { EXPECT_TRUE(test::RunGameScript("level_relive.txt")); }

// tests/scripts/level_triple.txt: the victory box's video button, closed early
// (nothing paid, the button goes) and watched through (three times the reward).
TEST(OutcomeScriptTest, TheVideoButtonPaysThreeTimesOnlyForAWatchedVideo) {
    EXPECT_TRUE(test::RunGameScript("level_triple.txt"));
}

}  // namespace
