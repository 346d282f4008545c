/*
 * Drives Graphics with a backend that records its calls, so that placement, sorting, batching,
 * clipping and text can be checked as plain vertex data without a window. A test submits draws
 * between BeginFrame and Flush, then reads the recorded calls, mostly through OnlyCall, BoundsOf
 * and AreaOf. World input is in units and canvas input in pixels, both with y up, while recorded
 * positions are design pixels with y down from the top of a 1080 high picture. Most expected
 * numbers follow from that conversion.
 */
#include "platform/render/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "platform/log/Debug.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

using test::RecordingBackend;

// Starts inside out, with the minimum above the maximum, so the first vertex replaces all four
// values. An empty list leaves it that way.
struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

Bounds BoundsOf(const std::vector<Vertex>& vertices) {
    Bounds b;
    for (const Vertex& v : vertices) {
        b.minX = std::fmin(b.minX, v.position.x);
        b.maxX = std::fmax(b.maxX, v.position.x);
        b.minY = std::fmin(b.minY, v.position.y);
        b.maxY = std::fmax(b.maxY, v.position.y);
    }
    return b;
}

// Sum of the triangles' areas, in square design pixels.
float AreaOf(const RecordingBackend::Call& call) {
    float area = 0;
    // Writing i + 2 < size avoids size - 2, which would wrap round to a huge unsigned number for
    // an empty list.
    for (size_t i = 0; i + 2 < call.indices.size(); i += 3) {
        Vector2 a = call.vertices[call.indices[i]].position, b = call.vertices[call.indices[i + 1]].position,
                c = call.vertices[call.indices[i + 2]].position;
        // Half the cross product of two edges. The absolute value makes the winding irrelevant,
        // and triangles that overlap are counted twice, so a fill that covers the same part twice
        // shows up as too much area.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        square = graphics.Textures().Add("test/square", Image(100, 100, {255, 255, 255, 255}));
        wide   = graphics.Textures().Add("test/wide", Image(200, 100, {255, 255, 255, 255}));
        graphics.BeginFrame();
    }
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. With no call
    // recorded, at(0) then throws instead of reading past the end. The reference points into
    // backend.calls, so read it before starting another frame.
    const RecordingBackend::Call& OnlyCall() {
        EXPECT_EQ(backend.calls.size(), 1u);
        return backend.calls.at(0);
    }

    // Declared before graphics, which takes a reference to it. Members are built in this order and
    // destroyed in reverse, so the backend outlives its user.
    RecordingBackend backend;
    Graphics         graphics{backend};
    const Sprite*    square = nullptr;
    const Sprite*    wide   = nullptr;
};

TEST_F(GraphicsTest, WorldSpriteIsPlacedThroughTheCamera) {
    // 100 px per unit, y up, (0, 0) in the middle of 1920 x 1080.
    graphics.DrawSprite({.sprite = square, .transform = Affine2D::Translation({2, 1})});
    graphics.Flush();
    Bounds b = BoundsOf(OnlyCall().vertices);
    // The centre lands at 960 + 2 * 100 = 1160 across and 540 - 1 * 100 = 440 down, and the 100
    // pixel square reaches 50 to each side: 1110 to 1210 and 390 to 490.
    EXPECT_FLOAT_EQ(b.minX, 1110);
    EXPECT_FLOAT_EQ(b.maxX, 1210);
    EXPECT_FLOAT_EQ(b.minY, 390);
    EXPECT_FLOAT_EQ(b.maxY, 490);

    // OnlyCall must again find a single call after this second frame, so the calls of the first
    // may not pile up. With the camera at x = 1 the centre moves to 1060 and the left edge to
    // 1010.
    graphics.BeginFrame();
    CameraView view = graphics.Camera();
    view.position   = {1, 0, -10};
    graphics.SetCamera(view);
    graphics.DrawSprite({.sprite = square, .transform = Affine2D::Translation({2, 1})});
    graphics.Flush();
    EXPECT_FLOAT_EQ(BoundsOf(OnlyCall().vertices).minX, 1010) << "the camera moved one unit right";
}

