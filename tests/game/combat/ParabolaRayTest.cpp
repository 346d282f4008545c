// Aiming through the input path: fingers on the player's template in a level in
// play, the angle and the dots that follow them, what a release does, the throw
// animation's control events and the second finger's retreat.
#include "PlayerFixture.h"

#include <array>
#include <cmath>

#include "combat/AiHurt.h"
#include "combat/ParabolaRay.h"
#include "combat/Weapon.h"
#include "platform/anim/Skeleton.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/level/UILevel.h"
#include "ui/menu/EquippedWeapon.h"
#include "world/CurrentLevel.h"

namespace player_test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Drives the aiming code as a player would: fingers go into the input system at screen points
// worked out from world positions, frames run, and the tests read back the ray, the weapon in the
// hand, the animation and the spawner. Aim presses on the pivot and leaves the finger down, so a
// test has to end it with Release or a FingerUp of the same id, or the next aim starts with that
// finger still held. The ray is the one ParabolaRay::init points to, looked up after the base
// scene is set up.
class AimTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ray = ParabolaRay::init;
        ASSERT_NE(ray, nullptr);
        // The dots must already exist here, one for each step of density, because tests index
        // points up to density - 1.
        ASSERT_EQ(ray->points.size(), static_cast<size_t>(ray->density));
    }

    engine::InputSystem& Fingers() { return *runtime->GetSystem<engine::InputSystem>(); }
    Vector2              ScreenOf(Vector3 world) const {
                     Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
                     return {s.x, s.y};
    }
    Vector2 Pivot() const { return ScreenOf(ray->rayPointCenter->Position()); }
    // Where a finger pulled `drag` units back from the pivot for a throw at `degrees` is.
    Vector2 PulledBack(float degrees, float drag) const {
        // The throw goes opposite to the pull, hence the subtraction. For 45 degrees and a drag of
        // 2 the finger is 1.41 left of and 1.41 below the pivot; for -90 it is 2 straight above
        // it. The offset is in world units and becomes pixels last, so the drag means the same at
        // any screen size.
        const float r = degrees * 3.14159265f / 180;
        return ScreenOf(ray->rayPointCenter->Position() - Vector3{drag * std::cos(r), drag * std::sin(r), 0});
    }
    // Finger `id` down on the player, pulled back and held for a few frames.
    void Aim(float degrees, float drag, int id = 0) {
        // The press gets a frame of its own on the pivot, so the aim begins on the player before
        // the finger moves away.
        Fingers().FingerDown(id, Pivot());
        Frame();
        Fingers().FingerMove(id, PulledBack(degrees, drag));
        Frame(3);
    }
    void Release(float degrees, float drag, int id = 0) {
        // Pass the same angle and drag as to Aim: the finger is lifted at this point, and a
        // different one would move the aim at the last moment.
        Fingers().FingerUp(id, PulledBack(degrees, drag));
        Frame();
    }
    // Looked up at each call from currentWeapon, an index into Prop and not a slot of the weapon
    // bar, so after a change of weapon it gives another object.
    GameObject* Held() const { return ray->weapon[static_cast<size_t>(Flow()->currentWeapon)].Get(); }
    bool        DotsShown() const { return ray->parabolaRayDot->ActiveInHierarchy(); }

    ParabolaRay* ray = nullptr;
};

