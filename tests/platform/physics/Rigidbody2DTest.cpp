// Rigidbodies: gravity, velocity, forces, constraints, MovePosition and the
// transform written back after each step (and into the body when code moves it).
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/Physics2D.h"

namespace engine::test {
namespace {

// Counts fixed steps as components see them, so a test can work out motion from steps instead of
// frames.
struct StepCounter : Component {
    int  steps = 0;
    void FixedUpdate() override { ++steps; }
};

// The tolerance applies to x and y separately, not to the distance between the points.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

Vector2 PositionOf(const GameObject* o) { return o->transform()->Position().xy(); }

// The expected motion is given as functions of the step count. They receive the case itself, so
// one formula serves rows with different gravity, scale and velocity.
struct MotionCase {
    const char*     label;
    RigidbodyType2D type;
    float           gravityScale;
    Vector2         gravity;
    Vector2         velocity;
    // Per step: velocity += scale * gravity * dt, then position += velocity * dt.
    Vector2 (*positionAfter)(int steps, const MotionCase&);
    Vector2 (*velocityAfter)(int steps, const MotionCase&);
};

// Length of a physics step, 50 to the second. The formulas below and the single-step tests rely on
// the runtime using the same value.
constexpr float kStep = 0.02f;

// Velocity changes before position in each step, so step k moves k times the first step's fall and
// the sum is n(n + 1)/2. For 50 steps at 9.81 that is 9.81 x 0.0004 x 1275 = 5.003 units. The
// textbook half g t squared gives 4.905, which is far outside the tolerance.
Vector2 Falling(int n, const MotionCase& c) {
    return c.velocity * (n * kStep) + c.gravity * (c.gravityScale * kStep * kStep * n * (n + 1) / 2.0f);
}
Vector2 FallingVelocity(int n, const MotionCase& c) { return c.velocity + c.gravity * (c.gravityScale * kStep * n); }
Vector2 Gliding(int n, const MotionCase& c) { return c.velocity * (n * kStep); }
Vector2 SameVelocity(int, const MotionCase& c) { return c.velocity; }
Vector2 Resting(int, const MotionCase&) { return {}; }

class MotionTest : public PhysicsTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MotionTest, BodyMovesAndItsTransformFollows) {
    const MotionCase& c = GetParam();
    Physics2D::SetGravity(c.gravity);
    GameObject* crate = MakeBox("Crate", {0, 0}, {1, 1}, false);
    auto*       body  = crate->AddComponent<Rigidbody2D>();
    body->SetBodyType(c.type);
    body->SetGravityScale(c.gravityScale);
    body->SetVelocity(c.velocity);
    auto* counter = crate->AddComponent<StepCounter>();

    RunFor(1);

