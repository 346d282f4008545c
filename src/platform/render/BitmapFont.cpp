/*
 * Lays out and draws text from a glyph atlas, and keeps one font per atlas path in a process-wide
 * registry. SetCharacterInfo must fill the glyph table first, since it also derives the line
 * height; until then BlockSize returns zero and Draw does nothing. Text is decoded from UTF-8 to
 * codes, each code is looked up through Glyph, and Draw turns the hits into textured quads sent as
 * a single mesh. Measuring goes through GlyphLogged, which reports missing characters.
 */
#include "platform/render/BitmapFont.h"

#include <algorithm>
#include <map>

#include "platform/log/Debug.h"

namespace engine {
namespace {

// The unique_ptr keeps a font's address fixed, so references from Get stay valid as others are
// added; std::less<> allows lookup by string_view without building a string.
std::map<std::string, std::unique_ptr<BitmapFont>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<BitmapFont>, std::less<>> fonts;
    return fonts;
}

// Codes up to this get a direct lookup; others (rare in these fonts) are searched.
constexpr char32_t kDirectCodes = 0x3000;

}  // namespace

// The lead byte gives the number of continuation bytes and the top bits, and each continuation
// byte adds six more: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c     = static_cast<unsigned char>(text[i]);
        size_t     extra = 0;
        char32_t   code  = c;
        if (c >= 0x80) {
            if ((c >> 5) == 0x6)
                extra = 1, code = c & 0x1F;
            else if ((c >> 4) == 0xE)
                extra = 2, code = c & 0x0F;
            else if ((c >> 3) == 0x1E)
                extra = 3, code = c & 0x07;
        }
        bool ok = c < 0x80 || (extra > 0 && i + extra < text.size());
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok              = (next & 0xC0) == 0x80;
            code            = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : U'\uFFFD');
        // After a broken sequence only one byte is skipped, so a valid character right behind it
        // is still read.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

BitmapFont& BitmapFont::Get(std::string_view atlasPath) {
    auto& fonts = Registry();
    auto  it    = fonts.find(atlasPath);
    if (it == fonts.end())
        it = fonts.emplace(std::string(atlasPath), std::make_unique<BitmapFont>(std::string(atlasPath))).first;
    return *it->second;
}

const BitmapFont* BitmapFont::Find(std::string_view atlasPath) {
    auto& fonts = Registry();
    auto  it    = fonts.find(atlasPath);
    return it == fonts.end() || it->second->Empty() ? nullptr : it->second.get();
}

// Pointers handed out by Glyph point into the old table and are invalid after this call.
void BitmapFont::SetCharacterInfo(std::vector<CharacterInfo> table) {
    glyphs = std::move(table);
    byCode.clear();
    reported.clear();
    lineHeight = 0;
    for (size_t g = 0; g < glyphs.size(); ++g) {
        const CharacterInfo& info = glyphs[g];
        lineHeight                = std::max(lineHeight, -info.minY);
        if (info.index < 0 || static_cast<char32_t>(info.index) >= kDirectCodes) continue;
        const auto code = static_cast<size_t>(info.index);
        if (byCode.size() <= code) byCode.resize(code + 1, 0);
        // Index + 1 lets 0 mean no glyph, and the test for 0 keeps the first of two entries with
        // the same code.
        if (byCode[code] == 0) byCode[code] = static_cast<int>(g) + 1;
    }
}

const CharacterInfo* BitmapFont::Glyph(char32_t code) const {
    if (code < byCode.size()) return byCode[code] ? &glyphs[static_cast<size_t>(byCode[code] - 1)] : nullptr;
    // The table reaches up to the highest direct code present, so a code between its end and
    // kDirectCodes has no glyph and needs no search.
    if (code < kDirectCodes) return nullptr;
    for (const CharacterInfo& info : glyphs)
        if (static_cast<char32_t>(info.index) == code) return &info;
    return nullptr;
}

const CharacterInfo* BitmapFont::GlyphLogged(char32_t code) const {
    const CharacterInfo* info = Glyph(code);
    if (!info && reported.insert(code).second)
        Debug::LogWarning("bitmap font " + name + ": no glyph for character code " + std::to_string(code));
    return info;
}

int BitmapFont::LineWidth(std::string_view line) const {
    int width = 0;
    for (char32_t code : DecodeUtf8(line))
        if (const CharacterInfo* info = GlyphLogged(code)) width += info->advance;
    return width;
}

Vector2 BitmapFont::BlockSize(std::string_view text, float fontSize) const {
    if (lineHeight <= 0) return {};
    const float k     = fontSize / static_cast<float>(lineHeight);
    int         lines = 1, widest = 0;
    size_t      start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        // On the last line end is npos, and substr cuts the oversized length to the rest of the
        // text.
        widest           = std::max(widest, LineWidth(text.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
        ++lines;
    }
    // With line height 48 and font size 24, k is 0.5: two lines with a widest advance of 60 give
    // 30 x 48. A trailing '\n' counts as another line.
    return {widest * k, lines * fontSize};
}

void BitmapFont::Draw(Graphics& graphics, const BitmapTextDraw& draw) const {
    if (lineHeight <= 0 || draw.text.empty() || draw.fontSize <= 0 || !graphics.Active()) return;
    const Sprite* atlas = graphics.Textures().Load(name, {0, 0});
    if (!atlas) return;
    const float   k        = draw.fontSize / static_cast<float>(lineHeight);
    const Rect&   r        = draw.rect;
    const Vector2 size     = BlockSize(draw.text, draw.fontSize);
    // The anchor factor shares out the spare height: for r.y 0, rect height 100 and block height
    // 40, a factor of 0 puts the top at 100, 0.5 at 70 and 1 at 40.
    const float   blockTop = r.y + r.height - AnchorY(draw.alignment) * (r.height - size.y);
    vertices.clear();
    indices.clear();
    // Mesh texture coordinates run from the picture's top-left; the table's v runs from the bottom.
    auto   uv    = [](Vector2 tableUv) { return Vector2{tableUv.x, 1 - tableUv.y}; };
    size_t start = 0;
    for (int lineIndex = 0;; ++lineIndex) {
        const size_t           end  = draw.text.find('\n', start);
        const std::string_view line = draw.text.substr(start, end - start);
        const float            top  = blockTop - static_cast<float>(lineIndex) * draw.fontSize;
        float                  pen  = r.x + AnchorX(draw.alignment) * (r.width - LineWidth(line) * k);
        for (char32_t code : DecodeUtf8(line)) {
            // The silent lookup suffices, as BlockSize above has already logged the missing
            // characters.
            const CharacterInfo* info = Glyph(code);
            if (!info) continue;
            const float x0 = pen + info->minX * k, x1 = pen + info->maxX * k;
            const float y0 = top + info->minY * k, y1 = top + info->maxY * k;
            const int   first = static_cast<int>(vertices.size());
            vertices.push_back({{x0, y0}, uv(info->uvBottomLeft), draw.color});
            vertices.push_back({{x1, y0}, uv(info->uvBottomRight), draw.color});
            vertices.push_back({{x1, y1}, uv(info->uvTopRight), draw.color});
            vertices.push_back({{x0, y1}, uv(info->uvTopLeft), draw.color});
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
            pen += info->advance * k;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (indices.empty()) return;
    graphics.DrawMesh({.sprite    = atlas,
                       .vertices  = vertices,
                       .indices   = indices,
                       .transform = draw.transform,
                       .space     = draw.space,
                       .sort      = draw.sort});
}

}  // namespace engine
