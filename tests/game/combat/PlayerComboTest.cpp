// The combo: the damage multiplier it earns, the tier shown around the player
// and the 15 s timeout.
#include "PlayerFixture.h"

#include <algorithm>

#include "data/BaseDefine.h"

namespace player_test {
namespace {

class PlayerComboTest : public PlayerTest {
protected:
    // Index of the combo tier shown, -1 for none; -2 when more than one is.
    int ShownTier() const {
        // Goes from -1 to the first active index, then to -2 at the second active one, where it
        // stays for any further one.
        int shown = -1;
        for (size_t i = 0; i < player->comboEffects.size(); ++i)
            if (player->comboEffects[i]->ActiveSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    // Counts the operation events whose "Type" is the given one. The key is looked for before
    // at(), which throws when it is missing.
    int Reports(const std::string& type) const {
        const auto events = analytics.Events("EventAnalytics");
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const engine::AnalyticsRecord& r) {
            return r.event == BaseDefine::GA_EVENT_Operation && r.attributes.count("Type") &&
                   r.attributes.at("Type") == type;
        }));
    }
};

// The multiplier is 1 + hits / 10, capped at 3 from 20 hits on. The tiers begin at 2, 11 and 21
// hits, so at 20 the multiplier is full while tier 1 still shows.
TEST_F(PlayerComboTest, MultiplierRisesByATenthPerHitUntilItReachesThree) {
    struct Row {
        int    hits;
        double multiplier;
        int    tier;
    };
    const Row rows[] = {
        {0, 1.0, -1}, {1, 1.1, -1}, {2, 1.2, 0},  {5, 1.5, 0},  {10, 2.0, 0}, {11, 2.1, 1}, {15, 2.5, 1},
        {19, 2.9, 1}, {20, 3.0, 1}, {21, 3.0, 2}, {25, 3.0, 2}, {30, 3.0, 2}, {40, 3.0, 2},
    };
    ASSERT_EQ(player->comboEffects.size(), 3u);
    int hits = 0;
    for (const Row& row : rows) {
        // Hits carry over from row to row, so the rows must be in rising order.
        while (hits < row.hits) {
            player->SetCombo();
            ++hits;
        }
        SCOPED_TRACE(hits);
        EXPECT_EQ(player->combo, hits);
        EXPECT_NEAR(player->comboScore, row.multiplier, 1e-9);
        // Stricter than the check above: not even a rounding error may lift the multiplier over 3.
        EXPECT_LE(player->comboScore, 3.0);
        EXPECT_EQ(ShownTier(), row.tier);
        EXPECT_EQ(player->isPlayer, hits > 0);
    }
    EXPECT_TRUE(player->MultipleShotBeHit);
    EXPECT_EQ(Reports("Hit"), 40);

    player->Clear();
    EXPECT_EQ(player->combo, 0);
    EXPECT_DOUBLE_EQ(player->comboScore, 1);
    EXPECT_FALSE(player->isPlayer);
    EXPECT_EQ(ShownTier(), -1);
    EXPECT_EQ(Reports("Miss"), 1);
}

TEST_F(PlayerComboTest, NoTierIsShownOutsidePlay) {
    for (int i = 0; i < 5; ++i) player->SetCombo();
    ASSERT_EQ(ShownTier(), 0);
    Flow()->isPlay = false;
    // The hit still counts outside play; only the tier is taken off the screen.
    player->SetCombo();
    EXPECT_EQ(ShownTier(), -1);
    EXPECT_EQ(player->combo, 6);
}

TEST_F(PlayerComboTest, FifteenSecondsOfPlayWithoutAHitBreakTheComboOnce) {
    for (int i = 0; i < 3; ++i) player->SetCombo();
    Seconds(14.9);
    EXPECT_EQ(player->combo, 3);
    EXPECT_EQ(Reports("Miss"), 0);
    // 14.9 + 0.2 = 15.1 s, just over the limit.
    Seconds(0.2);
    EXPECT_EQ(player->combo, 0);
    EXPECT_DOUBLE_EQ(player->comboScore, 1);
    EXPECT_EQ(Reports("Miss"), 1);
    // The lull goes on: one more miss per 15 s, not one per step.
    Seconds(10);
    EXPECT_EQ(Reports("Miss"), 1);

    // A hit restarts the count.
    Seconds(4);
    player->SetCombo();
    Seconds(14.5);
    EXPECT_EQ(player->combo, 1);
}

TEST_F(PlayerComboTest, TimeOutsidePlayDoesNotCount) {
    player->SetCombo();
    player->SetCombo();
    Flow()->isPlay = false;
    Seconds(20);
    Flow()->isPlay = true;
    // 30 s have passed in all but only 10 s in play, under the 15 s limit.
    Seconds(10);
    EXPECT_EQ(player->combo, 2);
    EXPECT_EQ(Reports("Miss"), 0);
}

}  // namespace
}  // namespace player_test
