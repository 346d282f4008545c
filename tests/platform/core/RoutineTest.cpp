// Routines on the game clock: waits, time scale, ownership and stopping.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/io/FileRequest.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

// Waits in this file are measured against this step: 0.1 s is about 6 frames, and 0.004 s is
// shorter than one.
constexpr double kFrame = 1.0 / 60.0;

struct Recorder : Component {
    std::vector<std::string> log;
    int                      ticks = 0;

    // Counts before it waits, so the count is one for the start plus one for each resume.
    Routine TickEvery(float seconds) {
        for (;;) {
            ++ticks;
            co_await WaitForSeconds(seconds);
        }
    }
    Routine TickEveryRealtime(float seconds) {
        for (;;) {
            ++ticks;
            co_await WaitForSecondsRealtime(seconds);
        }
    }
    // The text is taken by value because the coroutine frame keeps its own copy. A reference to
    // the caller's temporary would dangle by the time the wait ends.
    Routine Mark(std::string what, float seconds) {
        co_await WaitForSeconds(seconds);
        log.push_back(what);
    }
    // Waits a frame first, so the exception leaves the routine inside a tick and not inside
    // StartCoroutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine Child() {
        log.push_back("child start");
        co_await WaitForSeconds(0.1f);
        log.push_back("child end");
    }
    Routine Parent() {
        log.push_back("parent start");
        co_await Child();
        log.push_back("parent end");
    }
};

// The runtime is declared first, so it exists before GameObject::Create runs and is destroyed
// after the other members.
class RoutineTest : public ::testing::Test {
protected:
    Runtime     runtime;
    GameObject* object   = GameObject::Create("Holder");
    Recorder*   recorder = object->AddComponent<Recorder>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick(kFrame);
    }
};

TEST_F(RoutineTest, TinyWaitLastsExactlyOneFramePerPass) {
    recorder->StartCoroutine(recorder->TickEvery(0.004f));
    EXPECT_EQ(recorder->ticks, 1) << "starting runs the routine up to its first wait";
    Frames(10);
    // Four waits of 0.004 s would fit into one 1/60 s frame, yet each pass resumes the routine
    // once: 1 start + 10 frames = 11.
    EXPECT_EQ(recorder->ticks, 11) << "a 0.004 s wait resumes once per frame, never twice in one";
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealtimeWaitsRun) {
    // A second Recorder keeps the realtime count apart from the scaled one on the same object.
    auto* realtime = object->AddComponent<Recorder>();
    recorder->StartCoroutine(recorder->TickEvery(0.1f));
    realtime->StartCoroutine(realtime->TickEveryRealtime(0.1f));
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(recorder->ticks, 1);
    // The bound leaves room for rounding. If each 0.1 s wait takes 7 frames instead of 6, 60
    // frames still give 8 resumes, and the start makes 9.
    EXPECT_GE(realtime->ticks, 9);
    Time::SetTimeScale(1);
    Frames(60);
    EXPECT_GE(recorder->ticks, 9);
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameItsTimeHasPassed) {
    recorder->StartCoroutine(recorder->Mark("done", 0.5f));
    Frames(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(recorder->log.empty());
    // The 30th frame brings the clock to 30/60 = 0.5 s; reaching the wait's length is enough to
    // resume.
    Frames(1);
    EXPECT_EQ(recorder->log, std::vector<std::string>{"done"});
}

TEST_F(RoutineTest, RoutinesOfDeactivatedOrDestroyedOwnersNeverResume) {
    struct Case {
        const char* what;
        void (*act)(GameObject*);
    };
    // Each action receives the child; the last one reaches the parent through it, to show that an
    // owner hidden only through its parent loses its routines too.
    const Case cases[] = {
        {"deactivated", [](GameObject* o) { o->SetActive(false); }},
        {"destroyed", [](GameObject* o) { Destroy(o); }},
        {"parent deactivated", [](GameObject* o) { o->parent()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child  = GameObject::Create("Child", parent->transform());
        auto*       rec    = child->AddComponent<Recorder>();
        rec->StartCoroutine(rec->TickEvery(0.004f));
        Frames(1);
        int before = rec->ticks;
        c.act(child);
        // The Ref is taken before the next ticks, because a destroyed component goes away during
        // them and the raw pointer must not be used afterwards.
        Ref<Recorder> ref(rec);
        Frames(5);
        if (ref) {
            EXPECT_EQ(ref->ticks, before) << c.what;
            // Both objects are switched on again, so the same two lines undo either kind of
            // deactivation. The destroyed case skips this block because its Ref is already empty.
            child->SetActive(true);
            parent->SetActive(true);
            Frames(5);
            EXPECT_EQ(ref->ticks, before) << c.what << ": showing it again does not restart the routine";
        }
        // The id can still be asked for when the object is gone. A count of zero shows that the
        // routine was removed, not just paused.
        EXPECT_EQ(runtime.Routines().CountFor(ref.Id()), 0u) << c.what;
        Destroy(parent);
        Frames(1);
    }
}

TEST_F(RoutineTest, StoppingByNameStopsOnlyThatRoutine) {
    recorder->StartCoroutine("TimeDown", recorder->Mark("TimeDown", 0.1f));
    recorder->StartCoroutine("Other", recorder->Mark("Other", 0.1f));
    recorder->StartCoroutine(recorder->Mark("Unnamed", 0.1f));
    recorder->StopCoroutine("TimeDown");
    // Stopping a name that no routine carries leaves the others running.
    recorder->StopCoroutine("NoSuchRoutine");
    Frames(10);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"Other", "Unnamed"}));
}

