// The app sent to the background and back during a level's load, its run-in
// and its play, on the real start-up and level scenes: a load is finished with
// everything it still had to do, or given up for the main menu, never cut short.
#include <gtest/gtest.h>

#include <string>

#include "../flow/BootFixture.h"
#include "combat/Player.h"
#include "flow/UILoadingPage.h"
#include "platform/analytics/AnalyticsRecorder.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "ui/level/UILevel.h"
#include "ui/menu/UILevelPage.h"
#include "world/AiGenerate.h"
#include "world/CurrentLevel.h"
#include "world/LevelInfo.h"

namespace {

using boot_test::BootTest;

class BackgroundTest : public BootTest {
protected:
    static void SetUpTestSuite() {
        BootTest::SetUpTestSuite();
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimationComponents();
    }
    void SetUp() override {
        BootTest::SetUp();
        BootScene(boot_test::ShippedAssets(), store);
        runtime->AddSystem(std::make_unique<engine::PhysicsWorld>());
        engine::AnimationSystem::Of(*runtime);
        ASSERT_TRUE(RunUntilMenu());
        ui  = UIManager::init;
        hud = ui->uILevel.Get();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        BootTest::TearDown();
    }
    bool LevelSceneOpen() const { return runtime->Scenes().GetSceneByName(UIManager::kMainScene) != nullptr; }
    bool LoadingShown() const { return ui->uILoading_Page->gameObject()->ActiveSelf(); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }
    void Seconds(double s) { Frame(static_cast<int>(s * 60 + 0.5)); }
    void Background() { runtime->SetApplicationPaused(true); }
    void Foreground() { runtime->SetApplicationPaused(false); }

    UIManager* ui  = nullptr;
    UILevel*   hud = nullptr;
    // Outlives the runtime: the controller reports the leave-game event as it goes.
    engine::AnalyticsRecorder analytics;
};

// The level scene is in but the load still waits its second: the level the
// player comes back to is the one that was loading, set up in full.
TEST_F(BackgroundTest, DuringTheLoadTheLevelIsFinishedWithItsWholeSetUp) {
    LevelInfo* card = ui->LevelCard(1);
    ASSERT_NE(card, nullptr);
    ui->StartGameWithLevelInfo(card);
    ASSERT_TRUE(RunUntil([&] { return LevelSceneOpen() && CurrentLevel::init && AiGenerate::aiGenerate; }));
    ASSERT_TRUE(LoadingShown()) << "still on the loading page";
    CurrentLevel::init->deathCount  = 3;  // whatever the record held before the load reset it
    hud->level_Timer_textText->text = "?";

    Background();
    EXPECT_FALSE(ui->IsLevelLoading());
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(ui->isPlay);
    EXPECT_TRUE(ui->isControl);
    EXPECT_EQ(CurrentLevel::init->deathCount, 0);
    EXPECT_EQ(AiGenerate::aiGenerate->levelID, 1) << "the spawner has the loading level's row";
    EXPECT_EQ(hud->level_LevelStatsBar_Text_MaxCountText->text, "/" + std::to_string(card->maxCount));
    EXPECT_EQ(hud->level_LevelStatsBar_Text_CurrentText->text, "0%");
    EXPECT_EQ(hud->level_Timer_textText->text, std::to_string(card->time));
    EXPECT_FALSE(ui->uILevelPage->gameObject()->ActiveSelf());
    EXPECT_EQ(ui->GetCurrentUI(), "LevelUI");
    ASSERT_NE(Player::init, nullptr);
    EXPECT_FLOAT_EQ(Player::init->transform()->Position().x, CurrentLevel::kRunEndX)
        << "at the battle position, in view, where an aim can begin";

    // Coming back opens the pause page over the level.
    Foreground();
    EXPECT_TRUE(hud->level_PausePageGB->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(ui->isPlay);
    ui->Continue();
    Seconds(2.5);
    EXPECT_EQ(CurrentLevel::init->levelID, 1);
    EXPECT_FALSE(CurrentLevel::init->isBenpaoING) << "the stopped load starts no run-in of its own";
    EXPECT_EQ(hud->level_Timer_textText->text, std::to_string(card->time - 2)) << "the level's own clock runs";
}

// During the run-in the opening is cut short, and the tutorials it would have
// raised still come 2.01 s after play begins.
TEST_F(BackgroundTest, DuringTheRunInTheOpeningEndsAndItsTutorialsStillCome) {
    ui->StartGameWithLevelInfo(ui->LevelCard(0));
    ASSERT_TRUE(RunUntil([] { return CurrentLevel::init && CurrentLevel::init->isBenpaoING; }));
    Seconds(0.2);
    Player* player = Player::init;
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->yindao->ActiveSelf());

    Background();
    EXPECT_TRUE(ui->isPlay);
    EXPECT_FALSE(CurrentLevel::init->isBenpaoING);
    EXPECT_FLOAT_EQ(player->transform()->Position().x, CurrentLevel::kRunEndX);
    Seconds(1.9);
    EXPECT_FALSE(player->yindao->ActiveSelf()) << "not before 2.01 s";
    Seconds(0.2);
    EXPECT_TRUE(player->yindao->ActiveSelf()) << "level 1 with the aiming tutorial open shows the hand";
}

// Before the new level scene is in (the last one still going, or the new one
// not built) there is nothing to finish: the start is given up for the menu,
// and no level appears behind it later.
TEST_F(BackgroundTest, BeforeTheSceneIsInTheStartIsGivenUpForTheMainMenu) {
    struct Case {
        const char* name;
        bool        restart;
    };
    for (const Case c : {Case{"first load", false}, Case{"restart while the last scene unloads", true}}) {
        SCOPED_TRACE(c.name);
        if (c.restart) {
            ui->StartGameWithLevelInfo(ui->LevelCard(0));
            ASSERT_TRUE(RunUntil([&] { return ui->isPlay; }));
            ui->Restart();
            ASSERT_TRUE(LevelSceneOpen()) << "the old scene is still there";
        } else {
            ui->StartGameWithLevelInfo(ui->LevelCard(0));
            Frame();
            ASSERT_FALSE(LevelSceneOpen());
        }
        ASSERT_TRUE(LoadingShown());
        Background();
        EXPECT_FALSE(ui->IsLevelLoading());
        EXPECT_FALSE(LoadingShown());
        EXPECT_EQ(ui->GetCurrentUI(), "MainUI");
        Foreground();
        Seconds(3);
        EXPECT_FALSE(LevelSceneOpen());
        EXPECT_EQ(ui->GetCurrentUI(), "MainUI");
        EXPECT_FALSE(ui->isPlay);
    }
}

TEST_F(BackgroundTest, ComingBackPausesALevelInPlayButNotItsResultPanel) {
    runtime->Provide<engine::EventAnalytics>(&analytics);
    ui->StartGameWithLevelInfo(ui->LevelCard(0));
    ASSERT_TRUE(RunUntil([&] { return ui->isPlay; }));
    struct Case {
        const char* name;
        bool        resultShown;
        bool        paused;
    };
    for (const Case c : {Case{"in play", false, true}, Case{"result panel up", true, false}}) {
        SCOPED_TRACE(c.name);
        hud->level_PausePageGB->SetActive(false);
        hud->level_SettlementGB->SetActive(c.resultShown);
        ui->Continue();
        AiGenerate::aiGenerate->isMoving = true;
        analytics.Clear();
        Background();
        ASSERT_FALSE(analytics.Events("EventAnalytics").empty());
        EXPECT_EQ(analytics.Events("EventAnalytics").back().event,
                  c.resultShown ? "LeaveGame:LevelSettlement" : "LeaveGame:LevelUI");
        Foreground();
        EXPECT_EQ(hud->level_PausePageGB->ActiveSelf(), c.paused);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.paused ? 0 : 1);
        EXPECT_EQ(ui->isPlay, !c.paused);
        EXPECT_FALSE(AiGenerate::aiGenerate->isMoving) << "the retreat scroll stops either way";
    }
}

