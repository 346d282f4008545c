// A slider follows the finger across its width, keeps its value in range and
// moves its fill and handle with it.
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {
namespace {

// A 400-pixel slider in the middle of the canvas: canvas x 760 (value 0) to 1160 (value 1).
class SliderTest : public test::UiTest {
protected:
    // The listener is added after the layout is built, so `heard` starts empty and records just
    // what a test does to the slider.
    void SetUp() override {
        test::UiTest::SetUp();
        BuildCanvas(R"([{"name": "Volume", "components": [{"type": "RectTransform", "sizeDelta": [400, 60]},
            {"type": "Image"}, {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5, "fillRect": "Fill",
             "handleRect": "Handle"}],
          "children": [
            {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1]}, {"type": "Image"}]},
            {"name": "Handle", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
              "sizeDelta": [40, 0]}, {"type": "Image"}]}]}])");
        slider = Node("Canvas/Volume")->GetComponent<Slider>();
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    Slider*            slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, FollowsTheFingerAndClampsAtTheEnds) {
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    // 860 lies 100 to the right of the slider's left edge at 760; 100 / 400 of the range 0..10 is
    // 2.5.
    Down({860, 540});
    EXPECT_NEAR(slider->Value(), 2.5f, 1e-3f) << "a press a quarter across sets a quarter of the range";
    Move({1060, 540});
    // This point is outside the slider, yet the drag still counts because the press began on it.
    // Unclamped, (1300 - 760) / 400 would give 1.35 of the range.
    Move({1300, 540});
    EXPECT_FLOAT_EQ(slider->Value(), 10) << "dragged past the end it stops at maxValue";
    Up({1300, 540});
    // Stops the test here if nothing was heard, because back() on an empty vector is undefined.
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), 10);
    // The slider moves its parts through their anchors, which hold the value as a fraction of the
    // range: 0.5 in the layout, 1 at maxValue.
    EXPECT_FLOAT_EQ(Node("Canvas/Volume/Fill")->GetComponent<RectTransform>()->anchorMax().x, 1);
    EXPECT_FLOAT_EQ(Node("Canvas/Volume/Handle")->GetComponent<RectTransform>()->anchorMin().x, 1);
}

TEST_F(SliderTest, ValuesSetByCodeStayInRangeAndNotifyOnlyWhenAsked) {
    // NaN compares false with everything, so a plain clamp can let it through; here it has to end
    // up as minValue.
    const struct {
        float set;
        float kept;
    } cases[] = {{-3, 0}, {4, 4}, {42, 10}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        slider->SetValueWithoutNotify(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.kept) << c.set;
    }
    EXPECT_TRUE(heard.empty()) << "SetValueWithoutNotify runs no listener";
    // The loop left the value at 0, so the first call is a real change and the second, with an
    // equal value, is not.
    slider->SetValue(7);
    slider->SetValue(7);
    EXPECT_EQ(heard, std::vector<float>{7}) << "SetValue notifies once per change";
}

TEST_F(SliderTest, ANotInteractableSliderIgnoresTheFinger) {
    slider->interactable = false;
    // If the press were accepted, it would set 8.5, well away from the initial 5.
    Down({1100, 540});
    Up({1100, 540});
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace engine
