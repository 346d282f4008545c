// Dragging a list: bounds, the elastic pull, inertia, and buttons inside it.
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// A 400 x 300 viewport in the middle of the canvas (canvas y 390..690) holding
// a content of the given height pinned to its top; the content can move up
// by (height - 300) before its bottom shows.
class ScrollRectTest : public test::UiTest {
protected:
    // Has to run before Drag or Y, since it sets the two pointers they rely on. The movement name
    // is spliced into the JSON unescaped, so it must be a plain word. Canvas y grows upwards: the
    // content's top sits at 690, and Entry, 200 below it and 80 high, covers 410..490.
    void Make(const std::string& movement, float contentHeight, bool inertia = false) {
        BuildCanvas(
            R"([{"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "Image"},
            {"type": "ScrollRect", "content": "Content", "horizontal": false, "movementType": ")" +
            movement + R"(", "inertia": )" + (inertia ? "true" : "false") + R"(}],
            "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                "pivot": [0.5, 1], "sizeDelta": [0, )" +
            std::to_string(contentHeight) + R"(]}],
              "children": [{"name": "Entry", "components": [{"type": "RectTransform", "anchors": "Top", "pivot": [0.5, 1],
                  "anchoredPosition": [0, -200], "sizeDelta": [300, 80]}, {"type": "Image"}, {"type": "Button"}]}]}]}])");
        scroll  = Node("Canvas/List")->GetComponent<ScrollRect>();
        content = Node("Canvas/List/Content")->GetComponent<RectTransform>();
    }
    // Finger down at canvas y `from`, moved `by` in steps of 40, one frame each.
    void Drag(float from, float by, bool lift = true) {
        Down({960, from});
        float step = by > 0 ? 40.0f : -40.0f;
        float at   = from;
        // The cast drops any remainder, so `by` should be a multiple of 40; 100 would move the
        // finger by just 80. With `lift` false the finger stays down and the caller has to send
        // the Up.
        for (int i = 0; i < static_cast<int>(std::fabs(by) / 40); ++i) Move({960, at += step});
        if (lift) Up({960, at});
    }
    // Anchor and pivot are both at the top, so 0 means the list's start is showing and larger
    // values mean it has been scrolled further up.
    float Y() const { return content->anchoredPosition().y; }

    ScrollRect*    scroll  = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, ClampedStopsAtBothEnds) {
    Make("Clamped", 800);
    Drag(400, 320);
    EXPECT_NEAR(Y(), 320, 1e-3f) << "inside the bounds the content follows the finger";
    // The content can travel 800 - 300 = 500. It stands at 320, so another 280 would bring it to
    // 600, and the clamp holds it at 500.
    Drag(400, 280);
    EXPECT_NEAR(Y(), 500, 1e-3f) << "the content's bottom reaches the viewport's and stops";
    // Starts near the viewport's top edge at 690, because the press must land on the list. Moving
    // 640 down from 500 would give -140, which clamps to 0.
    Drag(680, -1000 + 360);
    EXPECT_NEAR(Y(), 0, 1e-3f) << "and its top stops at the top";
}

TEST_F(ScrollRectTest, ElasticPullsPastTheEndAndSpringsBack) {
    Make("Elastic", 800);
    // The finger stays down so that the stretched position can be read before the spring starts
    // pulling back. It travels 640, which is 140 more than the content's range.
    Drag(400, 640, false);
    float pulled = Y();
    EXPECT_GT(pulled, 500) << "it can be pulled past the end";
    EXPECT_LT(pulled, 640) << "but less far than the finger went";
    // 1040 is where the drag ended (400 + 640), so lifting there adds no movement of its own.
    Up({960, 1040});
    Frame(60);
    EXPECT_NEAR(Y(), 500, 0.5f) << "let go, it returns to the end within a second";
    EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));
}

TEST_F(ScrollRectTest, ShortContentRestsAtTheTop) {
    // Here height minus viewport is negative (200 - 300), so there is no scroll range and the top
    // is the one resting place.
    Make("Elastic", 200);
    Drag(400, 200);
    Frame(60);
    EXPECT_NEAR(Y(), 0, 0.5f) << "a list shorter than its view cannot be scrolled away";
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsDown) {
    Make("Clamped", 3000, true);
    // The finger covers 40 units per frame of 1/60 second, about 2400 units per second, and is
    // lifted without a pause so that this speed carries over.
    Drag(400, 200);
    float released = Y();
    Frame(10);
    float gliding = Y();
    EXPECT_GT(gliding, released + 5) << "the list keeps moving after the lift";
    EXPECT_GT(scroll->velocity().y, 0);
    Frame(600);
    EXPECT_EQ(scroll->velocity(), (Vector2{0, 0})) << "and comes to rest";
    // The limit is 3000 - 300 = 2700.
    EXPECT_LE(Y(), 2700 + 1e-3f) << "never past its end";
}

TEST_F(ScrollRectTest, DraggingAnEntryScrollsInsteadOfClicking) {
    Make("Clamped", 800);
    int clicks = 0;
    Node("Canvas/List/Content/Entry")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The list is already at its top, so it cannot follow this downward drag; the press must still
    // not count as a click.
    Drag(450, -80);  // the entry covers canvas y 410..490; the finger starts on it
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(Y(), 0, 1e-3f);
    // The entry moves up with the finger and is still beneath it at the lift, so it is the
    // dragging itself that has to suppress the click.
    Drag(450, 120);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(Y(), 120, 1e-3f);
    Tap({960, 450 + 120});  // the entry moved up with the content
    EXPECT_EQ(clicks, 1) << "a finger that stays put clicks";
    // From 120 this would reach 520 but clamps to 500, which puts the entry at 910..990. The tap
    // at 950 is therefore inside the entry's rectangle but above the viewport's top at 690.
    Drag(400, 400);
    Tap({960, 450 + 500});
    EXPECT_EQ(clicks, 1) << "scrolled out of the viewport, the entry is cut off from touches too";
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    Make("Clamped", 800);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f) << "at the top";
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(Y(), 500, 1e-3f);
    // The scroll range is 500, so the offset is (1 - y) * 500: 0.5 gives 250 and 0 gives the full
    // 500.
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(Y(), 250, 1e-3f);
}

}  // namespace
}  // namespace engine
