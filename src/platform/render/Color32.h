#pragma once
// A colour as four bytes, the form pixels and vertices carry.
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    static constexpr Color32 FromColor(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
    constexpr bool           operator==(const Color32&) const = default;

private:
    static constexpr uint8_t Channel(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
};

}  // namespace engine
