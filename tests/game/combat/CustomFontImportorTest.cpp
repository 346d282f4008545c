// The bitmap-font builder: glyph tables from BMFont descriptions, its faults
// named by file and line, and the digits font the build renders.
#include "combat/CustomFontImportor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../flow/BootFixture.h"
#include "platform/core/GameObject.h"
#include "platform/io/DataFolder.h"
#include "platform/log/Debug.h"
#include "platform/render/BitmapFont.h"
#include "platform/time/Runtime.h"

namespace {

using engine::BitmapFont;
using engine::CharacterInfo;

// Two glyphs and an empty element, in a 256 x 256 atlas; line numbers matter below.
constexpr const char* kGood = R"(<?xml version="1.0"?>
<font>
  <info face="Test" size="32"/>
  <common lineHeight="40" scaleW="256" scaleH="256" pages="1"/>
  <chars count="3">
    <char id="55" x="10" y="20" width="16" height="32" xoffset="1" yoffset="4" xadvance="18"/>
    <char/>
    <char id="43" x="40" y="0" width="20" height="20" xoffset="-2" yoffset="10" xadvance="17" page="0"/>
  </chars>
</font>
)";

// The glyphs keep the order of the document, 55 before 43, and are not sorted by character code.
TEST(CustomFontImportorGlyphs, BuildsTheTableInDocumentOrder) {
    std::string error;
    auto        glyphs = CustomFontImportor::BuildGlyphs(kGood, "fonts/Test.xml", error);
    ASSERT_TRUE(glyphs) << error;
    ASSERT_EQ(glyphs->size(), 2u) << "the element without attributes is skipped";

    const CharacterInfo& seven = (*glyphs)[0];
    EXPECT_EQ(seven.index, 55);
    // x 10, y 20, 16 x 32 in 256 x 256: v is counted from the bottom.
    EXPECT_FLOAT_EQ(seven.uvBottomLeft.x, 0.0390625f);
    // The bottom edge is (256 - 20 - 32) / 256 = 204 / 256 = 0.796875, and the left edge is 10 /
    // 256 = 0.0390625.
    EXPECT_FLOAT_EQ(seven.uvBottomLeft.y, 0.796875f);
    EXPECT_FLOAT_EQ(seven.uvBottomRight.x, 0.0390625f + 0.0625f);
    EXPECT_FLOAT_EQ(seven.uvBottomRight.y, 0.796875f);
    EXPECT_FLOAT_EQ(seven.uvTopLeft.x, 0.0390625f);
    EXPECT_FLOAT_EQ(seven.uvTopLeft.y, 0.796875f + 0.125f);
    EXPECT_FLOAT_EQ(seven.uvTopRight.x, 0.0390625f + 0.0625f);
    // The top edge is (256 - 20) / 256 = 0.921875, the same value as the bottom edge plus the
    // height of 32 / 256 = 0.125.
    EXPECT_FLOAT_EQ(seven.uvTopRight.y, 0.921875f);
    EXPECT_EQ(seven.minX, 1);
    // The right edge is xoffset + width, 1 + 16. It is independent of the advance of 18, which
    // moves the pen to the next glyph.
    EXPECT_EQ(seven.maxX, 17);
    // Vertical positions count upwards from the top of the line, so a glyph lies below zero: its
    // top is at -4 and its bottom at -4 - 32 = -36.
    EXPECT_EQ(seven.minY, -36) << "-yoffset - height";
    EXPECT_EQ(seven.maxY, -4);
    EXPECT_EQ(seven.advance, 18);
    EXPECT_EQ(seven.glyphWidth, 16);
    EXPECT_EQ(seven.glyphHeight, 32);

    const CharacterInfo& plus = (*glyphs)[1];
    EXPECT_EQ(plus.index, '+');
    // A negative xoffset is kept, so the glyph reaches 2 pixels back over the one before it, and
    // its right edge is -2 + 20 = 18.
    EXPECT_EQ(plus.minX, -2);
    EXPECT_EQ(plus.maxX, 18);
    EXPECT_FLOAT_EQ(plus.uvTopLeft.y, 1.0f) << "a glyph at the top row reaches v = 1";
}

