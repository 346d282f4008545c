// The press pulse of the buttons: how far it squashes, that it comes back to
// full size, what it opens and closes at its end, and the mode for buttons
// pressed while the game is paused.
#include "combat/ButtonAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

namespace {

using VeltaTool::ButtonAnimation;

constexpr double kTick = 1.0 / 60;

class ButtonAnimationTest : public ::testing::Test {
protected:
    // The time scale is global and outlives the fixture. A failed ASSERT can leave a test while it
    // is 0, so it is put back here for the tests that follow.
    ~ButtonAnimationTest() override { engine::Time::SetTimeScale(1); }

    // Builds a button with its pulse, a hidden page to open and a visible menu to close, so both
    // changes at the end can be seen. A test that calls this again first destroys the three
    // objects of the round before.
    void Make(bool pause) {
        engine::GameObject* obj = engine::GameObject::Create("startBtn");
        obj->AddComponent<engine::Button>();
        pulse        = obj->AddComponent<ButtonAnimation>();
        pulse->pause = pause;
        opened       = engine::GameObject::Create("page");
        closed       = engine::GameObject::Create("menu");
        opened->SetActive(false);
        pulse->openUI  = {opened};
        pulse->closeUI = {closed};
        pulse->early.AddListener([this] { ++earlyCalls; });
        pulse->late.AddListener([this] {
            ++lateCalls;
            EXPECT_TRUE(opened->ActiveSelf()) << "opened before the listeners hear of the end";
        });
        // One frame passes before a test presses anything, so the new components have had their
        // first update.
        runtime.Tick(kTick);
    }
    float Scale() const { return pulse->transform()->localScale.x; }

    engine::Runtime     runtime;
    ButtonAnimation*    pulse      = nullptr;
    engine::GameObject* opened     = nullptr;
    engine::GameObject* closed     = nullptr;
    int                 earlyCalls = 0, lateCalls = 0;
};

TEST_F(ButtonAnimationTest, AClickSquashesTheButtonAndBringsItBack) {
    struct Case {
        const char* name;
        bool        pause;
        float       timeScale;
    };
    // The second case sets the time scale to 0, where game time stands still and only the
    // per-frame mode can carry the pulse to its end.
    for (const Case c : {Case{"routine on game time", false, 1}, Case{"per frame while paused", true, 0}}) {
        SCOPED_TRACE(c.name);
        Make(c.pause);
        engine::Time::SetTimeScale(c.timeScale);
        ASSERT_TRUE(pulse->GetComponent<engine::Button>()->Click()) << "the button's press starts the pulse";
        EXPECT_EQ(earlyCalls, 1);
        float lowest = 1;
        int   ticks  = 0;
        // The limit of 120 ticks, two seconds, turns a pulse that never ends into a failed check
        // instead of an endless loop.
        while (lateCalls == 0 && ticks < 120) {
            runtime.Tick(kTick);
            ++ticks;
            lowest = std::min(lowest, Scale());
            if (lateCalls == 0) {
                EXPECT_FALSE(opened->ActiveSelf()) << "nothing opens before the end";
                EXPECT_TRUE(closed->ActiveSelf());
            }
        }
        EXPECT_EQ(lateCalls, 1);
        // With range at 0.9 the middle is (0.9 + 1) / 2 = 0.95. The size is sampled once a frame,
        // so the tolerance allows for a lowest point that falls between samples.
        EXPECT_NEAR(lowest, 0.95f, 0.006f) << "down to the middle of range and 1";
        // A step waits 0.01 s but a frame lasts about 0.0167 s, so a step costs a whole frame. Ten
        // steps therefore take at least 10 ticks, not the 6 that 0.1 s would suggest.
        EXPECT_GE(ticks, 10) << "about ten steps of 0.01 s, each at least a frame";
        EXPECT_LE(ticks, 13);
        EXPECT_FLOAT_EQ(Scale(), 1);
        EXPECT_FALSE(closed->ActiveSelf());
        engine::Time::SetTimeScale(1);
        for (auto* o : {pulse->gameObject(), opened, closed}) engine::Destroy(o);
        runtime.Tick(kTick);
        // The counters belong to the fixture and survive Make. Left at 1, lateCalls would end the
        // next case's loop before its first tick.
        earlyCalls = lateCalls = 0;
    }
}

TEST_F(ButtonAnimationTest, AButtonHiddenMidPulseComesBackAtFullSize) {
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "per frame" : "routine");
        Make(pause);
        pulse->Click();
        // Three ticks of the ten or more a pulse needs: the button is smaller than full size and
        // the end is still ahead.
        for (int i = 0; i < 3; ++i) runtime.Tick(kTick);
        ASSERT_LT(Scale(), 1);
        pulse->gameObject()->SetActive(false);
        pulse->gameObject()->SetActive(true);
        // Checked without a tick in between, so hiding and showing the button must itself restore
        // the size.
        EXPECT_FLOAT_EQ(Scale(), 1);
        // Thirty ticks outlast a full pulse of 10 to 13, so one that had survived the hiding would
        // shrink the button or call late within them.
        for (int i = 0; i < 30; ++i) runtime.Tick(kTick);
        EXPECT_FLOAT_EQ(Scale(), 1);
        EXPECT_EQ(lateCalls, 0) << "a pulse cut short does not open or call anything";
        for (auto* o : {pulse->gameObject(), opened, closed}) engine::Destroy(o);
        runtime.Tick(kTick);
    }
}

// The page's own listener may hide the button before the pulse's listener runs.
TEST_F(ButtonAnimationTest, AButtonHiddenByItsOwnPressEndsAtOnce) {
    Make(false);
    engine::Button*     button = pulse->GetComponent<engine::Button>();
    engine::GameObject* self   = pulse->gameObject();
    // This also drops the listener through which the pulse hears the press. The two added next run
    // in the order of adding: the button is hidden first, and the pulse is asked to start on an
    // inactive object.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] { self->SetActive(false); });
    button->onClick.AddListener([this] { pulse->Click(); });
    engine::Debug::Capture log;
    button->Click();
    EXPECT_EQ(earlyCalls, 1);
    // No tick has run since the press. An inactive object cannot run a routine, so the pulse does
    // its whole end within Click: late is called, the menu closes and the scale is 1.
    EXPECT_EQ(lateCalls, 1);
    EXPECT_FALSE(closed->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "cannot start routine"));
}

}  // namespace
