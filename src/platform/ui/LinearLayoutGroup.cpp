/*
 * Lays children out along one main axis, chosen by `vertical`, and aligns them on the other.
 * ChildSizes settles every size first; Arrange then walks the main axis with a running offset,
 * while PreferredSize adds up the same sizes to report the space they need.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

std::vector<Vector2> LinearLayoutGroup::ChildSizes(const std::vector<RectTransform*>& children,
                                                   const Rect&                        rect) const {
    float                innerW = rect.width - padding.Horizontal(), innerH = rect.height - padding.Vertical();
    float                n     = static_cast<float>(children.size());
    // Equal share of the main axis once the gaps are taken out: 3 children in 320 with spacing 10
    // get (320 - 20) / 3 = 100 each.
    float                share = n > 0 ? ((vertical ? innerH : innerW) - spacing * (n - 1)) / n : 0;
    std::vector<Vector2> sizes;
    for (const RectTransform* child : children) {
        Vector2 s = SizeIn(child, rect);
        if (childControlWidth) s.x = vertical ? innerW : share;
        if (childControlHeight) s.y = vertical ? share : innerH;
        // Padding and gaps larger than the rectangle would make a size negative, so it stops at
        // zero.
        sizes.push_back({std::max(0.0f, s.x), std::max(0.0f, s.y)});
    }
    return sizes;
}

void LinearLayoutGroup::Arrange(const Rect& rect) {
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    std::vector<Vector2> sizes  = ChildSizes(children, rect);
    float                innerW = rect.width - padding.Horizontal(), innerH = rect.height - padding.Vertical();
    float                total = spacing * static_cast<float>(children.size() - 1);
    for (const Vector2& s : sizes) total += vertical ? s.y : s.x;

    float ax = AnchorX(childAlignment), ay = AnchorY(childAlignment);
    // The block as a whole is aligned on the main axis, so its total length, gaps included, must
    // be known before the first child is placed.
    float along = vertical ? padding.top + ay * (innerH - total) : padding.left + ax * (innerW - total);
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = sizes[i];
        if (vertical) {
            // On the cross axis each child is aligned by its own size, not by that of the widest
            // one.
            Place(children[i], padding.left + ax * (innerW - s.x), along, s);
            along += s.y + spacing;
        } else {
            Place(children[i], along, padding.top + ay * (innerH - s.y), s);
            along += s.x + spacing;
        }
    }
}

// When the group controls the main axis, the shares add up to the current inner length, so the
// preferred length is then the one the rectangle already has, unless the sizes were stopped at
// zero.
Vector2 LinearLayoutGroup::PreferredSize(const Rect& rect) {
    std::vector<RectTransform*> children = LayoutChildren();
    std::vector<Vector2>        sizes    = ChildSizes(children, rect);
    // The empty case is split off because size() - 1 is unsigned and would wrap to a huge number;
    // an empty group then needs only its padding.
    float along = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1), across = 0;
    for (const Vector2& s : sizes) {
        along += vertical ? s.y : s.x;
        across = std::max(across, vertical ? s.x : s.y);
    }
    return vertical ? Vector2{across + padding.Horizontal(), along + padding.Vertical()}
                    : Vector2{along + padding.Horizontal(), across + padding.Vertical()};
}

void LinearLayoutGroup::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    BindGroupFields(bind);
    bind.Field("childControlHeight", childControlHeight);
    bind.Field("childControlWidth", childControlWidth);
    bind.Field("spacing", spacing);
    bind.Finish();
}

}  // namespace engine
