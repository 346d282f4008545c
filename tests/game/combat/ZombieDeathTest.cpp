// Hits and deaths: the hit freeze, the health bar's drain, the death once per
// zombie, the level's death count after the death animation, the flyer's fall.
#include "ZombieTestScene.h"
#include "combat/FilledSprite.h"
#include "platform/anim/SkeletonData.h"
#include "platform/log/Debug.h"

namespace zombie_test {
namespace {

float Length(const Zombie* z, const char* animation) {
    const engine::Animation* a = z->skeletonAnimation()->GetAnimationState()->Data().FindAnimation(animation);
    // A missing animation throws, so a wrong name fails the test with that name instead of reading
    // through a null pointer.
    if (!a) throw std::runtime_error(std::string("no ") + animation);
    return a->duration;
}

// A damage dealer's hit: health lowered, then the zombie told.
void Hit(Zombie* z, float damage, bool freeze = false) {
    // The health is lowered directly, without a floor, so it can go below 0; Hurt then gets no
    // damage figure, only the notice that something changed.
    z->currenthp -= damage;
    z->Hurt();
    if (freeze) z->BeDongjie();
}

TEST_F(ZombieScene, AHitFreezesTheZombieForAMoment) {
    Zombie* z = Spawn(2001, 101, {8, kGroundY});
    // The zombie has to be walking first; one that was still standing would keep its position with
    // or without the freeze.
    ASSERT_TRUE(FramesUntil([&] { return z->ismoving; }, 5, "the zombie's first step"));
    Hit(z, 1, true);
    Frame();
    ASSERT_TRUE(z->isdongjie);
    EXPECT_EQ(z->skeletonAnimation()->timeScale, 0);
    // Taken after the frame in which the freeze began, so a step made before it does not count.
    const float frozenAt = X(z);
    spawner->isMoving    = true;  // not even the retreat's scrolling moves a frozen zombie
    Frame();
    EXPECT_EQ(X(z), frozenAt);
    // The scrolling ends here so that the move checked at the end is the zombie's own walk.
    spawner->isMoving = false;
    // Two extra frames allow for the freeze ending on a frame boundary.
    Seconds(Zombie::kFreezeSeconds + 2 * kFrame);
    EXPECT_FALSE(z->isdongjie);
    EXPECT_EQ(z->skeletonAnimation()->timeScale, 1);
    ASSERT_TRUE(FramesUntil([&] { return z->ismoving; }, 5, "the zombie's next step after the freeze"));
    Frame();
    EXPECT_LT(X(z), frozenAt) << "it walks on";
}

TEST_F(ZombieScene, TheHealthBarShowsAtTheFirstHitAndDrainsToTheHealthLeft) {
    Zombie* z = Spawn(2001, 101, {8, kGroundY});
    Frame();
    ASSERT_TRUE(z->hpBarObj && z->health_Image);
    EXPECT_FALSE(z->hpBarObj->ActiveSelf());
    EXPECT_EQ(z->health_Image->fillAmount, 1);

    // Half the health sets the bar's goal to 0.5. At 0.02 a step that takes 25 steps, so one frame
    // later the bar is still between 0.5 and 1, and after a second it has settled to within one
    // step of the goal.
    Hit(z, z->aihealth / 2);
    Frame();
    EXPECT_TRUE(z->hpBarObj->ActiveSelf());
    EXPECT_LT(z->health_Image->fillAmount, 1);
    EXPECT_GT(z->health_Image->fillAmount, 0.5f) << "it drains over frames, 0.02 a step";
    Seconds(1);
    EXPECT_NEAR(z->health_Image->fillAmount, 0.5f, Zombie::kBarStep);
    EXPECT_TRUE(z->alive);
}

struct DeathCase {
    const char* name;
    int         templateId;
    int         monsterId;
    bool        destroyed;  // else only deactivated
};

class ZombieDeathTest : public ZombieScene, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(ZombieDeathTest, CountsTheDeathWhenTheDeathAnimationEnds) {
    const DeathCase&                c   = GetParam();
    Zombie*                         z   = Spawn(c.templateId, c.monsterId, {6, kGroundY});
    // Kept because z may be gone by the end: the reference tells a destroyed object, which makes
    // it false, from one that was only deactivated.
    engine::Ref<engine::GameObject> obj = z->gameObject();
    Frame();
    // Two hits in the same frame, the second after the first emptied the health.
    Hit(z, z->currenthp);
    // Takes the health from 0 to -50 before any frame has run, so two notices of an empty health
    // bar are pending for a single death.
    Hit(z, 50);
    EXPECT_TRUE(z->alive) << "the death waits for the health bar's routine";
    Frame();
    EXPECT_FALSE(z->alive);
    EXPECT_TRUE(z->stopmove);
    EXPECT_EQ(z->fixedNum, 1);
    EXPECT_EQ(Animation(z), "SW");
    EXPECT_FALSE(z->hpBarObj->ActiveSelf());
    EXPECT_EQ(level->deathCount, 0);

