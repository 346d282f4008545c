#include "platform/ui/Button.h"

#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFields.h"
#include "platform/ui/UiImage.h"

namespace engine {

bool Button::IsInteractable() const {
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

void Button::OnDisable() { pressed = false; }

void Button::RefreshLook() {
    // Found late, so that a graphic added to the object after the button counts too.
    if (!targetSet && !targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* target = targetGraphic.Get();
    if (!target) return;
    bool enabledLook = IsInteractable();
    auto* image      = typeid(*target) == typeid(UiImage) ? static_cast<UiImage*>(target) : nullptr;
    switch (transition) {
        case Transition::None:
            target->stateTint = Color::White();
            if (image) image->overrideSprite = nullptr;
            break;
        case Transition::ColorTint:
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
    if (!targetSet) return;
    Transform* found = targetPath.empty() ? transform() : transform()->Find(targetPath);
    Graphic*   g     = found ? found->gameObject()->GetComponent<Graphic>() : nullptr;
    if (!g) Debug::LogError(where + ".targetGraphic: no image or text at \"" + targetPath + "\" below " + gameObject()->Path());
    targetGraphic = g;
}

void Button::Configure(const nlohmann::json& fields, const std::string& whereInLayout) {
    where = whereInLayout;
    auto loadSprite = [&](const nlohmann::json& value, const std::string& key) -> const Sprite* {
        std::string   path = UiFields::Text(value, where, key);
        const Sprite* s    = RenderSystem::Assets().Textures().Load(path);
        if (!s) Debug::LogError(where + "." + key + ": no such image: " + path);
        return s;
    };
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string&    key   = it.key();
        const nlohmann::json& value = it.value();
        if (key == "type") continue;
        if (key == "interactable") interactable = UiFields::Boolean(value, where, key);
        else if (key == "transition")
            transition = static_cast<Transition>(UiFields::Choice(value, where, key, {"None", "ColorTint", "SpriteSwap"}));
        else if (key == "normalColor") normalColor = UiFields::ColorValue(value, where, key);
        else if (key == "pressedColor") pressedColor = UiFields::ColorValue(value, where, key);
        else if (key == "disabledColor") disabledColor = UiFields::ColorValue(value, where, key);
        else if (key == "pressedSprite") pressedSprite = loadSprite(value, key);
        else if (key == "disabledSprite") disabledSprite = loadSprite(value, key);
        else if (key == "targetGraphic") {
            targetPath = UiFields::Text(value, where, key);
            targetSet  = true;
        } else UiFields::Unknown(where, key);
    }
}

}  // namespace engine
