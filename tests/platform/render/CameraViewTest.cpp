#include "platform/render/CameraView.h"

#include <gtest/gtest.h>

#include "platform/render/Screen.h"

namespace engine {
namespace {

struct LetterboxCase {
    int  width, height;
    Rect expected;  // screen pixels, origin bottom-left
};

class ScreenLetterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(ScreenLetterbox, FitsTheDesignAreaCentred) {
    const LetterboxCase c = GetParam();
    EXPECT_EQ(Screen::Letterbox(c.width, c.height, 1920, 1080), c.expected);
}

// 4:3 gets bars above and below, a wide window bars at the sides; an odd
// leftover row goes to the lower bar, as SDL rounds the upper one down.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenLetterbox,
                         ::testing::Values(LetterboxCase{1920, 1080, {0, 0, 1920, 1080}},
                                           LetterboxCase{1280, 720, {0, 0, 1280, 720}},
                                           LetterboxCase{1024, 768, {0, 96, 1024, 576}},
                                           LetterboxCase{2400, 1080, {240, 0, 1920, 1080}},
                                           LetterboxCase{1001, 1000, {0, 219, 1001, 563}}));

struct RoundTripCase {
    const char* name;
    int         width, height;
    float       orthographicSize;
    Vector3     cameraPosition;
};

class CameraRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
    void SetUp() override { Screen::Configure(GetParam().width, GetParam().height); }
    void TearDown() override { Screen::Configure(1920, 1080); }
};

TEST_P(CameraRoundTrip, ScreenAndWorldPointsConvertBothWays) {
    const RoundTripCase c    = GetParam();
    CameraView          view = CameraView::ForScreen(c.cameraPosition, c.orthographicSize);
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3.25f, -1.5f, 0}, Vector3{-9.6f, 5.4f, 2}, Vector3{12, -7, -3}}) {
        Vector3 screen = view.WorldToScreenPoint(world);
        Vector3 back   = view.ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
        EXPECT_NEAR(back.z, world.z, 1e-4f);
        EXPECT_NEAR(screen.z, world.z - c.cameraPosition.z, 1e-4f) << "z is the distance in front of the camera";
    }
    // The camera's own position is the middle of the letterboxed viewport.
    Vector3 middle = view.WorldToScreenPoint(c.cameraPosition);
    Rect    vp     = Screen::Viewport();
    EXPECT_NEAR(middle.x, vp.x + vp.width / 2, 1e-3f);
    EXPECT_NEAR(middle.y, vp.y + vp.height / 2, 1e-3f);
    // The top edge of the viewport is orthographicSize above the camera.
    Vector3 top = view.ScreenToWorldPoint({vp.x + vp.width / 2, vp.y + vp.height, 10});
    EXPECT_NEAR(top.y, c.cameraPosition.y + c.orthographicSize, 1e-4f);
    EXPECT_NEAR(top.z, c.cameraPosition.z + 10, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraRoundTrip,
                         ::testing::Values(RoundTripCase{"Reference", 1920, 1080, 5.4f, {0, 0, -10}},
                                           RoundTripCase{"FourByThree", 1024, 768, 5.4f, {0, 0, -10}},
                                           RoundTripCase{"Wide", 2400, 1080, 5.4f, {1.5f, -0.5f, -10}},
                                           RoundTripCase{"WiderView", 1024, 768, 7.2f, {-5.4f, 0, -10}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CameraView, ReferenceScreenShowsOneHundredPixelsPerUnit) {
    Screen::Configure(1920, 1080);
    CameraView view = CameraView::ForScreen({0, 0, -10}, 5.4f);
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 100);
    Vector3 corner = view.WorldToScreenPoint({9.6f, 5.4f, 0});
    EXPECT_NEAR(corner.x, 1920, 1e-3f);
    EXPECT_NEAR(corner.y, 1080, 1e-3f);
    // The world x of the screen's right edge, as the spawner asks for it.
    EXPECT_NEAR(view.ScreenToWorldPoint({1920, 0, 0}).x, 9.6f, 1e-4f);
    EXPECT_NEAR(view.ScreenToWorldPoint({0, 0, 0}).y, -5.4f, 1e-4f);
}

TEST(CameraView, LetterboxedWindowMapsTheViewportNotTheWindow) {
    Screen::Configure(1024, 768);
    CameraView view = CameraView::ForScreen({0, 0, -10}, 5.4f);
    EXPECT_NEAR(view.PixelsPerUnit(), 576.0f / 10.8f, 1e-4f);
    // The bottom of the picture is the top of the lower bar, 96 pixels up.
    EXPECT_NEAR(view.WorldToScreenPoint({0, -5.4f, 0}).y, 96, 1e-3f);
    // Canvas coordinates stay in design pixels whatever the window.
    EXPECT_NEAR(view.WorldToCanvas({1, 1}).x, 1060, 1e-3f);
    EXPECT_NEAR(view.WorldToCanvas({1, 1}).y, 640, 1e-3f);
    Vector2 canvas = Screen::ScreenToCanvas({512, 96});
    EXPECT_NEAR(canvas.x, 960, 1e-3f);
    EXPECT_NEAR(canvas.y, 0, 1e-3f);
    // An SDL mouse position (design pixels, y down) lands on the same screen point.
    Vector2 screen = Screen::DesignToScreen({960, 1080});
    EXPECT_NEAR(screen.x, 512, 1e-3f);
    EXPECT_NEAR(screen.y, 96, 1e-3f);
    Screen::Configure(1920, 1080);
}

}  // namespace
}  // namespace engine