TEST_F(AimTest, TemplateHoldsAnInHandWeaponWithATipForEveryWeapon) {
    // The three lists run in parallel: index i is the same weapon in Prop, in the hand and among
    // the prefabs.
    ASSERT_EQ(ray->weapon.size(), ReadProp::init->Prop.size());
    ASSERT_EQ(ray->weaponPrefabs.size(), ReadProp::init->Prop.size());
    for (size_t i = 0; i < ray->weapon.size(); ++i) {
        ASSERT_TRUE(ray->weapon[i]) << i;
        EXPECT_NE(ray->weapon[i]->transform()->Find("WeaponPoint"), nullptr) << i;
        auto* art = ray->weapon[i]->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(art, nullptr) << i;
        EXPECT_NE(art->sprite, nullptr) << "no art for the in-hand weapon " << i;
        EXPECT_EQ(ray->weaponPrefabs[i], "Weapon/" + std::to_string(ReadProp::init->Prop[i].ID));
        // Just the current weapon is switched on; the others wait inactive in the hand.
        EXPECT_EQ(ray->weapon[i]->ActiveSelf(), static_cast<int>(i) == Flow()->currentWeapon) << i;
    }
    // The skeleton's own drawing of the injector gives way to the weapon in the hand.
    EXPECT_EQ(player->skeletonAnimation()->GetSkeleton()->FindSlot("injector")->Attachment(), nullptr);
    // The pivot is on the player, so a finger there begins an aim.
    auto hits = engine::Physics2D::OverlapPoint({ray->rayPointCenter->Position().x, ray->rayPointCenter->Position().y});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->gameObject()->name, "Player");
}

TEST_F(AimTest, ADragAt100DegreesIsDrawnAndThrownAt89WithFadingDots) {
    Aim(100, 2);
    EXPECT_TRUE(ray->isTarget);
    EXPECT_EQ(PlayerAnimation(), "xuli");
    EXPECT_FALSE(spawner->isMoving);
    // The pull asks for 100, a little past upright, and the angle is held at 89.
    EXPECT_FLOAT_EQ(ray->angle, 89);
    EXPECT_TRUE(DotsShown());
    EXPECT_NEAR(Held()->transform()->EulerZ(), 89, 1e-3);
    EXPECT_FLOAT_EQ(ray->a, 10);  // 5 x 2 units
    EXPECT_FLOAT_EQ(ray->space, 0.03f);

    // The dots lie on the curve from the weapon's tip and fade out along it.
    const Vector3 tip = ray->currentWeaponPoint->Position();
    const float   g   = engine::Physics2D::Gravity().Magnitude();
    // The first two dots, the middle one and the last stand for the whole row.
    for (int i : {0, 1, ray->density / 2, ray->density - 1}) {
        GameObject*   dot = ray->points[static_cast<size_t>(i)].Get();
        // Dot i is where the throw would be space * i seconds after leaving the tip, so dot 1 is
        // 0.03 s along and dot 0 is on the tip itself.
        const Vector2 want =
            ParabolaRay::DotPoint(0, {tip.x, tip.y}, ray->velocity, g, ray->space * static_cast<float>(i));
        EXPECT_NEAR(dot->transform()->Position().x, want.x, 1e-3) << i;
        EXPECT_NEAR(dot->transform()->Position().y, want.y, 1e-3) << i;
        // Dot 0 is opaque and the last one keeps an alpha of 1 / density, so it never fades out
        // completely.
        EXPECT_FLOAT_EQ(dot->GetComponent<engine::SpriteRenderer>()->color.a,
                        1 - static_cast<float>(i) / static_cast<float>(ray->density))
            << i;
    }

    // Copied while the aim is held, so that the thrown weapon is compared with the curve that was
    // on show and not with whatever the ray holds after the release.
    const Vector2 velocity = ray->velocity;
    Release(100, 2);
    EXPECT_FALSE(ray->isTarget);
    EXPECT_FALSE(DotsShown());
    EXPECT_FALSE(Held()->ActiveSelf());  // the weapon left the hand
    EXPECT_EQ(PlayerAnimation(), "touzhi");
    EXPECT_EQ(ray->second.x, 0);
    EXPECT_EQ(ray->second.y, 0);

    // The thrown weapon: under the spawner's container, launched from the tip
    // along the curve the dots showed, with the selected weapon's damage.
    ASSERT_EQ(ray->thrown, 1);
    ASSERT_TRUE(spawner->weaponOBJ);
    std::vector<Weapon*> flying;
    spawner->weaponOBJ->GetComponentsInChildren<Weapon>(flying);
    ASSERT_EQ(flying.size(), 1u);
    Weapon* thrown = flying[0];
    EXPECT_FLOAT_EQ(thrown->rotation, 89);
    // The weapon refers to the ray's own transform, which the throw has moved to the tip.
    EXPECT_EQ(thrown->weaponTs.Get(), ray->transform());
    EXPECT_NEAR(ray->transform()->Position().x, tip.x, 1e-4);
    EXPECT_NEAR(ray->transform()->Position().y, tip.y, 1e-4);
    EXPECT_NEAR(thrown->velocity.x, velocity.x, 1e-3);
    EXPECT_NEAR(thrown->velocity.y, velocity.y, 1e-3);
    EXPECT_FLOAT_EQ(thrown->a, ray->a);
    EXPECT_EQ(thrown->type, 0);
    ASSERT_NE(thrown->GetComponent<AiHurt>(), nullptr);
    EXPECT_FLOAT_EQ(thrown->GetComponent<AiHurt>()->armsDamage, player->CalWeaponDamage(0));
}

