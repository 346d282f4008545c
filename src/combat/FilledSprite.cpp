/*
 * Draws a world sprite cut to a horizontal fraction of its width. Configure loads the picture, and
 * Render reads the public fields as they stand, so a changed `fillAmount` shows at the next draw.
 */
#include "combat/FilledSprite.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

void FilledSprite::Register() { engine::ComponentRegistry::Add<FilledSprite>("FilledSprite"); }

void FilledSprite::Render(engine::Graphics& graphics) {
    if (!sprite || !transform() || fillAmount <= 0) return;
    // Amounts above 1 are capped: 0.25 draws the left quarter, 1.5 the full sprite, and 0 was
    // turned away above.
    graphics.DrawSprite(
        {.sprite    = sprite,
         .transform = WorldMatrix(*transform()),
         .color     = color,
         .fill      = {.method = engine::FillMethod::Horizontal, .amount = std::min(fillAmount, 1.0f), .origin = 0},
         .space     = engine::DrawSpace::World,
         .sort      = WorldSortKey()});
}

void FilledSprite::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    std::string         path;
    engine::Vector2     pivot{0.5f, 0.5f};
    bind.Field("sprite", path);
    bind.Field("pivot", pivot);
    bind.Field("color", color);
    bind.Field("fillAmount", fillAmount);
    BindSorting(bind);
    bind.Finish();
    // Loaded after the fields are bound because the load needs the pivot; while `sprite` is null,
    // Render draws nothing.
    if (!path.empty()) sprite = engine::RenderSystem::Assets().Textures().Load(path, pivot);
}
