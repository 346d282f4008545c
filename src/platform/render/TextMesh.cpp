/*
 * Draws a text block by one of two routes, glyph pictures when bitmapFont is set and a font file's
 * outlines otherwise, both with the object's matrix and sort key. Configure resolves a named font
 * straight away, while a mesh without one picks up the default inside Render and keeps it in its
 * font field.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/Transform.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/RenderSystem.h"

namespace engine {

void TextMesh::Render(Graphics& graphics) {
    if (text.empty() || !transform()) return;
    if (bitmapFont) {
        // The block placed so that its anchor point is the object's position.
        const float   em    = fontSize * characterSize * 0.1f;
        const Vector2 block = bitmapFont->BlockSize(text, em);
        // With a block 2 units high and an AnchorY of 0.5, top is 1 and the rect runs from y = -1
        // to 1, so the anchor falls on the origin.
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
    // Font pixels to world units: fontSize 60 at characterSize 0.1 gives 60 * 0.01 = 0.6 units.
    // The outline takes the same factor, so it keeps its proportion to the glyphs.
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
    FieldBinder bind(fields, where);
    bind.Field("anchor", anchor);
    bind.Field("characterSize", characterSize);
    bind.Field("color", color);
    bind.Custom("font", [&](const FieldValue& value) {
        const auto path = value.As<std::string>();
        // A failed load leaves font null, so a later Render would fall back to the default font.
        font            = RenderSystem::Assets().Text().LoadFont(path);
        if (!font) value.Error("no font at " + path);
    });
    bind.Field("fontSize", fontSize).Above(0);
    bind.Field("lineSpacing", lineSpacing);
    bind.Field("outlineColor", outlineColor);
    bind.Field("outlineWidth", outlineWidth);
    BindSorting(bind);
    bind.Field("text", text);
    bind.Finish();
}

void TextMesh::Register() { ComponentRegistry::Add<TextMesh>("TextMesh"); }

}  // namespace engine
