/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. SetValue,
 * SetValueWithoutNotify and the finger all end in Place, which clamps, stores, updates the look
 * and then tells the listeners. Configure only stores the element paths; ResolveReferences looks
 * them up and shows the loaded value for the first time.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void Slider::ValueEvent::Invoke(float newValue) const {
    // A copy: a listener may add or remove listeners.
    const std::vector<Listener> current = listeners;
    for (const Listener& listener : current) listener(newValue);
}

bool Slider::IsInteractable() const {
    return interactable && !CanvasGroup::Disallowing(gameObject(), &CanvasGroup::interactable);
}

float Slider::NormalizedValue() const {
    // Covers an empty range, which would divide by zero, and a reversed one.
    if (maxValue <= minValue) return 0;
    return (value - minValue) / (maxValue - minValue);
}

void Slider::SetValue(float newValue) { Place(newValue, true); }

void Slider::SetValueWithoutNotify(float newValue) { Place(newValue, false); }

void Slider::Place(float newValue, bool notify) {
    // std::clamp needs its low bound not to exceed its high one, so a reversed range is sorted
    // first.
    const float low     = std::min(minValue, maxValue);
    const float high    = std::max(minValue, maxValue);
    const float kept    = newValue == newValue ? std::clamp(newValue, low, high) : low;  // NaN reads as the low end
    // Compared after clamping: at value 1 in a range of 0..1, SetValue(5) keeps 1 and notifies
    // nobody.
    const bool  changed = kept != value;
    value               = kept;
    RefreshLook();
    // Comes last, so a listener that reads the slider, or sets it again, finds the new value in
    // place.
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::RefreshLook() {
    const float t = NormalizedValue();
    // Only the right anchor moves, so the fill grows from its left edge; y stays as laid out.
    if (RectTransform* fill = fillRect.Get()) fill->SetAnchorMax({t, fill->anchorMax().y});
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchorMin({t, handle->anchorMin().y});
        handle->SetAnchorMax({t, handle->anchorMax().y});
    }
}

void Slider::FollowFinger(Vector2 canvasPoint) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    const std::optional<Vector2> local = own->CanvasToLocal(canvasPoint);
    const Rect                   area  = own->rect();
    if (!local || area.width <= 0) return;
    // With area.x -100 and width 200, a finger at x 50 gives 0.75, which is 7.5 in a range of
    // 0..10. Beyond the edges it holds at the end.
    const float t = std::clamp((local->x - area.x) / area.width, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& event) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Sent before the finger changes the value, so these listeners still see the old one.
    onPressed.Invoke(gameObject()->Path());
    FollowFinger(event.position);
}

void Slider::OnDrag(const PointerEventData& event) { FollowFinger(event.position); }

void Slider::ResolveReferences(GameObject*) {
    auto find = [this](const std::string& path, const char* field) -> RectTransform* {
        // Both parts are optional; only a path that leads nowhere is an error.
        if (path.empty()) return nullptr;
        Transform*     found = transform()->Find(path);
        RectTransform* rect  = found ? found->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!rect)
            Debug::LogError(where + "." + field + ": no element at \"" + path + "\" below " + gameObject()->Path());
        return rect;
    };
    fillRect   = find(fillPath, "fillRect");
    handleRect = find(handlePath, "handleRect");
    RefreshLook();
}

void Slider::Configure(const nlohmann::json& fields, const std::string& whereInLayout) {
    where = whereInLayout;
    FieldBinder bind(fields, where);
    bind.Field("fillRect", fillPath);
    bind.Field("handleRect", handlePath);
    bind.Field("interactable", interactable);
    bind.Field("maxValue", maxValue);
    bind.Field("minValue", minValue);
    bind.Field("value", value);
    bind.Finish();
    // Waits until all fields are read, since the limits may have changed too. No listener is told.
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

}  // namespace engine
