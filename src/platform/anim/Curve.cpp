/*
 * Precomputes the inner points of an easing Bezier, then evaluates it by finding the segment that
 * holds the progress and interpolating along it.
 */
#include "platform/anim/Curve.h"

#include <algorithm>

namespace engine {

Curve Curve::Bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve c(Kind::Bezier);
    for (int i = 1; i < Segments; ++i) {
        float t  = static_cast<float>(i) / Segments;
        float u  = 1 - t;
        float w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        c.points[2 * (i - 1)]     = w1 * cx1 + w2 * cx2 + w3;
        c.points[2 * (i - 1) + 1] = w1 * cy1 + w2 * cy2 + w3;
    }
    return c;
}

float Curve::Apply(float progress) const {
    progress = std::clamp(progress, 0.0f, 1.0f);
    switch (kind) {
        case Kind::Linear: return progress;
        case Kind::Stepped: return progress >= 1 ? 1.0f : 0.0f;
        case Kind::Bezier: break;
    }
    float prevX = 0, prevY = 0;
    for (int i = 0; i < Segments - 1; ++i) {
        float x = points[2 * i], y = points[2 * i + 1];
        if (progress <= x) {
            // Between points (0.2, 0.1) and (0.4, 0.5), a progress of 0.3 gives 0.1 + 0.4 * 0.1 /
            // 0.2 = 0.3. A segment with no width would divide by zero, so it yields its end value.
            return x > prevX ? prevY + (y - prevY) * (progress - prevX) / (x - prevX) : y;
        }
        prevX = x;
        prevY = y;
    }
    return prevX < 1 ? prevY + (1 - prevY) * (progress - prevX) / (1 - prevX) : 1.0f;
}

}  // namespace engine
