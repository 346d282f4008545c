/*
 * Opens font files through SDL_ttf, measures UTF-8 text and turns single lines into textures on a
 * RenderBackend. A font's bytes are read once and kept in memory; Face opens a TTF_Font over them
 * for each size and outline that is asked for, and both measuring and rendering go through it.
 * RenderLine keeps its textures in a map stamped with the current frame number, which EndFrame
 * advances and uses to drop stale lines. The backend is held by reference and must outlive this
 * object, whose destructor still destroys textures through it.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/io/TextFile.h"
#include "platform/log/Debug.h"

namespace engine {
namespace {

// Upper limit for RasterSize and Face alike, in pixels.
constexpr int kMaxRasterSize = 512;

// Calls f at least once: empty text gives one empty line, and a trailing break adds an empty last
// one, so "a\n" yields "a" and "". Measure's line count depends on this.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace

TextRenderer::TextRenderer(RenderBackend& backend_, std::filesystem::path root_)
    : backend(backend_), root(std::move(root_)) {
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) Debug::LogError(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
}

// Faces are closed before TTF_Quit, and before the members are destroyed, because each open face
// still reads from the bytes held in fonts.
TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : lines)
        if (entry.line.texture != kNoTexture) backend.DestroyTexture(entry.line.texture);
    for (auto& [key, face] : faces) TTF_CloseFont(face);
    if (ttfReady) TTF_Quit();
}

// Affects only paths not yet looked up. LoadFont remembers results, failures included, under the
// path as given, before the root is joined to it.
void TextRenderer::SetRoot(std::filesystem::path root_) { root = std::move(root_); }

const Font* TextRenderer::LoadFont(std::string_view path) {
    std::string key(path);
    if (auto it = fontByPath.find(key); it != fontByPath.end())
        return it->second < 0 ? nullptr : &fonts[it->second]->font;

    std::filesystem::path file = key;
    if (file.is_relative() && !root.empty()) file = root / file;
    constexpr std::uintmax_t kMaxFontBytes = 32u << 20;  // the fonts shipped are under a megabyte
    std::string              error;
    std::ifstream            in(file, std::ios::binary);
    auto                     entry = std::make_unique<FontFile>();
    bool                     fits  = true;
    if (in) {
        // One read of the whole font file (hundreds of kilobytes), not a byte-wise stream copy.
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        error = size > 0 ? SizeCapError(file.string(), static_cast<std::uintmax_t>(size), kMaxFontBytes) : "";
        fits  = error.empty();
        if (size > 0 && fits) {
            entry->bytes.resize(static_cast<size_t>(size));
            in.read(reinterpret_cast<char*>(entry->bytes.data()), size);
        }
    }
    if (!fits) {
        error = "font unreadable: " + error;
    } else if (!in) {
        error = "font not found: " + file.string();
    } else if (ttfReady) {
        // Opening one size proves the file is a font before anyone draws with it.
        SDL_RWops* bytes = SDL_RWFromConstMem(entry->bytes.data(), static_cast<int>(entry->bytes.size()));
        // The 1 hands the SDL_RWops to SDL_ttf to close; the bytes themselves stay with entry.
        TTF_Font*  probe = TTF_OpenFontRW(bytes, 1, 12);
        if (!probe)
            error = "font unreadable: " + file.string() + ": " + TTF_GetError();
        else
            TTF_CloseFont(probe);
    } else {
        error = "font " + file.string() + ": SDL_ttf is not available";
    }
    if (!error.empty()) {
        Debug::LogError(error);
        fontByPath[key] = -1;
        return nullptr;
    }
    // The id is the index this entry is about to take in fonts, so it is set before push_back.
    // Entries sit behind unique_ptr, so returned Font pointers stay valid when the vector grows.
    entry->font = {static_cast<int>(fonts.size()), key, this};
    fonts.push_back(std::move(entry));
    fontByPath[key] = fonts.back()->font.id;
    return &fonts.back()->font;
}

int TextRenderer::RasterSize(float pixels) {
    // The small allowance absorbs float noise: 32.005 stays at 32 instead of becoming 33 and then
    // rounding up to 36.
    int size = static_cast<int>(std::ceil(pixels - 0.01f));
    if (size <= 16) return std::max(size, 1);
    // Steps widen with size and always round up: 34 becomes 36, 65 becomes 72, 130 becomes 144,
    // and 600 is capped at 512.
    int step = size <= 64 ? 4 : size <= 128 ? 8 : 16;
    return std::min((size + step - 1) / step * step, kMaxRasterSize);
}

TTF_Font* TextRenderer::Face(const Font& requested, int pixelSize, int outline) {
    // An id is an index into its owner's fonts, so a font made by another TextRenderer is looked
    // up here by path instead.
    const Font* own = requested.owner == this ? &requested : LoadFont(requested.path);
    if (!ttfReady || !own) return nullptr;
    const Font& font = *own;
    pixelSize        = std::clamp(pixelSize, 1, kMaxRasterSize);
    outline          = std::clamp(outline, 0, 64);
    // Clamping first keeps the fields apart: outline (at most 64) fits the low 8 bits and size (at
    // most 512) the 24 above. Size 32 with outline 3 gives 32 * 256 + 3 = 8195 in the low half.
    uint64_t key     = (static_cast<uint64_t>(font.id) << 32) | (static_cast<uint64_t>(pixelSize) << 8) |
                   static_cast<uint64_t>(outline);
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    const FontFile& file = *fonts[font.id];
    TTF_Font*       face =
        TTF_OpenFontRW(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1, pixelSize);
    if (!face) {
        Debug::LogError("font " + font.path + " at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
        return nullptr;
    }
    // The outline is a setting of the TTF_Font itself, which is why it is part of the key and
    // outlined text gets its own face.
    if (outline > 0) TTF_SetFontOutline(face, outline);
    faces[key] = face;
    return face;
}

int TextRenderer::LineWidth(const Font& font, int pixelSize, std::string_view line) {
    TTF_Font* face = Face(font, pixelSize, 0);
    if (!face || line.empty()) return 0;
    int w = 0, h = 0;
    // A string_view need not end in a null byte, which SDL_ttf requires, hence the copy.
    TTF_SizeUTF8(face, std::string(line).c_str(), &w, &h);
    return w;
}

int TextRenderer::LineHeight(const Font& font, int pixelSize) {
    TTF_Font* face = Face(font, pixelSize, 0);
    return face ? TTF_FontLineSkip(face) : 0;
}

TextMetrics TextRenderer::Measure(const Font& font, int pixelSize, std::string_view text) {
    TextMetrics m;
    m.lineHeight = LineHeight(font, pixelSize);
    ForEachLine(text, [&](std::string_view line) {
        m.width = std::max(m.width, LineWidth(font, pixelSize, line));
        ++m.lineCount;
    });
    m.height = m.lineCount * m.lineHeight;
    return m;
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not an EndFrame that drops the line.
const RenderedLine* TextRenderer::RenderLine(const Font& requested, int pixelSize, int outline, std::string_view line) {
    if (!backend.DrawsPixels()) return nullptr;
    const Font* own = requested.owner == this ? &requested : LoadFont(requested.path);
    if (!own) return nullptr;
    const Font& font = *own;
    // The text comes last, so a slash inside it cannot be mistaken for a separator between the
    // numbers.
    std::string key  = std::to_string(font.id) + '/' + std::to_string(pixelSize) + '/' + std::to_string(outline) + '/' +
                      std::string(line);
    if (auto it = lines.find(key); it != lines.end()) {
        it->second.lastUsed = frame;
        return &it->second.line;
    }
    CachedLine entry;
    entry.lastUsed = frame;
    if (!line.empty()) {
        // A failure is kept as an empty line, so it is logged once rather than every frame.
        TTF_Font*    face = Face(font, pixelSize, outline);
        SDL_Surface* rendered =
            face ? TTF_RenderUTF8_Blended(face, std::string(line).c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(rendered);
        if (rgba) {
            entry.line.texture = backend.CreateTexture(rgba->w, rgba->h);
            if (entry.line.texture != kNoTexture) {
                entry.line.width  = rgba->w;
                entry.line.height = rgba->h;
                SDL_LockSurface(rgba);
                // Rows of a surface may be padded, so its own pitch is passed rather than width *
                // 4.
                backend.UpdateTexture(entry.line.texture, {0, 0, rgba->w, rgba->h},
                                      static_cast<const uint8_t*>(rgba->pixels), rgba->pitch);
                SDL_UnlockSurface(rgba);
            }
            SDL_FreeSurface(rgba);
        } else if (face) {
            Debug::LogError("text \"" + std::string(line) + "\" in " + font.path + ": " + TTF_GetError());
        }
    }
    return &lines.emplace(std::move(key), entry).first->second.line;
}

void TextRenderer::EndFrame(int keepFrames) {
    ++frame;
    // A full sweep now and then is enough; lines are small.
    if (frame % 60 != 0) return;
    for (auto it = lines.begin(); it != lines.end();) {
        // With keepFrames at 300, a line last used at frame 10 survives the sweep at 300 (290
        // frames old) and goes at 360 (350 frames old).
        if (frame - it->second.lastUsed > static_cast<uint64_t>(keepFrames)) {
            if (it->second.line.texture != kNoTexture) backend.DestroyTexture(it->second.line.texture);
            it = lines.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
