/*
 * Checks the loading of fonts, the measuring of text, the caching of rendered lines and the choice
 * of raster sizes. Loading and measuring run on a NullRenderBackend, as neither needs textures;
 * the caching test uses a RecordingBackend, whose lists of created and destroyed textures show
 * when a line is really rendered or dropped. A line stays cached as long as it is asked for
 * between calls of EndFrame, which lets go of lines left unused for too long.
 */
#include "platform/render/TextRenderer.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/log/Debug.h"
#include "platform/render/NullRenderBackend.h"

namespace engine {
namespace {

using test::kFontPath;
using test::RecordingBackend;

TEST(TextRenderer, MeasuresLinesWithoutDrawing) {
    NullRenderBackend backend;  // measuring needs no renderer: headless layouts use it
    TextRenderer      text(backend);
    const Font*       font = text.LoadFont(kFontPath);
    ASSERT_NE(font, nullptr);
    TextMetrics one = text.Measure(*font, 32, "Wave");
    EXPECT_GT(one.width, 32);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(one.height, one.lineHeight);
    TextMetrics two = text.Measure(*font, 32, "Wave\nWave 12");
    EXPECT_EQ(two.lineCount, 2);
    // The height counts whole lines, so two lines are exactly twice the line height with no extra
    // gap; the width is that of the longer second line.
    EXPECT_EQ(two.height, 2 * two.lineHeight);
    EXPECT_GT(two.width, one.width) << "the widest line counts";
    EXPECT_GT(text.LineWidth(*font, 32, "加载"), 0) << "UTF-8 text";
    EXPECT_GT(text.Measure(*font, 64, "Wave").width, one.width);
    EXPECT_EQ(text.RenderLine(*font, 32, 0, "Wave"), nullptr) << "nothing is rendered headless";
}

TEST(TextRenderer, MissingFontReturnsNullAndIsLoggedOnce) {
    NullRenderBackend backend;
    TextRenderer      text(backend);
    Debug::Capture    log;
    EXPECT_EQ(text.LoadFont("/nowhere/Missing.ttf"), nullptr);
    // The second request has to return null again without a second log line, so a caller may ask
    // each frame without flooding the log.
    EXPECT_EQ(text.LoadFont("/nowhere/Missing.ttf"), nullptr);
    int mentions = 0;
    for (const LogLine& line : log.Lines())
        if (line.text.find("/nowhere/Missing.ttf") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
}

TEST(TextRenderer, FileThatIsNotAFontIsRefused) {
    test::ArtFolder   folder;
    // The file exists and has a font's extension, so it is the content that must be refused, not
    // the path.
    auto              path = folder.Write("fonts/Fake.ttf", "not a font at all");
    NullRenderBackend backend;
    TextRenderer      text(backend);
    Debug::Capture    log;
    EXPECT_EQ(text.LoadFont(path.string()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "font unreadable"));
}

TEST(TextRenderer, RenderedLinesAreCachedAndDroppedWhenUnused) {
    RecordingBackend backend;
    TextRenderer     text(backend);
    const Font*      font = text.LoadFont(kFontPath);
    ASSERT_NE(font, nullptr);
    const RenderedLine* first = text.RenderLine(*font, 40, 0, "123");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->texture, kNoTexture);
    // The same pointer means the cached line was handed out again. Outline width is part of what
    // tells lines apart, so the ring below is a second entry, and two textures are created for
    // three requests.
    EXPECT_EQ(text.RenderLine(*font, 40, 0, "123"), first);
    const RenderedLine* ring = text.RenderLine(*font, 40, 3, "123");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->width, first->width + 6) << "the outline adds its width on both sides";
    EXPECT_EQ(backend.created.size(), 2u);
    // Copied now because the line `ring` points to is dropped in the loop below, after which the
    // pointer must not be used.
    TextureId ringTexture = ring->texture;

    // "123" stays in use, the outline is not drawn again.
    for (int frame = 0; frame < 400; ++frame) {
        text.RenderLine(*font, 40, 0, "123");
        // 400 frames run past the limit of 300, so the idle outline is dropped, while "123" is
        // requested before each EndFrame and survives.
        text.EndFrame(300);
    }
    EXPECT_EQ(text.CachedLineCount(), 1u);
    ASSERT_EQ(backend.destroyed.size(), 1u);
    EXPECT_EQ(backend.destroyed[0], ringTexture);
}

struct RasterCase {
    float wanted;
    int   rendered;
};

class TextRasterSize : public ::testing::TestWithParam<RasterCase> {};

TEST_P(TextRasterSize, RoundsUpToAFewSizes) {
    EXPECT_EQ(TextRenderer::RasterSize(GetParam().wanted), GetParam().rendered);
}

// Sizes round up, so text is not enlarged from a smaller raster, and the steps widen as sizes
// grow: 17 becomes 20, 65 becomes 72 and 129 becomes 144. Sizes already on a step, 16 and 40, stay
// as they are. The ends are clamped: 0 gives 1, and 5000 gives 512, the one case here that is
// rendered smaller than wanted.
INSTANTIATE_TEST_SUITE_P(Sizes, TextRasterSize,
                         ::testing::Values(RasterCase{0, 1}, RasterCase{11.2f, 12}, RasterCase{16, 16},
                                           RasterCase{17, 20}, RasterCase{40, 40}, RasterCase{40.5f, 44},
                                           RasterCase{65, 72}, RasterCase{129, 144}, RasterCase{5000, 512}));

}  // namespace
}  // namespace engine
