// The daily reward's clock rule over launches under clocks that players have:
// set back and forward, far ahead, daylight saving, a random walk.
#include "ui/menu/UIDailyReward.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::DateTime;

// Launches the game at each clock reading and claims whenever a claim is open;
// the readings at which it claimed.
std::vector<int> Claims(DateTime firstClaim, const std::vector<DateTime>& launches) {
    DateTime         last = firstClaim;
    std::vector<int> claimed;
    for (int i = 0; i < static_cast<int>(launches.size()); ++i)
        if (UIDailyReward::ClaimOpen(last, launches[i])) {
            last = launches[i];
            claimed.push_back(i);
        }
    return claimed;
}

TEST(DailyClockTest, AClockMovedBackAndForthOpensOnlyWhatTheCalendarOpens) {
    const DateTime day(2027, 3, 10, 12, 0, 0);
    const struct {
        const char*           name;
        DateTime              claimed;
        std::vector<DateTime> launches;
        std::vector<int>      claims;
    } cases[] = {
        {"back a day and forward", day, {day.AddDays(-1), day.AddSeconds(3600), day.AddDays(1).Date()}, {2}},
        {"back a month and forward",
         day,
         {DateTime(2027, 2, 20, 12, 0, 0), DateTime(2027, 2, 21, 12, 0, 0), day.AddSeconds(60), day.AddDays(1)},
         {3}},
        {"far ahead then right: one claim, then the far date must pass",
         day,
         {day.AddDays(400), day.AddDays(400).AddSeconds(60), day.AddSeconds(60), day.AddDays(1), day.AddDays(401)},
         {0, 4}},
        {"the end of daylight saving: an hour back",
         DateTime(2027, 10, 31, 2, 30, 0),
         {DateTime(2027, 10, 31, 2, 0, 0), DateTime(2027, 10, 31, 23, 0, 0), DateTime(2027, 11, 1, 0, 0, 0)},
         {2}},
        {"the start of daylight saving: an hour lost",
         DateTime(2027, 3, 28, 1, 59, 0),
         {DateTime(2027, 3, 28, 3, 0, 0), DateTime(2027, 3, 29, 0, 30, 0)},
         {1}},
        {"a claim at 23:59",
         DateTime(2027, 3, 10, 23, 59, 0),
         {DateTime(2027, 3, 10, 23, 59, 59), DateTime(2027, 3, 11, 0, 0, 0)},
         {1}},
        {"the first claim ever", DateTime::MinValue(), {day, day.AddSeconds(60)}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Claims(c.claimed, c.launches), c.claims);
    }
}

// Sixty launches a few hours apart under a clock that keeps jumping (back a
// day, back a month, ahead two days, right again): never two claims on one date,
// and the claimed dates only move forward.
TEST(DailyClockTest, ARandomWalkOfSixtyLaunchesClaimsAtMostOncePerDate) {
    std::mt19937                    random(20270104);
    const std::vector<std::int64_t> offsets{0, 0, 0, -86400, -30 * 86400, 2 * 86400, -3600, 400 * 86400};
    DateTime                        real(2027, 1, 1, 9, 0, 0);
    DateTime                        last = DateTime::MinValue();
    std::set<DateTime>              claimedDates;
    int                             claims = 0;
    for (int launch = 0; launch < 60; ++launch) {
        real               = real.AddSeconds(3600 * std::uniform_int_distribution<int>(1, 20)(random));
        const DateTime now = real.AddSeconds(offsets[random() % offsets.size()]);
        if (!UIDailyReward::ClaimOpen(last, now)) continue;
        EXPECT_TRUE(claimedDates.insert(now.Date()).second) << "a second claim on " << now.ToString();
        EXPECT_GT(now.Date(), last.Date());
        last = now;
        ++claims;
    }
    EXPECT_GT(claims, 0);
}

}  // namespace
