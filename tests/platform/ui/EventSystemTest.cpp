// Fingers routed to the topmost element that takes them, through the real
// input path: InputSystem touches -> EventSystem -> buttons.
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/log/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

using EventSystemTest = test::UiTest;

// Two 300 x 300 buttons at the centre, "Top" drawn over "Bottom", each counting its clicks.
class OverlapTest : public test::UiTest {
public:
    // Bottom comes first in the layout and is therefore drawn under Top. Top alone sits inside the
    // CanvasGroup, so changing the group affects Top and leaves Bottom as it was. The label is a
    // raycast target of its own, lying over Top's image.
    void SetUp() override {
        root = BuildCanvas(R"([
            {"name": "Bottom", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}, {"type": "Button"}]},
            {"name": "Group", "components": [{"type": "RectTransform", "anchors": "Stretch", "sizeDelta": [0, 0]}, {"type": "CanvasGroup"}],
             "children": [{"name": "Top", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}, {"type": "Button"}],
                           "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Go", "raycastTarget": true}]}]}]}])");
        Listen("Canvas/Bottom", bottomClicks);
        Listen("Canvas/Group/Top", topClicks);
    }
    // The lambda keeps a reference to the caller's int, not to the parameter, so the counter has
    // to outlive the button's listeners. The fixture's members do.
    void Listen(const std::string& path, int& counter) {
        Node(path)->GetComponent<Button>()->onClick.AddListener([&counter] { ++counter; });
    }
    // Paths here start below the canvas object, unlike those given to Node, which begin with
    // "Canvas/".
    Button*      TopButton() { return root->transform()->Find("Group/Top")->gameObject()->GetComponent<Button>(); }
    CanvasGroup* Group() { return root->transform()->Find("Group")->gameObject()->GetComponent<CanvasGroup>(); }

    // Middle of the 1920 x 1080 canvas. The buttons cover x 810 to 1110 and y 390 to 690 around
    // it.
    static constexpr Vector2 kCentre{960, 540};
    GameObject*              root         = nullptr;
    int                      bottomClicks = 0, topClicks = 0;
};

TEST_F(OverlapTest, TheTopmostElementTakesTheClick) {
    Tap(kCentre);
    EXPECT_EQ(topClicks, 1) << "the label is the hit; the click bubbles to its button";
    EXPECT_EQ(bottomClicks, 0);
    // x 1200 is right of the buttons' edge at 1110. The counters are not reset between taps, so
    // the sum stays at the 1 from the first.
    Tap({1200, 540});
    EXPECT_EQ(topClicks + bottomClicks, 1) << "outside both buttons nothing is clicked";
}

// One change to the overlap scene and the clicks expected from a single tap afterwards. apply is a
// plain function pointer, so the lambdas given for it cannot capture and have to work through the
// fixture they are passed, whose members are public for that reason.
struct BlockCase {
    const char* name;
    void (*apply)(OverlapTest&);
    int topClicks, bottomClicks;
};
// gtest finds this overload by argument-dependent lookup and prints the case's name instead of its
// raw bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class OverlapBlocking : public OverlapTest, public ::testing::WithParamInterface<BlockCase> {};

// The change is applied after SetUp has built the scene and before the only tap, so each count is
// 0 or 1.
TEST_P(OverlapBlocking, ClickGoesWhereTheRulesSay) {
    GetParam().apply(*this);
    Tap(kCentre);
    EXPECT_EQ(topClicks, GetParam().topClicks);
    EXPECT_EQ(bottomClicks, GetParam().bottomClicks);
}

