// The bitmap-font generator: renders the characters of the game's score-like
// texts (combo count, damage numbers) from a TrueType face into one atlas
// picture and writes its BMFont XML description beside it.
//
//   uv_fontgen FONT.ttf OUTPUT_DIR NAME     ->  OUTPUT_DIR/NAME.png, OUTPUT_DIR/NAME.xml
//
// Each glyph is a white fill with a soft top-to-bottom grey shade over a dark
// outline, so the game can tint it to any colour and it still reads on the
// battlefield. The description is written last: it stands for the whole font.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int         kPixelSize  = 96;  // em size of the face
constexpr int         kOutline    = 7;   // outline thickness, pixels
constexpr int         kPadding    = 4;   // empty pixels around every glyph in the atlas
constexpr int         kAtlasWidth = 1024;
constexpr const char* kCharacters = "0123456789+-x%!";
constexpr const char* kSpace      = " ";

struct Rgba {
    uint8_t r, g, b, a;
};

// One glyph cell: pixels tightly cropped, and where they sit against the pen.
struct Glyph {
    char              code  = 0;
    int               width = 0, height = 0;
    int               xoffset = 0, yoffset = 0, xadvance = 0;
    int               x = 0, y = 0;  // place in the atlas
    std::vector<Rgba> pixels;
};

SDL_Surface* Rgba32(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

Rgba PixelAt(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
}

// `top` drawn over `bottom` (straight alpha).
Rgba Over(Rgba top, Rgba bottom) {
    const float ta = top.a / 255.0f, ba = bottom.a / 255.0f;
    const float a = ta + ba * (1 - ta);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](uint8_t t, uint8_t b) {
        return static_cast<uint8_t>(std::clamp((t * ta + b * ba * (1 - ta)) / a, 0.0f, 255.0f) + 0.5f);
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
            static_cast<uint8_t>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f))};
}

