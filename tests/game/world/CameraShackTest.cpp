// Camera shake: the stamp's vertical jolt, the leftward rocket and bomb styles,
// waiting through a pause, the one-step jolt and the development keys.
#include "world/CameraShack.h"

#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"

namespace {

using engine::Vector3;

// Drives the shaker through its public flags: a style flag picks the direction, and isshakeCamera
// starts the shake and drops when it ends. World steps do the rest, and the camera's position is
// the result.
class CameraShackTest : public ::testing::Test {
protected:
    void SetUp() override {
        shaker = engine::GameObject::Create("CameraShack")->AddComponent<CameraShack>();
        // Gives the new component a frame to start before play begins.
        world.Frame();
        world.Play();
    }
    engine::Transform* Camera() { return engine::Camera::main()->transform(); }

    // Steps until the shake is over; the camera positions it went through.
    std::vector<Vector3> ShakeSteps() {
        std::vector<Vector3> path;
        // The limit of 100 steps is 2 s of play. It ends the loop if the flag never drops, and the
        // tests that check the length then fail on it.
        while (shaker->isshakeCamera && path.size() < 100) {
            world.Steps(1);
            path.push_back(Camera()->Position());
        }
        return path;
    }

    WorldFixture world;
    CameraShack* shaker = nullptr;
};

TEST_F(CameraShackTest, EachStyleShakesItsWayForAQuarterSecondThenRests) {
    struct Case {
        const char* style;
        bool CameraShack::*flag;       // null: a plain stamp
        float              amplitude;  // largest move of one step, at the start
        bool               horizontal;
    };
    const Case cases[] = {
        {"stamp", nullptr, 0.01f, false},
        {"rocket", &CameraShack::isRocket, 0.01f, true},
        {"bomb", &CameraShack::isBoom, 0.02f, true},
    };
    // A fixed seed makes the random moves the same on every run.
    engine::Random::InitState(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The style is set before the stamp, so the first shaking step already uses it.
        if (c.flag) shaker->*c.flag = true;
        shaker->isshakeCamera = true;
        Vector3 previous      = Camera()->Position();
        auto    path          = ShakeSteps();
        // 0.25 s of moving steps (13 of 0.02 s), then the step that resets.
        ASSERT_EQ(path.size(), 14u);
        bool moved = false;
        // The last position is left out because it is the jump back to rest, which may go against
        // the direction of the shake. The moves add up from step to step, so each is measured from
        // the position before it.
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const Vector3 d = path[i] - previous;
            EXPECT_FLOAT_EQ(path[i].z, -10);
            if (c.horizontal) {
                EXPECT_LE(d.x, 0) << "leftwards, step " << i;
                EXPECT_GE(d.x, -c.amplitude - 1e-6f);
                EXPECT_FLOAT_EQ(d.y, 0);
            } else {
                EXPECT_GE(d.y, 0) << "upwards, step " << i;
                EXPECT_LE(d.y, c.amplitude + 1e-6f);
                EXPECT_FLOAT_EQ(d.x, 0);
            }
            moved    = moved || std::fabs(d.x) + std::fabs(d.y) > 0;
            previous = path[i];
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(path.back(), CameraShack::kRest);
        EXPECT_FALSE(shaker->isRocket);
        EXPECT_FALSE(shaker->isBoom);
        // The time is filled up again at the end, so the next stamp gets its full quarter second.
        EXPECT_FLOAT_EQ(shaker->currentTime, 0.25f);
    }
}

TEST_F(CameraShackTest, ExplosionAloneDoesNotShakeAndTheStampAfterTheRocketStyleIsVerticalAgain) {
    shaker->isRocket = true;
    world.Steps(10);
    EXPECT_EQ(Camera()->Position(), CameraShack::kRest) << "the style waits for a stamp";
    shaker->isshakeCamera = true;
    ShakeSteps();
    shaker->isshakeCamera = true;
    world.Steps(5);
    // The second stamp sets no style. A sideways move here would mean that the rocket flag had
    // outlived the first shake.
    EXPECT_FLOAT_EQ(Camera()->Position().x, 0);
    EXPECT_GE(Camera()->Position().y, 0);
}

TEST_F(CameraShackTest, StampWhilePausedShakesOncePlayResumes) {
    world.Play(false);
    shaker->isshakeCamera = true;
    // Thirty steps are 0.6 s, more than twice the length of a shake, and still neither the request
    // nor its time is used up while play is off.
    world.Steps(30);
    EXPECT_TRUE(shaker->isshakeCamera);
    EXPECT_EQ(Camera()->Position(), CameraShack::kRest);
    EXPECT_FLOAT_EQ(shaker->currentTime, 0.25f);
    world.Play();
    EXPECT_EQ(ShakeSteps().size(), 14u);
    EXPECT_EQ(Camera()->Position(), CameraShack::kRest);
}

TEST_F(CameraShackTest, SetCameraShakeJoltsForOneStep) {
    shaker->SetCameraShake({0.5f, -2, 0}, 0.5f);
    // The camera jumps inside the call, before any step, and OriginPoint keeps the place it has to
    // return to. The next step takes it back.
    EXPECT_EQ(Camera()->Position(), (Vector3{0.5f, -2, 0}));
    EXPECT_EQ(shaker->OriginPoint, CameraShack::kRest);
    EXPECT_FLOAT_EQ(shaker->risistance, 0.5f);
    world.Steps(1);
    EXPECT_FALSE(shaker->isNewShake);
    EXPECT_EQ(Camera()->Position(), CameraShack::kRest);
}

TEST_F(CameraShackTest, DevelopmentKeysShakeAndJolt) {
    auto& input = engine::Input::System();
    input.KeyPressed(engine::KeyUp);
    // The frame between press and release makes them two separate events. The shake belongs to the
    // release.
    world.Frame();
    input.KeyReleased(engine::KeyUp);
    world.Steps(1);
    EXPECT_TRUE(shaker->isshakeCamera);
    EXPECT_LT(shaker->currentTime, 0.25f) << "shaking from the step of the release";
    // The first shake runs out here, so the second key is tried with the camera at rest.
    ShakeSteps();

    input.KeyPressed(engine::KeyDown);
    world.Frame();
    input.KeyReleased(engine::KeyDown);
    world.runtime.Tick(0.06);  // three steps in one frame: one jolt, undone by the next step
    EXPECT_EQ(Camera()->Position(), CameraShack::kRest);
    EXPECT_FALSE(shaker->isNewShake);
}

TEST_F(CameraShackTest, ReducedShakeMovesTheCameraLess) {
    // The largest distance from the rest position over a bomb-style shake.
    auto largest = [this](bool reduced) {
        world.data->SetReducedShake(reduced);
        // The shaker takes the setting over when told to, so every change of it is followed by
        // this call.
        shaker->ApplySettings();
        // Both shakes start from the same seed and draw the same random moves, so the strength is
        // the one difference and the two distances can be compared directly.
        engine::Random::InitState(11);
        shaker->isBoom        = true;
        shaker->isshakeCamera = true;
        float far             = 0;
        // A bomb shake is horizontal, so x alone gives the distance. The final return to rest adds
        // 0 and does not affect the maximum.
        for (const Vector3& at : ShakeSteps()) far = std::max(far, std::fabs(at.x - CameraShack::kRest.x));
        return far;
    };
    const float full    = largest(false);
    const float reduced = largest(true);
    // With no movement at all the comparison below would hold as 0 = 0, so the full shake has to
    // move the camera first.
    EXPECT_GT(full, 0);
    EXPECT_NEAR(reduced, full * CameraShack::kReducedStrength, 1e-5f) << "the same shake, at 30 %";
    world.data->SetReducedShake(false);
    shaker->ApplySettings();
    // Turning the setting off again has to bring back the full strength, not keep the reduced one.
    EXPECT_FLOAT_EQ(shaker->strength, 1);
}

}  // namespace
