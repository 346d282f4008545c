#pragma once
// What the EventSystem tells a PointerHandler about a finger. Positions are
// canvas pixels (origin bottom-left, y up); convert them into an element's
// space with RectTransform::CanvasToLocal.
#include "platform/core/Math.h"

namespace engine {

struct PointerEventData {
    int     fingerId = 0;
    Vector2 position{};       // where the finger is now
    Vector2 pressPosition{};  // where it went down
    Vector2 delta{};          // moved since the last event of this finger
};

}  // namespace engine
