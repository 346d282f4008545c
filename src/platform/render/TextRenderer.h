#pragma once
// Text through SDL_ttf: fonts, measuring, and rendered lines kept as textures.
// A line is rendered once per font, pixel size, outline and text, in white, so
// any colour is a tint; lines not drawn for a while are dropped (EndFrame).
// Sizes are whole pixels; RasterSize() rounds a wanted size to the few sizes
// actually rendered, so a text that grows and shrinks (the floating damage
// numbers) does not render a texture for every frame's size.
//
//   TextRenderer text(backend, assetsRoot);
//   const Font* font = text.LoadFont("fonts/DejaVuSans.ttf");   // null when missing
//   TextMetrics m = text.Measure(*font, 32, "Wave 3\nReady");
//
// Measuring works with the null backend too; rendering then returns null.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RenderBackend.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextMetrics {
    int width      = 0;  // the widest line
    int height     = 0;  // lineCount * lineHeight
    int lineHeight = 0;
    int lineCount  = 0;
};

// One rendered line. The outline version is `outline` pixels larger on each side.
struct RenderedLine {
    TextureId texture = kNoTexture;  // kNoTexture for an empty line
    int       width   = 0;
    int       height  = 0;
};

class TextRenderer {
public:
    explicit TextRenderer(RenderBackend& backend, std::filesystem::path root = {});
    ~TextRenderer();
    TextRenderer(const TextRenderer&)            = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    void SetRoot(std::filesystem::path root);

    // Null when the file is missing or not a font (logged once with its path).
    const Font* LoadFont(std::string_view path);

    static int RasterSize(float pixels);

    TextMetrics Measure(const Font& font, int pixelSize, std::string_view text);
    int         LineWidth(const Font& font, int pixelSize, std::string_view line);
    int         LineHeight(const Font& font, int pixelSize);

    // The line (no line breaks) rendered in white; with `outline` > 0 its
    // outline alone, to be drawn under the fill. Null with the null backend;
    // kNoTexture for an empty line or one that failed to render (logged once).
    const RenderedLine* RenderLine(const Font& font, int pixelSize, int outline, std::string_view line);

    // Counts a frame. Every 60 frames, drops the lines not rendered or reused
    // during the last `keepFrames` frames.
    void   EndFrame(int keepFrames = 300);
    size_t CachedLineCount() const { return lines.size(); }

private:
    struct FontFile {
        Font                 font;
        std::vector<uint8_t> bytes;  // TTF_Font objects read from this
    };
    struct CachedLine {
        RenderedLine line;
        uint64_t     lastUsed = 0;
    };

    TTF_Font* Face(const Font& font, int pixelSize, int outline);

    RenderBackend&                              backend;
    std::filesystem::path                       root;
    std::vector<std::unique_ptr<FontFile>>      fonts;
    std::unordered_map<std::string, int>        fontByPath;  // -1: missing, logged
    std::unordered_map<uint64_t, TTF_Font*>     faces;       // by font, size and outline
    std::unordered_map<std::string, CachedLine> lines;
    uint64_t                                    frame    = 0;
    bool                                        ttfReady = false;
};

}  // namespace engine
