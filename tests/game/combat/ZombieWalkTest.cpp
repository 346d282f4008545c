// Walking: a zombie moves only in the stepping phase of its walk animation,
// between a "DJ" "xz" event and the next "DJ" "dj"; the flyer charges at x <= 0
// and dives; the world's scrolling carries zombies along.
#include "ZombieTestScene.h"
#include "platform/anim/SkeletonData.h"

namespace zombie_test {
namespace {

struct WalkCase {
    const char* name;
    int         templateId;
    int         monsterId;
    bool        shakes;  // its foot plants shake the camera
};

class ZombieWalkTest : public ZombieScene, public ::testing::WithParamInterface<WalkCase> {};

// The share of one walk loop spent stepping, from the skeleton's events.
float SteppingShare(const Zombie* z) {
    const engine::Animation* walk = z->skeletonAnimation()->GetAnimationState()->Data().FindAnimation("XZ");
    if (!walk) throw std::runtime_error("no XZ");
    float stepping = 0, liftOff = -1;
    for (const auto& key : walk->events) {
        if (key.text == "xz") liftOff = key.time;
        if (key.text == "dj" && liftOff >= 0) {
            stepping += key.time - liftOff;
            liftOff = -1;
        }
    }
    return stepping / walk->duration;
}

TEST_P(ZombieWalkTest, MovesOnlyBetweenLiftOffAndPlant) {
    const WalkCase& c = GetParam();
    // Far enough that even the long-range shell zombie walks two whole loops before it halts.
    Zombie* z = Spawn(c.templateId, c.monsterId, {12, kGroundY});
    Frame();  // Start; the first lift-off is raised as the walk begins

    const float  speed        = z->speed;
    int          movingFrames = 0, frames = 0, shakingFrames = 0;
    bool         stepped = false;
    const double loop =
        z->skeletonAnimation()->GetAnimationState()->Data().FindAnimation("XZ")->duration / z->timescale;
    for (; frames < static_cast<int>(2 * loop / kFrame); ++frames) {
        const bool  moving = z->ismoving;
        const float before = X(z);
        Frame();
        const float dx = X(z) - before;
        if (moving) {
            ++movingFrames;
            EXPECT_NEAR(dx, -speed * kFrame, 1e-4) << "frame " << frames;
        } else {
            EXPECT_EQ(dx, 0) << "a planted zombie stands, frame " << frames;
        }
        if (CameraShack::instance->isshakeCamera) ++shakingFrames;
        if (z->footstepSource && z->footstepSource->IsPlaying()) stepped = true;
    }
    // Each phase boundary may fall a frame either way.
    EXPECT_NEAR(static_cast<float>(movingFrames) / frames, SteppingShare(z), 4.0f / frames);
    EXPECT_EQ(shakingFrames > 0, c.shakes);
    EXPECT_TRUE(stepped) << "the step sound plays at the plants";
    EXPECT_FALSE(z->stopmove);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZombieWalkTest,
                         ::testing::Values(WalkCase{"Normal", 2001, 101, false}, WalkCase{"Strong", 2002, 201, true},
                                           WalkCase{"Shell", 2004, 401, false}, WalkCase{"Shield", 2005, 501, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ZombieScene, HaltsInRangeAndStandsIdleUntilTheCooldown) {
    Zombie* z = Spawn(2001, 101, {PlayerPointX() + 2.0f, kGroundY});
    Frame();
    z->timer = -5;  // its next attack is far off
    Seconds(3);
    EXPECT_TRUE(z->stopmove);
    EXPECT_NEAR(X(z), PlayerPointX() + z->range, 0.05f) << "it halts at its range";
    EXPECT_EQ(Animation(z), "DJ");
}

TEST_F(ZombieScene, TheFlyerChargesAtTheMiddleThenDivesToItsFloor) {
    flow->isPlay = false;
    Zombie* z    = Spawn(2003, 301, {0.1f, -1.5f});
    Frame();
    flow->isPlay = true;
    ASSERT_TRUE(FramesUntil([&] { return X(z) <= 0; }, 10, "the flyer reaches the middle of the screen"));
    Frame();
    ASSERT_TRUE(z->isXuli);
    EXPECT_EQ(Animation(z), "XL");
    const float heldAt = X(z);
    Frame(10);
    EXPECT_EQ(X(z), heldAt) << "it holds still while charging";

    z->range   = 0.1f;  // no attack on the way down
    int frames = 0;
    for (; frames < 120 && !z->isplay; ++frames) Frame();
    ASSERT_TRUE(z->isplay) << "\"XL\" ends";
    EXPECT_FALSE(z->isXuli);
    EXPECT_EQ(Animation(z), "FX");
    Seconds(1);
    // Each frame of the dive drops 0.85 x 8.5 x speed x dt; it stops at the floor.
    const float dive = 0.85f * 8.5f * z->speed * static_cast<float>(kFrame);
    EXPECT_LE(Y(z), Zombie::kDiveFloorY);
    EXPECT_GT(Y(z), Zombie::kDiveFloorY - dive) << "it levels out at its floor";
    const float levelX = X(z), levelY = Y(z);
    Seconds(0.5);
    EXPECT_EQ(Y(z), levelY);
    EXPECT_NEAR(X(z), levelX - z->speed * 0.5f, 0.05f) << "then flies on level at its speed";
}

TEST_F(ZombieScene, ThePlayersRetreatCarriesZombiesRight) {
    Zombie* standing = Spawn(2001, 101, {4, kGroundY});
    Zombie* flyer    = Spawn(2003, 301, {6, 1});
    Frame();
    standing->ismoving    = false;  // planted
    const float standingX = X(standing);
    spawner->isMoving     = true;
    Frame();
    EXPECT_NEAR(X(standing) - standingX, standing->playerspeed * kFrame, 1e-4)
        << "the world scrolls past a standing zombie";

    // A stepping zombie gains on the retreating player by the difference of speeds.
    standing->ismoving    = true;
    const float steppingX = X(standing);
    Frame();
    EXPECT_NEAR(X(standing) - steppingX, -(standing->speed - standing->playerspeed) * kFrame, 1e-4);

    // The flyer keeps its own course against the scrolling (it is always stepping).
    const float flyerX = X(flyer);
    Frame();
    EXPECT_NEAR(X(flyer) - flyerX, -(flyer->speed - flyer->playerspeed) * kFrame, 1e-4);
}

}  // namespace
}  // namespace zombie_test