    // Stops 0.1 s short of the animation's end, and the next wait carries it past; together they
    // pin the count to the end of the animation rather than to the moment of death.
    Seconds(Length(z, "SW") - 0.1);
    EXPECT_EQ(level->deathCount, 0);
    EXPECT_EQ(Animation(z), "SW");
    Seconds(0.2);
    EXPECT_EQ(level->deathCount, 1) << "counted once, however many hits";
    Frame();
    if (c.destroyed) {
        EXPECT_FALSE(obj);
    } else {
        ASSERT_TRUE(obj);
        EXPECT_FALSE(obj->ActiveSelf());
    }
    // Time for a late second count to show up, above all from the shell zombie, whose object still
    // exists.
    Seconds(1);
    EXPECT_EQ(level->deathCount, 1);
}

// The flyer is absent because it dies through SW1, SW2 and SW3 instead of SW; the tests below
// cover it.
INSTANTIATE_TEST_SUITE_P(Kinds, ZombieDeathTest,
                         ::testing::Values(DeathCase{"Normal", 2001, 101, true}, DeathCase{"Strong", 2002, 201, true},
                                           DeathCase{"Shell", 2004, 401, false}, DeathCase{"Shield", 2005, 501, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ZombieScene, AFlyerKilledInTheAirFallsAndLandsWithSW3BeforeItCounts) {
    const float                     startY = 1.0f;
    Zombie*                         z      = Spawn(2003, 301, {6, startY});
    engine::Ref<engine::GameObject> obj    = z->gameObject();
    Frame();
    Hit(z, z->currenthp);
    Frame();
    EXPECT_FALSE(z->alive);
    EXPECT_TRUE(z->sw);
    EXPECT_EQ(Animation(z), "SW1");
    EXPECT_FALSE(z->footstepSource->IsPlaying()) << "the wings fall silent";

    Seconds(0.5);
    EXPECT_NEAR(Y(z), startY - Zombie::kFallSpeed * 0.5f, 0.1f) << "it falls 4 units a second";
    EXPECT_EQ(Animation(z), "SW2");
    // The whole time of the fall, from the start height down to the ground at constant speed. Half
    // a second of it has already passed, so only the rest is waited for.
    const float fall = (startY - Zombie::kGroundY) / Zombie::kFallSpeed;
    Seconds(fall - 0.5);
    EXPECT_EQ(Animation(z), "SW3");
    EXPECT_FALSE(z->sw);
    EXPECT_LE(Y(z), Zombie::kGroundY);
    EXPECT_EQ(level->deathCount, 0);

    // Landing alone does not count the death; SW3 has to play out first, as SW does for the
    // walking kinds.
    Seconds(Length(z, "SW3") + 0.1);
    EXPECT_EQ(level->deathCount, 1);
    EXPECT_FALSE(obj);
}

TEST_F(ZombieScene, AFlyerKilledWhileChargingKeepsItsDeathAnimation) {
    // Play is held off for the first frame so that the charge begins in the one frame after it
    // resumes, which the assert on XL relies on.
    flow->isPlay = false;
    Zombie* z    = Spawn(2003, 301, {-0.01f, 1.0f});
    Frame();
    flow->isPlay = true;
    Frame();
    ASSERT_EQ(Animation(z), "XL");
    Hit(z, z->currenthp);
    Frame();
    ASSERT_EQ(Animation(z), "SW1");
    Seconds(Length(z, "SW1") + 0.1);
    EXPECT_EQ(Animation(z), "SW2") << "the end of \"SW1\" is no end of the charge";
    EXPECT_FALSE(z->isplay);
}

TEST_F(ZombieScene, AZombieKilledWhileItWaitsToWalkStillCountsItsDeath) {
    flow->isPlay = false;
    Zombie* z    = Spawn(2001, 101, {PlayerPointX() + 1.0f, kGroundY});
    Frame();
    z->timer     = 0;  // as if it had just attacked: it halts without a blow
    flow->isPlay = true;
    Frame();
    ASSERT_TRUE(z->stopmove && z->iswalk);
    z->ismoving       = true;
    spawner->isMoving = true;  // the player retreats: it waits 2 s, then walks after them
    Frame();
    // One frame of retreat is enough to start the wait, which goes on after the scrolling stops.
    spawner->isMoving = false;
    ASSERT_TRUE(z->isyanchi);

    // One of the two seconds is left when the zombie dies, so the wait runs out while SW is still
    // playing, just when starting to walk could replace it.
    Seconds(1);  // halfway through the wait: the death animation outlasts it
    Hit(z, z->currenthp);
    // Capturing starts after the hit, so only messages from the death onwards are searched. The
    // text looked for reports a request to switch from SW to another animation.
    engine::Debug::Capture log;
    Seconds(Length(z, "SW") + 0.2);
    EXPECT_EQ(level->deathCount, 1);
    EXPECT_FALSE(log.Contains("请求从SW动作切换到目标动作")) << "nothing replaced the death animation";
}

}  // namespace
}  // namespace zombie_test
