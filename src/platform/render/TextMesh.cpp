#include "platform/render/TextMesh.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/RenderFields.h"
#include "platform/render/RenderSystem.h"

namespace engine {

void TextMesh::Render(Graphics& graphics) {
    if (text.empty() || !transform()) return;
    if (bitmapFont) {
        // The block placed so that its anchor point is the object's position.
        const float   em    = fontSize * characterSize * 0.1f;
        const Vector2 block = bitmapFont->BlockSize(text, em);
        const float   top   = AnchorY(anchor) * block.y;
        bitmapFont->Draw(graphics, {.text      = text,
                                    .fontSize  = em,
                                    .color     = color,
                                    .alignment = anchor,
                                    .rect      = {-AnchorX(anchor) * block.x, top - block.y, block.x, block.y},
                                    .transform = WorldMatrix(*transform()),
                                    .space     = DrawSpace::World,
                                    .sort      = WorldSortKey()});
        return;
    }
    if (!font) font = graphics.Text().LoadFont(kDefaultFont);
    if (!font) return;
    float unitsPerFontPixel = characterSize * 0.1f;
    graphics.DrawText({.font         = font,
                       .text         = text,
                       .fontSize     = fontSize * unitsPerFontPixel,
                       .color        = color,
                       .anchor       = anchor,
                       .outlineWidth = outlineWidth * unitsPerFontPixel,
                       .outlineColor = outlineColor,
                       .lineSpacing  = lineSpacing,
                       .transform    = WorldMatrix(*transform()),
                       .space        = DrawSpace::World,
                       .sort         = WorldSortKey()});
}

void TextMesh::Configure(const nlohmann::json& fields, const std::string& where) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string&    key   = it.key();
        const nlohmann::json& value = it.value();
        if (key == "type" || ConfigureSorting(key, value, where)) continue;
        if (key == "text") {
            text = RenderFields::Text(value, where, key);
        } else if (key == "font") {
            std::string path = RenderFields::Text(value, where, key);
            font             = RenderSystem::Assets().Text().LoadFont(path);
            if (!font) throw TemplateError(where + ".font: no font at " + path);
        } else if (key == "fontSize") {
            fontSize = RenderFields::Integer(value, where, key);
            if (fontSize <= 0) throw TemplateError(where + ".fontSize: must be above 0");
        } else if (key == "characterSize") {
            characterSize = RenderFields::Number(value, where, key);
        } else if (key == "color") {
            color = RenderFields::ColorValue(value, where, key);
        } else if (key == "anchor") {
            anchor = RenderFields::Anchor(value, where, key);
        } else if (key == "lineSpacing") {
            lineSpacing = RenderFields::Number(value, where, key);
        } else if (key == "outlineWidth") {
            outlineWidth = RenderFields::Number(value, where, key);
        } else if (key == "outlineColor") {
            outlineColor = RenderFields::ColorValue(value, where, key);
        } else {
            RenderFields::Unknown(where, key);
        }
    }
}

void TextMesh::Register() { ComponentRegistry::Add<TextMesh>("TextMesh"); }

}  // namespace engine
