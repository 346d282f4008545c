// The wave spawner and level clock: the clock after the run-in and the time-out,
// waves and their waits, where zombies appear, the extra time of a relive, the
// retreat and its count, and level tables the spawner must survive.
#include "world/AiGenerate.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "WorldFixture.h"
#include "combat/Zombie.h"
#include "platform/analytics/AnalyticsRecorder.h"
#include "platform/core/HtmlColor.h"
#include "platform/log/Debug.h"
#include "services/SDKFuc.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Kind = BaseDefine::EnemyType;

// The two colours the spawner gives the clock text: red for the last 10 seconds, yellow when added
// time lifts it above 10.
const engine::Color kRed    = *engine::HtmlColor::Parse("#FF0000");
const engine::Color kYellow = *engine::HtmlColor::Parse("#FFCF23");

// An assets folder whose zombie templates are bare objects, so that the
// spawner's timing is seen without any zombie behaviour; everything else the
// tests use (skeletons, the HUD and its art) is the build's.
class StandInAssets {
public:
    // Builds the folder from two sources: zombie templates written here and links to the build's
    // assets. The process id and the counter keep folders of parallel runs apart.
    StandInAssets() {
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("uv_world_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(root / "templates" / "Zombie");
        // Enemy type n uses template 200n, so type 3 becomes Zombie/2003 with the object name
        // "StandIn3". A test below tells the spawned type by that name.
        for (int type = 1; type <= 5; ++type)
            std::ofstream(root / "templates" / "Zombie" / ("200" + std::to_string(type) + ".json"))
                << R"({ "name": "StandIn)" << type << R"(" })";
        const std::filesystem::path build = UV_BUILD_ASSETS;
        for (const char* shared : {"skeletons", "art", "fonts", "layouts"})
            if (std::filesystem::exists(build / shared))
                std::filesystem::create_directory_symlink(build / shared, root / shared);
        std::filesystem::create_directory_symlink(build / "templates" / "UI", root / "templates" / "UI");
    }
    // remove_all deletes the links themselves and does not follow them, so the build's assets stay
    // untouched. The error code keeps a failed removal from throwing out of the destructor.
    ~StandInAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

// The order of the members matters: the assets must exist before the world is built on their root,
// and they are removed only after the world is gone.
class SpawnerTest : public ::testing::Test {
protected:
    StandInAssets assets;
    WorldFixture  world{assets.root};
};

// Play time (the spawner's timer2) at which the spawn count first reached 1, 2, ...
std::vector<float> SpawnTimes(WorldFixture& world, AiGenerate& ai, float until,
                              const std::function<void(float)>& each = {}) {
    std::vector<float> times;
    // The spawner's own timer may stand still, for example out of play, and the loop would then
    // never end. The unscaled time bounds it at 10 s more than the play time asked for.
    const double       giveUp = world.runtime.Timing().unscaledTime + until + 10;
    while (ai.timer2 < until) {
        if (world.runtime.Timing().unscaledTime > giveUp) {
            ADD_FAILURE() << "the spawner's play time stopped at " << ai.timer2 << " s, short of " << until << " s";
            break;
        }
        // The callback runs after each step and before the times are noted, so it can change the
        // world for the next step. Zombies that spawn in the same step get the same time.
        world.Steps(1);
        if (each) each(ai.timer2);
        while (static_cast<int>(times.size()) < ai.spawnNum) times.push_back(ai.timer2);
    }
    return times;
}

TEST(AiGenerateClock, ShowsTheLevelTimeAfterTheRunInAndLosesOnTimeOut) {
    WorldFixture world;
    Player*      player = world.MakePlayer();
    // The argument is the row's index in the level table, not the level's number: row 0 is level
    // 1.
    AiGenerate*  ai     = world.MakeSpawner(0);  // level 1 of the shipped table: Time 60
    ASSERT_EQ(ReadLevel::init->Level[0].Time, 60);
    world.level->StartCoroutine("PlayerRun", world.level->PlayerRun());
    // Emptied so that anything the clock writes during the run-in would be seen.
    world.timer->text = "";
    ASSERT_TRUE(world.FramesUntil(
        [&] {
            EXPECT_FLOAT_EQ(ai->countdown, 60) << "the clock stands still during the run-in";
            EXPECT_EQ(world.timer->text, "");
            return world.flow->isPlay;
        },
        10, "play after the run-in"));
    world.Steps(1);
    EXPECT_EQ(world.timer->text, "60");

    // Count down to 10 s: the text is the ceiling, white until then.
    ASSERT_TRUE(world.StepsUntil([&] { return ai->countdown <= 10.5f; }, 60, "the clock at 10.5 s"));
    // The first step at or below 10.5 s still rounds up to 11, so the text changes to 10 only once
    // the countdown has reached 10, together with the colour.
    EXPECT_EQ(world.timer->text, "11");
    EXPECT_NE(world.timer->color, kRed);
    ASSERT_TRUE(world.StepsUntil([&] { return ai->countdown <= 10; }, 5, "the clock at 10 s"));
    EXPECT_EQ(world.timer->text, "10");
    EXPECT_EQ(world.timer->color, kRed);

    // Reaching 0 does not yet lose the level. The text shows 0 for one step, and the next step
    // ends play.
    while (ai->countdown > 0) {
        world.Steps(1);
        ASSERT_TRUE(world.flow->isPlay) << "still in play on the step that reaches 0";
    }
    EXPECT_EQ(world.timer->text, "0");
    world.Steps(1);
    EXPECT_FALSE(world.flow->isPlay);
    EXPECT_FALSE(world.flow->isControl);
    EXPECT_FALSE(world.timer->gameObject()->ActiveSelf());
    EXPECT_FALSE(world.timerFrame->ActiveSelf()) << "no empty clock box is left on the HUD";
    EXPECT_EQ(WorldFixture::CurrentAnimation(player), "shibai");
    // The defeat takes 20 more steps here, in which a clock still running would lose 0.4 s.
    const float stopped = ai->countdown;
    world.Steps(20);
    EXPECT_FLOAT_EQ(ai->countdown, stopped) << "the time-out happens once: the clock stays stopped";

    // When "shibai" has played, the controller's defeat flow takes over; without
    // a relive left the attempt is settled as lost.
    engine::Debug::Capture log;
    EXPECT_FALSE(world.flow->isSettle);
    // Long enough for the "shibai" animation to finish, since the attempt is settled only after
    // it.
    world.Seconds(1.2);
    EXPECT_TRUE(world.flow->isSettle);
    EXPECT_TRUE(log.Contains("CanRelive"));
}

TEST_F(SpawnerTest, WavesWaitForTheOpeningDelayTheirMonstersAndTheDeathOfTheWaveBefore) {
    // Each wave is a wait in seconds and its monster IDs: 3 s and then two of 11, 2 s and then one
    // of 13. The last value of a monster is its own wait before it appears.
    world.UseLevels({WorldFixture::Level(1, 60, {{3, {11, 11}}, {2, {13}}})});
    world.UseMonsters({WorldFixture::Monster(11, Kind::Normal, 0.5f), WorldFixture::Monster(13, Kind::Flight, 0)});
    AiGenerate* ai = world.MakeSpawner(0);
    ASSERT_EQ(ai->zombie.size(), 3u);

    // These 5 s are longer than the first wave's wait of 3 s. If the wait ran out of play, the
    // first zombie would already be there.
    world.Seconds(5);
    EXPECT_EQ(ai->spawnNum, 0) << "nothing spawns before play";
    world.Play();
    // Wave 0 is complete at 4 s; both of its zombies die at 6 s of play.
    const auto times = SpawnTimes(world, *ai, 10, [&](float played) {
        if (played >= 6 && world.level->deathCount == 0) world.level->deathCount = 2;
    });
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 3.5f, 0.03f) << "wave 0's 3 s, then the monster's own 0.5 s";
    EXPECT_NEAR(times[1], 4.0f, 0.03f) << "0.5 s after the first";
    // 2 s after the last death of wave 0; the step that opens the wave comes
    // before the one that spawns its first monster.
    EXPECT_GE(times[2], 8.0f);
    // The deaths at 6 s plus the wait of 2 s give 8 s. The margin of 0.1 s leaves room for the
    // extra steps between opening the wave and spawning.
    EXPECT_LT(times[2], 8.1f);
    EXPECT_EQ(ai->stage, 1);
    EXPECT_EQ(WorldFixture::Spawned(*ai).size(), 3u);
    EXPECT_EQ(WorldFixture::Spawned(*ai)[2]->name, "StandIn3") << "template Zombie/2003 for the flyer";
}

TEST_F(SpawnerTest, NextWaveWaitsWhileAnyZombieOfTheWaveIsAlive) {
    world.UseLevels({WorldFixture::Level(1, 60, {{0, {11, 11}}, {1, {11}}})});
    world.UseMonsters({WorldFixture::Monster(11, Kind::Normal, 0)});
    AiGenerate* ai = world.MakeSpawner(0);
    world.Play();
    world.Seconds(1);
    ASSERT_EQ(ai->spawnNum, 2);
    // One of the two zombies is dead. The 5 s that follow are far more than the next wave's wait
    // of 1 s, so only the living zombie can be holding it back.
    world.level->deathCount = 1;
    world.Seconds(5);
    EXPECT_EQ(ai->spawnNum, 2);
    EXPECT_EQ(ai->stage, 0);
    EXPECT_FLOAT_EQ(ai->timer1, 0) << "the wait between waves starts only once all are dead";
}

TEST_F(SpawnerTest, FlyersAppearFourUnitsAboveTheSpawnPointOthersAtItsHeight) {
    world.UseLevels({WorldFixture::Level(1, 60, {{0, {11, 13, 15}}})});
    world.UseMonsters({WorldFixture::Monster(11, Kind::Normal, 0), WorldFixture::Monster(13, Kind::Flight, 0),
                       WorldFixture::Monster(15, Kind::Shield, 0)});
    AiGenerate* ai = world.MakeSpawner(0, {8, -3.2f, 0});
    world.Play();
    // None of the three has a wait of its own, so all of them are out within 0.2 s.
    world.Seconds(0.2);
    const auto spawned = WorldFixture::Spawned(*ai);
    ASSERT_EQ(spawned.size(), 3u);
    // Read back from the spawner and not taken from the 8 passed in, because a spawn point on
    // screen is moved beyond the right edge.
    const Vector3 spawnPoint = ai->aiPos->Position();
    const float   heights[]  = {0, 4, 0};
    for (size_t i = 0; i < spawned.size(); ++i) {
        SCOPED_TRACE(spawned[i]->name);
        EXPECT_EQ(spawned[i]->parent(), ai->gameObject()) << "zombies are the spawner's children";
        EXPECT_FLOAT_EQ(spawned[i]->transform()->Position().x, spawnPoint.x);
        EXPECT_FLOAT_EQ(spawned[i]->transform()->Position().y, spawnPoint.y + heights[i]);
    }
}

// The spawn point moves one unit beyond the right screen edge when it is on screen.
TEST_F(SpawnerTest, SpawnPointIsMovedOffScreenWhenVisible) {
    // The right edge is the camera size times the screen's width over its height. At 1920 wide,
    // 5.4 gives 9.6 and so a spawn point at 10.6, and 7.2 gives 12.8 and so 13.8.
    struct Case {
        float cameraSize;
        float startX;
        float expectedX;
    };
    const Case cases[] = {
        {5.4f, 8, 10.6f},   // on screen (right edge 9.6)
        {5.4f, -3, 10.6f},  // anywhere on screen
        {5.4f, 12, 12},     // already off screen: stays
        {7.2f, 12, 13.8f},  // narrow-screen camera: right edge 12.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.cameraSize << ", spawn point at " << c.startX);
        // The camera is set before the spawner is made, because the spawner measures the screen
        // edge when it starts.
        engine::Camera::main()->orthographicSize = c.cameraSize;
        AiGenerate* ai                           = world.MakeSpawner(0, {c.startX, -3.2f, 0});
        EXPECT_NEAR(ai->aiPos->Position().x, c.expectedX, 1e-4f);
        EXPECT_FLOAT_EQ(ai->aiPos->Position().y, -3.2f);
        EXPECT_EQ(ai->screenwidth, 1920);
        // Every case makes its own spawner and level, so both are removed and a frame is run
        // before the next one.
        engine::Destroy(ai->gameObject());
        engine::Destroy(world.level->gameObject());
        world.Frame();
    }
}

// The one-second-tick clock that nothing in the game starts, run on its own.
TEST_F(SpawnerTest, TimeDownTicksEverySecondAndLosesBelowZero) {
    world.UseLevels({WorldFixture::Level(1, 12, {{0, {11}}})});
    world.UseMonsters({WorldFixture::Monster(11, Kind::Normal, 0)});
    Player*     player = world.MakePlayer();
    AiGenerate* ai     = world.MakeSpawner(0);
    world.timer->gameObject()->SetActive(false);
    // Countdown shows the hidden timer with the full level time at once and then takes off one
    // second per tick. Play is never started here, so this clock does not depend on it.
    ai->Countdown();
    EXPECT_TRUE(world.timer->gameObject()->ActiveSelf());
    EXPECT_EQ(world.timer->text, "12");
    // Just past the first tick, so that rounding of the step times cannot leave the check short of
    // it.
    world.Seconds(1.01);
    EXPECT_EQ(world.timer->text, "11");
    EXPECT_NE(world.timer->color, kRed);
    world.Seconds(1);
    EXPECT_FLOAT_EQ(ai->countdown, 10);
    EXPECT_EQ(world.timer->color, kRed) << "red when it reaches exactly 10";
    // Eleven more ticks take the clock from 10 to -1. Ten would only reach 0, which does not lose
    // yet.
    world.Seconds(11);
    EXPECT_LT(ai->countdown, 0);
    EXPECT_FALSE(world.timer->gameObject()->ActiveSelf());
    EXPECT_EQ(WorldFixture::CurrentAnimation(player), "shibai");
}

TEST_F(SpawnerTest, LevelNamedAfterTheSpawnerStartedIsTakenBeforePlay) {
    world.UseLevels({WorldFixture::Level(1, 60, {{0, {11}}}), WorldFixture::Level(2, 90, {{0, {11, 11}}})});
    world.UseMonsters({WorldFixture::Monster(11, Kind::Normal, 0)});
    AiGenerate* ai = world.MakeSpawner(0);
    ASSERT_FLOAT_EQ(ai->countdown, 60);
    // Changed before play, so the next step takes over the whole new row: its time, its two
    // monsters and the level's own levelID.
    ai->levelID = 1;  // the level load writes it once the scene has started
    world.Steps(1);
    EXPECT_FLOAT_EQ(ai->countdown, 90);
    EXPECT_EQ(ai->zombie.size(), 2u);
    EXPECT_EQ(world.level->levelID, 1);
}

TEST_F(SpawnerTest, AddLevelTimeIsCappedAtTheLevelTimeAndTurnsTheTimerYellowAbove10) {
    struct Case {
        float         left;
        float         added;
        float         expected;
        engine::Color colour;
    };
    // 50 + 30 would be 80 and is cut to 60, while 5 + 30 = 35 and 5 + 3 = 8 stay below the cap.
    // The new total, not the amount added, decides the colour.
    const Case cases[] = {
        {50, 30, 60, kYellow},  // capped at Time 60
        {5, 30, 35, kYellow},   // a red timer turns yellow again
        {5, 3, 8, kRed},        // still within the last 10 s: stays red
    };
    world.UseLevels({WorldFixture::Level(1, 60, {{0, {11}}})});
    world.UseMonsters({WorldFixture::Monster(11, Kind::Normal, 0)});
    AiGenerate* ai = world.MakeSpawner(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " s left + " << c.added);
        // Sets up a clock as a time-out leaves it, red and with text and box hidden, so each case
        // shows what AddLevelTime itself brings back.
        ai->countdown      = c.left;
        world.timer->color = kRed;
        world.timer->gameObject()->SetActive(false);
        world.timerFrame->SetActive(false);
        ai->AddLevelTime(c.added);
        EXPECT_FLOAT_EQ(ai->countdown, c.expected);
        EXPECT_EQ(world.timer->color, c.colour);
        EXPECT_TRUE(world.timer->gameObject()->ActiveSelf());
        EXPECT_TRUE(world.timerFrame->ActiveSelf()) << "the clock box comes back with the time";
    }
}

