/*
 * Turns a string, with or without markup, into lines of styled pieces and draws them. Layout does
 * the main work: styled runs become word, space and break tokens, tokens fill lines up to a width,
 * and a last pass gives the pieces their places. PreferredSize and Draw both call it and share its
 * one cached result, so a call with another raster size or width replaces the lines an earlier
 * call returned. FaceFor supplies the same faces for measuring and for drawing.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/log/Debug.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/internal/RichText.h"

namespace engine {
namespace {

// An unchanged path tells FaceFor that there is no separate bold file to load.
// "fonts/DejaVuSans.ttf" loses its last 4 characters and becomes "fonts/DejaVuSans-Bold.ttf".
std::string BoldVariant(const std::string& path) {
    if (path.find("-Bold") != std::string::npos || !path.ends_with(".ttf")) return path;
    return path.substr(0, path.size() - 4) + "-Bold.ttf";
}

enum class TokenKind { Word, Space, Break };

// A stretch of characters of one kind and one style. A Break has empty text, since it only ends a
// line.
struct Token {
    TokenKind            kind;
    std::string          text;
    std::optional<Color> color;
    bool                 bold;
};

// "a  b\n" in one style gives Word "a", Space "  ", Word "b" and Break. A style change inside a
// word splits it into two Word tokens, and Layout may then wrap between them.
std::vector<Token> Tokenise(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        // Going byte by byte works for UTF-8, because the bytes of a multi-byte character are all
        // 0x80 or above and match neither a space nor '\n'.
        for (char c : run.text) {
            TokenKind kind  = c == '\n' ? TokenKind::Break : c == ' ' ? TokenKind::Space : TokenKind::Word;
            // Breaks do not join, so two '\n' in a row leave an empty line between them.
            bool      joins = !tokens.empty() && kind != TokenKind::Break && tokens.back().kind == kind &&
                         tokens.back().color == run.color && tokens.back().bold == run.bold;
            if (joins)
                tokens.back().text += c;
            else
                tokens.push_back({kind, kind == TokenKind::Break ? "" : std::string(1, c), run.color, run.bold});
        }
    }
    return tokens;
}

// The length in bytes of the longest start of `word` that is at most `width`
// wide, cut between UTF-8 characters; at least one character, so that a line
// too narrow for any still moves on.
template <class Measure>
size_t LongestPrefixThatFits(const std::string& word, float width, Measure measure) {
    // For "aé", where the second character takes two bytes, this holds 1 and 3: offset 2 would cut
    // the character in half.
    std::vector<size_t> ends;  // the byte offset after each character
    for (size_t i = 1; i <= word.size(); ++i)
        if (i == word.size() || (static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) ends.push_back(i);
    // `word` must not be empty, or the unsigned `high` would wrap round; the loop in Layout calls
    // this only while some text is left.
    size_t low = 0, high = ends.size() - 1;  // ends[low] fits or is the first character
    while (low < high) {
        // Rounded up so that `mid` is above `low`. Rounded down, low 0 and high 1 would give mid 0
        // again and the loop would not end.
        const size_t mid = (low + high + 1) / 2;
        if (measure(word.substr(0, ends[mid])) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return ends[low];
}

}  // namespace

Text::Text() { raycastTarget = false; }

std::string Text::DisplayedText() const { return richText ? RichText::Strip(text) : text; }

// Null when the regular font did not load. That result is kept too, so a missing font is not
// looked up again until the path or the renderer changes.
const Font* Text::FaceFor(TextRenderer& renderer, bool bold) {
    // Kept per renderer and font path: texts draw every frame and fonts are looked up by path.
    if (faces.renderer != &renderer || faces.path != font) {
        faces.renderer       = &renderer;
        faces.path           = font;
        faces.regular        = renderer.LoadFont(font);
        std::string boldPath = BoldVariant(font);
        // Without a bold face, bold pieces fall back to the regular one in the return below.
        faces.bold           = boldPath != font ? renderer.LoadFont(boldPath) : nullptr;
    }
    return bold && faces.bold ? faces.bold : faces.regular;
}

const std::vector<Text::Line>& Text::Layout(TextRenderer& renderer, int raster, float maxWidth) {
    // Line spacing, alignment and the text's own colour are missing from the key because the
    // callers apply them after the layout. A new field that changes widths or breaks must be added
    // here and to LayoutKey.
    if (cachedKey && cachedKey->fontSize == fontSize && cachedKey->raster == raster &&
        cachedKey->maxWidth == maxWidth && cachedKey->wrap == wrap && cachedKey->richText == richText &&
        cachedKey->renderer == &renderer && cachedKey->text == text && cachedKey->font == font)
        return lines;
    cachedKey = LayoutKey{text, font, fontSize, raster, maxWidth, wrap, richText, &renderer};
    lines.clear();
    // There is at least one line even for an empty text, so PreferredSize gives that text the
    // height of one line.
    lines.emplace_back();
    if (raster <= 0 || !FaceFor(renderer, false)) return lines;

    // With fontSize 32 and raster 48, k is 0.667, and a string 60 pixels wide measures 40 units.
    float k       = static_cast<float>(fontSize) / raster;  // text units per rendered pixel
    auto  measure = [&](const std::string& s, bool bold) {
        const Font* f = FaceFor(renderer, bold);
        return f ? renderer.LineWidth(*f, raster, s) * k : 0.0f;
    };
    // Goes back through several pieces if needed, since the spaces at the end of a line may be in
    // more than one style.
    auto trimEnd = [](Line& line) {
        while (!line.pieces.empty()) {
            std::string& t = line.pieces.back().text;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            if (!t.empty()) break;
            line.pieces.pop_back();
        }
    };

    // Neighbouring tokens of one style merge, so a line in a single style is one piece and one
    // draw. The zeros for place and width are filled in by the last pass.
    auto append = [this](const Token& token) {
        Line& line = lines.back();
        if (!line.pieces.empty() && line.pieces.back().color == token.color && line.pieces.back().bold == token.bold)
            line.pieces.back().text += token.text;
        else
            line.pieces.push_back({token.text, token.color, token.bold, 0, 0});
    };

    std::vector<TextRun> runs   = richText ? RichText::Parse(text) : std::vector<TextRun>{{text, std::nullopt, false}};
    bool                 limit  = wrap && maxWidth > 0;
    float                x      = 0;      // estimate from token widths; exact widths are measured per piece below
    bool                 broken = false;  // the current line began at a wrap: it drops its leading spaces
    for (const Token& token : Tokenise(runs)) {
        if (token.kind == TokenKind::Break) {
            lines.emplace_back();
            x      = 0;
            broken = false;
            continue;
        }
        float w = measure(token.text, token.bold);
        // With maxWidth 100 and x at 70, a word of 40 would reach 110 and moves to a new line. The
        // test x > 0 keeps a word that is too wide from leaving an empty line before it. Spaces do
        // not wrap: they may run past the edge and are trimmed when a word wraps after them.
        if (token.kind == TokenKind::Word && limit && x > 0 && x + w > maxWidth) {
            trimEnd(lines.back());
            lines.emplace_back();
            x      = 0;
            broken = true;
        }
        // After a '\n' `broken` is false, so spaces that indent a new line are kept.
        if (token.kind == TokenKind::Space && x == 0 && broken) continue;
        if (token.kind == TokenKind::Word && limit && w > maxWidth) {
            // A word wider than a whole line (a long file path, a run of digits) is
            // broken between its characters, so that it stays inside the rectangle.
            std::string rest = token.text;
            // With characters 10 units wide and maxWidth 100, a word of 250 becomes parts of 100,
            // 100 and 50. Each pass removes at least one character, so the loop ends, and no line
            // is added after the last part because the next token continues there.
            while (!rest.empty()) {
                const size_t cut = LongestPrefixThatFits(
                    rest, maxWidth, [&](const std::string& part) { return measure(part, token.bold); });
                append(Token{token.kind, rest.substr(0, cut), token.color, token.bold});
                rest.erase(0, cut);
                if (rest.empty()) break;
                lines.emplace_back();
            }
            // Only the last part is on the current line, so x restarts from its width: 50 in the
            // example above.
            x      = measure(lines.back().pieces.empty() ? std::string() : lines.back().pieces.back().text, token.bold);
            broken = true;
            continue;
        }
        append(token);
        x += w;
    }
    // Pieces of 40 and 25 units get x 0 and 40, and the line is 65 wide.
    for (Line& line : lines) {
        float at = 0;
        for (Piece& p : line.pieces) {
            p.x     = at;
            p.width = measure(p.text, p.bold);
            at += p.width;
        }
        line.width = at;
    }
    return lines;
}

Vector2 Text::PreferredSize() {
    if (bitmapFont) return bitmapFont->BlockSize(DisplayedText(), static_cast<float>(fontSize));
    TextRenderer& renderer = RenderSystem::Assets().Text();
    const Font*   face     = FaceFor(renderer, false);
    if (!face || fontSize <= 0) return {};
    // Measured for the font size alone, without the canvas or screen scale that Draw adds.
    int         raster = TextRenderer::RasterSize(static_cast<float>(fontSize));
    float       k      = static_cast<float>(fontSize) / raster;
    float       width  = 0;
    const auto& laid   = Layout(renderer, raster, 0);
    for (const Line& line : laid) width = std::fmax(width, line.width);
    return {width, laid.size() * renderer.LineHeight(*face, raster) * k * lineSpacing};
}

void Text::Draw(Graphics& graphics, const Affine2D& toCanvas, const Rect& r, float alpha, SortKey sort) {
    if (text.empty() || fontSize <= 0) return;
    Color base = DrawColor(alpha);
    // Pieces with a tag colour can be skipped here too, since their alpha is multiplied by this
    // one.
    if (base.a <= 0) return;
    if (bitmapFont) {
        const std::string shown = DisplayedText();
        bitmapFont->Draw(graphics, {.text      = shown,
                                    .fontSize  = static_cast<float>(fontSize),
                                    .color     = base,
                                    .alignment = alignment,
                                    .rect      = r,
                                    .transform = toCanvas,
                                    .space     = DrawSpace::Canvas,
                                    .sort      = sort});
        return;
    }
    TextRenderer& renderer = graphics.Text();
    const Font*   face     = FaceFor(renderer, false);
    if (!face) return;
    // The same raster size Graphics picks for these draws, so that measured and drawn widths agree.
    float       outputScale = Screen::DesignHeight() > 0 ? Screen::Viewport().height / Screen::DesignHeight() : 1.0f;
    // A size of 32 on a canvas scale of 1, with a viewport twice the design height, asks for the
    // raster size of 64.
    int         raster      = TextRenderer::RasterSize(fontSize * toCanvas.MaxScale() * outputScale);
    const auto& laid        = Layout(renderer, raster, r.width);
    float       k           = static_cast<float>(fontSize) / raster;
    float       lineHeight  = renderer.LineHeight(*face, raster) * k * lineSpacing;
    float       blockHeight = lineHeight * laid.size();
    // y grows upwards. In a rectangle from 0 to 100 with a block 40 high, a fraction of 0.5 puts
    // the top at 100 - 0.5 * 60 = 70, so the block covers 70 down to 30. A block taller than the
    // rectangle makes the difference negative and spills out.
    float       top         = r.y + r.height - AnchorY(alignment) * (r.height - blockHeight);
    for (size_t i = 0; i < laid.size(); ++i) {
        const Line& line    = laid[i];
        // Each line is aligned by its own width, so centred lines of different lengths start at
        // different places.
        float       left    = r.x + AnchorX(alignment) * (r.width - line.width);
        float       lineTop = top - static_cast<float>(i) * lineHeight;
        for (const Piece& piece : line.pieces) {
            Color c = base;
            if (piece.color) {
                // A tag's colour replaces the text's own; fades and tints still apply to it.
                c = {piece.color->r * stateTint.r, piece.color->g * stateTint.g, piece.color->b * stateTint.b,
                     piece.color->a * base.a};
            }
            const Font* pieceFace = FaceFor(renderer, piece.bold);
            graphics.DrawText({.font         = pieceFace ? pieceFace : face,
                               .text         = piece.text,
                               .fontSize     = static_cast<float>(fontSize),
                               .color        = c,
                               .anchor       = TextAnchor::UpperLeft,
                               .outlineWidth = outlineWidth,
                               .outlineColor = outlineColor,
                               .transform    = toCanvas * Affine2D::Translation({left + piece.x, lineTop}),
                               .space        = DrawSpace::Canvas,
                               .sort         = sort});
        }
    }
}

void Text::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("alignment", alignment);
    BindGraphicFields(bind);
    // Loaded at once so that the error can name the layout node. The path is kept even when
    // loading fails, and Draw then shows nothing.
    bind.Custom("font", [&](const FieldValue& value) {
        font = value.As<std::string>();
        if (!RenderSystem::Assets().Text().LoadFont(font)) Debug::LogError(value.Where() + ": no such font: " + font);
    });
    bind.Field("fontSize", fontSize).Above(0, "a size");
    bind.Field("lineSpacing", lineSpacing);
    bind.Field("outlineColor", outlineColor);
    bind.Field("outlineWidth", outlineWidth).In(0, 64);
    bind.Field("richText", richText);
    bind.Field("text", text);
    bind.Field("wrap", wrap);
    bind.Finish();
}

}  // namespace engine
