#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"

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

bool Graphic::ConfigureGraphicField(const std::string& key, const nlohmann::json& value, const std::string& where) {
    if (key == "color") color = UiFields::ColorValue(value, where, key);
    else if (key == "raycastTarget") raycastTarget = UiFields::Boolean(value, where, key);
    else return false;
    return true;
}

}  // namespace engine
