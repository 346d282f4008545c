#pragma once
// Draws a sprite at its object: position, z rotation and scale of the whole
// parent chain (a negative scale mirrors), tinted by `color` (alpha fades it),
// optionally flipped around the pivot, sorted by sorting layer and order.
//
//   auto* body = zombie->AddComponent<SpriteRenderer>();
//   body->sprite = RenderSystem::Assets().Textures().Load("art/zombie/body.svg");
//   body->sortingOrder = 3;
//
// A null sprite draws nothing. Template fields: "sprite" (asset path; a
// missing file leaves the sprite null and is logged), "pivot" ([x, y], with
// "sprite"), "color", "flipX", "flipY", "sortingLayer", "sortingOrder".
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    const Sprite* sprite = nullptr;
    Color         color;
    bool          flipX = false;
    bool          flipY = false;

    void        Render(Graphics& graphics) override;
    void        Configure(const nlohmann::json& fields, const std::string& where) override;
    static void Register();
};

}  // namespace engine
