// A pet's bullet: it flies straight at its aim point, scores head and body hits
// at the player's combo multiplier (head shots with the pet's head-shot factor),
// never raises the combo, and ends on a shield, the ground or the wall without a
// number. Also the five pets' templates.
#include <cmath>

#include "PetScene.h"
#include "combat/NormalBullet.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/audio/AudioSource.h"

namespace pet_test {
namespace {

// Shots here need no pet: the test makes the bullet from its template itself and picks start, aim
// point and damage.
class PetBulletScene : public PetScene {
protected:
    // Hangs the bullet under the spawner's weaponOBJ, the same parent Bullets() searches. Aim
    // point and damage are filled in right after instantiation, before a frame runs. The raw
    // pointer is good only while the bullet lives, so tests that wait for its end keep a Ref to
    // its game object instead.
    NormalBullet* Shoot(engine::Vector2 from, engine::Vector2 at, float damage,
                        const std::string& path = "Pet/Bullets/BatBullet") {
        engine::GameObject* obj =
            runtime->Templates().Instantiate(path, {from.x, from.y, 0}, spawner->weaponOBJ->transform());
        // A throw, because gtest's fatal asserts work only in functions that return void, and this
        // one returns the bullet.
        if (!obj) throw std::runtime_error("template " + path + " did not load");
        auto* bullet           = obj->GetComponent<NormalBullet>();
        bullet->TargetPosition = {at.x, at.y, 0};
        bullet->Damage         = damage;
        return bullet;
    }
};

struct HitCase {
    const char* name;
    const char* part;
    int         combo;
    float       headRate;  // the pet's IncreaseHeadShotRate
    // Damage x combo multiplier x part factor, and for the head also x headRate. HeadAtCombo5: 10
    // x 1.5 x 2 x 1 = 30.
    float       expected;  // with Damage 10; monster 101 has Head 2, Body 1
};

class PetBulletHitTest : public PetBulletScene, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PetBulletHitTest, DealsTheComboMultiplierTimesDamageTimesThePartsFactor) {
    const HitCase& c   = GetParam();
    Pet*           pet = TakePet(1003);
    ASSERT_NE(pet, nullptr);
    // Overrides the pet's own rate, so each case decides the factor by itself; pet 1003 comes with
    // 1.5.
    pet->IncreaseHeadShotRate = c.headRate;
    pet->SetEnabled(false);  // its cooldown is looked at below
    pet->attackCd = 20;
    // Five hits bring the multiplier to 1.5. They are made before the shot, so any later change of
    // the combo would have to come from the bullet.
    for (int i = 0; i < c.combo; ++i) player->SetCombo();
    Zombie* z = Spawn(2001, 101, {0, kGroundY});
    Frame();
    // Start and aim point share this height, so the bullet flies level at the chosen part.
    const float                     y      = PartY(z, c.part);
    // The Ref turns false once the object is destroyed, which is how the end of the bullet is seen
    // below; a raw pointer could not tell.
    engine::Ref<engine::GameObject> bullet = Shoot({-3, y}, {0, y}, 10)->gameObject();

