#pragma once
// A piece of art ready to draw: where its pixels live (a texture and the
// rectangle in that atlas page), its size in pixels, its pivot and how many
// pixels make one world unit. Sprites belong to the TextureCache that made them
// and live as long as it does, so a plain `const Sprite*` may be held. Drawn
// through another cache (art loaded before the renderer existed), the sprite
// is looked up there again by name.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderBackend.h"

namespace engine {

// A rectangle of one texture: enough to compute texture coordinates.
struct SpriteRegion {
    TextureId texture = kNoTexture;
    RectInt   rect;
    int       textureWidth  = 0;
    int       textureHeight = 0;
};

struct Sprite {
    std::string  name;                 // the path it was loaded from
    Vector2      size;                 // pixels at 1:1: the image's or the SVG document's own size
    Vector2      pivot{0.5f, 0.5f};    // fraction of the size, from the bottom-left corner
    float        pixelsPerUnit = 100;  // 100 pixels make one world unit
    SpriteRegion region;               // the 1:1 pixels of a bitmap; an SVG has none until it is
                                       // drawn: TextureCache::Resolve gives the pixels to draw with
    int         source = -1;           // the cache's record of the file behind it
    const void* owner  = nullptr;      // the TextureCache that made it

    Vector2 WorldSize() const { return size / pixelsPerUnit; }
    // The rectangle the sprite covers in its own units (world units), pivot at the origin.
    Rect LocalBounds() const {
        Vector2 s = WorldSize();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
};

}  // namespace engine