TEST_F(SpawnerTest, NearestZombieOnScreenMeansAnEnemyInView) {
    world.UseLevels({WorldFixture::Level(1, 60, {{0, {11, 11}}})});
    world.UseMonsters({WorldFixture::Monster(11, Kind::Normal, 0)});
    world.MakePlayer();
    AiGenerate* ai = world.MakeSpawner(0);
    world.Play();
    world.Seconds(0.2);
    auto spawned = WorldFixture::Spawned(*ai);
    ASSERT_EQ(spawned.size(), 2u);
    // The right edge is at 9.6, so 14 and 11 are both outside. The nearest zombie is second in the
    // list, so a check of the first entry alone would fail below.
    spawned[0]->transform()->SetPosition({14, -3.2f, 0});
    spawned[1]->transform()->SetPosition({11, -3.2f, 0});
    world.Steps(1);
    EXPECT_FALSE(ai->HasEnemyInView) << "both right of the screen";
    spawned[1]->transform()->SetPosition({4, -3.2f, 0});
    world.Steps(1);
    EXPECT_TRUE(ai->HasEnemyInView);
    // With this one inactive, the zombie at 14 is the nearest left, and it is out of view.
    spawned[1]->SetActive(false);  // inactive entries are skipped
    world.Steps(1);
    EXPECT_FALSE(ai->HasEnemyInView);
}

