// Rectangle arithmetic of anchors, pivot, position and size, against parents
// and against canvases of other sizes.
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/CanvasScaler.h"

namespace engine {
namespace {

using test::UiTest;
using RectTransformTest = UiTest;

// Compares x, y, width and height with a tolerance of 0.001, as the values come out of float
// arithmetic.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The two expected values have different origins: pivotPosition is measured from the parent's
// pivot, here its centre, and rect from the child's own pivot. In TopRightCorner the pivot is at
// (190, 80) and the rectangle reaches 100 left and 50 down from it.
struct PlacementCase {
    const char* name;
    const char* fields;  // RectTransform layout fields
    Vector2     pivotPosition;
    Rect        rect;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class RectTransformPlacement : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

// The parent is 400 x 200 around its centre: {-200, -100, 400, 200}.
TEST_P(RectTransformPlacement, PlacesAgainstTheParentRect) {
    const PlacementCase& c = GetParam();
    GameObject*          root =
        BuildCanvas(R"([{"name": "Parent", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}],
                                        "children": [{"name": "Child", "components": [{"type": "RectTransform", )" +
                    std::string(c.fields) + "}]}]}]");
    auto* child                = root->transform()->Find("Parent/Child")->gameObject()->GetComponent<RectTransform>();
    // Placement against a rectangle passed in by hand, checked before any layout pass has run, so
    // it rests on the fields alone.
    RectTransform::Placement p = child->PlaceIn({-200, -100, 400, 200});
    EXPECT_NEAR(p.pivotPosition.x, c.pivotPosition.x, 1e-3f);
    EXPECT_NEAR(p.pivotPosition.y, c.pivotPosition.y, 1e-3f);
    ExpectRect(p.rect, c.rect);
    // The same through the hierarchy: rect() from the parent chain, the Transform after layout.
    ExpectRect(child->rect(), c.rect);
    // The Transform is compared only after this pass, which writes the pivot position into it.
    root->GetComponent<Canvas>()->UpdateLayout();
    EXPECT_NEAR(child->transform()->localPosition.x, c.pivotPosition.x, 1e-3f);
    EXPECT_NEAR(child->transform()->localPosition.y, c.pivotPosition.y, 1e-3f);
    // Bounds add both offsets to the parent's centre: for TopRightCorner x is 960 + 190 - 100 =
    // 1050 and y is 540 + 80 - 50 = 570.
    Rect bounds = child->CanvasBounds();  // the parent sits in the middle of 1920 x 1080
    ExpectRect(bounds,
               {960 + c.pivotPosition.x + c.rect.x, 540 + c.pivotPosition.y + c.rect.y, c.rect.width, c.rect.height});
}

// With stretched anchors sizeDelta is added to the parent's size: 400 - 20 = 380 and 200 - 40 =
// 160. StretchAlongTheBottom has its anchors at y -100, so an anchoredPosition of 10 puts the
// pivot at -90. OffsetsFromEachEdge has corners at (-190, -80) and (170, 60), which makes 360 x
// 140 with its centre, and so its pivot, at (-10, -10).
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformPlacement,
    ::testing::Values(
        PlacementCase{"CentredPoint", R"("sizeDelta": [100, 50])", {0, 0}, {-50, -25, 100, 50}},
        PlacementCase{
            "TopRightCorner",
            R"("anchors": "TopRight", "pivot": [1, 1], "anchoredPosition": [-10, -20], "sizeDelta": [100, 50])",
            {190, 80},
            {-100, -50, 100, 50}},
        PlacementCase{"BottomLeftPivot",
                      R"("anchors": "BottomLeft", "pivot": [0, 0], "anchoredPosition": [5, 5], "sizeDelta": [30, 40])",
                      {-195, -95},
                      {0, 0, 30, 40}},
        PlacementCase{
            "StretchWithMargins", R"("anchors": "Stretch", "sizeDelta": [-20, -40])", {0, 0}, {-190, -80, 380, 160}},
        PlacementCase{
            "StretchAlongTheBottom",
            R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 10], "sizeDelta": [0, 60])",
            {0, -90},
            {-200, 0, 400, 60}},
        PlacementCase{"OffsetsFromEachEdge",
                      R"("anchors": "Stretch", "offsetMin": [10, 20], "offsetMax": [-30, -40])",
                      {-10, -10},
                      {-180, -70, 360, 140}},
        PlacementCase{"OffPivotStretch",
                      R"("anchors": "Stretch", "pivot": [0, 1], "sizeDelta": [0, 0])",
                      {-200, 100},
                      {0, -200, 400, 200}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RectTransformTest, SettersKeepTheOppositeCornerAndFollowTheParent) {
    GameObject* root =
        BuildCanvas(R"([{"name": "Parent", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}],
        "children": [{"name": "Corner", "components": [{"type": "RectTransform", "anchors": "TopRight", "pivot": [1, 1], "sizeDelta": [50, 50]}]},
                     {"name": "Fill", "components": [{"type": "RectTransform", "anchors": "Stretch", "sizeDelta": [0, 0]}]}]}])");
    auto* parent = root->transform()->Find("Parent")->gameObject()->GetComponent<RectTransform>();
    auto* corner = root->transform()->Find("Parent/Corner")->gameObject()->GetComponent<RectTransform>();
    auto* fill   = root->transform()->Find("Parent/Fill")->gameObject()->GetComponent<RectTransform>();

    // The lower-left corner moves in by 10 each way, so 400 x 200 becomes 390 x 190. The rectangle
    // is measured from its own centred pivot, hence -195 and -95.
    fill->SetOffsetMin({10, 10});
    EXPECT_EQ(fill->offsetMax(), (Vector2{0, 0})) << "moving one corner leaves the other";
    ExpectRect(fill->rect(), {-195, -95, 390, 190});

    parent->SetSizeDelta({600, 300});
    // Transforms follow the new parent size only once a layout pass has run.
    root->GetComponent<Canvas>()->UpdateLayout();
    // Half of 600 x 300 is (300, 150), the parent's upper-right corner measured from its centre.
    EXPECT_FLOAT_EQ(corner->transform()->localPosition.x, 300) << "a corner-anchored child follows a growing parent";
    EXPECT_FLOAT_EQ(corner->transform()->localPosition.y, 150);
    // The offset set earlier still holds at the new size: 600 - 10 = 590.
    EXPECT_FLOAT_EQ(fill->Size().x, 590);

    // The corner's anchors are a single point, which adds no size of its own, so sizeDelta equals
    // the size asked for.
    corner->SetSize({80, 40});
    EXPECT_EQ(corner->sizeDelta(), (Vector2{80, 40}));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheElement) {
    GameObject* root =
        BuildCanvas(R"([{"name": "Badge", "components": [{"type": "RectTransform", "anchoredPosition": [100, 50]}]}])");
    auto*   badge  = root->transform()->Find("Badge")->gameObject()->GetComponent<RectTransform>();
    Canvas* canvas = root->GetComponent<Canvas>();
    // The first pass writes (100, 50) into the Transform, giving the nudge below a laid-out
    // position to start from.
    canvas->UpdateLayout();
    badge->transform()->localPosition.x += 30;  // game code nudging the object directly
    // This pass has to take the changed Transform over into anchoredPosition, 100 + 30 = 130, and
    // not write the old position back over it.
    canvas->UpdateLayout();
    EXPECT_EQ(badge->anchoredPosition(), (Vector2{130, 50}));
    EXPECT_FLOAT_EQ(badge->transform()->localPosition.x, 130);
    EXPECT_FLOAT_EQ(badge->transform()->Position().x, 960 + 130) << "interface Transforms read in canvas pixels";
}

// A canvas size, the weight between matching width (0) and height (1), and the scale factor
// expected from a 1920 x 1080 reference.
struct ScalerCase {
    int   designWidth, designHeight;
    float match;
    float factor;
};
void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.designWidth << "x" << c.designHeight << " match " << c.match;
}

class CanvasScalerAspect : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerAspect, ScalesTheReferenceLayoutToTheCanvas) {
    const ScalerCase& c = GetParam();
    // The size is configured before the canvas is built, with the same values for both pairs of
    // arguments, so no further scaling between them enters the numbers.
    Screen::Configure(c.designWidth, c.designHeight, c.designWidth, c.designHeight);
    GameObject* root = BuildCanvas(R"([{"name": "Pause", "components": [{"type": "RectTransform", "anchors": "TopRight",
        "pivot": [1, 1], "anchoredPosition": [-20, -20], "sizeDelta": [100, 100]}]}])");
    // The weight is changed on the built scaler, and the factor read below has to reflect it.
    root->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    Canvas* canvas                                         = root->GetComponent<Canvas>();
    EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f);
    // The root rectangle is in layout units, so multiplying by the factor gives the canvas back.
    // At 2340 x 1080 with match 0 the factor is 1.21875 and the root is 1920 x about 886 units.
    Rect units = canvas->RootRect();
    EXPECT_NEAR(units.width * c.factor, c.designWidth, 1e-2f);
    EXPECT_NEAR(units.height * c.factor, c.designHeight, 1e-2f);

    canvas->UpdateLayout();
    Rect pause = root->transform()->Find("Pause")->gameObject()->GetComponent<RectTransform>()->CanvasBounds();
    // Whatever the aspect, the button keeps its corner, scaled with the canvas.
    EXPECT_NEAR(pause.x + pause.width, c.designWidth - 20 * c.factor, 1e-2f);
    // y grows upwards, so y plus height is the top edge, 20 layout units below the top of the
    // canvas.
    EXPECT_NEAR(pause.y + pause.height, c.designHeight - 20 * c.factor, 1e-2f);
    EXPECT_NEAR(pause.width, 100 * c.factor, 1e-2f);
}

// The width ratio of 2340 is 2340 / 1920 = 1.21875 and the height ratio is 1. Halfway between them
// the expected factor is the geometric mean, the square root of 1.21875 = 1.10397, not the average
// 1.109375. At 1280 x 720 both ratios are 2/3, so the weight makes no difference.
INSTANTIATE_TEST_SUITE_P(Aspects, CanvasScalerAspect,
                         ::testing::Values(ScalerCase{1920, 1080, 0, 1}, ScalerCase{1280, 720, 0.5f, 2.0f / 3},
                                           ScalerCase{2340, 1080, 0, 2340.0f / 1920}, ScalerCase{2340, 1080, 1, 1},
                                           ScalerCase{2340, 1080, 0.5f, 1.103970f}, ScalerCase{1440, 1080, 0, 0.75f},
                                           ScalerCase{1440, 1080, 1, 1}));

// The scaler is used on its own, without an object or canvas, because ScaleFor takes the size as
// an argument. Both sizes have to return the fixed factor 2.
TEST(CanvasScalerTest, ConstantPixelSizeIgnoresTheCanvas) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1280, 720}), 2);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({3840, 2160}), 2);
}

}  // namespace
}  // namespace engine
