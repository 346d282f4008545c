#pragma once
// Axis-aligned rectangles: Rect in float units (world, canvas or screen; the
// user says which), RectInt in whole pixels of an image or texture.
#include "platform/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool    Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    constexpr bool    operator==(const Rect&) const = default;
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr int  Right() const { return x + width; }
    constexpr int  Bottom() const { return y + height; }
    constexpr bool Overlaps(const RectInt& o) const {
        return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
    }
    constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace engine
