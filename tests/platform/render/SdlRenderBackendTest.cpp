// Real frames drawn by SDL's software renderer on the offscreen video driver,
// read back pixel by pixel.
#include "platform/render/SdlRenderBackend.h"
#include "support/KeepSdlVideo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "RenderTestSupport.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/internal/ImageLoader.h"

namespace engine {
namespace {

using test::ArtFolder;
using test::TwoToneSvg;

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
               << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
               << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGrey{40, 40, 40, 255};  // the clear colour
constexpr Color32 kBlack{0, 0, 0, 255};

class SdlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = SdlRenderBackend::Create({.headless = true});
        ASSERT_NE(backend, nullptr);
        ASSERT_TRUE(backend->IsSoftware());
        graphics = std::make_unique<Graphics>(*backend, art.Root());
        art.Write("art/flag.svg", TwoToneSvg(100, 60, "#ff0000", "#0000ff"));
        flag = graphics->Textures().Load("art/flag.svg");
        ASSERT_NE(flag, nullptr);
    }
    void TearDown() override { Screen::Configure(1920, 1080); }

    Image Frame(const std::function<void()>& draw) {
        graphics->BeginFrame(Color::FromBytes(kGrey.r, kGrey.g, kGrey.b));
        draw();
        graphics->Flush();
        graphics->Present();
        std::optional<Image> frame = backend->ReadPixels();
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(Image());
    }

    ArtFolder                         art;
    std::unique_ptr<SdlRenderBackend> backend;
    std::unique_ptr<Graphics>         graphics;
    const Sprite*                     flag = nullptr;
};

TEST_F(SdlRenderTest, SvgDrawnAtAWorldPositionLandsOnTheExpectedPixels) {
    // (2, 1) in the world is (1160, 440) on a 1920 x 1080 frame; the flag spans 100 x 60 pixels.
    Image frame = Frame([&] { graphics->DrawSprite({.sprite = flag, .transform = Affine2D::Translation({2, 1})}); });
    ASSERT_EQ(frame.Width(), 1920);
    ASSERT_EQ(frame.Height(), 1080);
    EXPECT_TRUE(Near(frame.GetPixel(1160 - 25, 440), kRed));
    EXPECT_TRUE(Near(frame.GetPixel(1160 + 25, 440), kBlue));
    EXPECT_TRUE(Near(frame.GetPixel(1160 - 45, 440 - 25), kRed));
    EXPECT_TRUE(Near(frame.GetPixel(1160 + 45, 440 + 25), kBlue));
    EXPECT_TRUE(Near(frame.GetPixel(1160 + 60, 440), kGrey)) << "right of the flag";
    EXPECT_TRUE(Near(frame.GetPixel(1160, 440 - 40), kGrey)) << "above the flag";
    EXPECT_TRUE(Near(frame.GetPixel(960, 540), kGrey));
}

struct Orientation {
    float angle;
    bool  flipX;
};

class SdlRenderOrientation : public SdlRenderTest, public ::testing::WithParamInterface<Orientation> {};

