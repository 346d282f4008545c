/*
 * Turns image files and pixels made in code into sprites, and finds the texture region to draw
 * each one with. Load goes through LoadSource, which finds or creates a numbered source, and
 * MakeSprite, which wraps that number in a sprite. Bitmaps are uploaded by Place at load time,
 * while SVGs normally wait until Resolve asks for a size. Resolve stamps SVG variants with the
 * frame counter, and NextFrame uses those stamps to free idle textures. Sources are appended and
 * never removed, so a sprite's source index stays valid as long as the cache.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/internal/ImageLoader.h"

namespace engine {
namespace {

// Steps count half powers of two, so a step s means the scale 2^(s/2): -6 gives 2^-3 and 6 gives
// 2^3.
constexpr int kMinStep = -6;  // 1/8
constexpr int kMaxStep = 6;   // 8

// The height goes through uint32_t so that it fills just the low half and cannot spill sign bits
// into the width.
uint64_t Key(int width, int height) { return static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height); }

}  // namespace

TextureCache::TextureCache(RenderBackend& backend_, std::filesystem::path root_, TextureCacheOptions options_)
    : backend(backend_), root(std::move(root_)), options(options_) {}

// Pages and own textures are separate lists, so no texture is destroyed twice. The backend is held
// by reference and must outlive the cache.
TextureCache::~TextureCache() {
    for (const Page& page : pages) backend.DestroyTexture(page.texture);
    for (TextureId texture : ownTextures) backend.DestroyTexture(texture);
}

// Affects later lookups only: a path already loaded, or already found missing, keeps its recorded
// result.
void TextureCache::SetRoot(std::filesystem::path root_) { root = std::move(root_); }

int TextureCache::BucketStep(float pixelScale) {
    // Written as a negation so that NaN also lands here, along with zero and negative scales,
    // which have no usable logarithm.
    if (!(pixelScale > 0)) return 0;
    // The small allowance keeps 1.0 (give or take rounding) on the 1:1 pixels.
    int step = static_cast<int>(std::ceil(2.0f * std::log2(pixelScale) - 0.01f));
    // For example, 1.5 gives 2 * 0.585 - 0.01 = 1.16, rounded up to step 2, a scale of 2; 1.003
    // gives just under 0 and stays at step 0.
    return std::clamp(step, kMinStep, kMaxStep);
}

float TextureCache::SizeBucket(float pixelScale) { return std::exp2(BucketStep(pixelScale) * 0.5f); }

SpriteRegion TextureCache::Place(Image image) {
    // The image is a by-value parameter, so this changes Place's own copy and not the pixels a
    // caller of Add still holds.
    if (backend.DrawsPixels()) image.BleedIntoTransparent();
    SpriteRegion region;
    // A throwaway packer with the page settings tells art too large for a page apart from art that
    // merely finds the present pages full.
    AtlasPacker  probe(options.pageSize, options.padding);
    if (!probe.Fits(image.Width(), image.Height())) {
        // Backdrops and other large art get a texture of their own.
        region.texture = backend.CreateTexture(image.Width(), image.Height());
        if (region.texture == kNoTexture) return region;
        // This list is what the destructor frees, and what Resolve searches to decide whether a
        // variant may be given back.
        ownTextures.push_back(region.texture);
        region.rect          = {0, 0, image.Width(), image.Height()};
        region.textureWidth  = image.Width();
        region.textureHeight = image.Height();
        backend.UpdateTexture(region.texture, region.rect, image.Data(), image.Pitch());
        return region;
    }
    std::optional<RectInt> spot;
    Page*                  page = nullptr;
    // The oldest page with room wins, so gaps in earlier pages are used before another page is
    // created.
    for (Page& candidate : pages) {
        spot = candidate.packer.Insert(image.Width(), image.Height());
        if (spot) {
            page = &candidate;
            break;
        }
    }
    if (!spot) {
        TextureId texture = backend.CreateTexture(options.pageSize, options.pageSize);
        if (texture == kNoTexture) return region;
        pages.push_back({texture, AtlasPacker(options.pageSize, options.padding)});
        // Taken after push_back, which may move the pages in memory. The pointer is not kept
        // beyond this call.
        page = &pages.back();
        spot = page->packer.Insert(image.Width(), image.Height());
    }
    region.texture       = page->texture;
    region.rect          = *spot;
    region.textureWidth  = options.pageSize;
    region.textureHeight = options.pageSize;
    backend.UpdateTexture(region.texture, region.rect, image.Data(), image.Pitch());
    return region;
}

// Returns an index into sources, or -1. The lookup key is the path text as given, before the root
// is applied, so two spellings of one file become two sources.
int TextureCache::LoadSource(const std::string& path) {
    if (auto it = sourceByPath.find(path); it != sourceByPath.end()) return it->second;

    std::filesystem::path file = path;
    if (file.is_relative() && !root.empty()) file = root / file;
    bool            svg = ImageLoader::IsSvg(file);
    std::string     error;
    int             width = 0, height = 0;
    SpriteRegion    region;
    std::error_code unreadable;  // a name the system refuses (too long, say) is a missing sprite
    if (!std::filesystem::exists(file, unreadable)) {
        error = "sprite not found: " + file.string();
    } else if ((!backend.DrawsPixels() || svg) && ImageLoader::ReadSize(file, width, height)) {
        // Nothing is drawn, or the art is a drawing that is rasterised when it is
        // first drawn, at the size it is drawn at: the size is all that is needed
        // now, and the header says it.
    } else {
        // A bitmap on a drawing backend comes straight here, because the condition above stops
        // before ReadSize. Other files get here when their header gave no size, and decoding
        // supplies it.
        std::optional<Image> image = svg ? ImageLoader::LoadSvg(file, 0, 0, error) : ImageLoader::Load(file, error);
        if (!image) {
            error = "sprite unreadable: " + error;
        } else if (image->Empty()) {
            error = "sprite has no pixels: " + file.string();
        } else {
            // The size has to be read before the image is moved into Place.
            width  = image->Width();
            height = image->Height();
            region = Place(std::move(*image));
            if (region.texture == kNoTexture) error = "sprite " + file.string() + ": no texture for it";
        }
    }
    if (!error.empty()) {
        Debug::LogError(error);
        // Remembering the failure makes later loads of this path return at the top, without
        // touching the disk or logging again.
        sourceByPath[path] = -1;
        return -1;
    }
    Source source;
    source.file   = file;
    source.svg    = svg;
    source.width  = width;
    source.height = height;
    // When an SVG had to be decoded to learn its size, those pixels become its 1:1 variant. A
    // source sized from its header starts with no variants.
    if (region.texture != kNoTexture) source.variants[Key(width, height)] = {region, frame, false};
    sources.push_back(std::move(source));
    int index          = static_cast<int>(sources.size()) - 1;
    sourceByPath[path] = index;
    return index;
}

const Sprite* TextureCache::MakeSprite(std::string name, int source, Vector2 pivot) {
    // The key copies the name before it is moved into the sprite below. The same art with another
    // pivot is a separate sprite sharing one source.
    auto key = std::make_tuple(name, pivot.x, pivot.y);
    if (auto it = sprites.find(key); it != sprites.end()) return it->second.get();
    const Source& s       = sources[source];
    auto          sprite  = std::make_unique<Sprite>();
    sprite->name          = std::move(name);
    sprite->size          = {static_cast<float>(s.width), static_cast<float>(s.height)};
    sprite->pivot         = pivot;
    sprite->pixelsPerUnit = options.pixelsPerUnit;
    // An SVG's pixels come and go with the size it is drawn at: it has no fixed region.
    if (auto it = s.variants.find(Key(s.width, s.height)); !s.svg && it != s.variants.end())
        sprite->region = it->second.region;
    sprite->source    = source;
    sprite->owner     = this;
    // The map owns the sprite through a unique_ptr, so this address holds while the map grows,
    // until the cache is destroyed.
    const Sprite* raw = sprite.get();
    sprites.emplace(std::move(key), std::move(sprite));
    return raw;
}

const Sprite* TextureCache::Load(std::string_view path, Vector2 pivot) {
    std::string name(path);
    int         source = LoadSource(name);
    if (source < 0) return nullptr;
    return MakeSprite(std::move(name), source, pivot);
}

const Sprite* TextureCache::Add(std::string name, const Image& image, Vector2 pivot) {
    // Names share one table with file paths, so a file loaded under this name wins and the image
    // is ignored. A recorded failure (-1) does not block the name and is replaced below.
    if (auto it = sourceByPath.find(name); it != sourceByPath.end() && it->second >= 0)
        return MakeSprite(std::move(name), it->second, pivot);
    if (image.Empty()) {
        Debug::LogError("sprite " + name + ": the image has no pixels");
        return nullptr;
    }
    SpriteRegion region = Place(image);
    // Nothing has been recorded yet, so a later call with the same name tries again.
    if (region.texture == kNoTexture) return nullptr;
    Source source;
    source.width                                      = image.Width();
    source.height                                     = image.Height();
    source.variants[Key(source.width, source.height)] = {region, frame, false};
    sources.push_back(std::move(source));
    int index          = static_cast<int>(sources.size()) - 1;
    sourceByPath[name] = index;
    return MakeSprite(std::move(name), index, pivot);
}

SpriteRegion TextureCache::Resolve(const Sprite& sprite, float pixelScale) {
    if (sprite.owner != this) {
        // A source index means nothing in another cache, so a foreign sprite is found again by
        // name and pivot. The sprite Load returns belongs to this cache, so the recursion goes one
        // level deep.
        const Sprite* mine = Load(sprite.name, sprite.pivot);
        return mine ? Resolve(*mine, pixelScale) : SpriteRegion{};
    }
    if (sprite.source < 0 || sprite.source >= static_cast<int>(sources.size())) return sprite.region;
    Source& source = sources[sprite.source];
    if (!source.svg) return sprite.region;
    float scale = std::exp2(BucketStep(pixelScale) * 0.5f);
    if (scale > 1) {
        // Drawn larger than its art: no more pixels than the output has.
        const double output = static_cast<double>(backend.OutputWidth()) * backend.OutputHeight();
        const double art    = static_cast<double>(source.width) * source.height;
        // The square root turns a ratio of areas into a scale per side: 960 x 540 art at scale 4
        // on a 1920 x 1080 output has a ratio of 4, so the scale drops to 2. The floor of 1 keeps
        // art larger than the output from being shrunk by this cap.
        if (output > 0 && art > 0) scale = std::min(scale, std::max(1.0f, static_cast<float>(std::sqrt(output / art))));
    }
    // The lower bound matters for tiny art: 3 pixels at 1/8 round to 0, which LoadSvg would take
    // as a side to derive from the aspect.
    const int      width  = std::clamp(static_cast<int>(std::lround(source.width * scale)), 1, options.maxRasterSize);
    const int      height = std::clamp(static_cast<int>(std::lround(source.height * scale)), 1, options.maxRasterSize);
    const uint64_t key    = Key(width, height);
    if (auto it = source.variants.find(key); it != source.variants.end()) {
        it->second.lastDrawn = frame;
        return it->second.region;
    }

    std::string          error;
    std::optional<Image> image = ImageLoader::LoadSvg(source.file, width, height, error);
    SpriteRegion         region;
    if (image) region = Place(std::move(*image));
    if (region.texture == kNoTexture) {
        // Keep drawing nothing rather than retrying every frame.
        Debug::LogError("sprite " + source.file.string() + " at " + std::to_string(width) + "x" +
                        std::to_string(height) + ": " + (error.empty() ? "no texture for it" : error));
    }
    // A variant on an atlas page shares its texture with other art, so it must not be marked as
    // its own. A failed one is not marked either, so NextFrame leaves its entry in place and the
    // size is not tried again.
    const bool own = region.texture != kNoTexture &&
                     std::find(ownTextures.begin(), ownTextures.end(), region.texture) != ownTextures.end();
    source.variants[key] = {region, frame, own};
    return region;
}

void TextureCache::NextFrame() {
    ++frame;
    // Sweeps run every 30 frames, so a texture can outlast the idle limit a little: last drawn at
    // frame 5, it is 115 frames old at 120 and goes at 150.
    if (frame % 30 != 0) return;
    for (Source& source : sources) {
        // Bitmap sprites carry a fixed copy of their region, so their textures have to stay.
        if (!source.svg) continue;
        for (auto it = source.variants.begin(); it != source.variants.end();) {
            if (!it->second.own || frame - it->second.lastDrawn < kIdleFrames) {
                ++it;
                continue;
            }
            const TextureId texture = it->second.region.texture;
            backend.DestroyTexture(texture);
            // Without this the destructor would destroy the same texture again. Regions handed out
            // earlier for this variant are now stale, so drawing needs a new Resolve.
            std::erase(ownTextures, texture);
            it = source.variants.erase(it);
        }
    }
}

}  // namespace engine