// The HUD's indicator shows how far right of the screen the nearest zombie is:
// (its screen x - screen width) x 0.01 - 0.4, only while that is positive.
TEST_F(SpawnerTest, DistanceIndicatorShowsHowFarTheNearestZombieIsOffScreen) {
    struct Case {
        float       zombieX;
        bool        shown;
        const char* text;
    };
    // At this camera size one unit is 100 px and the centre of the screen is at 960 px. A zombie
    // at 14 is at 960 + 1400 = 2360 px, which is 440 px beyond the width of 1920.
    const Case cases[] = {
        {14, true, "4m"},      // 440 px beyond the edge: 4.4 - 0.4
        {19.6f, true, "10m"},  // 1000 px: 9.6, shown rounded
        {10.5f, true, "1m"},   // 90 px: 0.5, shown as at least 1
        {10, false, ""},       // 40 px: 0 is not above 0
        {5, false, ""},        // on screen
    };
    world.UseLevels({WorldFixture::Level(1, 60, {{0, {11}}})});
    world.UseMonsters({WorldFixture::Monster(11, Kind::Normal, 0)});
    world.MakePlayer();
    UILevel* hud = world.MakeHud();
    ASSERT_TRUE(hud && hud->JuliObj && hud->juliText)
        << "the shipped HUD template UI/UILevel lacks its distance indicator (JuliObj, juliText)";
    AiGenerate* ai = world.MakeSpawner(0);
    world.Play();
    world.Seconds(0.2);
    ASSERT_EQ(WorldFixture::Spawned(*ai).size(), 1u);
    GameObject* zombie = WorldFixture::Spawned(*ai)[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zombie at x " << c.zombieX);
        // Cleared so that a text left from the case before cannot pass for this one's.
        hud->juliText->text = "";
        zombie->transform()->SetPosition({c.zombieX, -3.2f, 0});
        world.Steps(1);
        EXPECT_EQ(hud->JuliObj->ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(hud->juliText->text, c.text);
        }
    }
    // The zombie goes back to 14, where the indicator was shown above, so only the end of play can
    // be what hides it.
    world.Play(false);
    zombie->transform()->SetPosition({14, -3.2f, 0});
    world.Steps(1);
    EXPECT_FALSE(hud->JuliObj->ActiveSelf()) << "hidden out of play";
}

