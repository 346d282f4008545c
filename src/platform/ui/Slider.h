#pragma once
// A horizontal slider: a finger that goes down on it or drags along it sets its
// value from where the finger is across the slider's width, between minValue
// and maxValue, and the `onValueChanged` listeners get the new value.
//
//   musicSlider->onValueChanged.AddListener([this](float v) { audio->SetMusicVolume(v); });
//   musicSlider->SetValueWithoutNotify(stored);   // shows a value, no listener runs
//
// The look follows the value: the fill (its right anchor) and the handle (both
// of its horizontal anchors) move to the value's fraction of the slider.
//
// Layout fields: "value", "minValue", "maxValue", "interactable", "fillRect" and
// "handleRect" (paths below the slider's object; either may be left out).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ClickEvent.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Slider final : public Component, public PointerHandler {
public:
    class ValueEvent {
    public:
        using Listener = std::function<void(float)>;
        void   AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
        void   RemoveAllListeners() { listeners.clear(); }
        size_t ListenerCount() const { return listeners.size(); }
        void   Invoke(float value) const;

    private:
        std::vector<Listener> listeners;
    };

    float              minValue     = 0;
    float              maxValue     = 1;
    bool               interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ValueEvent         onValueChanged;
    ClickEvent         onPressed;  // a finger went down on it, before the value follows it

    float Value() const { return value; }
    // The value kept inside minValue..maxValue; the listeners run when it changed.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // Where the value is between minValue and maxValue, 0..1.
    float NormalizedValue() const;
    bool  IsInteractable() const;

    bool ReceivesPress() const override { return true; }
    bool ReceivesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(GameObject* templateRoot) override;

private:
    void        Place(float newValue, bool notify);
    void        FollowFinger(Vector2 canvasPoint);
    void        RefreshLook();
    float       value = 0;
    std::string fillPath;
    std::string handlePath;
    std::string where;
};

}  // namespace engine
