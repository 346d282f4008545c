#pragma once
// Cuts what is below it to its rectangle: descendants are drawn only inside
// it and take touches only inside it (a scroll view's viewport). The cut is
// the rectangle's axis-aligned bounds in canvas pixels, so a masked element
// should not be rotated. A ScrollRect adds one to its viewport when missing.
// No layout fields.
#include "platform/core/Component.h"

namespace engine {

class RectMask2D final : public Component {};

}  // namespace engine