TEST_F(GraphicsTest, RotationScaleAndPivotShapeTheQuad) {
    // Pivot at the left edge: rotating 90 degrees stands the sprite up above its position.
    const Sprite* arm = graphics.Textures().Add("test/wide", Image(200, 100), {0, 0.5f});
    // Scale comes before rotation: 200 x 100 becomes 200 x 50, and the turn stands it up 50 wide
    // and 200 high. The other order would give 100 by 100.
    graphics.DrawSprite({.sprite = arm, .transform = Affine2D::TRS({0, 0}, 90, {1, 0.5f})});
    graphics.Flush();
    Bounds b = BoundsOf(OnlyCall().vertices);
    EXPECT_NEAR(b.minX, 960 - 25, 1e-3f);
    EXPECT_NEAR(b.maxX, 960 + 25, 1e-3f);
    EXPECT_NEAR(b.minY, 540 - 200, 1e-3f);
    EXPECT_NEAR(b.maxY, 540, 1e-3f);
}

TEST_F(GraphicsTest, FlipMirrorsTheTextureNotThePlace) {
    graphics.DrawSprite({.sprite = wide});
    graphics.DrawSprite({.sprite = wide, .flipX = true});
    graphics.Flush();
    const auto& call = OnlyCall();  // same texture: one batch
    ASSERT_EQ(call.vertices.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        const Vertex& plain = call.vertices[i];
        // Find the flipped vertex at the same place and compare its texture coordinate.
        for (int j = 4; j < 8; ++j) {
            const Vertex& flipped = call.vertices[j];
            // Vertices are paired by position and not by index, so the test does not depend on the
            // order in which a flipped quad lists its corners.
            if (flipped.position == plain.position) {
                float u0 = static_cast<float>(wide->region.rect.x) / wide->region.textureWidth;
                float u1 = static_cast<float>(wide->region.rect.Right()) / wide->region.textureWidth;
                // Mirroring within the sprite's own span turns u into u0 + u1 - u: the corner at
                // u0 gets u1 and the other way round. A plain 1 - u would land elsewhere in the
                // atlas page.
                EXPECT_NEAR(flipped.uv.x, u0 + u1 - plain.uv.x, 1e-6f);
                EXPECT_NEAR(flipped.uv.y, plain.uv.y, 1e-6f);
            }
        }
    }
    EXPECT_EQ(BoundsOf(call.vertices).minX, 860);
}

// The red byte is an id for each rectangle. Layer 0 comes first with order -2 (5), then order 5,
// where the farther one (4) precedes 3 and 6, which tie and keep their submission order. Layer 1
// (2) follows, and the canvas one (1) comes last in spite of its layer of -5.
TEST_F(GraphicsTest, DrawsSortByLayerOrderDepthThenSubmissionWithTheCanvasOnTop) {
    auto rect = [&](Color c, DrawSpace space, SortKey key) { graphics.FillRect({0, 0, 1, 1}, c, space, key); };
    rect(Color::FromBytes(1, 0, 0), DrawSpace::Canvas, {.layer = -5});
    rect(Color::FromBytes(2, 0, 0), DrawSpace::World, {.layer = 1});
    rect(Color::FromBytes(3, 0, 0), DrawSpace::World, {.layer = 0, .order = 5});
    rect(Color::FromBytes(4, 0, 0), DrawSpace::World, {.layer = 0, .order = 5, .depth = 3});  // farther
    rect(Color::FromBytes(5, 0, 0), DrawSpace::World, {.layer = 0, .order = -2});
    rect(Color::FromBytes(6, 0, 0), DrawSpace::World, {.layer = 0, .order = 5});
    graphics.Flush();
    const auto&      call = OnlyCall();  // all solid, no clip: one batch
    std::vector<int> drawn;
    // Each rectangle adds four vertices, so every fourth one starts a new rectangle in draw order.
    for (size_t i = 0; i < call.vertices.size(); i += 4) drawn.push_back(call.vertices[i].color.r);
    EXPECT_EQ(drawn, (std::vector<int>{5, 4, 3, 6, 2, 1}));
    EXPECT_EQ(graphics.LastBatchCount(), 1);
}