TEST_F(SpawnerTest, RetreatScrollsTheWorldAndCountsEachHoldOnce) {
    world.UseLevels({WorldFixture::Level(7, 60, {{0, {11}}})});
    world.UseMonsters({WorldFixture::Monster(11, Kind::Normal, 0)});
    Player*                   player = world.MakePlayer();
    AiGenerate*               ai     = world.MakeSpawner(0);
    // The recorder takes the place of the analytics service before SDKFuc is created, so events
    // sent through that component can be read back.
    engine::AnalyticsRecorder recorder;
    world.runtime.Provide<engine::EventAnalytics>(&recorder);
    engine::GameObject::Create("SDK")->AddComponent<SDKFuc>();
    player->houtui->SetActive(true);
    world.Play();
    world.Steps(1);

    // Ten steps with isMoving set make one hold: the count rises by one, while the weapons move
    // 0.02 in each step, 0.2 in all. The second hold shows that the count starts afresh after a
    // release.
    for (int hold = 1; hold <= 2; ++hold) {
        SCOPED_TRACE(testing::Message() << "hold " << hold);
        const float weaponsX = ai->weaponOBJ->transform()->Position().x;
        ai->isMoving         = true;
        world.Steps(10);
        EXPECT_EQ(ai->back_off, hold);
        EXPECT_EQ(WorldFixture::CurrentAnimation(player), "houtui");
        EXPECT_NEAR(ai->weaponOBJ->transform()->Position().x, weaponsX + 10 * 0.02f, 1e-4f);
        EXPECT_FALSE(player->houtui->ActiveSelf()) << "the retreat closes its hint";
        ai->isMoving = false;
        // The spawner notices the release only in a step. That step brings back the idle animation
        // and clears onlyone, without which the next hold would not be counted.
        world.Steps(1);
        EXPECT_EQ(WorldFixture::CurrentAnimation(player), "daiji");
        EXPECT_FALSE(ai->onlyone);
    }
    EXPECT_EQ(world.store.GetInt("MoveGuide", 0), 1) << "the retreat tutorial counts as seen once";

    ai->Back_Off();
    const auto events = recorder.Events("EventAnalytics");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().event, BaseDefine::GA_EVENT_Operation);
    // The attribute pairs the level's number from its row, 7 and not the index 0, with the number
    // of holds, 2.
    EXPECT_EQ(events.back().attributes, (engine::AnalyticsAttributes{{"7", "2"}}));
}

