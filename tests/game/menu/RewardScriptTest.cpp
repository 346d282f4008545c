// The real game binary, headless, on the local ad network and a clock that starts
// at 2024-03-01 12:00:00: the daily reward over a week of launches and under
// clocks that jump, the free-coin bank filling while the game is closed, the
// offline reward box and the gift box.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(RewardScriptTest, TheDailyRewardPaysOneDayAtATimeForEightDays) {
    EXPECT_TRUE(test::RunGameScript("daily_reward_week.txt"));
}

TEST(RewardScriptTest, TheDailyRewardIsDoubledByItsVideoAndSurvivesClockJumps) {
    EXPECT_TRUE(test::RunGameScript("daily_reward_clock.txt"));
}

TEST(RewardScriptTest, TheBankFillsWhileClosedUpToItsCapAndIsDoubledByItsVideo) {
    EXPECT_TRUE(test::RunGameScript("free_coin_bank.txt"));
}

TEST(RewardScriptTest, TheOfflineBoxPaysWhatItShowsOnceOrThreeTimes) {
    EXPECT_TRUE(test::RunGameScript("offline_reward.txt"));
}

TEST(RewardScriptTest, TheGiftPackagesOpenDayByDayAndPayOnce) { EXPECT_TRUE(test::RunGameScript("gift_box.txt")); }

}  // namespace