    // 60 frames of 1/60 s must yield 50 steps of 0.02 s. The test stops here if they do not, since
    // the expected values are computed from this count.
    ASSERT_EQ(counter->steps, 50);
    ExpectNear(PositionOf(crate), c.positionAfter(counter->steps, c), 1e-3f, "position");
    ExpectNear(body->Velocity(), c.velocityAfter(counter->steps, c), 1e-3f, "velocity");
}

// With scale 2 and gravity (1, -5) the crate ends at about (1.02, -5.1) moving at (2, -10), so
// both the sideways pull and the scale are covered. The static row is given a velocity and must
// still report none, while the kinematic row keeps its own and ignores gravity.
INSTANTIATE_TEST_SUITE_P(
    Bodies, MotionTest,
    ::testing::Values(
        MotionCase{"DynamicFalls", RigidbodyType2D::Dynamic, 1, {0, -9.81f}, {}, Falling, FallingVelocity},
        MotionCase{"DynamicUnderChangedGravity", RigidbodyType2D::Dynamic, 2, {1, -5}, {}, Falling, FallingVelocity},
        MotionCase{"DynamicThrown", RigidbodyType2D::Dynamic, 1, {0, -9.81f}, {3, 4}, Falling, FallingVelocity},
        MotionCase{"DynamicWithoutGravity", RigidbodyType2D::Dynamic, 0, {0, -9.81f}, {1, 0}, Gliding, SameVelocity},
        MotionCase{
            "KinematicIgnoresGravity", RigidbodyType2D::Kinematic, 1, {0, -9.81f}, {1, 0.5f}, Gliding, SameVelocity},
        MotionCase{"StaticStays", RigidbodyType2D::Static, 1, {0, -9.81f}, {1, 0}, Resting, Resting}),
    [](const auto& named) { return std::string(named.param.label); });

struct ConstraintCase {
    const char*            label;
    RigidbodyConstraints2D frozen;
    Vector2                position;  // after 1 s at velocity (1, 1)
    float                  degrees;   // after 1 s at 90 degrees per second
};

class ConstraintTest : public PhysicsTest, public ::testing::WithParamInterface<ConstraintCase> {};

// Gravity is off, so the velocity and spin set here are the sole causes of motion. In 50 steps a
// free axis covers 1 unit and a free rotation 90 degrees, and a frozen one stays at 0.
TEST_P(ConstraintTest, FrozenAxesDoNotMove) {
    const ConstraintCase& c     = GetParam();
    GameObject*           wheel = MakeBox("Wheel", {0, 0}, {1, 1}, false);
    auto*                 body  = wheel->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetConstraints(c.frozen);
    body->SetVelocity({1, 1});
    body->SetAngularVelocity(90);

    RunFor(1);

    ExpectNear(PositionOf(wheel), c.position, 1e-3f, "position");
    EXPECT_NEAR(wheel->transform()->EulerZ(), c.degrees, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, ConstraintTest,
    ::testing::Values(ConstraintCase{"None", RigidbodyConstraints2D::None, {1, 1}, 90},
                      ConstraintCase{"FreezeRotation", RigidbodyConstraints2D::FreezeRotation, {1, 1}, 0},
                      ConstraintCase{"FreezePositionX", RigidbodyConstraints2D::FreezePositionX, {0, 1}, 90},
                      ConstraintCase{"FreezePositionY", RigidbodyConstraints2D::FreezePositionY, {1, 0}, 90},
                      ConstraintCase{"FreezeAll", RigidbodyConstraints2D::FreezeAll, {0, 0}, 0}),
    [](const auto& named) { return std::string(named.param.label); });

struct ForceCase {
    const char*     label;
    RigidbodyType2D type;
    ForceMode2D     mode;
    Vector2         push;
    int             pushes;    // requests before the step; they add up
    Vector2         velocity;  // of a 2 kg body, after the step and still after the next
};

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ForcesActForOneStepAndImpulsesAtOnce) {
    const ForceCase& c    = GetParam();
    auto*            body = MakeBox("Rocket", {0, 0}, {1, 1}, true)->AddComponent<Rigidbody2D>();
    body->SetBodyType(c.type);
    body->SetGravityScale(0);
    body->SetMass(2);
    // All requests are made before a step runs, so they have to be stored and summed, not
    // overwrite one another.
    for (int i = 0; i < c.pushes; ++i) body->AddForce(c.push, c.mode);

    runtime.Tick(kStep);
    ExpectNear(body->Velocity(), c.velocity, 1e-4f, "after the step");
    // A second step without a new request. Were the force still acting, the velocity of the Force
    // rows would double.
    runtime.Tick(kStep);
    ExpectNear(body->Velocity(), c.velocity, 1e-4f, "one step later");
}

// The body weighs 2 kg. An impulse of 4 gives 4 / 2 = 2 at once. A force of 100 acts for one step
// and gives 100 x 0.02 / 2 = 1, and two forces of 50 add up to the same.
INSTANTIATE_TEST_SUITE_P(
    Pushes, ForceTest,
    ::testing::Values(
        ForceCase{"Impulse", RigidbodyType2D::Dynamic, ForceMode2D::Impulse, {4, 0}, 1, {2, 0}},
        ForceCase{"Force", RigidbodyType2D::Dynamic, ForceMode2D::Force, {100, 0}, 1, {1, 0}},
        ForceCase{"ForcesAddUp", RigidbodyType2D::Dynamic, ForceMode2D::Force, {0, 50}, 2, {0, 1}},
        ForceCase{"KinematicIgnoresImpulse", RigidbodyType2D::Kinematic, ForceMode2D::Impulse, {4, 0}, 1, {0, 0}}),
    [](const auto& named) { return std::string(named.param.label); });

TEST_F(PhysicsTest, MovePositionArrivesInOneStepAndReportsWhatItReaches) {
    MakeBox("Target", {2, 1}, {0.5f, 0.5f}, false);
    GameObject* hand = MakeBox("Hand", {0, 0}, {0.5f, 0.5f}, true);
    auto*       body = hand->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    // One step at the start position first, so that the move begins from a body already settled in
    // the world.
    runtime.Tick(kStep);

    body->MovePosition({2, 1});
    runtime.Tick(kStep);
    ExpectNear(PositionOf(hand), {2, 1}, 1e-4f, "arrived");
    // Covering the distance of about 2.24 units in one step takes a speed near 112 units per
    // second. If that stayed on the body, the next step would carry it past the target.
    ExpectNear(body->Velocity(), {0, 0}, 1e-6f, "the move's speed is not kept");
    // The overlap begins with the arrival, and its report may come a step later, so one more step
    // runs before the enters are read.
    runtime.Tick(kStep);
    EXPECT_EQ(EntersOf("Hand"), (std::vector<Enter>{{"Hand", "Target", "Untagged"}}));
    ExpectNear(PositionOf(hand), {2, 1}, 1e-4f, "stays");
}

// The first half moves a falling body through its transform, which must change its place but not
// its speed. The second half turns it static, which must stop it.
TEST_F(PhysicsTest, CodeMovesABodyAndMakingItStaticStopsIt) {
    GameObject* weapon = MakeBox("Weapon", {0, 0}, {0.5f, 0.5f}, true);
    auto*       body   = weapon->AddComponent<Rigidbody2D>();
    RunFor(0.5);
    const Vector2 falling = body->Velocity();
    ASSERT_LT(falling.y, -4);

    weapon->transform()->SetPosition({5, 10, 0});
    runtime.Tick(kStep);
    EXPECT_FLOAT_EQ(PositionOf(weapon).x, 5);
    // The step starts at the new height with the old speed plus one step of gravity. With a fall
    // of about 4.9 units per second that gives 10 - 5.1 x 0.02, close to 9.9.
    EXPECT_NEAR(PositionOf(weapon).y, 10 + (falling.y - 9.81f * kStep) * kStep, 1e-4f) << "from there, as fast";

    body->SetBodyType(RigidbodyType2D::Static);
    // Sampled after the switch to static, so the exact comparison below tolerates no further
    // movement at all.
    const Vector2 stuck = PositionOf(weapon);
    RunFor(1);
    EXPECT_EQ(PositionOf(weapon), stuck);
    EXPECT_EQ(body->Velocity(), Vector2{});
}

}  // namespace
}  // namespace engine::test