TEST_F(AimTest, ReleasesThatThrowNothing) {
    // All cases run in one scene, so each must end idle with the weapon still in the hand for the
    // next to start properly. 120 degrees is refused, unlike the 100 of the test above, which is
    // pulled in to 89.
    struct Case {
        const char* what;
        float       degrees, drag;
        bool        dotsWhileHeld;
    } cases[] = {
        {"an angle outside the bands", 120, 2, false},
        {"a drag of a unit or less", 45, 0.8f, false},
        {"straight back down", -90, 2, false},
    };
    for (const Case& c : cases) {
        Aim(c.degrees, c.drag);
        EXPECT_EQ(DotsShown(), c.dotsWhileHeld) << c.what;
        Release(c.degrees, c.drag);
        EXPECT_TRUE(Held()->ActiveSelf()) << c.what << ": the weapon stays in the hand";
        EXPECT_EQ(PlayerAnimation(), "daiji") << c.what;
        EXPECT_FALSE(ray->isTarget) << c.what;
        Frame();
    }
}

TEST_F(AimTest, ABombInTheHandNeverTurnsWithTheAim) {
    for (size_t i = 0; i < ReadProp::init->Prop.size(); ++i)
        if (ReadProp::init->Prop[i].Icon.find("Bomb") != std::string::npos) {
            Flow()->currentWeapon = static_cast<int>(i);
            break;
        }
    // currentWeapon was written directly, so the ray has to be told to swap the objects in the
    // hand; until then the bomb Held() returns is not switched on.
    ray->ChangeWeapon();
    ASSERT_TRUE(Held()->ActiveSelf());
    Aim(45, 2);
    // The aim itself follows the finger to 45; the picture of the bomb alone stays at 0.
    EXPECT_FLOAT_EQ(ray->angle, 45);
    EXPECT_FLOAT_EQ(Held()->transform()->EulerZ(), 0);
    Release(45, 2);
}

TEST_F(AimTest, TheThrowAnimationSwitchesControlOffAndOn) {
    Aim(30, 2);
    Release(30, 2);
    ASSERT_EQ(PlayerAnimation(), "touzhi");
    Seconds(0.15);  // past "START" "fs"
    EXPECT_FALSE(Flow()->isControl);
    EXPECT_FALSE(Held()->ActiveSelf());
    // A finger that begins on the player meanwhile keeps its aim for later.
    Fingers().FingerDown(0, Pivot());
    Frame();
    // The aim is taken up although control is still off.
    EXPECT_TRUE(ray->isTarget);
    Seconds(0.35);  // past "START" "js"
    EXPECT_TRUE(Flow()->isControl);
    EXPECT_TRUE(Held()->ActiveSelf());
    // Lifted on the pivot, the drag is zero and nothing is thrown, so the animation seen next is
    // the end of the first throw.
    Fingers().FingerUp(0, Pivot());
    Seconds(0.3);
    EXPECT_EQ(PlayerAnimation(), "daiji");  // the throw's end hands back to idle
}

