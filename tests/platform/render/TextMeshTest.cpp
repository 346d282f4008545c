/*
 * Checks the size, placement and template values of text that lives in the scene. Each drawing
 * test makes a TextMesh, ticks one runtime frame so the RenderSystem draws it into a
 * RecordingBackend, and measures the box around the recorded vertices. No camera object is
 * created, and the expected positions put the world origin at the middle of the design area, (960,
 * 540), with 100 pixels to a unit. Changing a property and measuring again shows that property's
 * effect on the same object.
 */
#include "platform/render/TextMesh.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Runtime.h"

namespace engine {
namespace {

using test::RecordingBackend;

class TextMeshTest : public ::testing::Test {
protected:
    TextMeshTest() { runtime.AddSystem(std::make_unique<RenderSystem>(graphics)); }

    TextMesh* MakeText(const std::string& text) {
        auto* t = GameObject::Create("Damage")->AddComponent<TextMesh>();
        t->font = graphics.Text().LoadFont(test::kFontPath);
        t->text = text;
        return t;
    }
    struct Box {
        float left, right, top, bottom;  // design pixels, y down
    };
    // Ticks a frame, then returns the bounds of everything drawn in it. Each call draws anew, so
    // properties changed since the last box are picked up. The result is only about the text under
    // test as long as nothing else is in the scene.
    Box DrawnBox() {
        runtime.Tick(1.0 / 60);
        // An inverted box that the first vertex corrects. If nothing is drawn it stays inverted,
        // with a width of -2e9, and the size checks fail instead of passing by chance.
        Box b{1e9f, -1e9f, 1e9f, -1e9f};
        for (const auto& call : backend.calls) {
            for (const Vertex& v : call.vertices) {
                b.left   = std::fmin(b.left, v.position.x);
                b.right  = std::fmax(b.right, v.position.x);
                b.top    = std::fmin(b.top, v.position.y);
                b.bottom = std::fmax(b.bottom, v.position.y);
            }
        }
        return b;
    }

    RecordingBackend backend;
    Graphics         graphics{backend};
    Runtime          runtime;
};

TEST_F(TextMeshTest, SizeComesFromFontSizeTimesCharacterSize) {
    TextMesh* number = MakeText("120");
    number->fontSize = 10;  // one world unit: 100 pixels
    Box   one        = DrawnBox();
    float lineHeight = graphics.Text().LineHeight(*number->font, 100);
    // The box need not match the font's line height exactly, so a quarter of it is allowed either
    // way; a wrong unit or factor would be off by far more.
    EXPECT_NEAR(one.bottom - one.top, lineHeight, lineHeight * 0.25f);

    number->characterSize = 0.5f;
    Box half              = DrawnBox();
    EXPECT_NEAR(half.bottom - half.top, (one.bottom - one.top) / 2, 2);
    EXPECT_NEAR((half.left + half.right) / 2, 960, 1) << "centred on the object";

    // characterSize is still 0.5, so a scale of 2 brings the text back to 0.5 * 2 = 1 times its
    // first size, which is why the width is compared with `one`.
    number->transform()->localScale = {2, 2, 1};  // the pop of a damage number
    Box popped                      = DrawnBox();
    EXPECT_NEAR(popped.right - popped.left, one.right - one.left, 3);
}

TEST_F(TextMeshTest, AnchorPlacesTheTextAroundTheObject) {
    TextMesh* label                   = MakeText("Wave");
    label->fontSize                   = 5;
    label->transform()->localPosition = {1, -1, 0};  // design (1060, 640)
    label->anchor                     = TextAnchor::LowerLeft;
    Box lowerLeft                     = DrawnBox();
    EXPECT_NEAR(lowerLeft.left, 1060, 0.01f);
    EXPECT_NEAR(lowerLeft.bottom, 640, 6) << "the line's bottom (its descent) sits on the point";
    // Font size 5 is half a unit, about 50 pixels, so text standing on the point must reach more
    // than 40 pixels above it; y grows downwards here.
    EXPECT_LT(lowerLeft.top, 640 - 40);

    // The opposite corner on the same point: the text now extends left and down from it, so the
    // right and top edges are the ones that meet (1060, 640).
    label->anchor  = TextAnchor::UpperRight;
    Box upperRight = DrawnBox();
    EXPECT_NEAR(upperRight.right, 1060, 0.01f);
    EXPECT_NEAR(upperRight.top, 640, 0.01f);
}

TEST_F(TextMeshTest, TemplateValuesAreRead) {
    TextMesh* t = GameObject::Create("Damage")->AddComponent<TextMesh>();
    t->Configure({{"type", "TextMesh"},
                  {"font", test::kFontPath},
                  {"text", "0"},
                  {"fontSize", 60},
                  {"characterSize", 0.05},
                  {"color", "red"},
                  {"anchor", "LowerCenter"},
                  {"outlineWidth", 2},
                  {"sortingLayer", 5}},
                 "damageText.json: Damage");
    ASSERT_NE(t->font, nullptr);
    EXPECT_EQ(t->fontSize, 60);
    EXPECT_EQ(t->anchor, TextAnchor::LowerCenter);
    EXPECT_EQ(t->color, Color::Red());
    EXPECT_EQ(t->sortingLayer, 5);
    // An unknown anchor name, a font size of zero and a font that can't be loaded are each refused
    // with an exception. A missing font therefore stops the template, where a missing sprite in a
    // SpriteRenderer is just logged.
    EXPECT_THROW(t->Configure({{"anchor", "Middle"}}, "damageText.json: Damage"), TemplateError);
    EXPECT_THROW(t->Configure({{"fontSize", 0}}, "damageText.json: Damage"), TemplateError);
    EXPECT_THROW(t->Configure({{"font", "fonts/Nope.ttf"}}, "damageText.json: Damage"), TemplateError);
}

}  // namespace
}  // namespace engine
