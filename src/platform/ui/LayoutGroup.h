#pragma once
// The base of the layout groups: components that place the active children
// of their object (those with a RectTransform) inside its rectangle, every
// frame, in the canvas's layout pass. A placed child is pinned to the group's
// upper-left corner with the position and size the group gives it; its pivot
// is kept. Inactive children take no space.
//
// Shared layout fields: "padding" (one number or [left, right, top, bottom]),
// "childAlignment" (where the block of children sits when it is smaller than
// the inner area: "UpperLeft" ... "LowerRight").
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Font.h"
#include "platform/render/Rect.h"
#include "platform/ui/RectOffset.h"

namespace engine {

class FieldBinder;

class RectTransform;

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside `rect`, the group's own rectangle in its space.
    virtual void Arrange(const Rect& rect) = 0;
    // The size that holds every child with padding and spacing. `rect` is the
    // group's current rectangle (what a flexible grid fits its columns to).
    virtual Vector2 PreferredSize(const Rect& rect) = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // The child's current size when its parent rectangle is `rect`.
    static Vector2 SizeIn(const RectTransform* child, const Rect& rect);
    // Puts the child `x` from the left and `y` down from the top of the group's rectangle.
    static void Place(RectTransform* child, float x, float y, Vector2 size);
    // Binds "padding" and "childAlignment".
    void BindGroupFields(FieldBinder& bind);
};

}  // namespace engine