// The solid rectangle sits between squares in sort order, so the first square cannot join the
// later two. Merging may not change what is drawn on top.
TEST_F(GraphicsTest, TextureChangesSplitBatches) {
    graphics.DrawSprite({.sprite = square, .sort = {.order = 0}});
    graphics.FillRect({0, 0, 1, 1}, Color::Red(), DrawSpace::World, {.order = 1});
    graphics.DrawSprite({.sprite = square, .sort = {.order = 2}});
    graphics.DrawSprite({.sprite = square, .sort = {.order = 3}});
    graphics.Flush();
    ASSERT_EQ(backend.calls.size(), 3u);
    EXPECT_EQ(backend.calls[2].indices.size(), 12u) << "the last two share a call";
    // Index 6 is the first of the second quad. The first quad took vertices 0 to 3, so it has to
    // be 4 and not 0.
    EXPECT_EQ(backend.calls[2].indices[6], 4) << "indices are rebased onto the merged vertices";
}

TEST_F(GraphicsTest, ArtOutsideTheViewIsNotSubmitted) {
    // The view reaches 9.6 units to the right. At x = 12 the square spans 11.5 to 12.5 and is
    // outside; at x = 10 it starts at 9.5 and still shows.
    graphics.DrawSprite({.sprite = square, .transform = Affine2D::Translation({12, 0})});
    graphics.DrawSprite({.sprite = square, .transform = Affine2D::Translation({10, 0})});  // overlaps the edge
    graphics.Flush();
    EXPECT_EQ(graphics.LastDrawCount(), 1);
}

TEST_F(GraphicsTest, ColourAndAlphaTintTheVertices) {
    graphics.DrawSprite({.sprite = square, .color = {1, 0.5f, 0, 0.25f}});
    graphics.DrawSprite({.sprite = square, .color = {1, 1, 1, 0}});  // invisible: skipped
    graphics.Flush();
    const auto& call = OnlyCall();
    ASSERT_EQ(call.vertices.size(), 4u);
    // Channels are rounded, not cut off: 0.5 * 255 = 127.5 gives 128 and 0.25 * 255 = 63.75 gives
    // 64.
    EXPECT_EQ(call.vertices[0].color, (Color32{255, 128, 0, 64}));
}

struct FillCase {
    const char* name;
    ImageFill   fill;
    float       area;    // share of the rectangle
    Rect        bounds;  // canvas pixels of a 100 x 100 rectangle at the origin
};

// GraphicsTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class GraphicsFill : public GraphicsTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(GraphicsFill, ShowsThePartTheFillAsksFor) {
    const FillCase c = GetParam();
    graphics.DrawSprite({.sprite = square, .rect = Rect{0, 0, 100, 100}, .fill = c.fill, .space = DrawSpace::Canvas});
    graphics.Flush();
    // An empty fill must not reach the backend at all, and OnlyCall would fail here for want of a
    // call.
    if (c.area == 0) {
        EXPECT_TRUE(backend.calls.empty());
        return;
    }
    const auto& call = OnlyCall();
    // The area shows that the right amount is drawn, the bounds that it is on the right side. A
    // quarter from the left and a quarter from the right differ only in their bounds.
    EXPECT_NEAR(AreaOf(call), c.area * 10000, 1);
    Bounds b = BoundsOf(call.vertices);
    // Canvas y is up; the backend's is down from the top of 1080.
    EXPECT_NEAR(b.minX, c.bounds.x, 1e-3f);
    EXPECT_NEAR(b.maxX, c.bounds.x + c.bounds.width, 1e-3f);
    EXPECT_NEAR(1080 - b.maxY, c.bounds.y, 1e-3f);
    EXPECT_NEAR(1080 - b.minY, c.bounds.y + c.bounds.height, 1e-3f);
}

