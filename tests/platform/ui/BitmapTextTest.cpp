// Interface texts drawn with a bitmap font: one quad per glyph, placed on the
// pen line by the glyph table and scaled to the font size, textured from the
// glyph's rectangle of the atlas.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// A 64 x 64 atlas: 'A' in its upper-left quarter strip, 'B' beside it.
CharacterInfo Glyph(int code, float u, int minX, int width, int advance) {
    CharacterInfo g;
    g.index         = code;
    g.uvBottomLeft  = {u, 0.5f};
    g.uvBottomRight = {u + 0.25f, 0.5f};
    g.uvTopLeft     = {u, 1};
    g.uvTopRight    = {u + 0.25f, 1};
    g.minX          = minX;
    g.maxX          = minX + width;
    g.minY          = -36;  // 32 high, 4 below the line top
    g.maxY          = -4;
    g.advance       = advance;
    g.glyphWidth    = width;
    g.glyphHeight   = 32;
    return g;
}

class BitmapTextTest : public test::UiTest {
protected:
    BitmapTextTest() : graphics(backend, test::AssetsRoot()) {
        graphics.Textures().Add("test/glyphs.png", Image(64, 64, {255, 255, 255, 255}), {0, 0});
        font.SetCharacterInfo({Glyph('A', 0, 2, 16, 20), Glyph('B', 0.25f, 0, 12, 14)});
    }
    // A 400 x 200 label in the middle of the canvas, font size 72 (twice the line height).
    Text* Label(const char* text) {
        BuildCanvas(R"([{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]},
                        {"type": "Text", "fontSize": 72, "alignment": "UpperLeft", "color": "#FFB52E"}]}])");
        Text* label       = Node("Canvas/Label")->GetComponent<Text>();
        label->text       = text;
        label->bitmapFont = &font;
        return label;
    }
    std::vector<Vertex> Draw() {
        graphics.BeginFrame();
        Node("Canvas")->GetComponent<Canvas>()->Render(graphics);
        graphics.Flush();
        std::vector<Vertex> all;
        for (const auto& call : backend.calls) all.insert(all.end(), call.vertices.begin(), call.vertices.end());
        return all;
    }

    test::RecordingBackend backend;
    Graphics               graphics;
    BitmapFont             font{"test/glyphs.png"};
};

TEST_F(BitmapTextTest, EachGlyphIsAQuadOnThePenLineScaledToTheFontSize) {
    Label("AB\nA");
    const std::vector<Vertex> v = Draw();
    ASSERT_EQ(v.size(), 12u) << "three glyphs, four corners each";
    // Design pixels, y down. The rectangle's top-left is (760, 440); size 72 is 2 font pixels a pixel.
    struct Corner {
        const char* what;
        size_t      vertex;
        Vector2     at;
    };
    const Corner corners[] = {
        {"A bottom-left", 0, {760 + 2 * 2, 440 + 36 * 2}},
        {"A top-right", 2, {760 + 18 * 2, 440 + 4 * 2}},
        {"B after A's advance", 4, {760 + 20 * 2, 440 + 36 * 2}},
        {"B top-right", 6, {760 + 20 * 2 + 12 * 2, 440 + 4 * 2}},
        {"second line one line lower", 8, {760 + 2 * 2, 440 + 72 + 36 * 2}},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(v[c.vertex].position.x, c.at.x, 0.01f);
        EXPECT_NEAR(v[c.vertex].position.y, c.at.y, 0.01f);
    }
    // The glyph's rectangle of the atlas, wherever the cache placed the picture.
    const SpriteRegion& r  = graphics.Textures().Load("test/glyphs.png", {0, 0})->region;
    const float         tw = static_cast<float>(r.textureWidth), th = static_cast<float>(r.textureHeight);
    EXPECT_NEAR(v[0].uv.x, r.rect.x / tw, 1e-5f);
    EXPECT_NEAR(v[0].uv.y, (r.rect.y + 32) / th, 1e-5f) << "v from the bottom: the strip's lower edge is halfway down";
    EXPECT_NEAR(v[6].uv.x, (r.rect.x + 32) / tw, 1e-5f) << "B's right edge";
    EXPECT_NEAR(v[6].uv.y, r.rect.y / th, 1e-5f) << "the atlas's top row";
    for (const Vertex& vertex : v) EXPECT_EQ(vertex.color, (Color32{0xFF, 0xB5, 0x2E, 0xFF}));
}

TEST_F(BitmapTextTest, CharactersWithoutAGlyphAreSkippedAndAlignmentUsesTheDrawnWidth) {
    Text* label                 = Label("A?A");
    label->alignment            = TextAnchor::UpperRight;
    const std::vector<Vertex> v = Draw();
    ASSERT_EQ(v.size(), 8u) << "the '?' has no glyph";
    // Two advances of 20 font pixels, right-aligned in the 400 px rectangle.
    const float left = 760 + 400 - 2 * 40;
    EXPECT_NEAR(v[0].position.x, left + 2 * 2, 0.01f);
    EXPECT_NEAR(v[4].position.x, left + 2 * 20 + 2 * 2, 0.01f) << "the second A right after the first";
    EXPECT_NEAR(label->PreferredSize().x, 80, 0.01f);
    EXPECT_NEAR(label->PreferredSize().y, 72, 0.01f);
}

// Texts are UTF-8: a glyph table may hold signs beyond ASCII ("×"), and a broken
// byte costs one replacement character, not the rest of the text.
TEST(BitmapFontText, DecodesUtf8WithReplacementForBrokenBytes) {
    const std::pair<std::string, std::u32string> cases[] = {
        {"x12", U"x12"},
        {"\xC3\x97"
         "12",
         U"\u00D7"
         "12"},
        {"\xE2\x80\x93", U"\u2013"},
        {"\xF0\x9F\x92\x80!", U"\U0001F480!"},
        {"1\xFF"
         "2",
         U"1\uFFFD"
         "2"},
        {"\xC3", U"\uFFFD"},
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
    };
    for (const auto& [text, codes] : cases) EXPECT_EQ(DecodeUtf8(text), codes) << text;
}

// World text (the floating numbers): one em per world unit at font size 10,
// centred on the object by default.
TEST_F(BitmapTextTest, WorldTextIsPlacedByItsAnchorAroundTheObject) {
    GameObject* obj = GameObject::Create("damage");
    obj->transform()->SetPosition({1, 2, 0});
    auto* mesh       = obj->AddComponent<TextMesh>();
    mesh->text       = "AB";
    mesh->fontSize   = 10;
    mesh->bitmapFont = &font;
    graphics.BeginFrame();
    mesh->Render(graphics);
    graphics.Flush();
    ASSERT_EQ(backend.calls.size(), 1u);
    const std::vector<Vertex>& v = backend.calls[0].vertices;
    ASSERT_EQ(v.size(), 8u);
    // 100 design pixels a unit around the screen's middle; the line is 36 font pixels = 1 unit.
    const float k = 100.0f / 36, left = 960 + 100 - 34 * k / 2, top = 540 - 200 - 100.0f / 2;
    EXPECT_NEAR(v[0].position.x, left + 2 * k, 0.01f);
    EXPECT_NEAR(v[0].position.y, top + 36 * k, 0.01f);
    EXPECT_NEAR(v[6].position.x, left + (20 + 12) * k, 0.01f);
    EXPECT_NEAR(v[6].position.y, top + 4 * k, 0.01f);
}

}  // namespace
}  // namespace engine