// Time away fills the free-coin bank; once a level has been settled the bank is
// left until the next level starts.
TEST_F(BackgroundTest, ComingBackRecomputesTheFreeCoinsUnlessALevelWasSettled) {
    struct Case {
        const char* name;
        bool        settled;
    };
    for (const Case c : {Case{"in the menu", false}, Case{"after a settled level", true}}) {
        SCOPED_TRACE(c.name);
        ui->isSettle = c.settled;
        ui->reward   = -1;
        Background();
        clock.Advance(20 * 60);
        Foreground();
        if (c.settled)
            EXPECT_EQ(ui->reward, -1);
        else
            EXPECT_GT(ui->reward, 0) << "20 minutes of the bank";
        EXPECT_EQ(ui->GetCurrentUI(), "MainUI") << "no pause page outside a level";
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    }
}

TEST_F(BackgroundTest, TheStorePageIsOpenedThroughTheUrlOpener) {
    engine::RecordingUrlOpener opener;
    runtime->Provide<engine::UrlOpener>(&opener);
    ui->TurnToGooglePlay();
    EXPECT_EQ(Data::init->GetGPGuide(), 3) << "the rating box is not offered again";
    ASSERT_EQ(opener.Launched().size(), 1u);
    const std::string url = UIManager::StorePageUrl();
    EXPECT_EQ(opener.Launched()[0], (std::vector<std::string>{"xdg-open", url})) << "one argument, no shell";
    const std::string page = "https://play.google.com/store/apps/details?id=";
    EXPECT_EQ(url.rfind(page, 0), 0u) << url;
    EXPECT_GT(url.size(), page.size()) << "with the package identifier";
}

}  // namespace
