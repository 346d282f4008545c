// How a throw ends: off a shield, through a row of zombies, in a blast, in the
// ground, and the misses that break the combo.
#include <cmath>

#include "WeaponScene.h"
#include "combat/Bomb.h"
#include "platform/physics/Rigidbody2D.h"

namespace weapon_test {
namespace {

TEST_F(WeaponScene, AnInjectorOnAShieldDealsNothingBreaksTheComboAndFliesBackAtThirtyPercent) {
    Zombie* z = Spawn(2005, 501, {0, kGroundY});
    Frame();
    for (int i = 0; i < 3; ++i) player->SetCombo();
    const float                     launch = 10;  // a straight throw flies at 10 x power
    Weapon*                         w      = Throw(1001, {-3, PartY(z, "Shield") - 0.3f}, 0, launch, kLine);
    AiHurt*                         hurt   = w->GetComponent<AiHurt>();
    engine::Ref<engine::GameObject> weapon = w->gameObject();
    ASSERT_TRUE(RunUntil([&] { return hurt->reflex; }, 2)) << "the shield stops it";
    const float struckAt = weapon->transform()->Position().x;
    Frame(2);
    auto* body = weapon->GetComponent<engine::Rigidbody2D>();
    EXPECT_NEAR(body->Velocity().x, -0.3f * launch, 1e-3);
    EXPECT_EQ(z->currenthp, Monster(501).Hp);
    EXPECT_EQ(player->combo, 0);
    EXPECT_TRUE(NumbersShown().empty());
    Seconds(0.3);
    EXPECT_LT(weapon->transform()->Position().x, struckAt - 0.5f) << "it flies back towards the thrower";
    EXPECT_LT(std::cos(weapon->transform()->EulerZ() * 3.14159265f / 180), 0) << "turned along its way back";
    ASSERT_TRUE(RunUntil([&] { return !weapon || !weapon->GetComponent<Weapon>(); }, 3)) << "it falls to the ground";
}

// A rocket with ThroughTimes 2 passes through two zombies and bursts in the
// third; every zombie it meets is damaged once, its head and body together.
TEST_F(WeaponScene, ARocketWithThroughTimesTwoDamagesThreeZombiesInARowEachOnce) {
    std::vector<Zombie*> row;
    for (float x : {-1.0f, 0.5f, 2.0f, 3.5f}) row.push_back(Spawn(2001, 101, {x, kGroundY}));
    Frame();
    // At the height where head and body overlap, so both are touched on the way.
    const float y = (PartY(row[0], "Head") - 0.45f + PartY(row[0], "Body") + 0.81f) / 2;
    Weapon*     w = Throw(1011, {-3, y}, 0, 10, kLine, 10);
    ASSERT_EQ(w->GetComponent<AiHurt>()->ThroughTimes, 2);
    engine::Ref<engine::GameObject> rocket = w->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !rocket; }, 3));
    Frame(2);
    const float hp = static_cast<float>(Monster(101).Hp);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const float dealt = hp - row[i]->currenthp, multiplier = 1 + 0.1f * i;
        const bool  oneHit = std::fabs(dealt - 10 * 2 * multiplier) < 1e-3 || std::fabs(dealt - 10 * multiplier) < 1e-3;
        EXPECT_TRUE(oneHit) << "one hit at the multiplier of the hits before it, dealt " << dealt;
    }
    EXPECT_EQ(row[3]->currenthp, hp) << "the rocket burst in the third";
    EXPECT_EQ(player->combo, 3);
    Seconds(1.1);
    EXPECT_EQ(spawner->weaponOBJ->transform()->childCount(), 0) << "its hit effects are gone after a second";
}

struct BombCase {
    const char* name;
    float       zombieX;  // where the zombie stands; the bomb lands near x = 0
    int         comboAfter;
    bool        damaged;
};

