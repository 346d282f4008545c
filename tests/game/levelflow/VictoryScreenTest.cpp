// The victory box on the shipped HUD: what a won level unlocked is revealed in
// its timed order before the claim buttons, and the claims pay through the save.
#include <gtest/gtest.h>

#include "../flow/BootFixture.h"
#include "data/Data.h"
#include "platform/ui/UiImage.h"
#include "ui/level/UILevel.h"
#include "ui/level/UILevelVectory.h"
#include "world/CurrentLevel.h"

namespace {

using boot_test::BootTest;

// Boots the canvas with a CurrentLevel object and settles levels on the HUD by hand, so the
// victory box can be timed without playing a fight. Each test sets levelID first and then calls
// SetSettlement, since what the box reveals depends on the level just won. From there the tests
// either run frames until a button shows, claim the reward and compare the money in Data, or
// settle again as a defeat.
class VictoryScreenTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        BootCanvas();
        engine::GameObject::Create("CurrentLevel")->AddComponent<CurrentLevel>();
        Frame();
        hud = UIManager::init->uILevel.Get();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(CurrentLevel::init, nullptr);
        box = hud->uILevelVectory.Get();
        ASSERT_NE(box, nullptr) << "the victory box carries the reveal";
        // Until watches ActiveInHierarchy, which also needs the parents active, so the HUD is
        // switched on before anything is timed.
        hud->gameObject()->SetActive(true);
    }
    // Runs frames until `shown` holds or `seconds` of game time have passed; the time taken.
    double Until(const engine::Ref<engine::GameObject>& obj, double seconds) {
        // One frame counts as 1/60 second. An object already visible gives 0, and one that stays
        // hidden gives about the full limit, so a button that does not come fails the EXPECT_NEAR
        // instead of hanging the test.
        int frames = 0;
        while (!obj->ActiveInHierarchy() && frames < seconds * 60) {
            Frame();
            ++frames;
        }
        return frames / 60.0;
    }

    UILevel*        hud = nullptr;
    UILevelVectory* box = nullptr;
};

TEST_F(VictoryScreenTest, ALevelThatUnlocksNothingOffersTheVideoAfterOneSecondAndTheClaimTwoLater) {
    CurrentLevel::init->levelID = 0;  // level 1 unlocks no weapon, letter or pet
    hud->SetSettlement(true, 120);
    EXPECT_EQ(hud->level_settlement_promptBox_victory_reward_coinText->text, "120");
    EXPECT_EQ(hud->level_settlement_promptBox_victory_ADReward_coinText->text, "360");
    EXPECT_FALSE(box->kuang01->ActiveSelf());
    EXPECT_FALSE(box->kuang02->ActiveSelf());
    EXPECT_FALSE(box->ADRewardBtn->ActiveSelf());
    EXPECT_FALSE(box->RewardBtn->ActiveSelf());
    EXPECT_NEAR(Until(box->ADRewardBtn, 5), 1.0, 0.05);
    EXPECT_FALSE(box->RewardBtn->ActiveSelf());
    // This wait starts when the video button appeared, so the claim button comes about 3 seconds
    // after the settlement.
    EXPECT_NEAR(Until(box->RewardBtn, 5), 2.0, 0.05);
}

TEST_F(VictoryScreenTest, ANewWeaponIsRevealedBeforeTheButtons) {
    // levelID counts from 0, so 1 stands for level 2.
    CurrentLevel::init->levelID = 1;  // level 2's clear makes the first rocket available
    hud->SetSettlement(true, 125);
    ASSERT_TRUE(box->kuang01->ActiveSelf());
    EXPECT_EQ(box->ItemName01->text, "unlock new weapon");
    EXPECT_FALSE(box->ItemIcon01->gameObject()->ActiveSelf()) << "the icon comes with the reveal";
    const double icon = Until(engine::Ref<engine::GameObject>(box->ItemIcon01->gameObject()), 5);
    EXPECT_NEAR(icon, 1.33, 0.05);
    EXPECT_TRUE(box->ItemName01->gameObject()->ActiveSelf());
    EXPECT_TRUE(box->ADRewardBtn->ActiveSelf()) << "without a letter the video button comes with the weapon";
    EXPECT_FALSE(box->RewardBtn->ActiveSelf());
    // Measured from the reveal at 1.33 s, which puts the claim button at about 3.33 s after the
    // settlement.
    EXPECT_NEAR(Until(box->RewardBtn, 5), 2.0, 0.05);
}

TEST_F(VictoryScreenTest, ClaimsPayOnceOrThreeTimesTheReward) {
    CurrentLevel::init->levelID = 0;
    hud->SetSettlement(true, 120);
    const int before = Data::init->GetMoney();
    hud->GetLevelReward();
    EXPECT_EQ(Data::init->GetMoney(), before + 120);
    // The first claim does not use up the reward: the triple claim still pays 3 x 120 = 360, for
    // 480 in all.
    hud->GetTripleLevelReward();
    EXPECT_EQ(Data::init->GetMoney(), before + 120 + 360);
}

TEST_F(VictoryScreenTest, TheDefeatBoxReplacesTheVictoryBox) {
    CurrentLevel::init->levelID = 0;
    hud->SetSettlement(true, 120);
    // The second settlement comes with no reset between, so the defeat itself has to hide the
    // victory box and the coin bar.
    hud->SetSettlement(false, 0);
    EXPECT_TRUE(hud->level_SettlementGB->ActiveSelf());
    EXPECT_TRUE(hud->level_settlement_promptBox_failObj->ActiveSelf());
    EXPECT_FALSE(hud->level_settlement_promptBox_victoryObj->ActiveSelf());
    EXPECT_FALSE(hud->level_CoinBarGB->ActiveSelf());
}

}  // namespace