using FM = FillMethod;
// The fill lists method, amount, origin and, for radial fills, clockwise. Origin 0 is left or
// bottom and 1 is right or top for straight fills; radial ones use 0 for bottom, 1 for right and 2
// for top. For example, 0.375 clockwise from the right sweeps 135 degrees to the lower left
// corner, so its bounds are the whole lower half. An amount of 1.02 counts as 1.
INSTANTIATE_TEST_SUITE_P(
    Fills, GraphicsFill,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", {FM::Horizontal, 0.25f, 0}, 0.25f, {0, 0, 25, 100}},
        FillCase{"HorizontalFromRight", {FM::Horizontal, 0.25f, 1}, 0.25f, {75, 0, 25, 100}},
        FillCase{"VerticalFromBottom", {FM::Vertical, 0.4f, 0}, 0.4f, {0, 0, 100, 40}},
        FillCase{"VerticalFromTop", {FM::Vertical, 0.4f, 1}, 0.4f, {0, 60, 100, 40}},
        FillCase{"OverfullIsFull", {FM::Horizontal, 1.02f, 0}, 1, {0, 0, 100, 100}},
        FillCase{"Empty", {FM::Horizontal, 0, 0}, 0, {}},
        FillCase{"RadialQuarterFromTopClockwise", {FM::Radial360, 0.25f, 2, true}, 0.25f, {50, 50, 50, 50}},
        FillCase{"RadialHalfFromBottomClockwise", {FM::Radial360, 0.5f, 0, true}, 0.5f, {0, 0, 50, 100}},
        FillCase{"RadialHalfFromBottomAnticlockwise", {FM::Radial360, 0.5f, 0, false}, 0.5f, {50, 0, 50, 100}},
        FillCase{"RadialThreeEighthsFromRight", {FM::Radial360, 0.375f, 1, true}, 0.375f, {0, 0, 100, 50}},
        FillCase{"RadialAlmostFull", {FM::Radial360, 0.875f, 3, false}, 0.875f, {0, 0, 100, 100}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GraphicsTest, ClipCutsCanvasDrawsAndNests) {
    graphics.PushClip({100, 200, 300, 400});
    // A nested clip is intersected with the one around it: x 100 to 400 and 250 to 1250 leave 250
    // to 400, and y stays 200 to 600.
    graphics.PushClip({250, 0, 1000, 1000});
    graphics.FillRect({0, 0, 500, 500}, Color::Red(), DrawSpace::Canvas);
    graphics.PopClip();
    graphics.FillRect({0, 0, 500, 500}, Color::Red(), DrawSpace::Canvas);
    graphics.PopClip();
    graphics.FillRect({0, 0, 500, 500}, Color::Red(), DrawSpace::Canvas);
    graphics.Flush();
    // The three fills share texture and sort key, so the clip alone keeps them apart. Each draw
    // has to remember the clip in force when it was submitted, because the stack is empty again by
    // the time of Flush.
    ASSERT_EQ(backend.calls.size(), 3u);
    EXPECT_TRUE(backend.calls[0].clipped);
    // The upper canvas edge at y = 600 becomes 1080 - 600 = 480 when measured downwards.
    EXPECT_EQ(backend.calls[0].clip, (RectInt{250, 480, 150, 400}));  // design pixels, y down
    EXPECT_EQ(backend.calls[1].clip, (RectInt{100, 480, 300, 400}));
    EXPECT_FALSE(backend.calls[2].clipped);
}

TEST_F(GraphicsTest, MeshMapsSpriteCoordinatesIntoTheAtlas) {
    MeshVertex tri[3] = {
        {{0, 0}, {0, 0}, Color::White()}, {{1, 0}, {1, 0}, Color::White()}, {{0, 1}, {1, 1}, Color::Red()}};
    int idx[3] = {0, 1, 2};
    graphics.DrawMesh({.sprite = square, .vertices = tri, .indices = idx});
    graphics.Flush();
    const auto& call = OnlyCall();
    const auto& r    = square->region;
    EXPECT_EQ(call.texture, r.texture);
    // Mesh coordinates run from 0 to 1 across the sprite, not the page, so (1, 1) must land on the
    // region's right and bottom edges.
    EXPECT_NEAR(call.vertices[2].uv.x, static_cast<float>(r.rect.Right()) / r.textureWidth, 1e-6f);
    EXPECT_NEAR(call.vertices[2].uv.y, static_cast<float>(r.rect.Bottom()) / r.textureHeight, 1e-6f);
    EXPECT_EQ(call.vertices[2].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(call.vertices[1].position, (Vector2{1060, 540}));
}

TEST_F(GraphicsTest, MeshWithABadIndexIsSkippedAndLogged) {
    MeshVertex     tri[3] = {};
    int            idx[3] = {0, 1, 3};
    // Has to exist before the draw in order to catch the error it logs.
    Debug::Capture log;
    graphics.DrawMesh({.vertices = tri, .indices = idx});
    graphics.Flush();
    EXPECT_EQ(graphics.LastDrawCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "index 3 outside its 3 vertices"));
}

TEST_F(GraphicsTest, TextIsAnchoredAndOutlinedUnderneath) {
    const Font* font = graphics.Text().LoadFont(test::kFontPath);
    ASSERT_NE(font, nullptr);
    graphics.DrawText({.font         = font,
                       .text         = "Wave",
                       .fontSize     = 40,
                       .outlineWidth = 2,
                       .transform    = Affine2D::Translation({960, 540}),
                       .space        = DrawSpace::Canvas});
    graphics.Flush();
    // Without sorting fields the outline still has to come first, or it would cover the letters.
    ASSERT_EQ(backend.calls.size(), 2u) << "outline, then fill";
    Bounds ring = BoundsOf(backend.calls[0].vertices);
    Bounds fill = BoundsOf(backend.calls[1].vertices);
    EXPECT_NEAR((fill.minX + fill.maxX) / 2, 960, 1);
    EXPECT_NEAR((fill.minY + fill.maxY) / 2, 540, 4);
    // An outline width of 2 widens the text by 2 pixels on each side.
    EXPECT_NEAR(ring.minX, fill.minX - 2, 0.01f);
    EXPECT_NEAR(ring.maxX, fill.maxX + 2, 0.01f);

    // Upper-left anchored text hangs below and right of its point.
    graphics.BeginFrame();
    graphics.DrawText({.font      = font,
                       .text      = "Wave\nThree",
                       .fontSize  = 40,
                       .anchor    = TextAnchor::UpperLeft,
                       .transform = Affine2D::Translation({100, 1000}),
                       .space     = DrawSpace::Canvas});
    graphics.Flush();
    ASSERT_EQ(backend.calls.size(), 2u) << "one texture per line";
    // The lines arrive in separate calls, so their vertices are joined to measure the whole block.
    std::vector<Vertex> all = backend.calls[0].vertices;
    all.insert(all.end(), backend.calls[1].vertices.begin(), backend.calls[1].vertices.end());
    Bounds both = BoundsOf(all);
    EXPECT_NEAR(both.minX, 100, 0.01f);
    // Canvas y = 1000 is 1080 - 1000 = 80 pixels from the top, where the block must begin.
    EXPECT_NEAR(both.minY, 80, 0.01f);
    EXPECT_GT(both.maxY, 80 + 40) << "two lines";
}

TEST(GraphicsHeadless, NullBackendCollectsNothing) {
    NullRenderBackend backend;
    Graphics          graphics(backend);
    const Sprite*     square = graphics.Textures().Add("square", Image(10, 10, {255, 255, 255, 255}));
    ASSERT_NE(square, nullptr) << "sprites still load, so game code sees sizes";
    graphics.BeginFrame();
    graphics.DrawSprite({.sprite = square});
    graphics.FillRect({0, 0, 10, 10}, Color::Red(), DrawSpace::Canvas);
    graphics.Flush();
    // Both draws are visible and would count with the recording backend, so the zero comes from
    // the backend in use.
    EXPECT_EQ(graphics.LastDrawCount(), 0);
}

}  // namespace
}  // namespace engine