class BombLandingTest : public WeaponScene, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombLandingTest, ABombOnTheGroundDamagesWhatIsInItsRangeOrBreaksTheCombo) {
    const BombCase& c = GetParam();
    Zombie*         z = Spawn(2001, 101, {c.zombieX, kGroundY});
    z->speed          = 0;  // stands where it was put
    Frame();
    for (int i = 0; i < 3; ++i) player->SetCombo();
    // Straight down onto the ground beside the zombie (above its head).
    Weapon*                         w    = Throw(1003, {0, 2}, -90, 10, kLine);
    engine::Ref<engine::GameObject> bomb = w->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !bomb; }, 3));
    EXPECT_TRUE(CameraShack::instance->isshakeCamera && CameraShack::instance->isBoom) << "the burst shakes the camera";
    Frame(3);
    EXPECT_EQ(player->combo, c.comboAfter);
    EXPECT_EQ(z->currenthp < Monster(101).Hp, c.damaged);
    if (c.damaged) {
        // A blast is scored as a head shot at the multiplier before it (1.3).
        const float attack = player->CalWeaponDamage(flow->currentWeapon);
        EXPECT_NEAR(Monster(101).Hp - z->currenthp, 1.3f * attack * 2, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Landings, BombLandingTest,
                         ::testing::Values(BombCase{"NearAZombie", 1.2f, 4, true},
                                           BombCase{"FarFromEveryZombie", 7.0f, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WeaponScene, ABombStrikingAZombieBlastsTheOthersNearItAndRaisesTheComboOnce) {
    Zombie* struck = Spawn(2001, 101, {0, kGroundY});
    Zombie* near   = Spawn(2001, 101, {1.0f, kGroundY});
    Zombie* far    = Spawn(2001, 101, {6.0f, kGroundY});
    Frame();
    Weapon*                         w    = Throw(1003, {-2.5f, PartY(struck, "Body")}, 0, 10, kLine, 20);
    engine::Ref<engine::GameObject> bomb = w->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !bomb; }, 2));
    Frame(3);
    const float hp = static_cast<float>(Monster(101).Hp);
    EXPECT_FLOAT_EQ(hp - struck->currenthp, 20 * 2) << "a bomb on the body is a head shot";
    EXPECT_LT(near->currenthp, hp);
    EXPECT_EQ(far->currenthp, hp);
    EXPECT_EQ(player->combo, 1) << "one blast, one combo step, however many it reached";
}

TEST_F(WeaponScene, AnInjectorThatMissesSticksInTheGroundForASecond) {
    Weapon*                         w      = Throw(1001, {-3, 0}, 30, 8);
    engine::Ref<engine::GameObject> weapon = w->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !weapon->GetComponent<Weapon>(); }, 3));
    const engine::Vector3 stuck = weapon->transform()->Position();
    EXPECT_NEAR(stuck.y, kGroundTop, 0.4f);
    Seconds(0.8);
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->transform()->Position().x, stuck.x);
    Seconds(0.3);
    EXPECT_FALSE(weapon);
}

// A throw that hit nobody breaks the combo, by the weapon's kind and where it ends.
struct MissCase {
    const char* name;
    int         id;
    bool        toTheWall;       // thrown straight at the wall, else down onto the ground
    bool        otherWeaponHit;  // another weapon of the same throw has hit
    bool        breaks;
};

class MissRuleTest : public WeaponScene, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissRuleTest, BreaksTheComboOrNot) {
    const MissCase& c = GetParam();
    player->SetCombo();
    player->SetCombo();
    player->MultipleShotBeHit = c.otherWeaponHit;
    const float wallX         = player->wall->transform()->Position().x;
    Weapon*     w = c.toTheWall ? Throw(c.id, {wallX - 2, 0}, 0, 10, kLine) : Throw(c.id, {-3, 1}, -90, 10, kLine);
    engine::Ref<engine::GameObject> weapon = w->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !weapon || !weapon->GetComponent<Weapon>(); }, 3));
    Frame(3);
    EXPECT_EQ(player->combo, c.breaks ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Misses, MissRuleTest,
                         ::testing::Values(MissCase{"InjectorOnTheGround", 1001, false, false, true},
                                           MissCase{"InjectorOnTheGroundAfterAnotherHit", 1001, false, true, false},
                                           MissCase{"InjectorAtTheWall", 1001, true, false, true},
                                           MissCase{"BombAtTheWall", 1003, true, false, true},
                                           MissCase{"BombAtTheWallAfterAnotherHit", 1003, true, true, false},
                                           MissCase{"RocketBurstingOnTheGroundAfterAnotherHit", 1002, false, true,
                                                    true},
                                           MissCase{"RocketAtTheWallAfterAnotherHit", 1002, true, true, true},
                                           MissCase{"GravityBallAtTheWall", 1021, true, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace weapon_test