TEST_F(SpawnerTest, RetreatDoesNotMoveOutOfPlay) {
    world.UseLevels({WorldFixture::Level(1, 60, {{0, {11}}})});
    world.UseMonsters({WorldFixture::Monster(11, Kind::Normal, 0)});
    world.MakePlayer();
    AiGenerate* ai = world.MakeSpawner(0);
    // Play is never started, so the flag alone must neither move the weapons nor count a hold.
    ai->isMoving   = true;
    world.Steps(10);
    EXPECT_EQ(ai->back_off, 0);
    EXPECT_FLOAT_EQ(ai->weaponOBJ->transform()->Position().x, 0);
}

// Level tables that break the spawner's assumptions end in a clear log line or
// a spawner that simply stops, never in a read past the waves.
TEST_F(SpawnerTest, BrokenLevelRowsStopSpawningWithoutReadingPastTheWaves) {
    // Two kinds of broken row: one promises more monsters than its waves list, the other lists an
    // ID that the monster table does not have.
    Level_struct tooMany = WorldFixture::Level(4, 60, {{0, {11}}});
    tooMany.MonsterNum   = 3;  // the waves list one
    world.UseLevels({tooMany, WorldFixture::Level(5, 60, {{0, {11, 99}}})});
    world.UseMonsters({WorldFixture::Monster(11, Kind::Normal, 0)});

    AiGenerate* ai = world.MakeSpawner(0);
    world.Play();
    world.Seconds(0.5);
    // The only zombie counts as dead, so the spawner goes on to look for a next wave. There is
    // none, and it must stay at stage 0.
    world.level->deathCount = 1;
    world.Seconds(2);
    EXPECT_EQ(ai->spawnNum, 1);
    EXPECT_EQ(ai->stage, 0);
    engine::Destroy(ai->gameObject());
    engine::Destroy(world.level->gameObject());
    world.Frame();

    // Capturing starts before the spawner is made, so a report from its start is counted too. Play
    // is still on from the first half.
    engine::Debug::Capture log;
    ai = world.MakeSpawner(1);
    world.Seconds(1);
    EXPECT_EQ(ai->spawnNum, 1);
    int reported = 0;
    for (const auto& line : log.Lines())
        reported += line.text.find("level 5 wave 0 lists monster ID 99") != std::string::npos;
    EXPECT_EQ(reported, 1) << "reported once, not every step";
}