// Quarter turns are where SDL's software renderer goes wrong unless the
// backend steps around it, mirrored ones included.
TEST_P(SdlRenderOrientation, TurnsAndFlipsMoveTheColoursWithTheArt) {
    const Orientation o     = GetParam();
    Image             frame = Frame([&] {
        graphics->DrawSprite({.sprite = flag, .transform = Affine2D::TRS({0, 0}, o.angle, {1, 1}), .flipX = o.flipX});
    });
    // Probe the four diagonals, away from the split; red is wherever the art's left half went.
    for (Vector2 offset : {Vector2{0.2f, 0.2f}, Vector2{-0.2f, 0.2f}, Vector2{0.2f, -0.2f}, Vector2{-0.2f, -0.2f}}) {
        Vector2 local = Affine2D::Rotation(-o.angle).Apply(offset);
        if (o.flipX) local.x = -local.x;
        Color32 expected = local.x < 0 ? kRed : kBlue;
        int     x        = 960 + static_cast<int>(std::lround(offset.x * 100));
        int     y        = 540 - static_cast<int>(std::lround(offset.y * 100));
        EXPECT_TRUE(Near(frame.GetPixel(x, y), expected)) << "at world offset (" << offset.x << ", " << offset.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(QuarterTurns, SdlRenderOrientation,
                         ::testing::Values(Orientation{0, false}, Orientation{90, false}, Orientation{180, false},
                                           Orientation{270, false}, Orientation{0, true}, Orientation{90, true},
                                           Orientation{180, true}, Orientation{270, true}, Orientation{30, true}),
                         [](const auto& p) {
                             return "Turn" + std::to_string(static_cast<int>(p.param.angle)) +
                                    (p.param.flipX ? "Flipped" : "");
                         });

TEST_F(SdlRenderTest, TintAndAlphaBlendOverTheBackground) {
    Image frame = Frame([&] { graphics->DrawSprite({.sprite = flag, .color = {1, 1, 1, 0.5f}}); });
    // Half-transparent red over the grey.
    EXPECT_TRUE(Near(frame.GetPixel(960 - 25, 540), {148, 20, 20, 255}, 4));
}

TEST_F(SdlRenderTest, HigherLayerCoversLowerWhateverTheSubmissionOrder) {
    Image frame = Frame([&] {
        graphics->DrawSprite({.sprite = flag, .color = {0, 0, 1, 1}, .sort = {.layer = 2}});
        graphics->DrawSprite({.sprite = flag, .color = {1, 0, 0, 1}, .sort = {.layer = 1}});
        graphics->FillRect({900, 500, 20, 20}, Color::White(), DrawSpace::Canvas, {.layer = -100});
    });
    // White tints leave the art alone; pure tints keep only their channel: red flag
    // shows red then black, blue flag black then blue. The blue-tinted one is on top.
    EXPECT_TRUE(Near(frame.GetPixel(960 - 25, 540), kBlack));
    EXPECT_TRUE(Near(frame.GetPixel(960 + 25, 540), kBlue));
    // The canvas is drawn over the world, at canvas (910, 510) = design (910, 570).
    EXPECT_TRUE(Near(frame.GetPixel(910, 570), {255, 255, 255, 255}));
}

TEST_F(SdlRenderTest, LetterboxedWindowScalesTheSameFrameBetweenBars) {
    backend->SetWindowSize(1024, 768);
    Image frame = Frame([&] { graphics->DrawSprite({.sprite = flag, .transform = Affine2D::Translation({2, 1})}); });
    ASSERT_EQ(frame.Width(), 1024);
    ASSERT_EQ(frame.Height(), 768);
    // The design area is 1024 x 576, 96 rows down; black bars above and below.
    float k  = 1024.0f / 1920.0f;
    auto  at = [&](float designX, float designY) {
        return frame.GetPixel(static_cast<int>(designX * k), 96 + static_cast<int>(designY * k));
    };
    EXPECT_TRUE(Near(at(1160 - 25, 440), kRed, 6));
    EXPECT_TRUE(Near(at(1160 + 25, 440), kBlue, 6));
    EXPECT_TRUE(Near(at(960, 540), kGrey));
    EXPECT_TRUE(Near(frame.GetPixel(512, 95), kBlack));
    EXPECT_TRUE(Near(frame.GetPixel(512, 96), kGrey));
    EXPECT_TRUE(Near(frame.GetPixel(512, 96 + 575), kGrey));
    EXPECT_TRUE(Near(frame.GetPixel(512, 96 + 576), kBlack));
    // The camera agrees: the flag's centre is where the world point (2, 1) goes on screen.
    Vector3 screen = graphics->Camera().WorldToScreenPoint({2, 1, 0});
    EXPECT_NEAR(screen.x, 1160 * k, 0.01f);
    EXPECT_NEAR(768 - screen.y, 96 + 440 * k, 0.01f);
}

// F11 and back: the frame is the window's size again at once, letterboxed as
// before, with no resize of the window needed.
TEST_F(SdlRenderTest, FullScreenAndBackGivesTheWindowSizedFrameAtOnce) {
    backend->SetWindowSize(1280, 720);
    backend->SetFullscreen(true);
    Frame([] {});
    backend->SetFullscreen(false);
    EXPECT_FALSE(backend->IsFullscreen());
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    Image frame = Frame([&] { graphics->DrawSprite({.sprite = flag, .transform = Affine2D::Translation({2, 1})}); });
    ASSERT_EQ(frame.Width(), 1280);
    ASSERT_EQ(frame.Height(), 720);
    const float k = 1280.0f / 1920.0f;
    EXPECT_TRUE(Near(frame.GetPixel(static_cast<int>((1160 - 25) * k), static_cast<int>(440 * k)), kRed, 6));
    EXPECT_TRUE(Near(frame.GetPixel(static_cast<int>((1160 + 25) * k), static_cast<int>(440 * k)), kBlue, 6));
    EXPECT_TRUE(Near(frame.GetPixel(1279, 719), kGrey)) << "the design area reaches the window's corner";
}

TEST_F(SdlRenderTest, TextIsDrawnInItsColourWithAnOutline) {
    const Font* font = graphics->Text().LoadFont(test::kFontPath);
    ASSERT_NE(font, nullptr);
    Image frame  = Frame([&] {
        graphics->DrawText({.font         = font,
                             .text         = "888",
                             .fontSize     = 120,
                             .color        = {1, 1, 0, 1},
                             .outlineWidth = 4,
                             .outlineColor = {0, 0, 1, 1},
                             .transform    = Affine2D::Translation({960, 540}),
                             .space        = DrawSpace::Canvas});
    });
    int   yellow = 0, blue = 0, minX = 1920, maxX = 0;
    for (int y = 400; y < 680; ++y) {
        for (int x = 700; x < 1220; ++x) {
            Color32 p = frame.GetPixel(x, y);
            if (Near(p, {255, 255, 0, 255}, 10)) {
                ++yellow;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
            if (Near(p, kBlue, 10)) ++blue;
        }
    }
    EXPECT_GT(yellow, 2000);
    EXPECT_GT(blue, 500);
    EXPECT_NEAR((minX + maxX) / 2.0, 960, 3) << "centred on its point";
    EXPECT_TRUE(Near(frame.GetPixel(600, 540), kGrey));
}

TEST_F(SdlRenderTest, ScreenshotIsAPngOfTheLastFrame) {
    Frame([&] { graphics->DrawSprite({.sprite = flag}); });
    auto path = art.Root() / "shot.png";
    ASSERT_TRUE(backend->SaveScreenshot(path));
    std::string          error;
    std::optional<Image> shot = ImageLoader::Load(path, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->Width(), 1920);
    EXPECT_TRUE(Near(shot->GetPixel(960 - 25, 540), kRed));
    EXPECT_TRUE(Near(shot->GetPixel(960 + 25, 540), kBlue));
    EXPECT_TRUE(Near(shot->GetPixel(10, 10), kGrey));
}

TEST_F(SdlRenderTest, SvgDrawnLargeIsRasterisedSharpNotStretched) {
    // A 16 x 16 checker of 8-pixel cells drawn four times larger. Stretched from
    // its own pixels, linear filtering would blur the cell edges over several
    // pixels; rasterised at 4x the colours change from one pixel to the next.
    art.Write("art/checker.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
              "<rect width='16' height='16' fill='#0000ff'/><rect width='8' height='8' fill='#ff0000'/>"
              "<rect x='8' y='8' width='8' height='8' fill='#ff0000'/></svg>");
    const Sprite* checker = graphics->Textures().Load("art/checker.svg");
    ASSERT_NE(checker, nullptr);
    Image frame = Frame([&] { graphics->DrawSprite({.sprite = checker, .transform = Affine2D::Scaling({4, 4})}); });
    // The 64 x 64 picture covers (928..992, 508..572); the cells meet at x 960 and y 540.
    EXPECT_TRUE(Near(frame.GetPixel(959, 524), kRed));
    EXPECT_TRUE(Near(frame.GetPixel(960, 524), kBlue));
    EXPECT_TRUE(Near(frame.GetPixel(976, 539), kBlue));
    EXPECT_TRUE(Near(frame.GetPixel(976, 540), kRed));
}

}  // namespace
}  // namespace engine
