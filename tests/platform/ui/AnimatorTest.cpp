// States switched by bool parameters play their own property tracks.
#include "platform/ui/Animator.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

// Builds a page whose animator drives a panel and a banner below it. FadeIn and FadeOut run for
// half a second on the panel; gameover runs for one second on the banner and then moves on to Idle
// by itself. FadeIn can start from any state, while FadeOut and gameover each have one state they
// start from.
class AnimatorTest : public test::UiTest {
protected:
    void SetUp() override {
        BuildCanvas(
            R"([{"name": "Page", "components": [{"type": "RectTransform"}, {"type": "Animator", "defaultState": "Idle",
            "parameters": {"isShow": false, "isOver": false},
            "states": [
              {"name": "Idle"},
              {"name": "FadeIn", "tracks": [{"target": "Panel", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}]},
              {"name": "FadeOut", "tracks": [{"target": "Panel", "property": "alpha", "keys": [[0, 1], [0.5, 0]]},
                                             {"target": "Panel", "property": "active", "keys": [[0, true], [0.5, false]]}]},
              {"name": "gameover", "next": "Idle", "tracks": [
                 {"target": "Panel/Banner", "property": "position", "keys": [[0, [0, 300]], [1, [0, 0]]]},
                 {"target": "Panel/Banner", "property": "color", "keys": [[0, "#FF000000"], [1, "#FF0000"]]}]}],
            "transitions": [{"from": "Any", "to": "FadeIn", "when": {"isShow": true}},
                            {"from": "FadeIn", "to": "FadeOut", "when": {"isShow": false}},
                            {"from": "Idle", "to": "gameover", "when": {"isOver": true, "isShow": false}}]}],
          "children": [{"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}],
            "children": [{"name": "Banner", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}])");
        // The lookups depend on the node names in the text above and must follow BuildCanvas. The
        // fixture only borrows these pointers and doesn't delete them.
        animator = Node("Canvas/Page")->GetComponent<Animator>();
        group    = Node("Canvas/Page/Panel")->GetComponent<CanvasGroup>();
        banner   = Node("Canvas/Page/Panel/Banner")->GetComponent<RectTransform>();
    }
    Color BannerColor() { return banner->GetComponent<UiImage>()->color; }

    Animator*      animator = nullptr;
    CanvasGroup*   group    = nullptr;
    RectTransform* banner   = nullptr;
};

TEST_F(AnimatorTest, ABoolSwitchPlaysThatStatesTrack) {
    Frame();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(group->alpha, 1) << "Idle has no tracks and changes nothing";

    animator->SetBool("isShow", true);
    Frame();
    EXPECT_EQ(animator->CurrentState(), "FadeIn");
    EXPECT_FLOAT_EQ(group->alpha, 0) << "the first frame shows at once";
    // The frames are a sixtieth of a second, so 15 of them make 0.25 seconds, half of the fade.
    Frame(15);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f) << "a quarter second into a half-second fade";
    EXPECT_EQ(banner->anchoredPosition(), (Vector2{0, 0})) << "another state's track does not play";
    // Makes 45 frames in all, or 0.75 seconds, past the last key at 0.5.
    Frame(30);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // A value set by hand tells a finished state from one that keeps writing its last key, which
    // would put alpha back to 1.
    group->alpha = 0.7f;
    Frame();
    EXPECT_FLOAT_EQ(group->alpha, 0.7f) << "an ended state writes nothing more";

    animator->SetBool("isShow", false);
    // The first of these frames takes the transition and shows the start of FadeOut; the other 15
    // advance it by 0.25 seconds to the middle.
    Frame(16);
    EXPECT_EQ(animator->CurrentState(), "FadeOut");
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(group->gameObject()->ActiveSelf());
    Frame(15);
    EXPECT_FALSE(group->gameObject()->ActiveSelf()) << "the active track switches the panel off at its end";
}

TEST_F(AnimatorTest, PlayStartsAStateAndItsNextFollows) {
    animator->Play("gameover");
    // Play applies the first keys at once, with no frame in between. The colour key "#FF000000" is
    // full red with alpha 0, its last two digits being the alpha.
    EXPECT_EQ(banner->anchoredPosition(), (Vector2{0, 300}));
    EXPECT_FLOAT_EQ(BannerColor().a, 0);
    Frame(30);
    // Thirty frames are half of the one second track, so y has gone from 300 to 150.
    EXPECT_NEAR(banner->anchoredPosition().y, 150, 1e-3f);
    EXPECT_NEAR(BannerColor().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(BannerColor().r, 1);
    // Brings the total to 61 frames, one more than the track needs. The state must write its last
    // key before its next state takes over, as Idle has no tracks that could move the banner to 0.
    Frame(31);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(banner->anchoredPosition(), (Vector2{0, 0})) << "the last frame was shown before moving on";
}

TEST_F(AnimatorTest, ConditionsMustAllHold) {
    // With both parameters set, FadeIn can start, but gameover can't because it also asks for
    // isShow to be false.
    animator->SetBool("isOver", true);
    animator->SetBool("isShow", true);
    Frame();
    EXPECT_EQ(animator->CurrentState(), "FadeIn") << "gameover wants isShow false as well";
    // Now the conditions of gameover hold too, but it starts only from Idle and the current state
    // is FadeIn.
    animator->SetBool("isShow", false);
    Frame();
    EXPECT_EQ(animator->CurrentState(), "FadeOut") << "only transitions from the current state or Any count";
}

TEST_F(AnimatorTest, UnscaledTimeKeepsPlayingWhilePaused) {
    Time::SetTimeScale(0);
    animator->Play("gameover");
    Frame(30);
    EXPECT_FLOAT_EQ(BannerColor().a, 0) << "on scaled time a pause holds it";
    // The switch works in the middle of a state: the 30 paused frames added nothing, so the next
    // 30 lead to exactly half of the track.
    animator->unscaledTime = true;
    Frame(30);
    EXPECT_NEAR(BannerColor().a, 0.5f, 1e-4f);
    // The time scale is shared by the whole process, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing) {
    Debug::Capture log;
    animator->Play("NoSuchState");
    animator->SetBool("nope", true);
    // No frame has run, so this also shows that the default state is current from the start.
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Canvas/Page: the animator has no state \"NoSuchState\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no parameter \"nope\""));
}

// Before the first key and after the last one the nearest key's value holds, so times 0 and 9 give
// 0 and 1. Between keys at 0.5 and 1.5, time 1 is halfway and gives 0.5. The active property keeps
// the earlier key's value until the next key's time is reached, so 0.99 still gives 1.
TEST(AnimatorSample, ClampsBlendsAndSteps) {
    Animator::Track fade{.property = Animator::Property::Alpha, .keys = {{0.5f, {0}}, {1.5f, {1}}}};
    Animator::Track show{.property = Animator::Property::Active, .keys = {{0, {1}}, {1, {0}}}};
    EXPECT_FLOAT_EQ(Animator::Sample(fade, 0)[0], 0);
    EXPECT_FLOAT_EQ(Animator::Sample(fade, 1)[0], 0.5f);
    EXPECT_FLOAT_EQ(Animator::Sample(fade, 9)[0], 1);
    EXPECT_FLOAT_EQ(Animator::Sample(show, 0.99f)[0], 1) << "active does not blend";
    EXPECT_FLOAT_EQ(Animator::Sample(show, 1)[0], 0);
}

}  // namespace
}  // namespace engine
