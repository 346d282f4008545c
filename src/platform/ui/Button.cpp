/*
 * Turns pointer events into clicks and puts the matching look on a graphic. The pointer handlers
 * keep `pressed` up to date, and a finger's click goes through the same Click() that code can
 * call. RefreshLook, run by the canvas's drawing walk, reads that state and writes the target's
 * tint and override sprite. Configure only stores the target's path; ResolveReferences must follow
 * it to turn the path into a graphic.
 */
#include "platform/ui/Button.h"

#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace engine {

bool Button::IsInteractable() const {
    // The button's own flag is tested first, so a button that is off by itself skips the walk up
    // its ancestors.
    return interactable && !CanvasGroup::Disallowing(gameObject(), &CanvasGroup::interactable);
}

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke(gameObject()->Path());
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) pressed = true;
}

void Button::OnPointerUp(const PointerEventData&) { pressed = false; }

void Button::OnPointerClick(const PointerEventData&) { Click(); }

// A button switched off while held must not come back pressed if the lift never reaches it.
void Button::OnDisable() { pressed = false; }

void Button::RefreshLook() {
    // Found late, so that a graphic added to the object after the button counts too.
    if (!targetSet && !targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* target = targetGraphic.Get();
    if (!target) return;
    bool  enabledLook = IsInteractable();
    // An exact type match: a class derived from UiImage gets the tint but no sprite override.
    auto* image       = typeid(*target) == typeid(UiImage) ? static_cast<UiImage*>(target) : nullptr;
    switch (transition) {
        case Transition::None:
            // Each case writes both the tint and the override, so changing `transition` at run
            // time leaves nothing behind from the previous one.
            target->stateTint = Color::White();
            if (image) image->overrideSprite = nullptr;
            break;
        case Transition::ColorTint:
            // Disabled wins over pressed: a button that loses interactability under a finger shows
            // disabledColor at the next refresh.
            target->stateTint = !enabledLook ? disabledColor : pressed ? pressedColor : normalColor;
            if (image) image->overrideSprite = nullptr;
            break;
        case Transition::SpriteSwap:
            target->stateTint = Color::White();
            if (image) image->overrideSprite = !enabledLook ? disabledSprite : pressed ? pressedSprite : nullptr;
            break;
    }
}

void Button::ResolveReferences(GameObject*) {
    // Without a path in the layout, a graphic assigned by code is kept, and RefreshLook looks for
    // one only if there is none.
    if (!targetSet) return;
    Transform* found = targetPath.empty() ? transform() : transform()->Find(targetPath);
    Graphic*   g     = found ? found->gameObject()->GetComponent<Graphic>() : nullptr;
    if (!g)
        Debug::LogError(where + ".targetGraphic: no image or text at \"" + targetPath + "\" below " +
                        gameObject()->Path());
    // Stored even when null. Since targetSet stays true, RefreshLook does not fall back to the
    // button's own graphic, and the look stays off.
    targetGraphic = g;
}

namespace {

// Like a missing sprite elsewhere: logged, and the page still builds.
const Sprite* LoadSprite(const FieldValue& value) {
    const auto    path   = value.As<std::string>();
    const Sprite* sprite = RenderSystem::Assets().Textures().Load(path);
    if (!sprite) Debug::LogError(value.Where() + ": no such image: " + path);
    return sprite;
}

}  // namespace

void Button::Configure(const nlohmann::json& fields, const std::string& whereInLayout) {
    where = whereInLayout;
    FieldBinder bind(fields, where);
    bind.Field("disabledColor", disabledColor);
    bind.Custom("disabledSprite", [&](const FieldValue& value) { disabledSprite = LoadSprite(value); });
    bind.Field("interactable", interactable);
    bind.Field("normalColor", normalColor);
    bind.Field("pressedColor", pressedColor);
    bind.Custom("pressedSprite", [&](const FieldValue& value) { pressedSprite = LoadSprite(value); });
    // An empty path is a valid value meaning the button's own object, so targetSet, not the
    // string, records that the field was given.
    bind.Custom("targetGraphic", [&](const FieldValue& value) {
        targetPath = value.As<std::string>();
        targetSet  = true;
    });
    bind.Choice(
        "transition", transition,
        {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"SpriteSwap", Transition::SpriteSwap}});
    bind.Finish();
}

}  // namespace engine