TEST_F(AimTest, ASecondFingerRetreatsWhileTheAimIsFrozen) {
    Aim(30, 2);
    const float frozen = ray->angle;
    Fingers().FingerDown(1, {1500, 700});  // the open field: no collider
    Frame();
    EXPECT_TRUE(spawner->isMoving);
    EXPECT_FALSE(DotsShown());
    // The first finger moves to where 60 degrees would be, but the angle must stay at 30 while the
    // second is down.
    Fingers().FingerMove(0, PulledBack(60, 2));
    Frame(2);
    EXPECT_FLOAT_EQ(ray->angle, frozen);
    Fingers().FingerUp(1, {1500, 700});
    Frame();
    EXPECT_FALSE(spawner->isMoving);
    Fingers().FingerUp(0, PulledBack(60, 2));
    Frame();
}

// Both fingers land before the same frame, whereas in the test above the aim was already held when
// the second came down.
TEST_F(AimTest, AnAimBegunByTheFirstOfTwoFingersKeepsTheSecondFromRetreating) {
    Fingers().FingerDown(0, Pivot());
    Fingers().FingerDown(1, {1500, 700});
    Frame();
    EXPECT_TRUE(ray->isTarget);
    EXPECT_TRUE(ray->isAtkMoveAtk);
    Fingers().FingerMove(0, PulledBack(30, 2));
    Frame(3);
    EXPECT_FALSE(spawner->isMoving);
    EXPECT_FLOAT_EQ(ray->angle, 30);
    Fingers().FingerUp(0, PulledBack(30, 2));
    Frame();
    EXPECT_FALSE(ray->isAtkMoveAtk);
    EXPECT_FALSE(Held()->ActiveSelf());  // thrown
    Fingers().FingerUp(1, {1500, 700});
    Frame();
}

TEST_F(AimTest, AFingerThatLeavesEveryColliderDropsTheAim) {
    Aim(30, 2);
    ASSERT_TRUE(ray->isTarget);
    // The finger stays down but is now over the open field, so leaving the collider is what ends
    // the aim, before any release.
    Fingers().FingerMove(0, {1500, 700});
    Frame();
    EXPECT_FALSE(ray->isTarget);
    Fingers().FingerUp(0, {1500, 700});
    Frame();
    EXPECT_TRUE(Held()->ActiveSelf());  // nothing was thrown
}

// With the level record and the HUD's weapon bar: the count of the selected
// slot, the weapon in the hand following the selection, and the fall-back
// from a used-up slot.
class AimSlotsTest : public AimTest {
protected:
    void SetUp() override {
        AimTest::SetUp();
        engine::GameObject::Create("CurrentLevel")->AddComponent<CurrentLevel>();
        // The new component needs a frame before the level record is used.
        Frame();
        ASSERT_NE(CurrentLevel::init, nullptr);
        hud = Flow()->uILevel.Get();
        ASSERT_NE(hud, nullptr);
    }
    // Fills the bar with weapon ids (0 = empty) as a level load does, every count unread.
    void Equip(const std::array<int, 3>& ids) {
        for (int i = 0; i < 3; ++i) {
            Data::init->UpdateEquipInfo(i, "false", ids[static_cast<size_t>(i)]);
            // -1 marks a count not read yet, and an unlimited slot stays at -1. Setting it again
            // on each call also clears a 0 left by an earlier case.
            CurrentLevel::init->weaponLimit[static_cast<size_t>(i)] = -1;
            if (ids[static_cast<size_t>(i)])
                hud->equippedWeapons[static_cast<size_t>(i)]->InitEquippedWeapon_UILevel(
                    ReadProp::init->Get(ids[static_cast<size_t>(i)]));
        }
    }
    // Returns a reference, so a test can use up a slot by assigning 0.
    int&        Limit(int slot) { return CurrentLevel::init->weaponLimit[static_cast<size_t>(slot)]; }
    std::string Count() const { return hud->level_ItemIcon_TextText->text; }

    UILevel* hud = nullptr;
};

