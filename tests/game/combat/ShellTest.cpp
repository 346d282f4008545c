// The shell zombie's projectile: its fixed arc from the muzzle, its end on the
// ground or when play stops, and the blow it lands on the player.
#include <algorithm>

#include "ZombieTestScene.h"
#include "combat/Shell.h"
#include "platform/physics/BoxCollider2D.h"

namespace zombie_test {
namespace {

struct ArcCase {
    const char* name;
    bool        introduction;  // a monster introduction is running
    float       peakS, peakHeight;
};

class ShellArcTest : public ZombieScene, public ::testing::WithParamInterface<ArcCase> {
protected:
    // A shell fired from a muzzle at `at`, with values a zombie would hand over
    // (the shell replaces them at its start).
    Shell* Fire(engine::Vector3 at) {
        muzzle = engine::GameObject::Create("Muzzle");
        muzzle->transform()->SetPosition(at);
        engine::GameObject* obj = runtime->Templates().Instantiate("Zombie/Shell", at, spawner->shell->transform());
        if (!obj) throw std::runtime_error("Zombie/Shell did not load");
        Shell* shell     = obj->GetComponent<Shell>();
        shell->pointA    = muzzle->transform();
        shell->a         = 5;
        shell->b         = 5;
        shell->moveSpeed = 1;
        return shell;
    }
    engine::GameObject* muzzle = nullptr;
};

TEST_P(ShellArcTest, FliesItsArcFromTheMuzzle) {
    const ArcCase& c     = GetParam();
    flow->isMonsterGuide = c.introduction;
    const engine::Vector3 at{30, 0, 0};  // far from the player: nothing stops it
    Shell*                shell = Fire(at);
    Frame();
    EXPECT_FLOAT_EQ(shell->a, Shell::kArcA);
    EXPECT_FLOAT_EQ(shell->moveSpeed, Shell::kStep);

    float peak = -1e9f, peakS = 0;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Frame();
        const float           s = shell->x;
        const engine::Vector3 p = shell->transform()->Position();
        ASSERT_NEAR(p.x, at.x - s, 1e-3f);
        ASSERT_NEAR(p.y, at.y + shell->a * s * s + shell->b * s, 1e-3f);
        if (p.y > peak) peak = p.y, peakS = s;
    }
    // 0.1 per fixed step of 0.02 s.
    EXPECT_NEAR(shell->x, 3.0f / 0.02f * Shell::kStep, 2 * Shell::kStep);
    EXPECT_NEAR(peakS, c.peakS, Shell::kStep);
    EXPECT_NEAR(peak, c.peakHeight, 0.01f);

    // The arc is measured from where the muzzle is now.
    const float before = shell->transform()->Position().x;
    muzzle->transform()->Translate({1, 0, 0});
    Frame(2);
    EXPECT_GT(shell->transform()->Position().x, before + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ShellArcTest,
                         ::testing::Values(ArcCase{"Normal", false, 6, 7.2f}, ArcCase{"Introduction", true, 5, 5}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShellArcTest, EndsOnTheGroundAndWhenPlayStops) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->tag                = "Ground";
    ground->transform()->SetPosition({17.6f, -1, 0});
    ground->AddComponent<engine::BoxCollider2D>()->size = {4, 1};
    engine::Ref<Shell> landing = Fire({30, 0, 0});  // comes down through the ground at s of about 12.4
    Seconds(3);
    EXPECT_FALSE(landing);

    engine::Ref<Shell> flying = Fire({30, 0, 0});
    Seconds(0.5);
    ASSERT_TRUE(flying);
    flow->isPlay = false;
    Frame(2);
    EXPECT_FALSE(flying);
}

TEST_F(ZombieScene, AShellZombieFiresOnItsEventAndTheShellHitsThePlayer) {
    const Monster_struct& m = Monster(401);
    Zombie*               z = Spawn(2004, 401, {0, kGroundY});
    // Where the arc comes down through the middle of the player.
    const engine::Vector3 muzzle       = z->bulletPos->Position();
    const float           playerMiddle = -3.2f + 0.9f;
    const float           rise         = playerMiddle - muzzle.y;
    const float           s =
        (-Shell::kArcB - std::sqrt(Shell::kArcB * Shell::kArcB + 4 * Shell::kArcA * rise)) / (2 * Shell::kArcA);
    z->transform()->Translate({kBattleX + s - muzzle.x, 0, 0});
    z->range = 100;

    Frame();
    ASSERT_EQ(Animation(z), "FS");
    Shell* shell  = nullptr;
    int    frames = 0;
    for (; frames < 60 && !shell; ++frames) {
        Frame();
        shell = spawner->shell->GetComponentInChildren<Shell>();
    }
    ASSERT_NE(shell, nullptr) << "the \"fs\" event of \"FS\" fires it";
    EXPECT_EQ(shell->id, 401);
    EXPECT_EQ(shell->Attacker.Get(), z);
    EXPECT_EQ(shell->pointA.Get(), z->bulletPos.Get());

    engine::Ref<Shell> flying = shell;
    for (frames = 0; frames < 60 * 4 && flying; ++frames) Frame();
    ASSERT_FALSE(flying) << "it ends on the player";
    EXPECT_EQ(player->playerHealth, FullHealth() - m.Atk);
    EXPECT_TRUE(flow->isPlayerKnock);

    // The blow knocked the player back: the zombie walks again after 2 s.
    bool   walked = false;
    double at     = 0;
    for (frames = 0; frames < 60 * 3 && !walked; ++frames) {
        Frame();
        walked = Animation(z) == "XZ";
        at     = (frames + 1) * kFrame;
    }
    EXPECT_TRUE(walked);
    EXPECT_NEAR(at, Zombie::kDelaySeconds, 0.1);
}

}  // namespace
}  // namespace zombie_test
