// The real game binary, headless, on the local ad network and a clock that starts
// at 2024-03-01 12:00:00: the daily reward over a week of launches and under
// clocks that jump, the free-coin bank filling while the game is closed, and the
// offline reward box.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(RewardScriptTest, TheDailyRewardPaysOneDayAtATimeForEightDays) {
    EXPECT_TRUE(test::RunGameScript("daily_reward_week.txt"));
}

TEST(RewardScriptTest, TheDailyRewardIsDoubledByItsVideoAndSurvivesClockJumps) {
    EXPECT_TRUE(test::RunGameScript("daily_reward_clock.txt"));
}

}  // namespace
