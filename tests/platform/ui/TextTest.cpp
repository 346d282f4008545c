// Laying texts out: wrapping, alignment in the rectangle, coloured runs.
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Expected widths are measured with the renderer that also does the layout, so the tests do not
// depend on the exact measures of the font.
class TextTest : public test::UiTest {
protected:
    // The fields are pasted into the JSON right after a comma, so they need at least one member
    // and no comma at the end.
    Text* Label(const std::string& fields, Vector2 size) {
        BuildCanvas(R"([{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [)" +
                    std::to_string(size.x) + ", " + std::to_string(size.y) +
                    R"(]}, {"type": "Text", "fontSize": 40, )" + fields + "}]}]");
        return Node("Canvas/Label")->GetComponent<Text>();
    }
    // The size 40 has to match the fontSize in Label, or the measured widths no longer fit the
    // laid-out lines.
    float Width(const std::string& s) {
        TextRenderer& r = RenderSystem::Assets().Text();
        return static_cast<float>(r.LineWidth(*r.LoadFont(Text::kDefaultFont), 40, s));
    }
};

TEST_F(TextTest, LongLinesWrapAtSpacesAndBreaksAreKept) {
    // Room for "Next hit" but not for "Next hit damage".
    Text*       label = Label(R"("text": "Next hit damage\nup")", {Width("Next hit") + 5, 200});
    // The 5 pixels to spare absorb rounding but leave no room for "damage", so the text's one line
    // break and one wrap make three lines.
    const auto& lines = label->Layout(RenderSystem::Assets().Text(), 40, label->rectTransform()->rect().width);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].pieces.at(0).text, "Next hit") << "the space at the break is dropped";
    EXPECT_EQ(lines[1].pieces.at(0).text, "damage");
    EXPECT_EQ(lines[2].pieces.at(0).text, "up");
    EXPECT_NEAR(lines[0].width, Width("Next hit"), 1.0f);

    // At a width of 10 any wrapping would give many more lines than two.
    label->wrap = false;
    EXPECT_EQ(label->Layout(RenderSystem::Assets().Text(), 40, 10).size(), 2u) << "unwrapped, only line breaks count";
}

// A word wider than the line (a long file path in an error) is broken between its
// characters (never inside one), every line within the width, nothing lost.
TEST_F(TextTest, AWordWiderThanTheLineIsBrokenBetweenItsCharacters) {
    // The "é" takes two bytes in UTF-8, so a break counted in bytes could cut it in half.
    const std::string path  = "data/Level.json:" + std::string(60, '7') + "é" + std::string(60, '7');
    // Ten sevens fit on a line, so the 120 in the path need at least twelve lines.
    const float       room  = Width("7777777777") + 2;
    Text*             label = Label(R"("text": "see )" + path + R"( now")", {room, 800});
    const auto&       lines = label->Layout(RenderSystem::Assets().Text(), 40, room);
    ASSERT_GT(lines.size(), 10u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(line.width, room + 0.5f);
        for (const auto& piece : line.pieces) joined += piece.text;
    }
    // Spaces at a break are dropped while others may stay inside a piece, so they are left out of
    // the comparison altogether.
    std::erase(joined, ' ');
    EXPECT_EQ(joined, "see" + path + "now") << "no character is lost";
}

TEST_F(TextTest, ColouredRunsSitSideBySide) {
    Text*       label = Label(R"("text": "<color=orange>5</color> Hits!")", {800, 100});
    const auto& lines = label->Layout(RenderSystem::Assets().Text(), 40, 800);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_EQ(lines[0].pieces[0].color, Color::FromBytes(0xFF, 0xA5, 0x00));
    EXPECT_EQ(lines[0].pieces[1].text, " Hits!");
    // No value means that the run sets no colour of its own.
    EXPECT_FALSE(lines[0].pieces[1].color.has_value());
    EXPECT_FLOAT_EQ(lines[0].pieces[1].x, lines[0].pieces[0].width);
    EXPECT_EQ(label->DisplayedText(), "5 Hits!");
}

TEST_F(TextTest, AlignmentPlacesTheBlockInItsRectangle) {
    Label(R"("text": "<color=red>Hits</color>", "alignment": "MiddleRight", "color": "#FFFFFF80")", {400, 100});
    test::RecordingBackend backend;
    Graphics               graphics(backend, test::AssetsRoot());
    graphics.BeginFrame();
    Node("Canvas")->GetComponent<Canvas>()->Render(graphics);
    graphics.Flush();
    ASSERT_EQ(backend.calls.size(), 1u);
    // The bounds start far beyond the screen on the wrong side, so the first vertex replaces them.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : backend.calls[0].vertices) {
        minX = std::fmin(minX, v.position.x);
        maxX = std::fmax(maxX, v.position.x);
        minY = std::fmin(minY, v.position.y);
        maxY = std::fmax(maxY, v.position.y);
        // Red comes from the tag and the alpha from the label: 0x80 is 128.
        EXPECT_EQ(v.color, (Color32{255, 0, 0, 128})) << "the tag's colour, faded like the text";
    }
    // The 400 wide label is centred on x = 960, so its right edge is at 1160.
    EXPECT_NEAR(maxX, 960 + 200, 1.0f) << "flush with the right edge";
    EXPECT_NEAR(maxX - minX, Width("Hits"), 1.0f);
    EXPECT_NEAR((minY + maxY) / 2, 540, 3.0f) << "centred in the height";
}

}  // namespace
}  // namespace engine