// Every fault names the description and the line it is on.
TEST(CustomFontImportorGlyphs, FaultsNameTheFileAndTheLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"an element left open",
         "<font>\n  <common scaleW=\"64\" scaleH=\"64\"/>\n  <chars>\n    <char id=\"48\" x=\"0\"\n</font>\n",
         "f.xml:5: "},
        {"tags that do not match", "<font>\n<common scaleW=\"64\" scaleH=\"64\">\n</font>\n", "f.xml:3: "},
        {"no document", "", "f.xml:1: "},
        {"another root", "<?xml version=\"1.0\"?>\n<glyphs/>\n", "f.xml:2: the document element is not <font>"},
        {"no texture size", "<font>\n  <chars/>\n</font>\n", "f.xml:1: <font> has no <common>"},
        {"a size that is no number", "<font>\n  <common scaleW=\"wide\" scaleH=\"64\"/>\n</font>\n",
         "f.xml:2: <common> needs \"scaleW\" as a whole number, found \"wide\""},
        {"an empty texture", "<font>\n  <common scaleW=\"0\" scaleH=\"64\"/>\n</font>\n",
         "f.xml:2: the texture size 0 x 64 is empty"},
        {"a glyph without its advance",
         "<font>\n  <common scaleW=\"64\" scaleH=\"64\"/>\n  <chars>\n"
         "    <char id=\"48\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" xoffset=\"0\" yoffset=\"0\" xadvance=\"9\"/>\n"
         "    <char id=\"49\" x=\"9\" y=\"0\" width=\"8\" height=\"8\" xoffset=\"0\" yoffset=\"0\"/>\n"
         "  </chars>\n</font>\n",
         "f.xml:5: <char> needs \"xadvance\" as a whole number"},
        // The glyph's right edge (xoffset + width) would not fit in an int.
        {"an offset past any atlas",
         "<font>\n  <common scaleW=\"64\" scaleH=\"64\"/>\n  <chars>\n"
         "    <char id=\"48\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" xoffset=\"2147483647\" yoffset=\"0\" "
         "xadvance=\"9\"/>\n  </chars>\n</font>\n",
         "f.xml:4: <char> \"xoffset\" is 2147483647, past 16384 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(CustomFontImportor::BuildGlyphs(c.text, "f.xml", error));
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the expected text and lets more follow.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(CustomFontImportorGlyphs, AMissingGlyphTakesNoRoomAndIsReportedOnce) {
    std::string error;
    auto        glyphs = CustomFontImportor::BuildGlyphs(kGood, "fonts/Test.xml", error);
    ASSERT_TRUE(glyphs) << error;
    BitmapFont font("test/missing-glyph.png");
    font.SetCharacterInfo(*glyphs);
    // The height comes from the glyphs and not from the description's lineHeight of 40: the 7
    // reaches down to 36, the plus only to 10 + 20 = 30.
    EXPECT_EQ(font.LineHeight(), 36) << "the deepest glyph bottom";
    EXPECT_NE(font.Glyph('7'), nullptr);
    EXPECT_EQ(font.Glyph('8'), nullptr);
    // The capture starts after the direct lookup of '8' above. That lookup just returns null; the
    // report comes from measuring text.
    engine::Debug::Capture log;
    // The width of a line is the sum of its advances, 18 + 17 + 18 = 53, not the distance between
    // the outer glyph edges.
    EXPECT_EQ(font.LineWidth("7+7"), 18 + 17 + 18);
    EXPECT_EQ(font.LineWidth("787"), 36) << "the 8 is skipped";
    EXPECT_EQ(font.LineWidth("88"), 0);
    int reports = 0;
    for (const auto& line : log.Lines())
        reports += line.text.find("no glyph for character code 56") != std::string::npos;
    // The two strings measured above hold three 8s between them, yet the font reports the missing
    // code 56 a single time.
    EXPECT_EQ(reports, 1);
    // Two lines at size 72: twice the line height, the widest line's advance scaled.
    const engine::Vector2 block = font.BlockSize("7\n7+7", 72);
    // Size 72 over a line height of 36 is a scale of 2. Two lines give 2 * 72 = 144 in height, and
    // the wider line gives 53 * 2 = 106 in width.
    EXPECT_FLOAT_EQ(block.y, 144);
    EXPECT_FLOAT_EQ(block.x, 53 * 72.0f / 36);
}

class CustomFontImportorComponent : public boot_test::BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        MakeRuntime(boot_test::ShippedAssets(), store);
    }
    // The object is inactive while the component is added and configured, so the import first runs
    // with its fields in place when the object is activated. Callers check the outcome straight
    // after this returns, without a tick.
    CustomFontImportor* Make(const nlohmann::json& fields) {
        engine::GameObject* obj = engine::GameObject::Create("font");
        obj->SetActive(false);
        auto* importer = obj->AddComponent<CustomFontImportor>();
        importer->Configure(fields, "test");
        obj->SetActive(true);
        return importer;
    }
};