TEST_F(AimSlotsTest, SelectingASlotPutsItsWeaponInTheHandAndAThrowCountsItDown) {
    // These ids are entries 0, 1 and 2 of Prop, so here slot number and weapon index are the same.
    Equip({1001, 1002, 1003});
    Flow()->ChangeWeapon(2);
    ASSERT_EQ(Flow()->currentWeapon, 2);
    EXPECT_TRUE(ray->weapon[2]->ActiveSelf());
    EXPECT_FALSE(ray->weapon[0]->ActiveSelf());
    EXPECT_EQ(ray->currentWeaponPoint.Get(), ray->weapon[2]->transform()->Find("WeaponPoint"));
    const int basis = ReadProp::init->Prop[2].NumLimit[0].BasisNum;
    EXPECT_EQ(Count(), "x " + std::to_string(basis));

    Aim(45, 2);
    Release(45, 2);
    EXPECT_EQ(Limit(2), basis - 1);
    EXPECT_EQ(Count(), "x " + std::to_string(basis - 1));
    // Long enough for the throw animation to give control back; the next aim needs it.
    Seconds(0.6);
    // An unlimited slot is never counted.
    Flow()->ChangeWeapon(0);
    Aim(45, 2);
    Release(45, 2);
    EXPECT_EQ(Limit(0), -1);
}

TEST_F(AimSlotsTest, AUsedUpSlotFallsBackToAnEarlierFilledOneWhenThePlayerIsTouched) {
    struct Case {
        const char*        what;
        std::array<int, 3> ids;
        int                from, to;
    } cases[] = {
        {"the slot before", {1001, 1002, 1003}, 2, 1},
        {"over an empty slot", {1001, 0, 1003}, 2, 0},
        {"slot 1 to slot 0", {1001, 1002, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the second case slot 1 holds id 0, so the search from slot 2 passes over it and ends
        // at slot 0.
        Equip(c.ids);
        Flow()->ChangeWeapon(c.from);
        ASSERT_EQ(Flow()->selected, c.from);
        Limit(c.from) = 0;
        // Touching the player is enough to trigger the fall-back; there is no drag, so lifting the
        // finger throws nothing.
        Fingers().FingerDown(0, Pivot());
        Frame();
        EXPECT_EQ(Flow()->selected, c.to);
        EXPECT_TRUE(ray->weapon[static_cast<size_t>(Flow()->currentWeapon)]->ActiveSelf());
        Fingers().FingerUp(0, Pivot());
        Frame();
    }
}

// There is no earlier slot to fall back to. Counting 0 down once more would give -1, the mark of
// an unlimited slot, so the limit must stay at 0.
TEST_F(AimSlotsTest, AUsedUpFirstSlotThrowsNothingRatherThanTurningUnlimited) {
    Equip({1002, 0, 0});
    Flow()->ChangeWeapon(0);
    Limit(0) = 0;
    Aim(45, 2);
    Release(45, 2);
    EXPECT_EQ(Limit(0), 0);
    EXPECT_TRUE(Held()->ActiveSelf());
    EXPECT_EQ(PlayerAnimation(), "daiji");
}

TEST_F(AimSlotsTest, ABurstPlaysTheThrowAtDoubleSpeed) {
    // -1 means none found yet and also ends the search at the first match; the assertion keeps it
    // from being used as an index.
    int burst = -1;
    for (size_t i = 0; i < ReadProp::init->Prop.size() && burst < 0; ++i)
        if (ReadProp::init->Prop[i].AtkFrequency > 1) burst = static_cast<int>(i);
    ASSERT_GE(burst, 0);
    Equip({1001, ReadProp::init->Prop[static_cast<size_t>(burst)].ID, 0});
    Flow()->ChangeWeapon(1);
    Aim(45, 2);
    Release(45, 2);
    EXPECT_EQ(PlayerAnimation(), "touzhi");
    EXPECT_FLOAT_EQ(player->skeletonAnimation()->timeScale, 2);
    // A burst costs a single use, however high its AtkFrequency.
    EXPECT_EQ(Limit(1), ReadProp::init->Prop[static_cast<size_t>(burst)].NumLimit[0].BasisNum - 1);  // one use
}

}  // namespace
}  // namespace player_test
