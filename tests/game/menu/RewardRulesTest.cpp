// The reward pages on the canvas with the shipped tables and a clock that moves
// only when a test moves it: when the daily reward opens under the clocks players
// have, how the free-coin bank counts its ticks, and that no reward is paid twice
// by a second press or a video result heard again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/BaseDefine.h"
#include "game/flow/BootFixture.h"
#include "services/ADManager.h"
#include "ui/menu/UIADMsgBox.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UIFreeCoin.h"
#include "ui/menu/UIOfflineMsgBox.h"

namespace {

using engine::DateTime;
using Status = BaseDefine::DailyRewardDayStatus;

class RewardRulesTest : public boot_test::BootTest {
protected:
    // The main menu up at the clock's time, over what the test stored first.
    void BootMenu() {
        BootCanvas();
        engine::GameObject::Create("Ads")->AddComponent<ADManager>();  // pays the offline triple without a video
        ReportLevelTable();
        ReportPropTable();
        ASSERT_TRUE(RunUntilMenu());
        daily = UIManager::init->uIDailyReward.Get();
        bank  = UIManager::init->uIFreeCoin.Get();
    }
    int Money() const { return store.GetInt("Money"); }

    UIDailyReward* daily = nullptr;
    UIFreeCoin*    bank  = nullptr;
};

struct DailyCase {
    const char* name;
    DateTime    lastClaim;
    DateTime    now;
    bool        claimable;
    DateTime    storedAfter;  // the claim time the save holds after the look
};

void PrintTo(const DailyCase& c, std::ostream* os) { *os << c.name; }

class DailyRewardClockTest : public RewardRulesTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(DailyRewardClockTest, OpensOnALaterDateAndNeverMovesTheClaimBack) {
    const DailyCase& c = GetParam();
    BootMenu();
    Data::init->SetDailyRewardTime(c.lastClaim);
    clock.Set(c.now);
    daily->RefreshData();
    EXPECT_EQ(daily->currentDayStatus, c.claimable ? Status::Active : Status::NotReady);
    EXPECT_EQ(store.GetString("DailyRewardTime"), c.storedAfter.ToString());
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, DailyRewardClockTest,
    ::testing::Values(
        DailyCase{"NeverClaimed", DateTime::MinValue(), DateTime(2024, 3, 1, 12), true, DateTime::MinValue()},
        DailyCase{"SameDay", DateTime(2024, 3, 1, 0, 0, 1), DateTime(2024, 3, 1, 23, 59, 59), false,
                  DateTime(2024, 3, 1, 0, 0, 1)},
        DailyCase{"OneMinuteToMidnight", DateTime(2024, 3, 1, 23, 59), DateTime(2024, 3, 2), true,
                  DateTime(2024, 3, 1, 23, 59)},
        DailyCase{"NewYear", DateTime(2024, 12, 31, 22), DateTime(2025, 1, 1, 1), true, DateTime(2024, 12, 31, 22)},
        DailyCase{"ThirtyDaysAhead", DateTime(2024, 3, 1, 12), DateTime(2024, 3, 31, 12), true,
                  DateTime(2024, 3, 1, 12)},
        // Field by field the 20th of an earlier month reads as a later day.
        DailyCase{"BackToALaterDayOfAnEarlierMonth", DateTime(2024, 3, 10, 12), DateTime(2024, 2, 20, 12), false,
                  DateTime(2024, 3, 10, 12)},
        DailyCase{"DaylightSavingEnds", DateTime(2024, 10, 27, 2, 30), DateTime(2024, 10, 27, 2, 5), false,
                  DateTime(2024, 10, 27, 2, 30)},
        DailyCase{"ClaimedUnderAClockAtTheEndOfTheCalendar", DateTime::MaxValue(), DateTime(2024, 3, 1, 12), false,
                  DateTime::MaxValue()}),
    [](const ::testing::TestParamInfo<DailyCase>& param) { return std::string(param.param.name); });

TEST_F(RewardRulesTest, AClockSetBackAndForwardOpensNoClaimTheCalendarDoesNot) {
    BootMenu();
    daily->Claim();  // day 1 at 2024-03-01 12:00
    ASSERT_EQ(Money(), 1100);
    for (const DateTime now : {DateTime(2024, 2, 20, 22), DateTime(2024, 2, 21), DateTime(2024, 3, 1, 13)}) {
        clock.Set(now);
        daily->RefreshData();
        EXPECT_EQ(daily->currentDayStatus, Status::NotReady) << now.ToString();
        daily->Claim();
    }
    EXPECT_EQ(Money(), 1100) << "nothing paid on the way";
    clock.Set(DateTime(2024, 3, 2));
    daily->RefreshData();
    EXPECT_EQ(daily->currentDayStatus, Status::Active);
    EXPECT_EQ(daily->currentDayCount, 1) << "the next day in order";
}

TEST_F(RewardRulesTest, ADayIsPaidOnceWhateverPressesAndVideoResultsFollow) {
    BootMenu();
    daily->Claim();
    daily->Claim();     // a second press in the same frame
    daily->ADDouble();  // a doubling video that finishes after the plain claim
    EXPECT_EQ(Money(), 1100);
    EXPECT_EQ(store.GetInt("DayGiftCount"), 1);

    clock.Advance(86400);
    daily->InitDailyReward();
    daily->ADDouble();
    daily->ADDouble();
    EXPECT_EQ(Money(), 1400) << "day 2 doubled, once";
    EXPECT_EQ(store.GetInt("DayGiftCount"), 2);
}

struct BankCase {
    std::int64_t secondsAway;
    const char*  shown;
    bool         full;
};

class FreeCoinBankTest : public RewardRulesTest, public ::testing::WithParamInterface<BankCase> {};

TEST_P(FreeCoinBankTest, CountsWholeTicksUpToItsCap) {
    const BankCase& c = GetParam();
    BootMenu();
    // Level 1: 1 coin every 5 s, 30 minutes at most.
    Data::init->SetDateTime(clock.Now().AddSeconds(-c.secondsAway));
    bank->InitFreeCoin();
    EXPECT_EQ(bank->FreeCoin_Value_Text->text, c.shown);
    EXPECT_EQ(UIManager::init->reward, std::stoi(c.shown));
    EXPECT_EQ(bank->bFull, c.full);
    if (c.secondsAway < 0) {
        EXPECT_EQ(store.GetString("DateTime"), clock.Now().ToString()) << "started again from now";
    }
}

INSTANTIATE_TEST_SUITE_P(Ticks, FreeCoinBankTest,
                         ::testing::Values(BankCase{0, "0", false}, BankCase{4, "0", false}, BankCase{5, "1", false},
                                           BankCase{1800, "360", false}, BankCase{1801, "360", true},
                                           BankCase{315537897599, "360", true}, BankCase{-86400, "0", false}));

TEST_F(RewardRulesTest, TheOfflineBoxPaysTheAmountItShowsOnce) {
    // Twenty minutes away: nineteen minutes at 1 coin.
    store.SetString("DateTime", clock.Now().AddSeconds(-1200).ToString());
    BootMenu();
    UIOfflineMsgBox* box = UIManager::init->uIOfflineMsgBox.Get();
    ASSERT_TRUE(box->gameObject()->ActiveSelf());
    EXPECT_EQ(box->promptBox_Image_Coin->text, "19");
    // The bank recomputes the shared pending amount (240) before the press.
    bank->InitFreeCoin();
    ASSERT_EQ(UIManager::init->reward, 240);
    box->Claim(1);
    box->Claim(1);
    box->Claim(0);
    EXPECT_EQ(Money(), 1000 + 3 * 19);
    EXPECT_FALSE(box->gameObject()->ActiveSelf());
    EXPECT_EQ(bank->FreeCoin_Value_Text->text, "0") << "the minutes paid are not in the bank too";
}

TEST_F(RewardRulesTest, AGiftPackageOpensOnItsDayAndIsPaidOnce) {
    BootMenu();
    UIADMsgBox* gifts = UIManager::init->uIADMsgBox.Get();
    gifts->SetActive(true);
    gifts->ActiveGiftPackage(1);
    EXPECT_EQ(gifts->CurrentType, 0) << "not available on the first day: no video asked for";

    clock.Advance(86400);
    gifts->CurrentType   = 1;  // as ActiveGiftPackage(1) leaves it while the video runs
    gifts->CurrentReward = gifts->nextDayReward;
    gifts->GetDayGiftReward();
    gifts->CurrentType = 1;  // the same result heard again
    gifts->GetDayGiftReward();
    EXPECT_EQ(Money(), 1000 + gifts->nextDayReward);
    EXPECT_EQ(store.GetInt("GiftPackageFlags"), 1);
    EXPECT_EQ(store.GetInt("DayGiftCount"), 0) << "the daily reward's counter is its own";
    EXPECT_TRUE(gifts->packages[0].Received->ActiveSelf());
}

TEST_F(RewardRulesTest, AFirstLaunchUnderAClockFarAheadLocksNoPackageOut) {
    store.SetString("GameStartTime", "2090-01-01 00:00:00");
    BootMenu();
    UIADMsgBox* gifts = UIManager::init->uIADMsgBox.Get();
    gifts->SetActive(true);
    clock.Advance(86400);
    gifts->InitDayGiftBtn();
    EXPECT_EQ(gifts->packages[0].Btn->sprite,
              engine::RenderSystem::Assets().Textures().Load(gifts->DayGiftBtnSprites[0]))
        << "the next day's package is available a day later";
}

}  // namespace