// Expected counts read as top, bottom. 0, 0 means the top element swallowed the touch without a
// click, 0, 1 means the touch fell through to the button below, and 1, 0 means the top button was
// clicked as usual.
INSTANTIATE_TEST_SUITE_P(
    Rules, OverlapBlocking,
    ::testing::Values(
        // Not interactable still takes the touch, so the button below is not clicked either.
        BlockCase{"GroupNotInteractable", [](OverlapTest& fixture) { fixture.Group()->interactable = false; }, 0, 0},
        BlockCase{"ButtonDisabled", [](OverlapTest& fixture) { fixture.TopButton()->interactable = false; }, 0, 0},
        BlockCase{"InactiveParent", [](OverlapTest& fixture) { fixture.Group()->gameObject()->SetActive(false); }, 0,
                  1},
        BlockCase{"GroupLetsTouchesThrough", [](OverlapTest& fixture) { fixture.Group()->blocksRaycasts = false; }, 0,
                  1},
        BlockCase{"ButtonComponentOff", [](OverlapTest& fixture) { fixture.TopButton()->SetEnabled(false); }, 0, 0},
        BlockCase{"ImagesNotTargets",
                  [](OverlapTest& fixture) {
                      // Both graphics have to be switched off: the label is a target too and would
                      // still take the touch for Top if only the image were cleared.
                      for (const char* path : {"Group/Top", "Group/Top/Label"})
                          fixture.root->transform()->Find(path)->gameObject()->GetComponent<Graphic>()->raycastTarget =
                              false;
                  },
                  0, 1},
        BlockCase{"FadedOutStillTakesTouches", [](OverlapTest& fixture) { fixture.Group()->alpha = 0; }, 1, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(OverlapTest, DisabledButtonShowsItsDisabledLook) {
    Button*  button = TopButton();
    Graphic* image  = button->GetComponent<UiImage>();
    button->RefreshLook();
    EXPECT_EQ(image->stateTint, button->normalColor);
    // Only the group is switched off. The button's own flag stays true, yet IsInteractable and the
    // tint have to follow the group.
    Group()->interactable = false;
    button->RefreshLook();
    EXPECT_EQ(image->stateTint, button->disabledColor);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(OverlapTest, PressTintsAndLiftingElsewhereDoesNotClick) {
    Button* button = TopButton();
    Down(kCentre);
    EXPECT_TRUE(button->IsPressed());
    // The test runs no frame here, so the tint is brought up to date by hand before it is read.
    button->RefreshLook();
    EXPECT_EQ(button->GetComponent<UiImage>()->stateTint, button->pressedColor);
    // (1300, 900) is beyond the button's right edge at 1110 and its top edge at 690.
    Move({1300, 900});
    Up({1300, 900});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(topClicks, 0) << "a finger that slides off before lifting does not click";
}

TEST_F(OverlapTest, PointerOverUiAnswersTheInputSystem) {
    Down(kCentre, 3);
    // The stretched Group covers this point too, but it has no graphic, so the finger does not
    // count as over the interface.
    Down({100, 100}, 4);
    EXPECT_TRUE(Input::IsPointerOverUI(3));
    EXPECT_FALSE(Input::IsPointerOverUI(4)) << "the battlefield is free there";
    EXPECT_FALSE(Input::IsPointerOverUI(5)) << "no such finger";
}

TEST_F(OverlapTest, AThrowingListenerIsLoggedAndOthersStillRun) {
    // Listeners now stand in the order counter, thrower, second counter, so `after` shows that the
    // call list goes on past the exception.
    TopButton()->onClick.AddListener([] { throw std::runtime_error("no shop"); });
    int after = 0;
    TopButton()->onClick.AddListener([&] { ++after; });
    // The capture has to exist before the tap, since that is when the error is logged.
    Debug::Capture log;
    Tap(kCentre);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Canvas/Group/Top failed: no shop"));
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTop) {
    Build(R"({"name": "Popup", "components": [{"type": "Canvas", "sortingOrder": 5}],
              "children": [{"name": "Close", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]}]})");
    Build(R"({"name": "Hud", "components": [{"type": "Canvas"}],
              "children": [{"name": "Pause", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]}]})");
    int close = 0, pause = 0;
    Node("Popup/Close")->GetComponent<Button>()->onClick.AddListener([&] { ++close; });
    Node("Hud/Pause")->GetComponent<Button>()->onClick.AddListener([&] { ++pause; });
    // Both 200 x 200 buttons are centred on this point, so only the canvas order decides which one
    // is hit.
    Tap({960, 540});
    EXPECT_EQ(close, 1) << "the popup canvas is sorted above although it comes first";
    EXPECT_EQ(pause, 0);
}

}  // namespace
}  // namespace engine
