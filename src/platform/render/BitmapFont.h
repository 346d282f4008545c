#pragma once
// A font drawn from pictures: one atlas picture holding every glyph, and a
// glyph table saying where each glyph sits in it and how it is placed on the
// pen line. Made for the few characters of score-like texts (digits, signs),
// which read better as designed art than as a TrueType face.
//
//   BitmapFont& font = BitmapFont::Get("fonts/ComboDigits.png");   // named after its atlas
//   font.SetCharacterInfo(glyphs);                                  // the glyph-table setter
//   label->bitmapFont = BitmapFont::Find("fonts/ComboDigits.png");  // null until it has glyphs
//
// Glyph rules (the BMFont conventions, in font pixels):
//  1. Texture coordinates are fractions of the atlas with v counted from the
//     bottom; the four corners are given so that a flipped glyph is possible.
//  2. The pen line's top is y = 0 and y grows upwards: a glyph covers
//     minY .. maxY (below the top, so usually both negative) and minX .. maxX
//     from the pen; the pen then moves by `advance`.
//  3. The line height is the lowest glyph bottom below the line top; a text
//     drawn at font size S scales font pixels by S / line height.
//  4. A character without a glyph is skipped (it takes no room) and logged once
//     per font and character.
// Fonts live for the process, like the atlas pictures they draw from; a second
// Get with the same name returns the same font.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/Graphics.h"

namespace engine {

struct CharacterInfo {
    int     index = 0;  // the character code
    Vector2 uvBottomLeft, uvBottomRight, uvTopLeft, uvTopRight;
    int     minX = 0, maxX = 0, minY = 0, maxY = 0;
    int     advance     = 0;
    int     glyphWidth  = 0;
    int     glyphHeight = 0;
};

// One block of text: lines separated by '\n', placed in `rect` (local units,
// y up) by `alignment`, then taken through `transform`.
struct BitmapTextDraw {
    std::string_view text;
    float            fontSize = 32;  // local units per line height
    Color            color;
    TextAnchor       alignment = TextAnchor::MiddleCenter;
    Rect             rect;
    Affine2D         transform;
    DrawSpace        space = DrawSpace::Canvas;
    SortKey          sort;
};

class BitmapFont {
public:
    explicit BitmapFont(std::string atlasPath) : name(std::move(atlasPath)) {}

    // The registered font of this atlas, made empty on first use.
    static BitmapFont& Get(std::string_view atlasPath);
    // The registered font when it has a glyph table; null otherwise.
    static const BitmapFont* Find(std::string_view atlasPath);

    const std::string&                Name() const { return name; }
    const std::vector<CharacterInfo>& characterInfo() const { return glyphs; }
    bool                              Empty() const { return glyphs.empty(); }

    // Replaces the whole glyph table (document order is kept; for a code given
    // twice the first one counts).
    void SetCharacterInfo(std::vector<CharacterInfo> table);

    const CharacterInfo* Glyph(char32_t code) const;
    int                  LineHeight() const { return lineHeight; }
    // Pen advance of one line (no line breaks), in font pixels.
    int LineWidth(std::string_view line) const;
    // Width (widest line) and height of a block at `fontSize`, in local units.
    Vector2 BlockSize(std::string_view text, float fontSize) const;

    void Draw(Graphics& graphics, const BitmapTextDraw& draw) const;

private:
    const CharacterInfo* GlyphLogged(char32_t code) const;

    std::string                name;
    std::vector<CharacterInfo> glyphs;
    std::vector<int>           byCode;  // glyph index + 1 per code below byCode.size(); 0: none
    int                        lineHeight = 0;
    mutable std::set<char32_t> reported;
    // Scratch for one draw.
    mutable std::vector<MeshVertex> vertices;
    mutable std::vector<int>        indices;
};

// UTF-8 to code points; a broken byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
