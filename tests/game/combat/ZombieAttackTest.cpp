// Attacks: at once on reaching range, then on the cooldown counted from the end
// of the attack, each landed blow costing the player the monster's Atk.
#include <algorithm>
#include <vector>

#include "combat/Hole.h"
#include "platform/anim/SkeletonData.h"
#include "ZombieTestScene.h"

namespace zombie_test {
namespace {

struct AttackCase {
    const char* name;
    int         templateId;
    int         monsterId;
    bool        animated;  // the blow lands on the "gj" event of "GJ"; else at once
};

class ZombieAttackTest : public ZombieScene, public ::testing::WithParamInterface<AttackCase> {};

// Seconds from the start of "GJ" to its "gj" event, and its length.
std::pair<float, float> BlowTiming(const Zombie* z) {
    const engine::Animation* gj = z->skeletonAnimation()->GetAnimationState()->Data().FindAnimation("GJ");
    if (!gj) throw std::runtime_error("no GJ");
    for (const auto& key : gj->events)
        if (key.text == "gj") return {key.time, gj->duration};
    throw std::runtime_error("no gj event");
}

TEST_P(ZombieAttackTest, AttacksAtOnceThenOnItsCooldownAndEachBlowCostsAtk) {
    const AttackCase& c = GetParam();
    const Monster_struct& m = Monster(c.monsterId);
    Zombie* z = Spawn(c.templateId, c.monsterId, {1.0f, kGroundY});
    // Far enough to stay in range while the knock-back pushes it away.
    z->range = 100;

    Frame();
    ASSERT_TRUE(z->isAttack || !c.animated);
    std::vector<double> blows;
    if (c.animated) {
        EXPECT_EQ(Animation(z), "GJ");
        EXPECT_EQ(player->playerHealth, FullHealth());
    } else {
        // The shield bearer's blow has landed already, with no attack animation.
        EXPECT_EQ(Animation(z), "DJ");
        EXPECT_EQ(player->playerHealth, FullHealth() - m.Atk);
        EXPECT_FALSE(z->isAttack);
        blows.push_back(0);
    }

    int health = player->playerHealth;
    for (int frame = 1; frame < 60 * 8 && blows.size() < 2; ++frame) {
        Frame();
        if (player->playerHealth != health) {
            EXPECT_EQ(health - player->playerHealth, m.Atk);
            health = player->playerHealth;
            blows.push_back(frame * kFrame);
        }
    }
    ASSERT_EQ(blows.size(), 2u);
    EXPECT_EQ(player->playerHealth, FullHealth() - 2 * m.Atk);
    // After every attack (not only the first) it waits for the next one standing
    // idle, rather than marking time in its walk.
    for (int frame = 0; frame < 60 * 4 && (z->isAttack || flow->isPlayerKnock); ++frame) Frame();
    Frame(2);
    EXPECT_EQ(Animation(z), "DJ");

    // The cooldown counts from the end of the attack ("GJ" played out, or the
    // shield bearer's blow at once) and stands still while the blow knocks the
    // player back (zombies only drift then).
    const double tolerance = 3 * kFrame + 0.02;
    const double knock     = Player::kKnockStartSpeed / Player::kKnockBrake;
    auto [blowTime, length] = c.animated ? BlowTiming(z) : std::pair<float, float>{0, 0};
    EXPECT_NEAR(blows[0], blowTime, tolerance);
    EXPECT_NEAR(blows[1] - blows[0], std::max<double>(length, blowTime + knock) + m.AtkCd, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZombieAttackTest,
                         ::testing::Values(AttackCase{"Normal", 2001, 101, true},
                                           AttackCase{"Strong", 2002, 201, true},
                                           AttackCase{"Flight", 2003, 301, true},
                                           AttackCase{"Shield", 2005, 501, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ZombieScene, NoBlowLandsWhileThePlayerIsKnockedBack) {
    const Monster_struct& m = Monster(501);
    Zombie* z = Spawn(2005, 501, {1.0f, kGroundY});
    z->range = 100;
    z->atkCd = 0.5f;  // shorter than the 1.6 s knock-back
    Frame();
    ASSERT_EQ(player->playerHealth, FullHealth() - m.Atk);
    ASSERT_TRUE(flow->isPlayerKnock);
    Seconds(1.2);  // two more blows come and are ignored
    EXPECT_EQ(player->playerHealth, FullHealth() - m.Atk);
}

TEST_F(ZombieScene, AStrongZombiesBlowDropsAHoleThatIsPulledToThePlayer) {
    Zombie* z = Spawn(2002, 201, {PlayerPointX() + 1.5f, kGroundY});
    Frame();
    ASSERT_EQ(Animation(z), "GJ");
    const float blowTime = BlowTiming(z).first;
    Hole* hole  = nullptr;
    int   frame = 1;
    for (; frame < 120 && !hole; ++frame) {
        Frame();
        hole = spawner->shell->GetComponentInChildren<Hole>();
    }
    ASSERT_NE(hole, nullptr) << "the blow's \"gh\" event drops the hole under the spawner's shell container";
    EXPECT_EQ(hole->zombie.Get(), z);
    EXPECT_NEAR(frame * kFrame, blowTime, 3 * kFrame);
    engine::Ref<Hole> alive = hole;
    Seconds(2);
    EXPECT_FALSE(alive) << "it reaches the player and vanishes";
}

}  // namespace
}  // namespace zombie_test