TEST_F(SpawnerTest, MissingLevelRowIsReportedAndNothingRuns) {
    world.UseLevels({WorldFixture::Level(1, 60, {{0, {11}}})});
    engine::Debug::Capture log;
    // Row 4 is asked of a table with a single row. The log is captured first because the error may
    // come as soon as the spawner starts.
    AiGenerate*            ai = world.MakeSpawner(4);
    world.Play();
    world.Seconds(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level row 4 is not in the level table"));
    EXPECT_EQ(ai->spawnNum, 0);
    // A spawner without a level has no time to count down, and that must not be taken for a clock
    // that ran out.
    EXPECT_TRUE(world.flow->isPlay) << "no time-out from a clock that never had a level";
}

// With the zombies' own templates: the table values reach the Zombie component.
TEST(AiGenerateZombies, SpawnWritesTheMonsterRecordIntoTheZombie) {
    WorldFixture world;
    // Checked first, so that a missing asset is named as such and not seen as a zombie that failed
    // to spawn.
    ASSERT_TRUE(world.runtime.Templates().Exists("Zombie/2003"))
        << "the shipped zombie template Zombie/2003 is missing";
    world.UseLevels({WorldFixture::Level(1, 60, {{0, {13}}})});
    Monster_struct flyer = WorldFixture::Monster(13, Kind::Flight, 0);
    world.UseMonsters({flyer});
    Player*     player = world.MakePlayer();
    AiGenerate* ai     = world.MakeSpawner(0);
    world.Play();
    world.Steps(2);
    ASSERT_EQ(WorldFixture::Spawned(*ai).size(), 1u);
    Zombie* z = WorldFixture::Spawned(*ai)[0]->GetComponent<Zombie>();
    ASSERT_NE(z, nullptr);
    EXPECT_FLOAT_EQ(z->range, flyer.Range);
    EXPECT_FLOAT_EQ(z->atkCd, flyer.AtkCd);
    // The health comes from the record that WorldFixture::Monster fills in, like the other values
    // compared here.
    EXPECT_FLOAT_EQ(z->aihealth, 120);
    EXPECT_FLOAT_EQ(z->speed, flyer.MovingSpeed);
    EXPECT_FLOAT_EQ(z->timescale, flyer.AnimationSpeed);
    EXPECT_EQ(z->id, 13);
    // The kind Flight is 3, the same number that ends the template name Zombie/2003.
    EXPECT_EQ(z->type, 3);
    // This value comes from the player and not from the monster's record, so the player has to
    // exist before the zombie spawns.
    EXPECT_FLOAT_EQ(z->playerspeed, player->GetMoveSpeed());
}

}  // namespace