TEST_F(RoutineTest, ExceptionEndsOnlyItsOwnRoutineAndIsLogged) {
    Debug::Capture capture;
    recorder->StartCoroutine("Throws", recorder->Throws());
    recorder->StartCoroutine(recorder->TickEvery(0.004f));
    Frames(5);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Throws"));
    EXPECT_TRUE(capture.Contains("boom"));
    // The throwing routine fails on the first of these frames, while the ticker goes on through
    // all of them: 1 start + 5 frames = 6.
    EXPECT_EQ(recorder->ticks, 6);
    EXPECT_EQ(runtime.Routines().CountFor(recorder->GetInstanceID()), 1u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    Coroutine handle = recorder->StartCoroutine(recorder->Parent());
    // StartCoroutine runs through the co_await into the child and returns only at the child's own
    // wait, so both start lines are there before any frame.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"parent start", "child start"}));
    Frames(5);
    EXPECT_FALSE(handle.IsDone());
    // After 5 frames 0.083 s have passed, which is less than 0.1 s. Two more give 0.117 s, so the
    // check doesn't depend on how the sixth frame rounds.
    Frames(2);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_TRUE(handle.IsDone());
}

// The caller is suspended inside its child when it is stopped. Twenty frames are well past the
// child's 0.1 s, so a surviving child would have logged its end.
TEST_F(RoutineTest, StoppingTheCallerStopsItsNestedRoutine) {
    recorder->StartCoroutine("Parent", recorder->Parent());
    recorder->StopCoroutine("Parent");
    Frames(20);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_EQ(runtime.Routines().CountFor(recorder->GetInstanceID()), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool open = true;
    int  hits = 0;
    struct Waiter : Component {
        // The references point at locals of the test, so the routine has to finish while the test
        // body still runs; it does so on the first frame.
        Routine Go(bool& flag, int& count) {
            co_await WaitUntil([&flag] { return flag; });
            ++count;
        }
    };
    auto* waiter = object->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Go(open, hits));
    // The condition already holds at the start, but the wait still suspends the routine until a
    // frame checks it.
    EXPECT_EQ(hits, 0);
    Frames(1);
    EXPECT_EQ(hits, 1);
}

}  // namespace

namespace {

TEST_F(RoutineTest, AwaitedFileRequestResumesOnALaterFrame) {
    struct Loader : Component {
        std::string text;
        Routine     Load(std::string path) {
                auto request = FileRequest::Start("file://" + path);
                // The local request keeps the shared object alive across the wait, so its text and
                // error can be read after resuming.
                co_await request;
                text = request->error.empty() ? request->text : "error: " + request->error;
        }
    };
    std::string path = ::testing::TempDir() + "uv-routine-file.txt";
    // The temporary stream closes at the end of this statement, which puts the text on disk before
    // the request starts.
    std::ofstream(path) << "Level";
    auto* loader = object->AddComponent<Loader>();
    loader->StartCoroutine(loader->Load(path));
    EXPECT_TRUE(loader->text.empty()) << "never done on the frame it was started";
    Frames(1);
    EXPECT_TRUE(loader->text.empty()) << "completes at the end of the frame, the routine sees it on the next";
    Frames(1);
    EXPECT_EQ(loader->text, "Level");
}

}  // namespace
