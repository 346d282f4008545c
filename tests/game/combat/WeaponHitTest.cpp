// A thrown weapon's hit on a zombie: the damage of a head shot and of a body
// hit at the combo multiplier before the hit (with the pet's head-shot bonus
// when a pet is out), the number shown, the combo raised, and the weapon
// sticking in the zombie.
#include <cmath>

#include "WeaponScene.h"
#include "world/Pet.h"

namespace weapon_test {
namespace {

struct HitCase {
    const char* name;
    const char* part;      // the collider the weapon flies into
    int         combo;     // hits before this one
    float       petRate;   // the pet's head-shot factor; 0: no pet
    float       expected;  // damage dealt with armsDamage 100
};

class WeaponHitTest : public WeaponScene, public ::testing::WithParamInterface<HitCase> {};

// Monster 101 has Head 2 and Body 1; combo 5 gives the multiplier 1.5.
TEST_P(WeaponHitTest, DealsTheMultiplierBeforeTheHitTimesDamageTimesThePartsFactor) {
    const HitCase&        c = GetParam();
    const Monster_struct& m = Monster(101);
    ASSERT_EQ(m.Head, 2);
    ASSERT_EQ(m.Body, 1);
    if (c.petRate > 0) {
        Pet* pet                  = engine::GameObject::Create("Pet")->AddComponent<Pet>();
        pet->IncreaseHeadShotRate = c.petRate;
    }
    for (int i = 0; i < c.combo; ++i) player->SetCombo();
    Zombie* z = Spawn(2001, 101, {0, kGroundY});
    Frame();
    Weapon*                         w      = Throw(1001, {-2.5f, PartY(z, c.part)}, 0, 10, kLine, 100);
    engine::Ref<engine::GameObject> weapon = w->gameObject();

    ASSERT_TRUE(RunUntil([&] { return z->currenthp < m.Hp; }, 2)) << "the injector reaches the zombie";
    EXPECT_FLOAT_EQ(m.Hp - z->currenthp, c.expected);
    EXPECT_EQ(player->combo, c.combo + 1);
    Frame();
    ASSERT_EQ(NumbersShown().size(), 1u);
    EXPECT_EQ(NumbersShown()[0], std::to_string(static_cast<int>(c.expected)));

    // It sticks in the part it struck, where it struck, and rides along with the zombie.
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->transform()->parent(), z->transform()->Find(c.part));
    EXPECT_NEAR(weapon->transform()->Position().y, PartY(z, c.part), 0.05f);
    EXPECT_NEAR(weapon->transform()->Position().x, z->transform()->Find(c.part)->Position().x, 1.0f);
    EXPECT_EQ(weapon->GetComponent<Weapon>(), nullptr) << "its flight is over";
    const float gap = weapon->transform()->Position().x - X(z);
    Seconds(1);
    EXPECT_NEAR(weapon->transform()->Position().x - X(z), gap, 1e-4);
    Seconds(9.2);
    EXPECT_FALSE(weapon) << "a weapon stuck in a zombie goes after 10 s";
}

INSTANTIATE_TEST_SUITE_P(Hits, WeaponHitTest,
                         ::testing::Values(HitCase{"HeadAtCombo0", "Head", 0, 0, 200},
                                           HitCase{"BodyAtCombo0", "Body", 0, 0, 100},
                                           HitCase{"HeadAtCombo5", "Head", 5, 0, 300},
                                           HitCase{"BodyAtCombo5", "Body", 5, 0, 150},
                                           HitCase{"HeadWithPet", "Head", 0, 1.25f, 250},
                                           HitCase{"BodyWithPetHasNoBonus", "Body", 0, 1.25f, 100}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WeaponScene, AKillRunsTheZombiesDeathAndFillsTheKillBar) {
    Zombie* z = Spawn(2001, 101, {0, kGroundY});
    Frame();
    Throw(1001, {-2.5f, PartY(z, "Head")}, 0, 10, kLine, 100);  // 200 against 60 health
    ASSERT_TRUE(RunUntil([&] { return !z->Alive(); }, 2));
    EXPECT_LE(z->currenthp, 0);
    EXPECT_EQ(flow->_currentCount, 1);
    engine::Ref<Zombie> body = z;
    Seconds(4);
    EXPECT_EQ(level->deathCount, 1) << "its death animation ended and let the next wave come";
    EXPECT_FALSE(body);
}

TEST_F(WeaponScene, AWeaponThatTouchesAnythingWhileThePlayerTakesABlowVanishesWithoutEffect) {
    Zombie* z = Spawn(2001, 101, {0, kGroundY});
    Frame();
    player->SetCombo();
    Weapon*                         w      = Throw(1001, {-2.5f, PartY(z, "Head")}, 0, 10, kLine, 100);
    engine::Ref<engine::GameObject> weapon = w->gameObject();
    player->ChangeAnimator(1, false, "yubeishouji");
    ASSERT_TRUE(player->IsPlayerWillDie());
    ASSERT_TRUE(RunUntil([&] { return !weapon; }, 1));
    EXPECT_EQ(z->currenthp, Monster(101).Hp);
    EXPECT_EQ(player->combo, 1);
    EXPECT_TRUE(NumbersShown().empty());
}

}  // namespace
}  // namespace weapon_test
