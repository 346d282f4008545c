// Trigger contacts: one enter per overlap, heard on both sides and by the
// rigidbody's object, dispatched after the step so that callbacks may destroy
// or switch off what they touch.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/Collider2D.h"

namespace engine::test {
namespace {

// Drives its object right until x reaches `stopX`: by moving the transform, or
// through the rigidbody's velocity.
struct Driver : Component {
    // Picks the way of moving. When true, the object needs a Rigidbody2D beside this component, as
    // its velocity is set in every step.
    bool  byVelocity = false;
    // Off by default, so a test can let the scene stand still before the drive begins.
    bool  go         = false;
    float stopX      = 3;
    float speed      = 2;

    // At speed 2 a step covers 0.04 units, so the way from 0 to 3 takes 75 steps, or 1.5 s. Moving
    // the transform clamps the last step to land on stopX. Driving by velocity just sets 0 once x
    // is there, so it can overshoot by up to a step, and callers must allow for that.
    void FixedUpdate() override {
        if (!go) return;
        const float x = transform()->Position().x;
        if (byVelocity)
            GetComponent<Rigidbody2D>()->SetVelocity({x < stopX ? speed : 0, 0});
        else if (x < stopX)
            transform()->Translate({std::min(speed * 0.02f, stopX - x), 0, 0});
    }
};

// The ways a trigger can reach a static collider: with no rigidbody, with a kinematic one moved
// through the transform, and with either kind moved by velocity.
enum class Mover { CodeMovedTrigger, KinematicMovedByCode, KinematicByVelocity, DynamicByVelocity };

struct MoverCase {
    const char* label;
    Mover       mover;
    double      standStillFirst;  // seconds
};

class MovingTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

// The ground starts at x = 2.5 and the needle reaches 0.25 ahead of its centre, so they touch at
// about x = 2.25. The needle then moves on inside and stays there, where a repeated enter would
// show up as an extra entry.
TEST_P(MovingTriggerTest, EntersAStaticColliderExactlyOnceAndBothSidesHearIt) {
    const MoverCase& c = GetParam();
    MakeBox("Ground", {3, 0}, {1, 1}, false, nullptr, "Ground");
    GameObject* needle = MakeBox("Needle", {0, 0}, {0.5f, 0.5f}, true, nullptr, "Weapon");
    auto*       driver = needle->AddComponent<Driver>();
    // The plain trigger gets no rigidbody at all, so contacts must also be found for an object
    // that is moved by its transform alone.
    if (c.mover != Mover::CodeMovedTrigger) {
        auto* body = needle->AddComponent<Rigidbody2D>();
        body->SetBodyType(c.mover == Mover::DynamicByVelocity ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
        body->SetGravityScale(0);
        driver->byVelocity = c.mover != Mover::KinematicMovedByCode;
    }

    // With 0 seconds this runs no frame. With 4 it leaves the pair untouched for a while, so the
    // drive starts from objects long at rest.
    RunFor(c.standStillFirst);
    EXPECT_TRUE(enters.empty());
    driver->go = true;
    RunFor(3);  // reaches x = 3, inside the ground, and stays there

    EXPECT_NEAR(needle->transform()->Position().x, 3, 0.05f) << "the transform follows the body";
    EXPECT_EQ(EntersOf("Needle"), (std::vector<Enter>{{"Needle", "Ground", "Ground"}}));
    EXPECT_EQ(EntersOf("Ground"), (std::vector<Enter>{{"Ground", "Needle", "Weapon"}}));
    EXPECT_EQ(violations, 0);
}

// Each mover runs twice, once driven from the start and once after 4 s of standing still, because
// a contact must not be lost when motion begins late.
INSTANTIATE_TEST_SUITE_P(Movers, MovingTriggerTest,
                         ::testing::Values(MoverCase{"CodeMoved", Mover::CodeMovedTrigger, 0},
                                           MoverCase{"CodeMovedAfterRest", Mover::CodeMovedTrigger, 4},
                                           MoverCase{"KinematicMovedByCode", Mover::KinematicMovedByCode, 0},
                                           MoverCase{"KinematicMovedByCodeAfterRest", Mover::KinematicMovedByCode, 4},
                                           MoverCase{"KinematicVelocity", Mover::KinematicByVelocity, 0},
                                           MoverCase{"KinematicVelocityAfterRest", Mover::KinematicByVelocity, 4},
                                           MoverCase{"DynamicVelocity", Mover::DynamicByVelocity, 0},
                                           MoverCase{"DynamicVelocityAfterRest", Mover::DynamicByVelocity, 4}),
                         [](const auto& named) { return std::string(named.param.label); });

// A contact of a child collider is also reported to the parent that owns the rigidbody. The parent
// has no collider here, just a probe and the body.
TEST_F(PhysicsTest, TheRigidbodysObjectHearsItsChildsContactWhereTheChildReallyIs) {
    GameObject* zombie = GameObject::Create("Zombie");
    AddProbe(zombie);
    auto* body = zombie->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({2, 0});
    MakeBox("Head", {1, 1}, {0.5f, 0.5f}, true, zombie->transform(), "Head");
    MakeBox("Wall", {4, 1}, {1, 1}, false, nullptr, "Wall");
    // Starts far from the expected 2.25, so a callback that never comes fails the check below.
    float zombieXAtContact                      = -1;
    zombie->GetComponent<TriggerProbe>()->react = [&](TriggerProbe& self, Collider2D*) {
        zombieXAtContact = self.transform()->Position().x;
    };

    // The zombie travels 5 units, which takes the head right through the wall and out the far
    // side. Leaving must not add an enter.
    RunFor(2.5);

    // The head, one unit ahead of the zombie, reaches the wall's face at x = 3.5
    // when the zombie is at 2.25 (the contact is found at the start of the next step).
    EXPECT_NEAR(zombieXAtContact, 2.25f, 0.1f);
    std::vector<Enter> heard = enters;
    // The order in which the objects hear the contact is not part of the test, so the records are
    // sorted by listener. Those names differ, which makes the result definite.
    std::sort(heard.begin(), heard.end(), [](const Enter& a, const Enter& b) { return a.self < b.self; });
    EXPECT_EQ(heard,
              (std::vector<Enter>{{"Head", "Wall", "Wall"}, {"Wall", "Head", "Head"}, {"Zombie", "Wall", "Wall"}}));
}

// What the mover's callback does to one side of the contact while that contact is being reported.
enum class Reaction { DestroySelf, DestroyOther, DisableOwnCollider, DisableOtherCollider, DeactivateOther };

struct ReactionCase {
    const char* label;
    Reaction    reaction;
    size_t      moverEnters;  // the mover touches two colliders in the same step
};

class CallbackReactionTest : public PhysicsTest, public ::testing::WithParamInterface<ReactionCase> {};

// A and B share the same left face at x = 1.5 and both overlap the mover's height, so its two
// contacts arise together. The first callback can then affect a contact that is already waiting to
// be delivered.
TEST_P(CallbackReactionTest, WhatACallbackSwitchesOffHearsNothingMore) {
    const ReactionCase& c = GetParam();
    MakeBox("A", {2, 0}, {1, 1}, false);
    MakeBox("B", {2, 0.2f}, {1, 1}, false);
    GameObject* mover                 = MakeBox("Mover", {0, 0}, {0.5f, 0.5f}, true);
    mover->AddComponent<Driver>()->go = true;
    AddProbe(mover);  // hears after the first probe has reacted, that is never
    // Only the probe that came with the box reacts; the added one just records. If it were still
    // called after the reaction, it would add entries and raise the mover's count.
    mover->GetComponent<TriggerProbe>()->react = [&](TriggerProbe& self, Collider2D* other) {
        switch (c.reaction) {
            case Reaction::DestroySelf: Destroy(self.gameObject()); break;
            case Reaction::DestroyOther: Destroy(other->gameObject()); break;
            case Reaction::DisableOwnCollider: self.GetComponent<Collider2D>()->SetEnabled(false); break;
            case Reaction::DisableOtherCollider: other->SetEnabled(false); break;
            case Reaction::DeactivateOther: other->gameObject()->SetActive(false); break;
        }
    };

    RunFor(2);

    EXPECT_EQ(EntersOf("Mover").size(), c.moverEnters);
    // Either one or no enter is right for A and B. Which of them is reported first is left open,
    // and the reaction may come before or after that side has heard.
    EXPECT_LE(EntersOf("A").size(), 1u);
    EXPECT_LE(EntersOf("B").size(), 1u);
    EXPECT_EQ(violations, 0) << "a call reached a side that was already switched off or destroyed";
}

// Reactions that end the mover's own part leave it 1 enter, as the second contact is dropped.
// Those that switch off the other side leave 2, because the mover is still there to hear the
// remaining collider.
INSTANTIATE_TEST_SUITE_P(Reactions, CallbackReactionTest,
                         ::testing::Values(ReactionCase{"DestroySelf", Reaction::DestroySelf, 1},
                                           ReactionCase{"DestroyOther", Reaction::DestroyOther, 2},
                                           ReactionCase{"DisableOwnCollider", Reaction::DisableOwnCollider, 1},
                                           ReactionCase{"DisableOtherCollider", Reaction::DisableOtherCollider, 2},
                                           ReactionCase{"DeactivateOther", Reaction::DeactivateOther, 2}),
                         [](const auto& named) { return std::string(named.param.label); });

// The ground is 10 high, covering y from -5 to 5, so the movers at heights 0 and 3 both run into
// it at the same x. One destroys itself on contact, and the other must still get its own enter.
TEST_F(PhysicsTest, DestroyedObjectsLeaveTheWorldAndOthersCarryOn) {
    GameObject* ground                         = MakeBox("Ground", {3, 0}, {1, 10}, false);
    GameObject* mover                          = MakeBox("Mover", {0, 0}, {0.5f, 0.5f}, true);
    mover->AddComponent<Driver>()->go          = true;
    mover->GetComponent<TriggerProbe>()->react = [](TriggerProbe& self, Collider2D*) { Destroy(self.gameObject()); };
    GameObject* other                          = MakeBox("Other", {0, 3}, {0.5f, 0.5f}, true);
    other->AddComponent<Driver>()->go          = true;

    RunFor(2);
    EXPECT_EQ(EntersOf("Mover").size(), 1u);
    EXPECT_EQ(EntersOf("Other").size(), 1u);
    // The destroyed mover's body has left the count, which started at three.
    EXPECT_EQ(world->BodyCount(), 2);  // the ground's and the other mover's
    Destroy(ground);
    Destroy(other);
    // The destroyed objects get one frame to be cleared away before the count is read.
    runtime.Tick(1.0 / 60);
    EXPECT_EQ(world->BodyCount(), 0);
}

// The ways either side of an overlap can be off: its collider, its whole object, or the parent
// above it.
enum class SwitchedOff { GroundCollider, GroundObject, MoverCollider, MoverObjectsParent };

class SwitchedOffTest : public PhysicsTest, public ::testing::WithParamInterface<SwitchedOff> {};

// The overlap comes about while one side is off and must stay silent. Switching that side on then
// has to report it once, though nothing moves across an edge at that moment.
TEST_P(SwitchedOffTest, ReportsNothingAndOneEnterWhenSwitchedOnInsideTheOverlap) {
    GameObject* ground                = MakeBox("Ground", {3, 0}, {1, 1}, false);
    GameObject* holder                = GameObject::Create("Holder");
    GameObject* mover                 = MakeBox("Mover", {0, 0}, {0.5f, 0.5f}, true, holder->transform());
    mover->AddComponent<Driver>()->go = true;
    // One switch for both directions, so the part turned off is exactly the part turned back on.
    auto set                          = [&](bool on) {
        switch (GetParam()) {
            case SwitchedOff::GroundCollider: ground->GetComponent<Collider2D>()->SetEnabled(on); break;
            case SwitchedOff::GroundObject: ground->SetActive(on); break;
            case SwitchedOff::MoverCollider: mover->GetComponent<Collider2D>()->SetEnabled(on); break;
            case SwitchedOff::MoverObjectsParent: holder->SetActive(on); break;
        }
    };
    set(false);
    // Under an inactive parent the driver does not run, so the mover is put inside the ground by
    // hand. The holder stands at the origin, which makes local x = 3 world x = 3.
    if (GetParam() == SwitchedOff::MoverObjectsParent) mover->transform()->localPosition = {3, 0, 0};  // no driving

    // Twice the 1.5 s the driver needs to reach x = 3, so the overlap is complete well before the
    // switch is turned on.
    RunFor(3);
    EXPECT_TRUE(enters.empty());

    set(true);
    // Many steps pass inside the overlap, so an enter sent again in each step would be caught.
    RunFor(1);
    EXPECT_EQ(EntersOf("Mover"), (std::vector<Enter>{{"Mover", "Ground", "Untagged"}}));
    EXPECT_EQ(EntersOf("Ground"), (std::vector<Enter>{{"Ground", "Mover", "Untagged"}}));
}

INSTANTIATE_TEST_SUITE_P(Parts, SwitchedOffTest,
                         ::testing::Values(SwitchedOff::GroundCollider, SwitchedOff::GroundObject,
                                           SwitchedOff::MoverCollider, SwitchedOff::MoverObjectsParent));

// Crate and ghost fall from the same height onto the same ground and differ in the trigger flag.
// They stand 3 units apart, so they never touch each other.
TEST_F(PhysicsTest, TwoSolidCollidersCollideInsteadOfReporting) {
    MakeBox("Ground", {0, -1}, {10, 1}, false);
    GameObject* crate = MakeBox("Crate", {0, 2}, {1, 1}, false);
    crate->AddComponent<Rigidbody2D>();
    GameObject* ghost = MakeBox("Ghost", {3, 2}, {1, 1}, true);
    ghost->AddComponent<Rigidbody2D>();

    RunFor(2);

    EXPECT_NEAR(crate->transform()->Position().y, 0, 0.02f) << "rests on the ground's top at y = -0.5";
    // The ground spans x from -5 to 5, so the ghost at x = 3 does pass through it. Two seconds of
    // free fall cover about 20 units, which puts it far below the ground.
    EXPECT_LT(ghost->transform()->Position().y, -5) << "a trigger falls through";
    // A solid pair is resolved by the physics and produces no trigger call, even though the crate
    // rests on the ground.
    EXPECT_TRUE(EntersOf("Crate").empty());
    // Passing right through counts as a single overlap, so there is one enter and nothing more on
    // the way out.
    EXPECT_EQ(EntersOf("Ghost"), (std::vector<Enter>{{"Ghost", "Ground", "Untagged"}}));
}

}  // namespace
}  // namespace engine::test
