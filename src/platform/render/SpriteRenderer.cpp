/*
 * Submits one world-space sprite per Render call and fills the component's fields from template
 * JSON. Configure gathers the path and the pivot first and loads the sprite last, because the
 * pivot is part of what the cache loads.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/Transform.h"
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
    FieldBinder bind(fields, where);
    bind.Field("color", color);
    bind.Field("flipX", flipX);
    bind.Field("flipY", flipY);
    bind.Field("pivot", pivot);
    BindSorting(bind);
    bind.Field("sprite", path);
    bind.Finish();
    // An absent or empty path keeps the sprite that was set before, while a failed load replaces
    // it with null, which Render skips.
    if (!path.empty()) sprite = RenderSystem::Assets().Textures().Load(path, pivot);
}

void SpriteRenderer::Register() { ComponentRegistry::Add<SpriteRenderer>("SpriteRenderer"); }

}  // namespace engine
