#include "platform/ui/Graphic.h"

#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vector2 local, const Rect& r) const {
    // Edges count as inside, so that a zero-width hairline still takes a touch on it.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

Color Graphic::DrawColor(float alpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * alpha};
}

void Graphic::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::BindGraphicFields(FieldBinder& bind) {
    bind.Field("color", color);
    bind.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
