#include "combat/FilledSprite.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/io/JsonCursor.h"
#include "platform/io/JsonError.h"
#include "platform/core/HtmlColor.h"
#include "platform/render/RenderSystem.h"

void FilledSprite::Register() { engine::ComponentRegistry::Add<FilledSprite>("FilledSprite"); }

void FilledSprite::Render(engine::Graphics& graphics) {
    if (!sprite || !transform() || fillAmount <= 0) return;
    graphics.DrawSprite({.sprite    = sprite,
                         .transform = WorldMatrix(*transform()),
                         .color     = color,
                         .fill      = {.method = engine::FillMethod::Horizontal,
                                       .amount = std::min(fillAmount, 1.0f),
                                       .origin = 0},
                         .space     = engine::DrawSpace::World,
                         .sort      = WorldSortKey()});
}

void FilledSprite::Configure(const nlohmann::json& fields, const std::string& where) {
    // Bad values are template faults: they name the file, the node and the field.
    try {
        engine::JsonCursor cursor(fields, where);
        std::string        path;
        engine::Vector2    pivot{0.5f, 0.5f};
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || ConfigureSorting(key, it.value(), where)) continue;
            if (key == "sprite") {
                path = cursor.Get<std::string>(key);
            } else if (key == "pivot") {
                auto pair = cursor.Get<std::vector<float>>(key);
                if (pair.size() != 2) cursor[key].Fail("expected [x, y]");
                pivot = {pair[0], pair[1]};
            } else if (key == "color") {
                auto parsed = engine::HtmlColor::Parse(cursor.Get<std::string>(key));
                if (!parsed) cursor[key].Fail("expected a colour such as \"#FF0000\"");
                color = *parsed;
            } else if (key == "fillAmount") {
                fillAmount = cursor.Get<float>(key);
            } else {
                throw engine::TemplateError(where + ": unknown field \"" + key + "\"");
            }
        }
        if (!path.empty()) sprite = engine::RenderSystem::Assets().Textures().Load(path, pivot);
    } catch (const engine::JsonError& error) {
        throw engine::TemplateError(error.what());
    }
}
