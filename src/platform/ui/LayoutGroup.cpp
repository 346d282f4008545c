/*
 * Gives the layout groups their common steps: collecting the children to place, measuring one, and
 * pinning it at an offset from the upper-left corner.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParts.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject()->children())
        if (child->ActiveSelf())
            if (RectTransform* rt = UiParts::Exact<RectTransform>(child.get())) out.push_back(rt);
    return out;
}

Vector2 LayoutGroup::SizeIn(const RectTransform* child, const Rect& rect) {
    Rect r = child->PlaceIn(rect).rect;
    return {r.width, r.height};
}

void LayoutGroup::Place(RectTransform* child, float x, float y, Vector2 size) {
    // Pinned to the upper-left corner, the child follows the group's rectangle by itself.
    Vector2 p = child->pivot();
    // Offsets here count down from the top while anchored positions count up, hence the minus
    // signs. With pivot (0.5, 0.5), a 100 x 40 child at x 10, y 20 gets the position (60, -40).
    child->Drive({0, 1}, {0, 1}, {x + p.x * size.x, -y - (1 - p.y) * size.y}, size);
}

void LayoutGroup::BindGroupFields(FieldBinder& bind) {
    bind.Field("childAlignment", childAlignment);
    bind.Field("padding", padding);
}

}  // namespace engine
