// The level cycle on the real start-up scene and level scene, headless: the
// music changes with it, one load at a time, and no level after the last.
#include <gtest/gtest.h>

#include "../flow/BootFixture.h"
#include "flow/AudioHolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/MetMonsters.h"
#include "ui/level/UILevel.h"
#include "ui/menu/UILevelPage.h"
#include "world/CurrentLevel.h"
#include "world/LevelInfo.h"

namespace {

using boot_test::BootTest;

// Each test starts at the main menu of a freshly booted game and drives the cycle through
// UIManager::init, running frames by hand until a flag such as isPlay or isSettle reports the next
// stage.
class LevelFlowTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // Written to the store before BootScene receives it, so the game starts with the monsters
        // already met.
        test::MeetEveryMonster(store);
        BootScene(boot_test::ShippedAssets(), store);
        ASSERT_TRUE(RunUntilMenu());
    }
    // Returns false when the frames run out. It runs no frame if isPlay is already true, so after
    // a second start it waits only because that start has cleared the flag.
    bool RunUntilPlay(int maxFrames = 900) {
        for (int i = 0; i < maxFrames && !UIManager::init->isPlay; ++i) Frame();
        return UIManager::init->isPlay;
    }
    // Slot 0 holds the level music and slot 1 the menu music.
    static engine::AudioSource* Music(int i) { return AudioHolder::init->musicManager[static_cast<size_t>(i)].Get(); }
    bool LevelSceneOpen() const { return runtime->Scenes().GetSceneByName(UIManager::kMainScene) != nullptr; }
};

TEST_F(LevelFlowTest, TheLevelMusicPlaysInTheLevelAndTheMenuMusicAtHome) {
    ASSERT_TRUE(Music(1)->IsPlaying());
    UIManager::init->StartGameWithLevelInfo(UIManager::init->LevelCard(0));
    // The music changes inside the start call itself, before a frame has run and while the level
    // is still loading.
    EXPECT_FALSE(Music(1)->IsPlaying());
    EXPECT_TRUE(Music(0)->IsPlaying());
    ASSERT_TRUE(RunUntilPlay());
    EXPECT_TRUE(Music(0)->IsPlaying());

    UIManager::init->uILevel->UILevelToUIMain();
    // Leaving is not checked at once: the scene gets two frames to close.
    Frame(2);
    EXPECT_FALSE(LevelSceneOpen());
    EXPECT_EQ(UIManager::init->GetCurrentUI(), "MainUI");
    EXPECT_FALSE(Music(0)->IsPlaying());
    EXPECT_TRUE(Music(1)->IsPlaying());
}

TEST_F(LevelFlowTest, ASecondStartWhileLoadingIsRefusedAndOneSceneOpens) {
    // Has to exist before the second start, since the refusal is logged during that call.
    engine::Debug::Capture log;
    UIManager::init->StartGameWithLevelInfo(UIManager::init->LevelCard(0));
    Frame(3);
    UIManager::init->StartGameWithLevelInfo(UIManager::init->LevelCard(1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "level 2 refused, level 1 is still loading"));
    ASSERT_TRUE(RunUntilPlay());
    // The two IDs count differently: a card's levelID starts at 1 and CurrentLevel's at 0, so 1
    // and 0 both mean level 1 here.
    EXPECT_EQ(UIManager::init->loadLevelInfo->levelID, 1);
    EXPECT_EQ(CurrentLevel::init->levelID, 0);
    // Counts the open scenes by name, because a lookup by name would still succeed if two copies
    // were open.
    int open = 0;
    for (const auto& scene : runtime->Scenes().OpenScenes()) open += scene->name() == UIManager::kMainScene;
    EXPECT_EQ(open, 1);

    // Once the run-in has begun a new start is taken: the old scene goes first.
    UIManager::init->StartGameWithLevelInfo(UIManager::init->LevelCard(1));
    // The start is made while the first level is in play. The ID check that follows would still
    // find 0 if this wait ended on the old level.
    ASSERT_TRUE(RunUntilPlay());
    EXPECT_EQ(CurrentLevel::init->levelID, 1);
    open = 0;
    for (const auto& scene : runtime->Scenes().OpenScenes()) open += scene->name() == UIManager::kMainScene;
    EXPECT_EQ(open, 1);
}

TEST_F(LevelFlowTest, NextLevelAfterTheLastStaysOnTheLevelSelect) {
    // LevelCard takes an index from 0, so with 30 rows the last card is 29.
    const int last = static_cast<int>(ReadLevel::init->Level.size()) - 1;
    UIManager::init->StartGameWithLevelInfo(UIManager::init->LevelCard(last));
    ASSERT_TRUE(RunUntilPlay());
    engine::Debug::Capture log;
    UIManager::init->NextLevel();
    // After these frames the level scene must be gone with no load begun, and the level select
    // must be showing in place of the HUD.
    Frame(2);
    EXPECT_TRUE(log.Contains("no level after the last one"));
    EXPECT_FALSE(UIManager::init->IsLevelLoading());
    EXPECT_FALSE(LevelSceneOpen());
    EXPECT_TRUE(UIManager::init->uILevelPage->gameObject()->ActiveSelf());
    EXPECT_FALSE(UIManager::init->uILevel->gameObject()->ActiveSelf());
}

