#include "platform/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderFields.h"
#include "platform/render/RenderSystem.h"

namespace engine {

void SpriteRenderer::Render(Graphics& graphics) {
    if (!sprite || !transform()) return;
    graphics.DrawSprite({.sprite    = sprite,
                         .transform = WorldMatrix(*transform()),
                         .color     = color,
                         .flipX     = flipX,
                         .flipY     = flipY,
                         .space     = DrawSpace::World,
                         .sort      = WorldSortKey()});
}

void SpriteRenderer::Configure(const nlohmann::json& fields, const std::string& where) {
    std::string path;
    Vector2     pivot{0.5f, 0.5f};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string&    key   = it.key();
        const nlohmann::json& value = it.value();
        if (key == "type" || ConfigureSorting(key, value, where)) continue;
        if (key == "sprite") path = RenderFields::Text(value, where, key);
        else if (key == "pivot") pivot = RenderFields::Pair(value, where, key);
        else if (key == "color") color = RenderFields::ColorValue(value, where, key);
        else if (key == "flipX") flipX = RenderFields::Boolean(value, where, key);
        else if (key == "flipY") flipY = RenderFields::Boolean(value, where, key);
        else RenderFields::Unknown(where, key);
    }
    if (!path.empty()) sprite = RenderSystem::Assets().Textures().Load(path, pivot);
}

void SpriteRenderer::Register() { ComponentRegistry::Add<SpriteRenderer>("SpriteRenderer"); }

}  // namespace engine