    ASSERT_TRUE(RunUntil([&] { return z->currenthp < Monster(101).Hp; }, 2)) << "the bullet reaches the zombie";
    EXPECT_FLOAT_EQ(Monster(101).Hp - z->currenthp, c.expected);
    // The bullet's end and the number are checked one frame after the health drops, so they need
    // not happen in the same step as the damage.
    Frame();
    EXPECT_FALSE(bullet) << "a hit ends the bullet";
    ASSERT_EQ(NumbersShown().size(), 1u);
    // Rounded before the cast: a float a hair under 30 would otherwise be cut to 29.
    EXPECT_EQ(NumbersShown()[0], std::to_string(static_cast<int>(std::lround(c.expected))));
    EXPECT_EQ(player->combo, c.combo) << "a pet's hit leaves the combo alone";
    EXPECT_FLOAT_EQ(pet->attackCd, 20) << "and the pet's cooldown";
    // A further second gives a second hit time to show up as more lost health.
    Seconds(1);
    EXPECT_FLOAT_EQ(Monster(101).Hp - z->currenthp, c.expected) << "one hit only";
}

// The last two cases share a head-shot rate of 1.5: the head takes 10 x 2 x 1.5 = 30, while the
// body stays at 10 because the rate does not apply to it.
INSTANTIATE_TEST_SUITE_P(Hits, PetBulletHitTest,
                         ::testing::Values(HitCase{"Head", "Head", 0, 1, 20}, HitCase{"Body", "Body", 0, 1, 10},
                                           HitCase{"HeadAtCombo5", "Head", 5, 1, 30},
                                           HitCase{"BodyAtCombo5", "Body", 5, 1, 15},
                                           HitCase{"HeadWithHeadShotPet", "Head", 0, 1.5f, 30},
                                           HitCase{"BodyHasNoHeadShotBonus", "Body", 0, 1.5f, 10}),
                         [](const auto& param) { return std::string(param.param.name); });

// From (-4, 1) to (0, 4) is the vector (4, 3) of length 5, so the unit direction is (0.8, 0.6).
TEST_F(PetBulletScene, FliesStraightAtItsAimPointAndOnPastIt) {
    NormalBullet* bullet = Shoot({-4, 1}, {0, 4}, 10);
    // The direction is read only after a frame, since Shoot itself sets just the aim point and the
    // damage.
    Frame();
    EXPECT_NEAR(bullet->direction.x, 0.8f, 1e-5f);
    EXPECT_NEAR(bullet->direction.y, 0.6f, 1e-5f);
    // Taken after that first frame, so the distance measured below covers the half second alone.
    const engine::Vector3 start = bullet->transform()->Position();
    Seconds(0.5);
    const engine::Vector3 now = bullet->transform()->Position();
    // The slack equals 0.03 s of flight, which absorbs the rounding of time to whole frames.
    EXPECT_NEAR(std::hypot(now.x - start.x, now.y - start.y), bullet->moveSpeed * 0.5f, bullet->moveSpeed * 0.03f);
    // The slope from the start point is 3 / 4 = 0.75. At 12 units a second the bullet has covered
    // over 6 units by now, beyond the aim point 5 units away, so this also covers the flight past
    // it.
    EXPECT_NEAR((now.y - 1) / (now.x + 4), 0.75f, 1e-3f) << "on the line through the aim point";
}

TEST_F(PetBulletScene, AShieldTheGroundOrTheWallEndsItWithoutANumberAndADeadZombieLetsItPass) {
    // A shield bearer, its shield between the bullet and its head.
    Zombie* shielded = Spawn(2005, 501, {0, kGroundY});
    Frame();
    const float                     shieldY = PartY(shielded, "Shield");
    engine::Ref<engine::GameObject> bullet  = Shoot({-3, shieldY}, {0, shieldY}, 10)->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !bullet; }, 0.5)) << "3 units at 12 a second: the shield, not the wall";
    EXPECT_FLOAT_EQ(shielded->currenthp, Monster(501).Hp);
    EXPECT_TRUE(NumbersShown().empty());

    // Into the ground, and into the wall at the screen's right edge.
    bullet = Shoot({-3, -1}, {-2, kGroundTop - 1}, 10)->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !bullet; }, 0.5)) << "the ground";
    const engine::Vector3 wall = player->wall->transform()->Position();
    // Level flight from 2 units left of the wall: about 0.17 s at 12 units a second, well inside
    // the limit of 1 s.
    bullet                     = Shoot({wall.x - 2, wall.y}, {wall.x, wall.y}, 10)->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !bullet; }, 1)) << "the wall";
    EXPECT_TRUE(NumbersShown().empty());

    // A zombie already at 0 health is flown through.
    Zombie* dead    = Spawn(2001, 101, {-6, kGroundY});
    // Health is written directly instead of dealt as damage, and the object stays active in the
    // bullet's path.
    dead->currenthp = 0;
    Frame();
    const float y = PartY(dead, "Head");
    bullet        = Shoot({-8, y}, {-6, y}, 10)->gameObject();
    // 0.4 s at 12 a second is 4.8 units, from x = -8 to about -3.2. That is past the zombie at -6
    // and past the -5 checked below, so a bullet still alive there went through.
    Seconds(0.4);
    ASSERT_TRUE(bullet);
    EXPECT_GT(bullet->transform()->Position().x, -5);
    EXPECT_FLOAT_EQ(dead->currenthp, 0);
}

TEST_F(PetBulletScene, ABulletThatMeetsNothingGoesAfterItsLifetime) {
    NormalBullet*                   b      = Shoot({-4, 1}, {-4, 9}, 10);  // straight up
    engine::Ref<engine::GameObject> bullet = b->gameObject();
    // Looks 0.1 s before and 0.1 s after the lifetime. The raw pointer is used for the last time
    // here, while the bullet still exists.
    Seconds(b->lifeTime - 0.1);
    EXPECT_TRUE(bullet);
    Seconds(0.2);
    EXPECT_FALSE(bullet);
}

// ---- the pets' templates ---------------------------------------------------------------

struct TemplateCase {
    // Template name under "Pet/". It is also the test's name suffix, so it may hold only letters,
    // digits and underscores.
    const char* prefab;
    const char* skeleton;
};

