#pragma once
// Space kept free inside a rectangle's edges (layout group padding) or taken
// from them (a sliced image's borders), in canvas units.
#include "platform/core/FieldType.h"

namespace engine {

struct RectOffset {
    float           left = 0, right = 0, top = 0, bottom = 0;
    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
    constexpr bool  operator==(const RectOffset&) const = default;
};

// In a layout: one number for every side, or [left, right, top, bottom].
template <>
struct FieldType<RectOffset> {
    static constexpr const char* kExpected = "a number or [left, right, top, bottom]";
    static bool                  Read(const nlohmann::json& value, RectOffset& out);
};

}  // namespace engine
