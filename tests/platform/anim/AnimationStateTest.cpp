/*
 * Drives an animation state through time and checks what it reports and how it poses a skeleton.
 * Each test sets or queues animations on track 0, advances with Update, and then compares the
 * fixture's log of notifications or applies the state and reads a bone or slot. Notifications from
 * setting or clearing an animation arrive with a following Update, so a log emptied right after
 * such a call still receives them. The expected numbers rest on the test skeleton's animations:
 * walk lasts 1 s with events at 0.25 and 0.75 and turns the arm from 0 to 90, while attack turns
 * it to -90 in 0.5 s.
 */
#include "platform/anim/AnimationState.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSkeleton.h"
#include "platform/log/Debug.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Every notification the state delivers, as "start walk", "step:xz", "complete walk", "end walk".
class AnimationStateTest : public ::testing::Test {
protected:
    // The handlers are attached before a test sets its first animation, so no start is missed.
    // They also run ahead of state handlers that a test adds later.
    void SetUp() override {
        state.Start().Add([this](TrackEntry& e) { log.push_back("start " + e.AnimationName()); });
        state.Complete().Add([this](TrackEntry& e) { log.push_back("complete " + e.AnimationName()); });
        state.End().Add([this](TrackEntry& e) { log.push_back("end " + e.AnimationName()); });
        state.Event().Add([this](TrackEntry&, const AnimationEvent& ev) {
            log.push_back(std::string(ev.name) + (ev.text.empty() ? "" : ":" + std::string(ev.text)));
        });
    }

    void Run(const std::vector<float>& deltas) {
        for (float d : deltas) state.Update(d);
    }
    // Runs `seconds` in frames of `frame`, so that no frame lands on a key by accident.
    void RunFor(float seconds, float frame = 1.0f / 60) {
        // The half frame in the condition absorbs rounding in the summed time. RunFor(1.1f, 0.1f)
        // gives 11 updates whether the sum ends just under or just over 1.1.
        for (float t = 0; t + frame * 0.5f < seconds; t += frame) state.Update(frame);
    }
    // Update does not touch the skeleton, so the state is applied before the bone is read. Some
    // tests call this only for the applying, before they replace an animation.
    float Arm() {
        state.Apply(skeleton);
        return skeleton.FindBone("arm")->pose.rotation;
    }
    std::string Face() {
        state.Apply(skeleton);
        // A slot may show nothing; that reads as an empty name.
        auto* a = skeleton.FindSlot("face")->Attachment();
        return a ? a->name : "";
    }
    // Hands over the log and leaves it empty, so a later check sees only what came after.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // Members are built in the order declared, so data must stay above the skeleton and the state
    // that take it.
    std::shared_ptr<const SkeletonData> data = test::LoadTestSkeleton();
    Skeleton                            skeleton{data};
    AnimationState                      state{data};
    std::vector<std::string>            log;
};

// --- events and completions ------------------------------------------------

struct PassCase {
    const char*              name;
    const char*              animation;
    bool                     loop;
    // Each value is one call to Update, so one large value tests a frame that skips over several
    // keys.
    std::vector<float>       deltas;
    std::vector<std::string> expected;
};

class EventPasses : public AnimationStateTest, public ::testing::WithParamInterface<PassCase> {};

// Only the playing of one entry is tested here, so an event missing or repeated in the log points
// at how key times are compared with the frame's start and end.
TEST_P(EventPasses, EachPassOverAKeyRaisesItOnce) {
    const PassCase& c = GetParam();
    state.SetAnimation(0, c.animation, c.loop);
    Run(c.deltas);
    EXPECT_THAT(log, ElementsAreArray(c.expected));
}

