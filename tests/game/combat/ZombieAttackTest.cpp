// Attacks: at once on reaching range, then on the cooldown counted from the end
// of the attack, each landed blow costing the player the monster's Atk.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ZombieTestScene.h"
#include "combat/Hole.h"
#include "platform/anim/SkeletonData.h"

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
    const AttackCase&     c = GetParam();
    const Monster_struct& m = Monster(c.monsterId);
    // The shipped range: the knock-back of each blow pushes the zombie out of
    // reach, and it must walk back for the next one.
    Zombie* z = Spawn(c.templateId, c.monsterId, {PlayerPointX() + m.Range - 0.2f, kGroundY});
    ASSERT_EQ(z->range, m.Range);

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
    for (int frame = 1; frame < 60 * 30 && blows.size() < 2; ++frame) {
        Frame();
        if (player->playerHealth != health) {
            EXPECT_EQ(health - player->playerHealth, m.Atk);
            health = player->playerHealth;
            blows.push_back(frame * kFrame);
        }
    }
    ASSERT_EQ(blows.size(), 2u);
    EXPECT_EQ(player->playerHealth, FullHealth() - 2 * m.Atk);
    // After every attack (not only the first) it walks back into reach.
    for (int frame = 0; frame < 60 * 4 && (z->isAttack || flow->isPlayerKnock); ++frame) Frame();
    auto reach = [&] { return std::fabs(X(z) - PlayerPointX()); };
    ASSERT_GT(reach(), m.Range) << "the knock-back pushed it out of reach";
    for (int frame = 0; frame < 60 * 20 && !(z->stopmove && reach() <= m.Range); ++frame) Frame();
    EXPECT_LE(reach(), m.Range);
    EXPECT_TRUE(z->stopmove);

    // The cooldown counts from the end of the attack ("GJ" played out, or the
    // shield bearer's blow at once) and stands still while the blow knocks the
    // player back (zombies only drift then); the walk back may outlast it.
    const double tolerance  = 3 * kFrame + 0.02;
    const double knock      = Player::kKnockStartSpeed / Player::kKnockBrake;
    auto [blowTime, length] = c.animated ? BlowTiming(z) : std::pair<float, float>{0, 0};
    EXPECT_NEAR(blows[0], blowTime, tolerance);
    EXPECT_GE(blows[1] - blows[0], std::max<double>(length, blowTime + knock) + m.AtkCd - tolerance);
}

// A reach wider than the knock-back keeps the zombie in range through every
// blow: between them it waits standing idle, rather than marking time in its walk.
TEST_P(ZombieAttackTest, StandsIdleBetweenBlowsWhileInReach) {
    const AttackCase& c = GetParam();
    Zombie*           z = Spawn(c.templateId, c.monsterId, {1.0f, kGroundY});
    z->range            = 100;
    int health = player->playerHealth, blows = 0;
    for (int frame = 0; frame < 60 * 12 && blows < 2; ++frame) {
        Frame();
        if (player->playerHealth != health) ++blows, health = player->playerHealth;
    }
    ASSERT_EQ(blows, 2);
    for (int frame = 0; frame < 60 * 4 && (z->isAttack || flow->isPlayerKnock); ++frame) Frame();
    Frame(2);
    EXPECT_EQ(Animation(z), "DJ");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZombieAttackTest,
                         ::testing::Values(AttackCase{"Normal", 2001, 101, true}, AttackCase{"Strong", 2002, 201, true},
                                           AttackCase{"Flight", 2003, 301, true},
                                           AttackCase{"Shield", 2005, 501, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ZombieScene, NoBlowLandsWhileThePlayerIsKnockedBack) {
    const Monster_struct& m = Monster(501);
    Zombie*               z = Spawn(2005, 501, {PlayerPointX() + m.Range - 0.2f, kGroundY});
    z->atkCd                = 0.5f;  // shorter than the 1.6 s knock-back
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
    Hole*       hole     = nullptr;
    int         frame    = 1;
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
