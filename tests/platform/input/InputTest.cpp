// Touch phases as the game reads them, frame by frame.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace engine;

namespace {

// Feeds raw finger and key events to an input system and reads them back after a tick, as events
// show up only once a frame has run.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        auto owned = std::make_unique<InputSystem>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. The
        // runtime owns the system from then on.
        input      = owned.get();
        runtime.AddSystem(std::move(owned));
    }
    TouchPhase PhaseOf(int finger) {
        for (const Touch& t : input->Touches())
            if (t.fingerId == finger) return t.phase;
        ADD_FAILURE() << "finger " << finger << " not down";
        // ADD_FAILURE does not end the test, so some value has to be returned.
        return TouchPhase::Canceled;
    }
    void Frame() { runtime.Tick(1.0 / 60); }

    Runtime      runtime;
    InputSystem* input = nullptr;
};

TEST_F(InputTest, PhasesAdvanceFrameByFrame) {
    input->FingerDown(0, {100, 100});
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
    input->FingerMove(0, {130, 90});
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    // From (100, 100) to (130, 90) is a step of (30, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
    input->FingerUp(0, {130, 90});
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    // An ended touch stays readable for one frame and is then dropped.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Both events arrive before the same tick, so the release is held back for a frame and the game
// sees a beginning and an end.
TEST_F(InputTest, TapBetweenTwoFramesIsNotLost) {
    input->FingerDown(0, {10, 10});
    input->FingerUp(0, {10, 10});
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
}

TEST_F(InputTest, FingersAreIndependent) {
    input->FingerDown(0, {10, 10});
    Frame();
    input->FingerDown(1, {500, 500});
    input->FingerMove(0, {20, 10});
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    input->CancelAll();
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Canceled);
}

TEST_F(InputTest, KeyDownLastsOneFrame) {
    input->KeyPressed('f');
    Frame();
    EXPECT_TRUE(Input::GetKeyDown('f'));
    EXPECT_TRUE(Input::GetKey('f'));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown('f'));
    // No release was sent, so the key still counts as held.
    EXPECT_TRUE(Input::GetKey('f'));
}

}  // namespace