// One update of 2.5 s over looping walk passes 0.25, 0.75, the end at 1, then 1.25, 1.75, the end
// at 2 and 2.25, and all must be raised in that order. Twelve steps of 0.1 stop at 1.2, just
// before the second xz. Steps of 0.25 and 0.5 land exactly on both keys, which must fire then and
// not again. A key at time 0 has no earlier moment to be passed from, so it waits for the first
// update that moves time.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventPasses,
    ::testing::Values(PassCase{"SmallSteps",
                               "walk",
                               true,
                               std::vector<float>(12, 0.1f),
                               {"start walk", "step:xz", "step:dj", "complete walk"}},
                      PassCase{"StepLandsOnTheKey", "walk", true, {0.25f, 0.5f}, {"start walk", "step:xz", "step:dj"}},
                      PassCase{"LoopWrapsInOneFrame",
                               "walk",
                               true,
                               {0.9f, 0.4f},
                               {"start walk", "step:xz", "step:dj", "complete walk", "step:xz"}},
                      PassCase{"OneUpdateOverSeveralLoops",
                               "walk",
                               true,
                               {2.5f},
                               {"start walk", "step:xz", "step:dj", "complete walk", "step:xz", "step:dj",
                                "complete walk", "step:xz"}},
                      PassCase{"PlayedOnceStopsAtTheEnd",
                               "walk",
                               false,
                               {0.6f, 0.6f, 5.0f},
                               {"start walk", "step:xz", "step:dj", "complete walk"}},
                      PassCase{"KeyAtZeroWaitsForTimeToMove", "idle", true, {0.0f, 0.0f}, {"start idle"}},
                      PassCase{"KeyAtZeroOnFirstMoveAndEveryWrap",
                               "idle",
                               true,
                               {0.5f, 2.0f},
                               {"start idle", "begin", "complete idle", "begin"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnimationStateTest, EventCarriesItsKeyTimeAndTheStateAndEntryBothHearIt) {
    TrackEntry*        walk = state.SetAnimation(0, "walk", true);
    std::vector<float> times;
    walk->Event().Add([&](TrackEntry& e, const AnimationEvent& ev) {
        EXPECT_EQ(&e, walk);
        times.push_back(ev.time);
        log.push_back("entry heard " + std::string(ev.text));
    });
    state.Update(0.5f);
    // The entry's own handler runs before the state's.
    EXPECT_THAT(log, ElementsAre("start walk", "entry heard xz", "step:xz"));
    // The handler gets the time of the key, 0.25, not the track time of 0.5 that the frame
    // reached.
    EXPECT_THAT(times, ElementsAre(0.25f));
}

TEST_F(AnimationStateTest, PlayedOnceHoldsItsLastPose) {
    state.SetAnimation(0, "attack", false);
    state.Update(0.25f);
    EXPECT_NEAR(Arm(), -45, 1e-4);
    // This goes far past the end: the arm stays at -90 and the completion is not raised a second
    // time.
    state.Update(3.0f);
    EXPECT_NEAR(Arm(), -90, 1e-4);
    EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
    EXPECT_THAT(Take(), ElementsAre("start attack", "hit:gj", "complete attack"));
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezesPlayback) {
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    state.Update(0.5f);
    const float pose = Arm();
    // Drops the start and the first step, so that the empty log below proves the frozen stretches
    // raised nothing.
    Take();

    state.timeScale = 0;
    RunFor(3);
    EXPECT_FLOAT_EQ(walk->trackTime, 0.5f);
    EXPECT_FLOAT_EQ(Arm(), pose);

    state.timeScale = 1;
    walk->timeScale = 0;
    RunFor(3);
    EXPECT_FLOAT_EQ(walk->trackTime, 0.5f);
    EXPECT_THAT(log, IsEmpty());

    walk->timeScale = 2;  // the entry's scale multiplies the state's
    state.timeScale = 0.5f;
    // 0.5 s times 0.5 times 2 moves the track by 0.5, from 0.5 to 1.0, past the key at 0.75 and
    // onto the end.
    state.Update(0.5f);
    EXPECT_FLOAT_EQ(walk->trackTime, 1.0f);
    EXPECT_THAT(log, ElementsAre("step:dj", "complete walk"));
}

// --- queue -------------------------------------------------------------------

struct QueueCase {
    const char* name;
    bool        firstLoops;
    float       playedBeforeAdd;  // seconds of walk before AddAnimation
    // Above zero it counts from the start of the previous entry. Zero or less counts back from
    // that entry's end, and zero also leaves room for the crossfade.
    float       delay;
    float       mix;
    float       expectedStart;  // walk's track time when attack takes over
};

class Queue : public AnimationStateTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(Queue, StartsWhereTheDelaySays) {
    const QueueCase& c = GetParam();
    state.SetMix("walk", "attack", c.mix);
    TrackEntry* walk = state.SetAnimation(0, "walk", c.firstLoops);
    state.Update(c.playedBeforeAdd);
    TrackEntry* attack = state.AddAnimation(0, "attack", false, c.delay);
    ASSERT_TRUE(attack);

    const float frame = 0.03f;
    float       clock = c.playedBeforeAdd;
    // The limit of 10 s keeps a handover that never comes from hanging the test.
    while (state.GetCurrent(0) == walk && clock < 10) {
        state.Update(frame);
        clock += frame;
    }
    ASSERT_EQ(state.GetCurrent(0), attack);
    // The handover falls inside a frame, and attack receives the time left over. Subtracting it
    // gives the exact start: for walk played once, the clock reads 1.01 when attack is at 0.01, so
    // it began at 1.0.
    EXPECT_NEAR(clock - attack->trackTime, c.expectedStart, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, Queue,
                         ::testing::Values(QueueCase{"AfterAnAnimationPlayedOnce", false, 0.2f, 0, 0, 1.0f},
                                           QueueCase{"AtTheEndOfTheCurrentLoop", true, 1.2f, 0, 0, 2.0f},
                                           QueueCase{"NegativeDelayStartsBeforeTheEnd", false, 0.2f, -0.3f, 0, 0.7f},
                                           QueueCase{"PositiveDelayCountsFromThePreviousStart", true, 0.1f, 0.4f, 0,
                                                     0.4f},
                                           QueueCase{"CrossfadeEndsAtThePreviousEnd", false, 0.2f, 0, 0.25f, 0.75f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnimationStateTest, QueuedEntryFollowsTheCompletionOfThePreviousOne) {
    state.SetAnimation(0, "attack", false);
    state.AddAnimation(0, "walk", true, 0);
    RunFor(0.6f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "walk");
    // The new entry starts before the old one ends. Walk is only about 0.1 s in, short of its
    // first step.
    EXPECT_THAT(Take(), ElementsAre("start attack", "hit:gj", "complete attack", "start walk", "end attack"));
}

TEST_F(AnimationStateTest, HandedOverEntryStillCompletesWhileFadingOut) {
    state.SetMix("walk", "attack", 0.5f);
    state.SetAnimation(0, "walk", false);
    state.AddAnimation(0, "attack", false, 0.8f);  // the fade runs from 0.8 to 1.3, over walk's end
    RunFor(1.2f);
    // At 1.2 s the fade still has 0.1 s to run, so walk has completed but not ended. Only a queued
    // handover keeps the completion; SetAnimation cuts it off.
    EXPECT_THAT(Take(), ElementsAre("start walk", "step:xz", "step:dj", "start attack", "complete walk", "hit:gj"));
}

TEST_F(AnimationStateTest, CompletionOnTheLastFrameOfAFadeIsNotLost) {
    // A delay of 0 puts the end of the fade on the end of walk; whatever the frame
    // rate, walk still completes before it is let go.
    for (float frame : {1.0f / 60, 1.0f / 30, 0.0173f, 0.021f}) {
        // A fresh state for each frame length keeps one run's entries out of the next. It also
        // leaves the fixture's log alone.
        AnimationState s(data);
        s.SetMix("walk", "attack", 0.4f);
        int completions = 0;
        s.Complete().Add([&](TrackEntry& e) { completions += e.AnimationName() == "walk"; });
        s.SetAnimation(0, "walk", false);
        s.AddAnimation(0, "attack", false, 0);
        // Even the shortest frame covers more than 3 s here, well past the fade from 0.6 to 1.0.
        for (int i = 0; i < 200; ++i) s.Update(frame);
        EXPECT_EQ(completions, 1) << "frame " << frame;
    }
}

TEST_F(AnimationStateTest, AddingToAnEmptyTrackWaitsForThePositiveDelay) {
    TrackEntry* walk = state.AddAnimation(0, "walk", true, 0.5f);
    state.Update(0.4f);
    // The entry is current at once but stands still while its delay runs down. Of 0.8 s played,
    // 0.5 is waiting, which leaves 0.3 on the track.
    EXPECT_EQ(state.GetCurrent(0), walk);
    EXPECT_FLOAT_EQ(walk->trackTime, 0);
    state.Update(0.4f);
    EXPECT_NEAR(walk->trackTime, 0.3f, 1e-5);
    EXPECT_THAT(Take(), ElementsAre("start walk", "step:xz"));
}

// --- replacing and crossfading -----------------------------------------------------

TEST_F(AnimationStateTest, SettingAnAnimationInterruptsWithoutCompletion) {
    state.SetAnimation(0, "walk", false);
    state.AddAnimation(0, "idle", true, 0);
    state.Update(0.9f);
    Arm();
    TrackEntry* attack  = state.SetAnimation(0, "attack", false);
    // The mix can still be changed on the returned entry, as no update has used it yet. Walk
    // stands at 0.9 and would reach 1.0 halfway through this fade.
    attack->mixDuration = 0.2f;  // walk would reach its end inside the fade
    // Only the notifications delivered so far are dropped; the end of idle and the start of attack
    // are still waiting for the next update.
    Take();
    RunFor(0.4f);
    // The queued idle is dropped; walk fades out without completing.
    EXPECT_THAT(log, ElementsAre("end idle", "start attack", "end walk", "hit:gj"));
}

TEST_F(AnimationStateTest, EntrySetAndReplacedBeforeAnyUpdateIsDroppedWithoutAFade) {
    state.SetAnimation(0, "walk", true);
    state.Update(0.5f);
    Arm();
    state.SetMix("walk", "idle", 1.0f);
    state.SetAnimation(0, "idle", true);
    TrackEntry* attack = state.SetAnimation(0, "attack", false);
    // Idle never played, so attack fades from walk, the last animation actually seen, in spite of
    // the long mix set for walk to idle.
    EXPECT_EQ(attack->MixingFrom()->AnimationName(), "walk");
}

struct ThresholdCase {
    float                    threshold;
    std::vector<std::string> walkEvents;  // raised while walk fades out
};

class EventThreshold : public AnimationStateTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(EventThreshold, OutgoingEventsFireOnlyBelowTheThreshold) {
    // walk is 0.5 s in when a 1 s fade to idle starts: its 0.75 key comes at mix
    // 0.25, its 1.25 key at mix 0.75, its loop end at mix 0.5.
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    state.Update(0.5f);
    Arm();
    // The threshold belongs to the entry that is fading out, not to the one coming in.
    walk->eventThreshold                             = GetParam().threshold;
    state.SetAnimation(0, "idle", true)->mixDuration = 1.0f;
    Take();
    // Eleven frames of 0.1 s carry the run past the end of the 1 s fade.
    RunFor(1.1f, 0.1f);

    // The log also holds idle's own events and the starts and ends, so only walk's steps are
    // picked out.
    std::vector<std::string> walkEvents;
    for (const auto& line : log)
        if (line.starts_with("step")) walkEvents.push_back(line);
    EXPECT_EQ(walkEvents, GetParam().walkEvents);
    // Walk passes its loop end during the fade, yet an entry interrupted by SetAnimation never
    // completes, whatever the threshold.
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete walk"), 0);
}

// A threshold of 0 silences walk at once. At 0.5 the key at mix 0.25 gets through and the one at
// 0.75 does not; at 1 both do.
INSTANTIATE_TEST_SUITE_P(Cases, EventThreshold,
                         ::testing::Values(ThresholdCase{0, {}}, ThresholdCase{0.5f, {"step:dj"}},
                                           ThresholdCase{1.0f, {"step:dj", "step:xz"}}));

TEST_F(AnimationStateTest, ApplyCrossfadesTheOutgoingPose) {
    state.SetAnimation(0, "walk", false);
    state.Update(1.0f);  // walk holds 90
    EXPECT_NEAR(Arm(), 90, 1e-4);
    state.SetAnimation(0, "attack", false)->mixDuration = 0.5f;
    state.Update(0.25f);  // attack at -45, halfway through the fade
    // Walk's 90 and attack's -45 at equal weight give 22.5.
    EXPECT_NEAR(Arm(), 90 + (-45 - 90) * 0.5f, 1e-3);
    state.Update(0.25f);
    EXPECT_NEAR(Arm(), -90, 1e-3);
}

TEST_F(AnimationStateTest, CrossfadedRotationTakesTheShortWayRound) {
    state.SetAnimation(0, "idle", true);  // 180
    state.Update(0.1f);
    Arm();
    state.SetAnimation(0, "walk", true)->mixDuration = 1.0f;
    state.Update(0.5f);  // walk at 45; from 180 the short way to 45 is -135, half of it lands at 112.5
    // Angles a full turn apart are the same pose, so the remainder is compared and 472.5 would
    // pass as well as 112.5.
    EXPECT_NEAR(std::remainder(Arm() - 112.5f, 360.0f), 0, 1e-3);
}

TEST_F(AnimationStateTest, EmptyAnimationFadesToTheSetupPoseAndClearsTheTrack) {
    state.SetAnimation(0, "walk", false);
    state.Update(1.0f);
    Arm();
    state.SetEmptyAnimation(0, 0.5f);
    state.Update(0.25f);
    // The arm's setup rotation is 0, so halfway through the fade walk's 90 has dropped to 45.
    EXPECT_NEAR(Arm(), 45, 1e-3);
    EXPECT_TRUE(state.GetCurrent(0));
    state.Update(0.3f);
    // At 0.55 s the 0.5 s fade is over, and the empty entry removes itself. Nothing has to clear
    // the track.
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(Arm(), 0);
    EXPECT_THAT(Take(), ElementsAre("start walk", "step:xz", "step:dj", "complete walk", "start <empty>", "end walk",
                                    "end <empty>"));
}

TEST_F(AnimationStateTest, ClearTracksEndsEveryEntryAndRestoresTheSetupPose) {
    state.SetAnimation(0, "walk", true);
    state.Update(0.5f);
    Arm();
    state.SetAnimation(0, "attack", false)->mixDuration = 1;
    // There are now three entries in three roles: walk fading out, attack current and idle queued.
    state.AddAnimation(0, "idle", true, 0);
    state.Update(0.1f);
    Take();
    state.ClearTracks();
    state.Update(0.1f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    // Idle is ended although it never started, so a handler cannot count on a start before each
    // end. The order among the three is left open.
    EXPECT_THAT(log, ::testing::UnorderedElementsAre("end walk", "end attack", "end idle"));
    // Clearing also undoes the pose: the next Apply puts back the bones that the cleared
    // animations had moved.
    EXPECT_FLOAT_EQ(Arm(), 0);
}

// --- slots -------------------------------------------------------------------------

TEST_F(AnimationStateTest, KeyedAttachmentShowsWhilePlayingAndReturnsToSetupAfter) {
    state.SetAnimation(0, "attack", false);
    state.Update(0.1f);
    EXPECT_EQ(Face(), "angry");
    skeleton.SetAttachment("face", "calm");  // the animation keys the face: it wins
    EXPECT_EQ(Face(), "angry");
    // Walk has no key for the face and no mix is set, so attack lets go at once and the slot
    // returns to its setup attachment.
    state.SetAnimation(0, "walk", true);
    state.Update(0.1f);
    EXPECT_EQ(Face(), "calm");
}

// Apply must reset only what animations key. Resetting every slot would wipe the badge and the
// colour that the game set, even after attack reaches its end.
TEST_F(AnimationStateTest, UnkeyedSlotsKeepWhatTheGameSetOnThem) {
    ASSERT_TRUE(skeleton.SetAttachment("badge", "star"));
    skeleton.FindSlot("body")->color = Color::Black();
    state.SetAnimation(0, "attack", false);
    RunFor(1);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindSlot("badge")->Attachment()->name, "star");
    EXPECT_EQ(skeleton.FindSlot("body")->color, Color::Black());
}

TEST_F(AnimationStateTest, OutgoingAttachmentHoldsUntilItsThreshold) {
    TrackEntry* attack = state.SetAnimation(0, "attack", false);
    state.Update(0.1f);
    EXPECT_EQ(Face(), "angry");
    attack->attachmentThreshold                      = 0.5f;
    state.SetAnimation(0, "walk", true)->mixDuration = 1;
    // An attachment cannot be blended, so it switches at one point: at mix 0.4 the outgoing face
    // still shows, and at 0.6 the threshold of 0.5 has been passed.
    state.Update(0.4f);
    EXPECT_EQ(Face(), "angry");
    state.Update(0.2f);
    EXPECT_EQ(Face(), "calm");
}

TEST_F(AnimationStateTest, SlotColourFollowsItsKeysAndFadesOut) {
    state.SetAnimation(0, "blink", false);
    state.Update(0.5f);
    state.Apply(skeleton);
    // Blink takes the face from white to black in 1 s, so half the time gives 0.5.
    EXPECT_NEAR(skeleton.FindSlot("face")->color.r, 0.5f, 1e-4);
    state.SetAnimation(0, "walk", true)->mixDuration = 1;
    state.Update(0.5f);  // blink holds black at 1.0; halfway back to white
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindSlot("face")->color.g, 0.5f, 1e-4);
    state.Update(0.6f);
    state.Apply(skeleton);
    // After 1.1 s the fade is done and the colour must be exactly the setup white, not merely
    // close to it.
    EXPECT_EQ(skeleton.FindSlot("face")->color, Color::White());
}

// --- handlers ------------------------------------------------------------------------

TEST_F(AnimationStateTest, EntryHandlersHearOnlyTheirEntry) {
    TrackEntry*              attack = state.SetAnimation(0, "attack", false);
    std::vector<std::string> heard;
    attack->Complete().Add([&](TrackEntry& e) { heard.push_back("complete " + e.AnimationName()); });
    attack->End().Add([&](TrackEntry& e) { heard.push_back("end " + e.AnimationName()); });
    state.AddAnimation(0, "walk", false, 0);
    // Two seconds cover attack and all of walk, which completes at 1.5 s. The handlers on attack
    // must not hear that, while the state's do.
    RunFor(2);
    EXPECT_THAT(heard, ElementsAre("complete attack", "end attack"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete walk"), 1);
}

TEST_F(AnimationStateTest, HandlerMaySetTheNextAnimationAndDetachItself) {
    // As the throw does: when it completes, go back to idle; a one-shot handler
    // removes itself on its first call.
    HandlerId once = 0;
    // The id is known only after Add returns, so the lambda captures the variable by reference and
    // reads it when called. The handler list has to survive a removal while it is being run.
    once           = state.Complete().Add([&](TrackEntry&) {
        log.push_back("once");
        state.Complete().Remove(once);
    });
    state.Complete().Add([&](TrackEntry& e) {
        // The check on the name matters: without it walk's own completion would restart walk.
        if (e.AnimationName() == "attack") state.SetAnimation(0, "walk", true);
    });
    state.SetAnimation(0, "attack", false);
    state.Update(0.3f);
    Arm();
    state.Update(0.3f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "walk");
    // The start of walk comes after "once", so an animation set inside a handler does not push its
    // start ahead of notifications already being delivered.
    EXPECT_THAT(Take(), ElementsAre("start attack", "hit:gj", "complete attack", "once", "start walk"));
    RunFor(1.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "once"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete walk"), 1);
}

// Mixes setting, queueing, emptying, short fades and updates of zero length, so that entries are
// dropped while queued, playing or fading. Whatever the route, each entry handed out must be ended
// once.
TEST_F(AnimationStateTest, EveryEntryEndsExactlyOnce) {
    std::vector<TrackEntry*> made;
    std::vector<TrackEntry*> ended;
    state.End().Add([&](TrackEntry& e) { ended.push_back(&e); });
    const char* names[] = {"walk", "attack", "idle", "blink"};
    for (int i = 0; i < 40; ++i) {
        if (i % 3 == 0)
            made.push_back(state.SetAnimation(0, names[i % 4], i % 2 == 0));
        else
            made.push_back(state.AddAnimation(0, names[i % 4], false, i % 5 == 0 ? 0.2f : 0));
        if (i % 7 == 0) made.push_back(state.SetEmptyAnimation(0, 0.1f));
        if (auto* e = state.GetCurrent(0)) e->mixDuration = 0.15f;
        state.Update(0.07f * static_cast<float>(i % 4));
        Arm();
    }
    state.ClearTracks();
    // An update of no time is enough to deliver the ends raised by ClearTracks.
    state.Update(0);
    std::sort(made.begin(), made.end());
    std::sort(ended.begin(), ended.end());
    // Sorting removes the order of ending from the comparison. An entry that ended twice, or not
    // at all, still makes the lists differ.
    EXPECT_EQ(ended, made);
}

// --- errors ----------------------------------------------------------------------------

TEST_F(AnimationStateTest, UnknownNamesAndTracksAreLoggedAndGiveNull) {
    TrackEntry*    walk = state.SetAnimation(0, "walk", true);
    Debug::Capture capture;
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "swim", true, 0), nullptr);
    EXPECT_EQ(state.SetAnimation(1, "walk", true), nullptr);
    // A failed call must leave the track alone, so walk is still current after all three.
    EXPECT_EQ(state.GetCurrent(0), walk);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "skeleton 'tester' has no animation 'fly'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "skeleton 'tester' has no animation 'swim'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "track 0 only, not track 1"));
}

}  // namespace
}  // namespace engine
