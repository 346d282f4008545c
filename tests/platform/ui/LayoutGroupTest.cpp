// Layout groups place the active children; a size fitter grows the container.
#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

using LayoutGroupTest = test::UiTest;

// A 500 x 300 container at the canvas centre with the given group and three
// children of 100 x 50, 60 x 80 and 40 x 40; the middle one's pivot is its
// lower-left corner, which placement must not care about.
std::string Container(const std::string& group, const std::string& extra = "") {
    // Both arguments are pasted in as raw JSON. `extra` follows the group directly, so it has to
    // bring its own leading comma. Hidden is 999 x 999 and sits between B and C, so a group that
    // counted inactive children would push C far off its expected place.
    return R"([{"name": "Box", "components": [{"type": "RectTransform", "sizeDelta": [500, 300]}, )" + group + extra +
           R"(],
        "children": [
          {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 50]}]},
          {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [60, 80], "pivot": [0, 0]}]},
          {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [999, 999]}]},
          {"name": "C", "components": [{"type": "RectTransform", "sizeDelta": [40, 40]}]}]}])";
}

// A child's rectangle relative to the container's upper-left corner, y down: {left, top, width, height}.
Rect FromTopLeft(GameObject* root, const char* child) {
    Canvas* canvas = root->GetComponent<Canvas>();
    // Bounds are read only after a layout pass, so callers may change the tree and call this
    // straight away.
    canvas->UpdateLayout();
    Rect box = root->transform()->Find("Box")->gameObject()->GetComponent<RectTransform>()->CanvasBounds();
    Rect r   = root->transform()
                 ->Find(std::string("Box/") + child)
                 ->gameObject()
                 ->GetComponent<RectTransform>()
                 ->CanvasBounds();
    // Canvas y grows upwards, so the distance is taken between the two top edges. With the box's
    // top at 690 and a child at y 633 that is 50 high, the result is 690 - 683 = 7.
    return {r.x - box.x, (box.y + box.height) - (r.y + r.height), r.width, r.height};
}

// Expected rectangles for A, B and C. Hidden has none, as it takes no part in the placement.
struct GroupCase {
    const char* name;
    const char* group;
    Rect        a, b, c;  // from the container's upper-left, y down
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class LayoutGroupPlacement : public LayoutGroupTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(LayoutGroupPlacement, PlacesEachActiveChild) {
    const GroupCase& g    = GetParam();
    GameObject*      root = BuildCanvas(Container(g.group));
    // B's lower-left pivot shows here: a group that placed pivots instead of rectangles would get
    // B wrong and A and C right.
    for (auto [child, expected] : {std::pair{"A", g.a}, std::pair{"B", g.b}, std::pair{"C", g.c}}) {
        Rect r = FromTopLeft(root, child);
        EXPECT_NEAR(r.x, expected.x, 1e-3f) << child;
        EXPECT_NEAR(r.y, expected.y, 1e-3f) << child;
        EXPECT_NEAR(r.width, expected.width, 1e-3f) << child;
        EXPECT_NEAR(r.height, expected.height, 1e-3f) << child;
    }
}

// Padding is left, right, top, bottom, so the first case starts at (5, 7); B follows at 5 + 100 +
// 10 = 115 and C at 115 + 60 + 10 = 185. In the right-aligned column B is at x 500 - 60 = 440 and
// y 50 + 4 = 54. A fourth flexible column would need 4 * 120 + 3 * 10 = 510, more than the 500
// there are. Two fixed columns take 250, leaving 125 on each side, and C wraps to the next row at
// 70 + 20 = 90.
INSTANTIATE_TEST_SUITE_P(
    Groups, LayoutGroupPlacement,
    ::testing::Values(
        GroupCase{"HorizontalWithPadding",
                  R"({"type": "HorizontalLayoutGroup", "spacing": 10, "padding": [5, 0, 7, 0]})",
                  {5, 7, 100, 50},
                  {115, 7, 60, 80},
                  {185, 7, 40, 40}},
        // Block 220 wide in an inner 500: centred at 140; each child centred in the height.
        GroupCase{"HorizontalCentred",
                  R"({"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter"})",
                  {140, 125, 100, 50},
                  {250, 110, 60, 80},
                  {320, 130, 40, 40}},
        GroupCase{"VerticalRightAligned",
                  R"({"type": "VerticalLayoutGroup", "spacing": 4, "childAlignment": "UpperRight"})",
                  {400, 0, 100, 50},
                  {440, 54, 60, 80},
                  {460, 138, 40, 40}},
        // Controlled sizes: full width, the height shared: (300 - 2 * 6) / 3 = 96.
        GroupCase{
            "VerticalControlsSizes",
            R"({"type": "VerticalLayoutGroup", "spacing": 6, "childControlWidth": true, "childControlHeight": true})",
            {0, 0, 500, 96},
            {0, 102, 500, 96},
            {0, 204, 500, 96}},
        // 500 wide with 120 cells and 10 spacing: 3 columns fit.
        GroupCase{"GridFlexible",
                  R"({"type": "GridLayoutGroup", "cellSize": [120, 70], "spacing": [10, 20]})",
                  {0, 0, 120, 70},
                  {130, 0, 120, 70},
                  {260, 0, 120, 70}},
        GroupCase{
            "GridTwoColumnsCentred",
            R"({"type": "GridLayoutGroup", "cellSize": [120, 70], "spacing": [10, 20], "constraint": "FixedColumnCount",
                      "constraintCount": 2, "childAlignment": "UpperCenter"})",
            {125, 0, 120, 70},
            {255, 0, 120, 70},
            {125, 90, 120, 70}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LayoutGroupTest, FitterGrowsTheListWithItsEntries) {
    // A single padding number stands for all four sides, which is why 5 appears at both ends of
    // the sums below.
    GameObject* root = BuildCanvas(Container(R"({"type": "VerticalLayoutGroup", "spacing": 10, "padding": 5})",
                                             R"(, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})"));
    auto*       box  = root->transform()->Find("Box")->gameObject()->GetComponent<RectTransform>();
    root->GetComponent<Canvas>()->UpdateLayout();
    // The sum is 200, so the fitter also shrinks the box from its laid-out 300.
    EXPECT_FLOAT_EQ(box->Size().y, 5 + 50 + 10 + 80 + 10 + 40 + 5);
    EXPECT_FLOAT_EQ(box->Size().x, 500) << "the other axis stays as laid out";

    // Hidden stands between B and C in the child order, so it adds its 999 and one more spacing
    // there: 200 + 1009 = 1209.
    root->transform()->Find("Box/Hidden")->gameObject()->SetActive(true);
    // The new size is read after another layout pass, as activating the child comes after the last
    // one.
    root->GetComponent<Canvas>()->UpdateLayout();
    EXPECT_FLOAT_EQ(box->Size().y, 5 + 50 + 10 + 80 + 10 + 999 + 10 + 40 + 5) << "a shown entry takes its place";
    // Measured from the top of the resized box, C starts at 1164; its 40 and the lower padding of
    // 5 complete the 1209.
    EXPECT_NEAR(FromTopLeft(root, "C").y, 5 + 50 + 10 + 80 + 10 + 999 + 10, 1e-3f);
}

}  // namespace
}  // namespace engine