bool MakeGlyph(TTF_Font* fill, TTF_Font* outline, char code, Glyph& glyph) {
    const char      text[2] = {code, 0};
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface*    face = Rgba32(TTF_RenderUTF8_Blended(fill, text, white));
    SDL_Surface*    edge = Rgba32(TTF_RenderUTF8_Blended(outline, text, white));
    if (!face || !edge) {
        std::fprintf(stderr, "uv_fontgen: cannot render '%c': %s\n", code, TTF_GetError());
        SDL_FreeSurface(face);
        SDL_FreeSurface(edge);
        return false;
    }
    // The outline rendering is kOutline larger on every side; its (kOutline, kOutline)
    // is the fill's top-left corner, which is the pen at the top of the line.
    const int         w = edge->w, h = edge->h;
    std::vector<Rgba> cell(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0});
    const int         ascent = TTF_FontAscent(fill);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba       dark = PixelAt(edge, x, y);
            const Rgba ink{38, 22, 14, dark.a};
            Rgba       out = ink;
            const int  fx = x - kOutline, fy = y - kOutline;
            if (fx >= 0 && fy >= 0 && fx < face->w && fy < face->h) {
                Rgba f = PixelAt(face, fx, fy);
                // Bright at the top of the figures, a little deeper towards the baseline.
                const float t     = std::clamp(static_cast<float>(fy) / std::max(1, ascent), 0.0f, 1.0f);
                const auto  shade = static_cast<uint8_t>(255 - 55 * t);
                out               = Over({shade, shade, shade, f.a}, ink);
            }
            cell[static_cast<size_t>(y) * w + x] = out;
        }
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(fill, static_cast<Uint32>(code), &minx, &maxx, &miny, &maxy, &advance);
    SDL_FreeSurface(face);
    SDL_FreeSurface(edge);

    // Crop to the pixels that show.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (cell[static_cast<size_t>(y) * w + x].a > 0) {
                left   = std::min(left, x);
                right  = std::max(right, x);
                top    = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    glyph.code     = code;
    glyph.xadvance = advance + kOutline;  // outlines touch, never overlap
    if (right < left) {                   // nothing to draw (the space)
        glyph.width = glyph.height = 0;
        return true;
    }
    glyph.width   = right - left + 1;
    glyph.height  = bottom - top + 1;
    glyph.xoffset = left - kOutline + kOutline / 2;
    glyph.yoffset = top - kOutline;
    glyph.pixels.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.pixels[static_cast<size_t>(y) * glyph.width + x] = cell[static_cast<size_t>(top + y) * w + left + x];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: uv_fontgen FONT.ttf OUTPUT_DIR NAME\n");
        return 2;
    }
    const std::string fontPath = argv[1], outDir = argv[2], name = argv[3];
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "uv_fontgen: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* fill    = TTF_OpenFont(fontPath.c_str(), kPixelSize);
    TTF_Font* outline = TTF_OpenFont(fontPath.c_str(), kPixelSize);
    if (!fill || !outline) {
        std::fprintf(stderr, "uv_fontgen: cannot open %s: %s\n", fontPath.c_str(), TTF_GetError());
        return 1;
    }
    TTF_SetFontOutline(outline, kOutline);

    std::vector<Glyph> glyphs;
    for (const char* c = kCharacters; *c; ++c) {
        Glyph g;
        if (!MakeGlyph(fill, outline, *c, g)) return 1;
        glyphs.push_back(std::move(g));
    }
    Glyph space;
    if (!MakeGlyph(fill, outline, kSpace[0], space)) return 1;
    glyphs.push_back(std::move(space));

    // Shelf packing, left to right, in rows as tall as their tallest glyph.
    int x = kPadding, y = kPadding, rowHeight = 0;
    for (Glyph& g : glyphs) {
        if (x + g.width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + kPadding;
        rowHeight = std::max(rowHeight, g.height);
    }
    int height = 1;
    while (height < y + rowHeight + kPadding) height *= 2;

    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, kAtlasWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!atlas) {
        std::fprintf(stderr, "uv_fontgen: %s\n", SDL_GetError());
        return 1;
    }
    SDL_memset(atlas->pixels, 0, static_cast<size_t>(atlas->pitch) * atlas->h);
    for (const Glyph& g : glyphs)
        for (int gy = 0; gy < g.height; ++gy) {
            auto* row = static_cast<uint8_t*>(atlas->pixels) + (g.y + gy) * atlas->pitch;
            for (int gx = 0; gx < g.width; ++gx) {
                const Rgba p = g.pixels[static_cast<size_t>(gy) * g.width + gx];
                uint8_t*   o = row + (g.x + gx) * 4;
                o[0] = p.r, o[1] = p.g, o[2] = p.b, o[3] = p.a;
            }
        }
    const std::string png = outDir + "/" + name + ".png";
    if (IMG_SavePNG(atlas, png.c_str()) != 0) {
        std::fprintf(stderr, "uv_fontgen: cannot write %s: %s\n", png.c_str(), IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(atlas);

    int base = 0;
    for (const Glyph& g : glyphs) base = std::max(base, g.yoffset + g.height);
    const std::string xmlPath = outDir + "/" + name + ".xml";
    std::ofstream     xml(xmlPath);
    xml << "<?xml version=\"1.0\"?>\n<font>\n"
        << "  <info face=\"" << TTF_FontFaceFamilyName(fill) << " " << TTF_FontFaceStyleName(fill) << "\" size=\""
        << kPixelSize << "\" outline=\"" << kOutline << "\"/>\n"
        << "  <common lineHeight=\"" << base << "\" base=\"" << base << "\" scaleW=\"" << kAtlasWidth << "\" scaleH=\""
        << height << "\" pages=\"1\"/>\n"
        << "  <pages>\n    <page id=\"0\" file=\"" << name << ".png\"/>\n  </pages>\n"
        << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (const Glyph& g : glyphs)
        xml << "    <char id=\"" << static_cast<int>(g.code) << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\""
            << g.width << "\" height=\"" << g.height << "\" xoffset=\"" << g.xoffset << "\" yoffset=\"" << g.yoffset
            << "\" xadvance=\"" << g.xadvance << "\" page=\"0\" chnl=\"15\"/>\n";
    xml << "  </chars>\n</font>\n";
    xml.close();
    if (!xml) {
        std::fprintf(stderr, "uv_fontgen: cannot write %s\n", xmlPath.c_str());
        return 1;
    }
    TTF_CloseFont(fill);
    TTF_CloseFont(outline);
    TTF_Quit();
    return 0;
}
