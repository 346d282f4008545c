#pragma once
// A 2D affine map (rotation, scale incl. negative scale, skew from nested
// non-uniform scales, translation), as the renderers pass from local space to
// world or canvas space. Points map as
//   x' = a x + c y + tx,   y' = b x + d y + ty
// and A * B applies B first. Angles are degrees, counter-clockwise with y up.
#include <cmath>

#include "platform/core/Math.h"

namespace engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D           Rotation(float degrees) {
                  float r  = degrees * Mathf::Deg2Rad;
                  float cs = std::cos(r), sn = std::sin(r);
                  return {cs, sn, -sn, cs, 0, 0};
    }
    // Scale first, then rotate, then translate: how a Transform places its children.
    static Affine2D TRS(Vector2 position, float degrees, Vector2 scale) {
        Affine2D m = Rotation(degrees);
        m.a *= scale.x;
        m.b *= scale.x;
        m.c *= scale.y;
        m.d *= scale.y;
        m.tx = position.x;
        m.ty = position.y;
        return m;
    }

    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // The larger of the two axis stretches: how many target units one local unit
    // may cover at most, which decides the raster size of art drawn through it.
    float          MaxScale() const { return std::fmax(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)); }
    constexpr bool Mirrors() const { return a * d - b * c < 0; }
};

}  // namespace engine
