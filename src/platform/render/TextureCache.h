#pragma once
// Loads art and packs it into atlas pages so that many small sprites share a
// few textures. PNGs are used at their own size. SVGs are rasterised only when
// they are drawn, at the size they are drawn at: Load() reads the document's
// size, Resolve() picks a size bucket (steps of a factor of sqrt(2)) for the
// on-screen scale and rasterises each bucket once. Art that is never drawn
// (a headless run, a page not shown) costs no pixels.
//
// What the device holds stays near what the screen shows:
//   - a picture drawn larger than its art gets at most as many pixels as the
//     output has (a backdrop layer drawn at twice its size on a 1920 x 1080
//     window is rasterised at 1920 x 1080 pixels' worth, and scaled up);
//   - art too large for a page has a texture of its own, which is given back
//     once the art has not been drawn for kIdleFrames frames (the menu's
//     backdrop while a level plays) and rasterised again when it is;
//   - pages are 1024 pixels a side, so the last one wastes little.
// A window resized to another scale draws through new buckets.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/AtlasPacker.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace engine {

class RenderBackend;

struct TextureCacheOptions {
    int   pageSize      = 1024;
    int   padding       = 2;
    float pixelsPerUnit = 100;
    int   maxRasterSize = 4096;  // an SVG bucket never exceeds this many pixels a side
};

class TextureCache {
public:
    explicit TextureCache(RenderBackend& backend, std::filesystem::path root = {}, TextureCacheOptions options = {});
    ~TextureCache();
    TextureCache(const TextureCache&)            = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Relative paths are looked up under the root (the assets folder).
    void SetRoot(std::filesystem::path root);

    // The sprite of a PNG or SVG file with the given pivot; the same pointer on
    // every call. Null when the file is missing or broken (logged once).
    const Sprite* Load(std::string_view path, Vector2 pivot = {0.5f, 0.5f});
    // A sprite from pixels made in code (a white square for solid panels, test art).
    // A second call with the same name returns the first sprite.
    const Sprite* Add(std::string name, const Image& image, Vector2 pivot = {0.5f, 0.5f});

    // The pixels to draw `sprite` with when one of its pixels covers
    // `pixelScale` output pixels.
    SpriteRegion Resolve(const Sprite& sprite, float pixelScale);
    // The raster scale chosen for a draw scale: 1 for 1, else the next step of
    // sqrt(2) at or above it, between 1/8 and 8.
    static float SizeBucket(float pixelScale);

    // Called once a frame by the renderer: art of its own texture that has not
    // been drawn for kIdleFrames frames gives its texture back.
    static constexpr int kIdleFrames = 120;
    void                 NextFrame();

    int PageCount() const { return static_cast<int>(pages.size()); }
    int PageSize() const { return options.pageSize; }

private:
    struct Variant {
        SpriteRegion region;
        int64_t      lastDrawn = 0;      // frame number
        bool         own       = false;  // a texture of its own, which can be given back
    };
    struct Source {
        std::filesystem::path file;
        bool                  svg   = false;
        int                   width = 0, height = 0;
        // Rasterised sizes, by width << 32 | height; a bitmap's own pixels are its only one.
        std::map<uint64_t, Variant> variants;
    };
    struct Page {
        TextureId   texture;
        AtlasPacker packer;
    };

    static int    BucketStep(float pixelScale);
    SpriteRegion  Place(Image image);  // uploads into an atlas page or a texture of its own
    const Sprite* MakeSprite(std::string name, int source, Vector2 pivot);
    int           LoadSource(const std::string& path);

    RenderBackend&                       backend;
    std::filesystem::path                root;
    TextureCacheOptions                  options;
    std::vector<Source>                  sources;
    std::unordered_map<std::string, int> sourceByPath;  // -1: missing or broken, logged
    std::map<std::tuple<std::string, float, float>, std::unique_ptr<Sprite>> sprites;
    std::vector<Page>                                                        pages;
    std::vector<TextureId>                                                   ownTextures;  // art too large for a page
    int64_t                                                                  frame = 0;
};

}  // namespace engine
