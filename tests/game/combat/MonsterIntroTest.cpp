// The first meeting with a kind of monster: the level stops, the camera pans
// out to the newcomer in steps of 0.1, its lock and panel show and the
// controller's pause panel waits; going on closes the lock, pans back and
// resumes play. A Shell zombie demonstrates its shot on the lower arc while the
// camera returns. The run-in's pending hints are held back meanwhile.
#include <gtest/gtest.h>

#include <algorithm>

#include "ZombieTestScene.h"
#include "combat/Shell.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/render/TextMesh.h"
#include "platform/time/Runtime.h"
#include "world/CameraShack.h"

namespace {

using zombie_test::ZombieScene;

class MonsterIntroTest : public ZombieScene {
protected:
    // The kind has not been met on this device yet.
    void               NotMet(const char* key) { store.SetInt(key, 0); }
    float              CameraX() const { return engine::Camera::main()->transform()->Position().x; }
    static std::string LockAnimation(const Zombie* z) {
        engine::TrackEntry* e = z->LockAnim->GetAnimationState()->GetCurrent(0);
        return e ? e->AnimationName() : "";
    }
    std::vector<Shell*> Shells() const {
        std::vector<Shell*> out;
        for (engine::Component* c : runtime->ActiveComponents())
            if (auto* s = dynamic_cast<Shell*>(c); s && !s->beDestroy) out.push_back(s);
        return out;
    }
    // Frames until the pause panel has been asked for; the frames it took.
    int FramesUntilPaused() {
        int frames = 0;
        while (!flow->guideZombie && frames < 600) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(MonsterIntroTest, AWalkerStopsTheLevelUntilThePlayerGoesOnAndTheHintsWaitForIt) {
    NotMet("PutongGuai");
    level->hasYindaoGuide = true;  // the run-in was about to show the attack hint
    Zombie* first         = Spawn(2001, 101, {7, kGroundY});
    Zombie* second        = Spawn(2001, 101, {7.5f, kGroundY});  // met in the same step
    Frame();
    EXPECT_TRUE(flow->isMonsterGuide);
    EXPECT_FALSE(flow->isPlay);
    EXPECT_FALSE(flow->isControl);
    EXPECT_EQ(store.GetInt("PutongGuai", 0), 1) << "stored as the introduction starts";
    EXPECT_FALSE(level->hasYindaoGuide);
    EXPECT_TRUE(first->hasYindaoGuide);
    EXPECT_FALSE(player->yindao->ActiveSelf());

    // One step of 0.1 a frame out to x > 8 (two introductions would pan twice as fast), then the lock opens.
    const int frames = FramesUntilPaused();
    EXPECT_GE(frames, 80 + 40);  // 81 steps and the lock's 0.67 s
    EXPECT_GT(CameraX(), 8.0f);
    EXPECT_LT(CameraX(), 8.2f);
    EXPECT_EQ(flow->guideZombie.Get(), first);
    EXPECT_TRUE(first->IntroductionText->ActiveSelf());
    EXPECT_TRUE(first->LockAnim->gameObject()->ActiveSelf());
    EXPECT_EQ(LockAnimation(first), "daiji");
    EXPECT_FALSE(second->IntroductionText->ActiveSelf());
    // A pause and continue on the way do not let the level run under the introduction.
    flow->Pause();
    flow->Continue();
    EXPECT_FALSE(flow->isPlay);
    EXPECT_FALSE(flow->isControl);
    const float x = X(first);
    Seconds(3);
    EXPECT_FALSE(flow->isPlay) << "held until the player goes on";
    EXPECT_FLOAT_EQ(X(first), x);

    flow->GuideContinue();
    EXPECT_FALSE(first->IntroductionText->ActiveSelf());
    EXPECT_EQ(LockAnimation(first), "guan");
    ASSERT_TRUE(FramesUntil([&] { return !flow->isMonsterGuide; }, 5, "the end of the introduction"));
    EXPECT_LT(CameraX(), 0.0f);
    EXPECT_GT(CameraX(), -0.2f);
    EXPECT_FALSE(first->LockAnim->gameObject()->ActiveSelf());
    EXPECT_TRUE(flow->isPlay);
    EXPECT_TRUE(flow->isControl);
    EXPECT_EQ(Animation(first), "XZ");
    EXPECT_TRUE(player->yindao->ActiveSelf()) << "the held-back hint is shown once it is over";
    EXPECT_FALSE(first->hasYindaoGuide);
}

TEST_F(MonsterIntroTest, AShellZombieDemonstratesOneShotOnTheLowerArcWhileTheCameraReturns) {
    NotMet("PaodanGuai");
    Zombie* z = Spawn(2004, 401, {7, kGroundY});
    Frame();
    ASSERT_TRUE(flow->isMonsterGuide);
    FramesUntilPaused();
    ASSERT_EQ(flow->guideZombie.Get(), z);
    EXPECT_TRUE(Shells().empty());

    flow->GuideContinue();
    ASSERT_TRUE(FramesUntil([&] { return !Shells().empty(); }, 3, "the demonstration shot"));
    EXPECT_TRUE(flow->isPlay);
    EXPECT_FALSE(flow->isControl) << "the player watches the shot";
    flow->Pause();
    flow->Continue();
    EXPECT_TRUE(flow->isPlay);
    EXPECT_FALSE(flow->isControl) << "still, after a pause";
    Shell*             shell               = Shells().front();
    const float        originY             = z->bulletPos->Position().y;  // the arc starts at the muzzle
    float              peak                = 0;
    bool               controlDuringFlight = false;
    engine::Ref<Shell> ours(shell);
    bool               ended = false;
    for (int i = 0; i < 600 && ours; ++i) {
        peak                = std::max(peak, ours->transform()->Position().y - originY);
        controlDuringFlight = controlDuringFlight || (flow->isControl && CameraX() >= 0);
        if (flow->isMonsterGuide) {
            EXPECT_EQ(Shells().size(), 1u) << "one demonstration shot";
        }
        ended = ended || !flow->isMonsterGuide;
        Frame();
    }
    EXPECT_TRUE(ended);
    // y = -0.2 s^2 + 2 s peaks at 5 (the usual arc, b = 2.4, at 7.2).
    EXPECT_NEAR(peak, 5.0f, 0.05f);
    EXPECT_FALSE(controlDuringFlight) << "control returns only with the camera";
    EXPECT_FALSE(flow->isMonsterGuide);
    EXPECT_TRUE(flow->isControl);
    EXPECT_LT(CameraX(), 0.0f);
    EXPECT_EQ(store.GetInt("PaodanGuai", 0), 1);
}

// A brute's step shakes the camera, and the shake's end puts the camera back at
// rest at once: the pan back is over before the demonstration shot. The shooter
// must still walk on into range afterwards instead of marking time where it was
// introduced, off the screen and out of every throw's reach.
TEST_F(MonsterIntroTest, AShellZombieWalksOnWhenAShakeCutsItsIntroductionShort) {
    NotMet("PaodanGuai");
    Zombie* z = Spawn(2004, 401, {10.6f, kGroundY});
    Frame();
    ASSERT_TRUE(flow->isMonsterGuide);
    FramesUntilPaused();
    ASSERT_EQ(flow->guideZombie.Get(), z);
    flow->GuideContinue();
    ASSERT_TRUE(FramesUntil([&] { return flow->isPlay; }, 2, "the lock closing"));
    CameraShack::instance->isshakeCamera = true;  // as a brute's footfall does
    ASSERT_TRUE(FramesUntil([&] { return !flow->isMonsterGuide; }, 3, "the end of the introduction"));
    const float introducedAt = X(z);
    Seconds(5);
    EXPECT_LT(X(z), introducedAt - 1) << "it walks on towards the player";
    EXPECT_FALSE(z->isAttack);
}

TEST_F(MonsterIntroTest, ALevelLeftDuringAnIntroductionLeavesNoIntroductionBehind) {
    NotMet("FeixingGuai");
    Zombie* z = Spawn(2003, 301, {7, -1});
    FramesUntilPaused();
    ASSERT_EQ(flow->guideZombie.Get(), z);
    engine::Destroy(z->gameObject());  // the level scene goes (home or restart)
    Frame();
    EXPECT_FALSE(flow->isMonsterGuide) << "the next level's shells would fly the lower arc";
    EXPECT_FALSE(flow->guideZombie);
}

TEST_F(MonsterIntroTest, EveryKindHasALockAndAPanelOfItsOwn) {
    std::vector<std::string> names;
    for (int kind = 1; kind <= 5; ++kind) {
        engine::GameObject* obj = runtime->Templates().Instantiate("Zombie/" + std::to_string(2000 + kind));
        ASSERT_NE(obj, nullptr);
        const Zombie* z = obj->GetComponent<Zombie>();
        ASSERT_TRUE(z->LockAnim && z->IntroductionText) << "kind " << kind;
        EXPECT_NE(z->LockAnim->GetAnimationState(), nullptr) << "kind " << kind << ": the lock's skeleton";
        const auto* name =
            z->IntroductionText->transform()->Find("Name")->gameObject()->GetComponent<engine::TextMesh>();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::count(names.begin(), names.end(), name->text), 0) << name->text << " names two kinds";
        names.push_back(name->text);
        engine::Destroy(obj);
    }
}

TEST_F(MonsterIntroTest, TheBruteInTheSeventhLevelRowShowsTheRetreatHintWithinReach) {
    level->levelID = Zombie::kHoutuiLevelID;
    ASSERT_TRUE(Data::init->GetMoveGuide());
    Zombie* z    = Spawn(2002, 201, {3, kGroundY});
    flow->isPlay = false;  // it stands where it was put
    Frame(3);
    EXPECT_FALSE(player->houtui->ActiveSelf()) << "still out of reach at x 3";
    z->transform()->SetPosition({1, kGroundY, 0});
    Frame();
    EXPECT_TRUE(player->houtui->ActiveSelf());
}

}  // namespace
