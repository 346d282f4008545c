#pragma once
// A text in the interface: UTF-8, '\n' breaks lines, long lines wrap at spaces
// to the rectangle's width (unless `wrap` is off), and the block is placed in
// its RectTransform by `alignment` ("UpperLeft" ... "LowerRight"). With
// `richText` the markup of RichText.h colours parts of it and makes them bold
// (the bold face is the font file with "-Bold" before ".ttf" when there is
// one). Text is rasterised for the size it covers on screen, so it stays sharp
// at any canvas scale.
//
//   label->text  = "x " + std::to_string(count);
//   label->color = Color::FromBytes(0xb7, 0x2f, 0x2f);
//
// Texts do not take touches unless `raycastTarget` is set, so labels over the
// battlefield never swallow an aiming drag.
//
// Layout fields, besides "color" and "raycastTarget": "text", "font" (asset
// path, default fonts/DejaVuSans.ttf), "fontSize" (whole number of canvas
// units), "alignment", "richText", "wrap", "lineSpacing", "outlineWidth"
// (canvas units), "outlineColor".
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"

namespace engine {

class TextRenderer;
class BitmapFont;

class Text final : public Graphic {
public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    std::string text;
    std::string font         = kDefaultFont;
    int         fontSize     = 32;
    TextAnchor  alignment    = TextAnchor::UpperLeft;
    bool        richText     = true;
    bool        wrap         = true;
    float       lineSpacing  = 1;
    float       outlineWidth = 0;
    Color       outlineColor = Color::Black();
    // Set: the text is drawn with this font's glyph pictures instead of `font`
    // (no markup colours, wrapping or outline; see BitmapFont.h).
    const BitmapFont* bitmapFont = nullptr;

    Text();

    // What the player reads: the markup taken out when richText is on.
    std::string DisplayedText() const;
    // The size of the block laid out without wrapping, in canvas units.
    Vector2 PreferredSize();

    // One line as laid out, in the text's units; pieces of one style each.
    struct Piece {
        std::string          text;
        std::optional<Color> color;
        bool                 bold  = false;
        float                x     = 0;
        float                width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float              width = 0;
    };
    // Lays the text out for glyphs rendered at `raster` pixels, breaking lines
    // wider than `maxWidth` (no limit when 0 or below). Cached until an input changes.
    const std::vector<Line>& Layout(TextRenderer& renderer, int raster, float maxWidth);

    void Draw(Graphics& graphics, const Affine2D& toCanvas, const Rect& rect, float alpha, SortKey sort) override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

private:
    const Font* FaceFor(TextRenderer& renderer, bool bold);

    struct LayoutKey {
        std::string text, font;
        int         fontSize = 0, raster = 0;
        float       maxWidth = 0;
        bool        wrap = false, richText = false;
        const void* renderer = nullptr;
    };
    struct Faces {
        const void* renderer = nullptr;
        std::string path;
        const Font* regular = nullptr;
        const Font* bold    = nullptr;
    };
    Faces                    faces;
    std::optional<LayoutKey> cachedKey;
    std::vector<Line>        lines;
};

}  // namespace engine
