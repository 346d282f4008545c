#pragma once
// A world sprite drawn only in part: the left `fillAmount` (0..1) of it, for
// bars that float over characters (a zombie's health bar). The interface's
// filled Image does the same on a canvas; this one sits on a world object and
// sorts with the other world draws.
//
//   fill->fillAmount = zombie->currenthp / zombie->aihealth;
//
// Template fields: "sprite" (asset path), "pivot" ([x, y]), "color",
// "fillAmount", "sortingLayer", "sortingOrder".
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

class FilledSprite final : public engine::Renderer {
public:
    const engine::Sprite* sprite     = nullptr;
    engine::Color         color      = engine::Color::White();
    float                 fillAmount = 1;  // from the left edge

    void Render(engine::Graphics& graphics) override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();  // the type name "FilledSprite" for templates
};
