// The run-in and its short form: where the player runs, when control comes, and
// which tutorial hints show 2.01 s later.
#include "world/CurrentLevel.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/core/HtmlColor.h"

namespace {

// Drives the run-in coroutine of the level record in a headless world and checks what it leaves
// behind in player position, animation, control flags, HUD and hints. Each test builds its own
// WorldFixture, so save data and flags set for one case do not reach the next. The player and,
// where needed, the HUD are made before the spawner, whose creation also makes the level record
// and runs one frame. The coroutine is then started on that record and the world is stepped frame
// by frame.
float PlayerX(Player* player) { return player->transform()->Position().x; }

TEST(CurrentLevelRunIn, RunsThePlayerInThenHandsOverControl) {
    WorldFixture world;
    Player*      player = world.MakePlayer();
    world.MakeSpawner(0);
    CurrentLevel* level = world.level;
    EXPECT_FALSE(level->isBenpaoING);
    // No frame passes between this call and the checks below, so they need the coroutine to run at
    // once up to its first yield. MakePlayer left the player at -5.4, so an x near -11.9 also
    // shows that the run-in moved it back to the start.
    level->StartCoroutine("PlayerRun", level->PlayerRun());

    EXPECT_TRUE(level->isBenpaoING);
    EXPECT_EQ(WorldFixture::CurrentAnimation(player), "benpao");
    EXPECT_NEAR(PlayerX(player), -12 + 0.1f, 1e-4f) << "placed at -12, then the first step of 0.1";
    EXPECT_FLOAT_EQ(player->transform()->Position().y, -3.2f) << "the run keeps its height";
    int   frames = 0;
    float last   = PlayerX(player);
    // The cap of 200 frames ends the loop if the flag never clears; the frame count below then
    // fails instead of the test hanging.
    while (level->isBenpaoING && frames < 200) {
        EXPECT_FALSE(world.flow->isPlay);
        EXPECT_FALSE(world.flow->isControl);
        world.Frame();
        ++frames;
        EXPECT_GE(PlayerX(player), last - 1e-4f) << "always to the right";
        last = PlayerX(player);
    }
    // The distance is 6.6, or 66 steps of 0.1. The first step was taken before counting began and
    // rounding may add or save one, hence the tolerance of 1.
    EXPECT_NEAR(frames, 66, 1) << "0.1 a frame from -12 to -5.4";
    EXPECT_FLOAT_EQ(PlayerX(player), -5.4f) << "ends exactly at the battle position";
    EXPECT_EQ(WorldFixture::CurrentAnimation(player), "daiji");
    EXPECT_TRUE(world.flow->isPlay);
    EXPECT_TRUE(world.flow->isControl);
    EXPECT_TRUE(level->bShowHoutuiGuide);
}

// The aiming hand shows 2.01 s after the run-in only in the first three levels
// and only while that tutorial is still open.
TEST(CurrentLevelRunIn, AimingHintFollowsTheLevelAndTheTutorialState) {
    struct Case {
        int  levelID;
        bool tutorialOpen;
        bool hand;
    };
    // Level rows count from 0, so 2 is the last row with the hint and 3 the first without. Row 1
    // would qualify by level, which leaves the closed tutorial as the only reason for no hand.
    const Case cases[] = {{0, true, true}, {2, true, true}, {3, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level row " << c.levelID << (c.tutorialOpen ? ", open" : ", closed"));
        WorldFixture world;
        if (!c.tutorialOpen) world.data->CloseAttackGuide();
        Player* player = world.MakePlayer();
        world.MakeSpawner(c.levelID);
        ASSERT_EQ(world.level->levelID, c.levelID) << "the spawner writes the level into the record";
        world.level->StartCoroutine("PlayerRun", world.level->PlayerRun());
        ASSERT_TRUE(world.FramesUntil([&] { return world.flow->isPlay; }, 10, "play after the run-in"));
        // 1.95 s is 117 frames and the 0.1 s below adds 6, so the two checks stand at 1.95 s and
        // 2.05 s, on either side of 2.01 s.
        world.Seconds(1.95);
        EXPECT_FALSE(player->yindao->ActiveSelf()) << "not before 2.01 s";
        world.Seconds(0.1);
        EXPECT_EQ(player->yindao->ActiveSelf(), c.hand);
        EXPECT_FALSE(world.level->hasYindaoGuide) << "the due flag is consumed";
    }
}

// The run-in shows the HUD with a yellow timer; the weapon-switch hint follows
// 2.01 s later only with more than one weapon and the tutorial still open.
TEST(CurrentLevelRunIn, ShowsTheHudAndTheWeaponSwitchHintWhenDue) {
    struct Case {
        const char* equipList;
        bool        tutorialOpen;
        bool        hint;
    };
    // The last number of each entry is the weapon, 0 for an empty slot: two weapons give the hint,
    // one does not, and three do not once the tutorial is closed.
    const Case cases[] = {
        {"0:false:1001,1:false:1002,2:false:0", true, true},
        {"0:false:1001,1:false:0,2:false:0", true, false},
        {"0:false:1001,1:false:1002,2:false:1003", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equipList);
        WorldFixture world;
        world.store.SetString("EquipList", c.equipList);
        if (!c.tutorialOpen) world.data->CloseQiehuanwuqi();
        world.MakePlayer();
        UILevel* hud = world.MakeHud();
        // MakeHud returns null when the template does not build, so this stops the test before the
        // pointers are used.
        ASSERT_TRUE(hud && hud->qiehuanwuqi && hud->level_Timer_textText)
            << "the shipped HUD template UI/UILevel lacks its weapon-switch hint or timer text";
        // Hidden first, so that the checks after the run-in prove it switched them on.
        hud->SetActive(false);
        hud->qiehuanwuqi->SetActive(false);
        hud->level_timerObj->SetActive(false);  // as the time-out of the level before left it
        world.MakeSpawner(0);
        world.level->StartCoroutine("PlayerRun", world.level->PlayerRun());
        ASSERT_TRUE(world.FramesUntil([&] { return world.flow->isPlay; }, 10, "play after the run-in"));
        EXPECT_TRUE(hud->gameObject()->ActiveSelf());
        EXPECT_TRUE(hud->level_Timer_textText->gameObject()->ActiveSelf());
        EXPECT_TRUE(hud->level_timerObj->ActiveSelf());
        EXPECT_EQ(hud->level_Timer_textText->color, *engine::HtmlColor::Parse("#FFCF23"));
        world.Seconds(1.95);
        EXPECT_FALSE(hud->qiehuanwuqi->ActiveSelf());
        world.Seconds(0.1);
        EXPECT_EQ(hud->qiehuanwuqi->ActiveSelf(), c.hint);
    }
}

TEST(CurrentLevelRunIn, RunEndPlacesThePlayerAtOnceAndStopsARunningRunIn) {
    struct Case {
        bool  isBenpao;
        float x;
    };
    // False puts the player back at the start of the run, true at its end.
    for (const Case c : {Case{false, -12}, Case{true, -5.4f}}) {
        SCOPED_TRACE(testing::Message() << "RunEnd(" << c.isBenpao << ")");
        WorldFixture world;
        Player*      player = world.MakePlayer();
        world.MakeSpawner(0);
        CurrentLevel* level = world.level;
        level->StartCoroutine("PlayerRun", level->PlayerRun());
        // These 12 frames bring the player to about -10.7, which is neither expected position, so
        // the x checked below can only come from RunEnd.
        world.Seconds(0.2);
        level->RunEnd(c.isBenpao);
        EXPECT_FLOAT_EQ(PlayerX(player), c.x);
        EXPECT_FLOAT_EQ(player->transform()->Position().y, -3.2f);
        EXPECT_EQ(WorldFixture::CurrentAnimation(player), "daiji");
        EXPECT_FALSE(level->isBenpaoING);
        EXPECT_TRUE(world.flow->isPlay);
        EXPECT_TRUE(world.flow->isControl);
        // 180 frames outlast the whole run of about 66. With false, a run-in still alive would
        // have carried the player off -12 by then.
        world.Seconds(3);
        EXPECT_FLOAT_EQ(PlayerX(player), c.x) << "the interrupted run-in does not carry on";
        EXPECT_EQ(WorldFixture::CurrentAnimation(player), "daiji");
    }
}

TEST(CurrentLevelRunIn, StartCreatesTheRecordOfTheNewScene) {
    WorldFixture world;
    world.MakeSpawner(0);
    CurrentLevel* first = world.level;
    EXPECT_EQ(CurrentLevel::init, first);
    // Values other than the default, so that the zeros checked at the end show a fresh record and
    // not carried-over state.
    first->weaponLimit = {3, -1, 5};
    engine::Destroy(first->gameObject());
    // The removal gets a frame to take effect before init is read; from here on the old pointer
    // must not be followed.
    world.Frame();
    EXPECT_EQ(CurrentLevel::init, nullptr) << "a closed level scene leaves no stale record";
    world.MakeSpawner(0);
    EXPECT_EQ(CurrentLevel::init, world.level);
    EXPECT_EQ(world.level->weaponLimit, (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