TEST_F(CustomFontImportorComponent, WithoutFontOrDescriptionTheFontIsLeftAlone) {
    // Fonts are shared by name, so this reference and the importer reach the same one. The single
    // glyph 'A' is a marker: if it is still alone in the table afterwards, the import changed
    // nothing.
    BitmapFont& font = BitmapFont::Get("test/untouched.png");
    font.SetCharacterInfo({CharacterInfo{.index = 'A', .advance = 5}});
    // Each round leaves out one of the two fields, and both lead to the same error message.
    for (const nlohmann::json& fields :
         {nlohmann::json{{"font", "test/untouched.png"}}, nlohmann::json{{"textAsset", "fonts/ComboDigits.xml"}}}) {
        SCOPED_TRACE(fields.dump());
        engine::Debug::Capture log;
        Make(fields);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "请设置font和textAsset."));
        ASSERT_EQ(font.characterInfo().size(), 1u);
        EXPECT_EQ(font.characterInfo()[0].index, 'A');
    }
    engine::Debug::Capture log;
    // Here both fields are set but the description does not exist. The error has to name the
    // missing path, and the font again keeps its marker glyph.
    Make({{"font", "test/untouched.png"}, {"textAsset", "fonts/NoSuchFont.xml"}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fonts/NoSuchFont.xml"));
    EXPECT_EQ(font.characterInfo().size(), 1u);
}

// The font the build renders: every character the combo and damage numbers use,
// each inside the atlas, on one line height.
TEST_F(CustomFontImportorComponent, TheBuiltDigitsFontHasEveryGlyphInsideItsAtlas) {
    ASSERT_TRUE(std::filesystem::exists(boot_test::ShippedAssets() / "fonts" / "ComboDigits.xml"))
        << "the build renders the digits font into its assets folder";
    engine::Debug::Capture log;
    Make({{"font", "fonts/ComboDigits.png"}, {"textAsset", "fonts/ComboDigits.xml"}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "生成成功."));
    // Find may return null, so the check below shows that the import itself made the font known
    // under this name.
    const BitmapFont* font = BitmapFont::Find("fonts/ComboDigits.png");
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->LineHeight(), 40);
    for (char c : std::string("0123456789+-x%! ")) {
        SCOPED_TRACE(std::string("character '") + c + "'");
        // Plain char may be signed, and the cast keeps a character code from turning negative on
        // its way to the lookup.
        const CharacterInfo* g = font->Glyph(static_cast<unsigned char>(c));
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->advance, 0);
        // Two opposite corners are enough: the other two are made of the same u and v values.
        for (const engine::Vector2 uv : {g->uvBottomLeft, g->uvTopRight}) {
            EXPECT_GE(uv.x, 0);
            EXPECT_LE(uv.x, 1);
            EXPECT_GE(uv.y, 0);
            EXPECT_LE(uv.y, 1);
        }
        // The depth of a glyph's bottom below the top of the line is -minY, which may not exceed
        // the height shared by all lines.
        EXPECT_LE(-g->minY, font->LineHeight());
        // A space moves the pen but has nothing to draw, so its picture may be empty.
        if (c != ' ') {
            EXPECT_GT(g->glyphWidth * g->glyphHeight, 0);
        }
    }
    // Digits share one advance, so counting numbers do not jitter sideways.
    EXPECT_EQ(font->Glyph('1')->advance, font->Glyph('8')->advance);
}

}  // namespace