TEST_F(LevelFlowTest, KillsFillTheBarAndTheLastOneWinsTheLevel) {
    UIManager::init->StartGameWithLevelInfo(UIManager::init->LevelCard(0));
    ASSERT_TRUE(RunUntilPlay());
    UILevel* hud = UIManager::init->uILevel.Get();
    EXPECT_EQ(hud->level_LevelStatsBar_Text_MaxCountText->text, "/1");
    // Reports one kill straight to the stats bar, without a fight. The level has a single monster,
    // so 1 of 1 gives 100% and wins.
    UIManager::init->ModifyStatsBar(1);
    EXPECT_EQ(hud->level_LevelStatsBar_Text_CurrentText->text, "100%");
    // Play stops within the call, but the settlement comes later, so the loop below waits for
    // isSettle.
    EXPECT_FALSE(UIManager::init->isPlay);
    for (int i = 0; i < 900 && !UIManager::init->isSettle; ++i) Frame();
    ASSERT_TRUE(UIManager::init->isSettle);
    EXPECT_EQ(UIManager::init->GetCurrentUI(), "LevelSettlement");
    // The win moves the saved progress from level 1 to level 2.
    EXPECT_EQ(Data::init->GetCurrentLevel(), 2);
    EXPECT_EQ(hud->level_settlement_promptBox_victory_reward_coinText->text,
              std::to_string(ReadLevel::init->Level[0].Reward[0].Num));
}

}  // namespace

namespace {

// The player does nothing here, so the attempt is lost without any input.
TEST_F(LevelFlowTest, ADefeatOffersTheReliveCountdownThenTheDefeatPanel) {
    UIManager::init->StartGameWithLevelInfo(UIManager::init->LevelCard(0));
    ASSERT_TRUE(RunUntilPlay());
    UILevel* hud = UIManager::init->uILevel.Get();
    // The zombie or the clock ends the attempt within the level's 60 s.
    bool offered = false;
    // 7200 frames are 120 s at 60 frames a second, twice the level's time, which leaves room for
    // the relive countdown before the settlement.
    for (int i = 0; i < 60 * 120 && !UIManager::init->isSettle; ++i) {
        Frame();
        // The offer is gone again by the time the level settles, so it is looked for after each
        // frame and remembered.
        offered = offered || hud->level_ReliveGB->ActiveSelf();
    }
    ASSERT_TRUE(UIManager::init->isSettle);
    EXPECT_TRUE(offered) << "a relive is offered once per attempt";
    EXPECT_FALSE(hud->level_ReliveGB->ActiveSelf());
    EXPECT_EQ(UIManager::init->GetCurrentUI(), "LevelSettlement");
    EXPECT_TRUE(hud->level_settlement_promptBox_failObj->ActiveSelf());
    EXPECT_FALSE(hud->level_settlement_promptBox_victoryObj->ActiveSelf());
    // A defeat leaves the progress where it was, on level 1.
    EXPECT_EQ(Data::init->GetCurrentLevel(), 1);
}

TEST_F(LevelFlowTest, TheLevelSelectHoldsOneCardPerLevelRowAndAnUnlockedOneStartsItsLevel) {
    UILevelPage* page = UIManager::init->uILevelPage.Get();
    // Must hold before the loop, which uses one index for both the cards and the rows.
    ASSERT_EQ(page->level.size(), ReadLevel::init->Level.size());
    for (size_t i = 0; i < page->level.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        ASSERT_NE(page->level[i].levelInfo.Get(), nullptr);
        // Row 0 carries levelID 1, while LevelCard below is asked with the row index itself.
        EXPECT_EQ(page->level[i].levelInfo->levelID, static_cast<int>(i) + 1);
        EXPECT_EQ(page->level[i].levelInfo->maxCount, ReadLevel::init->Level[i].MonsterNum);
        EXPECT_EQ(page->level[i].TextText->text, ReadLevel::init->Level[i].Name);  // the day on the calendar leaf
        EXPECT_EQ(UIManager::init->LevelCard(static_cast<int>(i)), page->level[i].levelInfo.Get());
    }
    // One past the last card gives null, not a wrapped or repeated card.
    EXPECT_EQ(UIManager::init->LevelCard(static_cast<int>(page->level.size())), nullptr);

    // A fresh save has level 1 open only: the second card does not start.
    page->SetActive(true);
    // A locked card turns the click down, and no load may begin from it.
    EXPECT_FALSE(page->level[1].rootButton->Click());
    EXPECT_FALSE(UIManager::init->IsLevelLoading());
    ASSERT_TRUE(page->level[0].rootButton->Click());
    ASSERT_TRUE(RunUntilPlay());
    // Compares the pointers, so the level has to be started from the very card that was clicked
    // and not from one with an equal ID.
    EXPECT_EQ(UIManager::init->loadLevelInfo.Get(), page->level[0].levelInfo.Get());
    EXPECT_EQ(CurrentLevel::init->levelID, 0);
}

}  // namespace