class PetTemplateTest : public PetScene, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(PetTemplateTest, CarriesItsSkeletonMuzzleBulletAndShotSound) {
    const TemplateCase& c   = GetParam();
    engine::GameObject* obj = runtime->Templates().Instantiate(std::string("Pet/") + c.prefab);
    ASSERT_NE(obj, nullptr);
    Pet* pet = obj->GetComponent<Pet>();
    ASSERT_NE(pet, nullptr);
    Frame();
    ASSERT_NE(pet->skeletonAnimation(), nullptr);
    EXPECT_EQ(pet->skeletonAnimation()->skeletonPath, c.skeleton);
    const engine::SkeletonData& data = pet->skeletonAnimation()->GetAnimationState()->Data();
    // In PetTest these play while the pet idles, attacks and rests, in that order.
    for (const char* name : {"daiji", "gongji", "xianxia"}) {
        const engine::Animation* found = nullptr;
        for (const engine::Animation& a : data.animations)
            if (a.name == name) found = &a;
        ASSERT_NE(found, nullptr) << name;
        // A key holds only an index into data.events, so the event's name is looked up there while
        // the text is the key's own. Both must match for the key to count as a shot.
        int shots = 0;
        for (const auto& key : found->events)
            shots += data.events[static_cast<size_t>(key.event)].name == "FS" && key.text == "fs";
        EXPECT_EQ(shots, std::string(name) == "gongji" ? 1 : 0) << name << ": the shot leaves once, in the attack";
    }
    ASSERT_TRUE(pet->BulletPoint);
    // The muzzle must sit in the pet's own hierarchy to move along with it.
    EXPECT_TRUE(pet->BulletPoint->IsChildOf(obj->transform()));
    ASSERT_TRUE(pet->audioSource);
    EXPECT_NE(pet->audioSource->Clip(), nullptr);

    // BulletPrefab is a template path, so instantiating it shows that the name in the pet's
    // template leads to a real bullet.
    engine::GameObject* bullet = runtime->Templates().Instantiate(pet->BulletPrefab);
    ASSERT_NE(bullet, nullptr);
    auto* flight = bullet->GetComponent<NormalBullet>();
    ASSERT_NE(flight, nullptr);
    // The size is checked first, as the loop over an empty list would pass without testing
    // anything.
    ASSERT_EQ(flight->effect.size(), 2u);
    for (const std::string& effect : flight->effect) EXPECT_TRUE(runtime->Templates().Exists(effect)) << effect;
}

INSTANTIATE_TEST_SUITE_P(Pets, PetTemplateTest,
                         ::testing::Values(TemplateCase{"Bat", "skeletons/pet_bat.json"},
                                           TemplateCase{"Drone", "skeletons/pet_drone.json"},
                                           TemplateCase{"Owl", "skeletons/pet_owl.json"},
                                           TemplateCase{"Turtle", "skeletons/pet_turtle.json"},
                                           TemplateCase{"Dragon", "skeletons/pet_dragon.json"}),
                         [](const auto& param) { return std::string(param.param.prefab); });

struct BrokenCase {
    const char*    name;
    nlohmann::json pet;  // the Pet component's values
    // Text the error message must contain: the value or field that is at fault.
    const char*    names;
};

class PetBrokenTemplateTest : public PetScene, public ::testing::WithParamInterface<BrokenCase> {};

// The template is built from JSON in memory; "Pet/Broken.json" is only the name handed to Build,
// which the error has to repeat.
TEST_P(PetBrokenTemplateTest, NamesTheFileAndWhatIsWrong) {
    const BrokenCase& c    = GetParam();
    nlohmann::json    pet  = c.pet;
    // Added here so that the cases list only the fields that matter to their fault.
    pet["type"]            = "Pet";
    // The child named BulletPoint lets the case with the missing bullet find its muzzle.
    const nlohmann::json t = {{"name", "PetBroken"}, {"components", {pet}}, {"children", {{{"name", "BulletPoint"}}}}};
    try {
        runtime->Templates().Build(t, "Pet/Broken.json", nullptr, nullptr);
        // Reached only when Build does not throw. An exception of another type is not caught here,
        // and gtest then reports it as a failure.
        FAIL() << "the broken template loads";
    } catch (const engine::TemplateError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("Pet/Broken.json"), std::string::npos) << text;
        EXPECT_NE(text.find(c.names), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PetBrokenTemplateTest,
    ::testing::Values(
        BrokenCase{"MissingMuzzle", {{"BulletPrefab", "Pet/Bullets/BatBullet"}, {"BulletPoint", "Muzzle"}}, "Muzzle"},
        BrokenCase{"MissingBullet",
                   {{"BulletPrefab", "Pet/Bullets/NoSuchBullet"}, {"BulletPoint", "BulletPoint"}},
                   "Pet/Bullets/NoSuchBullet"},
        BrokenCase{"UnknownField", {{"BulletPrefab", "Pet/Bullets/BatBullet"}, {"Bullet", "x"}}, "Bullet"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pet_test
