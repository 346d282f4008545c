#pragma once
// A button: a finger that goes down on it and lifts over it clicks it, which
// calls the `onClick` listeners. While pressed it shows its pressed look;
// when it is not interactable (its own flag, or a CanvasGroup above it with
// interactable off) it shows its disabled look and ignores fingers, but it
// still takes the touch, so nothing below it is clicked instead.
//
//   startBtn->onClick.AddListener([this] { StartGame(); });
//   buyBtn->interactable = money >= price;
//
// The look is applied to `targetGraphic` (by default the graphic on the
// button's own object): "ColorTint" multiplies it by normalColor, pressedColor
// or disabledColor; "SpriteSwap" shows pressedSprite or disabledSprite on an
// image instead of its sprite (and leaves the sprite when there is none).
//
// Layout fields: "interactable", "transition" ("None", "ColorTint",
// "SpriteSwap"), "normalColor", "pressedColor", "disabledColor",
// "pressedSprite", "disabledSprite" (asset paths), "targetGraphic" (a path
// below the button's object; "" for the object itself).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/ClickEvent.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class Button final : public Component, public PointerHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };

    bool          interactable   = true;
    Transition    transition     = Transition::ColorTint;
    Color         normalColor    = Color::White();
    Color         pressedColor   = {0.78f, 0.78f, 0.78f, 1};
    Color         disabledColor  = {0.78f, 0.78f, 0.78f, 0.5f};
    const Sprite* pressedSprite  = nullptr;
    const Sprite* disabledSprite = nullptr;
    Ref<Graphic>  targetGraphic;
    ClickEvent    onClick;

    // Its own flag and every canvas group above it allow it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    // Clicks it now as a finger would (listeners run); false when it is not
    // interactable or not active.
    bool Click();
    // Puts the current state's look on the target graphic; the canvas calls it before drawing.
    void RefreshLook();

    bool ReceivesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

    void OnDisable() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(GameObject* templateRoot) override;

private:
    std::string targetPath;
    std::string where;  // for messages about the layout
    bool        targetSet = false;
    bool        pressed   = false;
};

}  // namespace engine
