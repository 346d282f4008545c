#pragma once
// A TrueType font loaded by the TextRenderer, and where text sits relative to
// the point it is drawn at. Fonts live as long as their TextRenderer.
#include <string>

#include "platform/core/FieldType.h"

namespace engine {

struct Font {
    int         id = -1;
    std::string path;
    const void* owner = nullptr;  // the TextRenderer that loaded it; another one looks it up by path
};

// The point a text block is drawn at is its upper-left corner, the middle of
// its top edge, ... its lower-right corner. Lines are aligned the same way
// horizontally (left, centred, right).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right; and 0 top, 0.5 middle, 1 bottom.
inline float AnchorX(TextAnchor anchor) { return (static_cast<int>(anchor) % 3) * 0.5f; }
inline float AnchorY(TextAnchor anchor) { return (static_cast<int>(anchor) / 3) * 0.5f; }

// An anchor in a template or layout is written by its name: "UpperLeft" ... "LowerRight".
template <>
struct FieldType<TextAnchor> {
    static constexpr const char* kExpected = "an anchor such as \"MiddleCenter\"";
    static bool                  Read(const nlohmann::json& value, TextAnchor& out);
};

}  // namespace engine
