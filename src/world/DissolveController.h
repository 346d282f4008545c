#pragma once
// Dissolves a sprite over one second of game time: every fixed step the
// dissolve threshold `offset` is applied to the renderer and then grows by the
// step, up to 1. The engine's sprites have no dissolve material, so the
// threshold shows as the part of the sprite that is gone: its alpha is
// 1 - threshold (0 at the start, fully gone after a second).
//
// Template values: "renderer" (a node name below this object whose
// SpriteRenderer is driven; without it, the SpriteRenderer on this object).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

class DissolveController : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> renderer;
    float                               offset = 0;  // the threshold, 0 at start, at most 1

    // The threshold last applied to the renderer ("_DissolveThreshold").
    float DissolveThreshold() const { return appliedThreshold; }

    void Start() override;
    void FixedUpdate() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();  // the type name "DissolveController" for scenes and templates

private:
    std::string rendererName;
    float       appliedThreshold = 0;
};
