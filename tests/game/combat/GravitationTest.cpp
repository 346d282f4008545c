// The gravity weapon's well: zombies within its range walk towards it for the
// weapon's CdTime, and every zombie walks at its table speed when it expires.
#include "WeaponScene.h"
#include "combat/Gravitation.h"

namespace weapon_test {
namespace {

TEST_F(WeaponScene, TheWellSlowsAZombieThatPassedItSpeedsOneApproachingAndExpiresToTableSpeeds) {
    const Prop_struct& gravity = ReadProp::init->Prop[static_cast<size_t>(ReadProp::init->Get(1021))];
    ASSERT_GT(gravity.CdTime, 0);
    const float table       = Monster(101).MovingSpeed;
    Zombie*     passed      = Spawn(2001, 101, {-1.5f, kGroundY});
    Zombie*     approaching = Spawn(2001, 101, {2.5f, kGroundY});
    Zombie*     outOfRange  = Spawn(2001, 101, {9.0f, kGroundY});
    Frame();
    // Dropped straight down through nobody: the ball passes zombies and opens its well on the ground.
    Weapon*                         w    = Throw(1021, {0.3f, 1}, -90, 10, kLine);
    engine::Ref<engine::GameObject> ball = w->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !ball; }, 2));
    Frame(2);
    Gravitation* well = spawner->weaponOBJ->GetComponentInChildren<Gravitation>();
    ASSERT_NE(well, nullptr);
    const float pull = player->CalWeaponDamage(flow->currentWeapon);
    ASSERT_GT(pull, 0);
    EXPECT_FLOAT_EQ(well->motionSpeed, pull);
    EXPECT_FLOAT_EQ(well->atkRange, static_cast<float>(gravity.AtkRange));
    EXPECT_FLOAT_EQ(passed->speed, table - pull);
    EXPECT_TRUE(passed->left);
    EXPECT_FLOAT_EQ(approaching->speed, table + pull);
    EXPECT_TRUE(approaching->right);
    EXPECT_FLOAT_EQ(outOfRange->speed, table);

    engine::Ref<Gravitation> alive = well;
    Seconds(gravity.CdTime + 0.2);
    EXPECT_FALSE(alive) << "the well lasts the weapon's CdTime";
    for (Zombie* z : {passed, approaching, outOfRange}) {
        EXPECT_FLOAT_EQ(z->speed, table);
        EXPECT_FALSE(z->left || z->right);
    }
}

}  // namespace
}  // namespace weapon_test
