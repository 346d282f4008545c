/*
 * Draws a sprite or a plain coloured rectangle into the rectangle it is given. Draw picks the
 * path: a sliced image that has a sprite becomes a nine-cell mesh in DrawSliced, and everything
 * else is one SpriteDraw, with fill settings added for the filled type. Configure reads the same
 * public fields that code may change between draws.
 */
#include "platform/ui/UiImage.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// The largest rectangle of the sprite's aspect inside `r`, centred.
Rect Fitted(Rect r, Vector2 spriteSize) {
    // Without a usable size there is no aspect to keep, and the divisions below need sizes above
    // zero.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The smaller ratio makes both sides fit: a 200 by 100 sprite in a 100 by 100 rectangle gets
    // scale 0.5, so it is drawn 100 by 50 with 25 free above and below.
    float scale = std::fmin(r.width / spriteSize.x, r.height / spriteSize.y);
    float w = spriteSize.x * scale, h = spriteSize.y * scale;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

}  // namespace

// Replaces the old sprite even when loading fails, so a miss leaves the image without one.
bool UiImage::SetSprite(std::string_view path) {
    sprite = RenderSystem::Assets().Textures().Load(path);
    return sprite != nullptr;
}

void UiImage::Draw(Graphics& graphics, const Affine2D& toCanvas, const Rect& rect, float alpha, SortKey sort) {
    Color         tint = DrawColor(alpha);
    Rect          r    = rect;
    const Sprite* art  = ActiveSprite();
    if (tint.a <= 0 || r.width == 0 || r.height == 0) return;
    if (preserveAspect && art && type != Type::Sliced) r = Fitted(r, art->size);
    // A sliced image without a sprite has nothing to cut and falls through to the plain rectangle.
    if (type == Type::Sliced && art) {
        DrawSliced(graphics, *art, toCanvas, r, tint, sort);
        return;
    }
    SpriteDraw draw{
        .sprite = art, .transform = toCanvas, .rect = r, .color = tint, .space = DrawSpace::Canvas, .sort = sort};
    // Clamped here because code can set fillAmount directly, past the range check in Configure.
    if (type == Type::Filled) draw.fill = {fillMethod, Mathf::Clamp01(fillAmount), fillOrigin, fillClockwise};
    graphics.DrawSprite(draw);
}

void UiImage::DrawSliced(Graphics& graphics, const Sprite& art, const Affine2D& toCanvas, Rect r, Color tint,
                         SortKey sort) {
    // Borders shrink together when the rectangle is smaller than they are.
    float sx    = border.Horizontal() > std::fabs(r.width) ? std::fabs(r.width) / border.Horizontal() : 1.0f;
    float sy    = border.Vertical() > std::fabs(r.height) ? std::fabs(r.height) / border.Vertical() : 1.0f;
    // The four cut positions along each axis. With a width of 30 and borders of 20 left and right,
    // sx is 0.75 and the cuts lie at 0, 15, 15 and 30: the centre column vanishes and the corners
    // meet without overlapping.
    float xs[4] = {r.x, r.x + border.left * sx, r.x + r.width - border.right * sx, r.x + r.width};
    float ys[4] = {r.y, r.y + border.bottom * sy, r.y + r.height - border.top * sy, r.y + r.height};
    // The 1 avoids dividing by zero for a sprite without a size.
    float w = art.size.x > 0 ? art.size.x : 1, h = art.size.y > 0 ? art.size.y : 1;
    // uv (0, 0) is the image's top-left, so v runs against y.
    float                      us[4] = {0, border.left / w, 1 - border.right / w, 1};
    float                      vs[4] = {1, 1 - border.bottom / h, border.top / h, 0};
    std::array<MeshVertex, 16> vertices;
    // A 4 by 4 grid stored row by row from the bottom, so vertex j * 4 + i sits at column i, row
    // j.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) vertices[j * 4 + i] = {{xs[i], ys[j]}, {us[i], vs[j]}, tint};
    // Nine cells of two triangles each: 9 * 6 = 54.
    std::array<int, 54> indices;
    int                 n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // a is the cell's lower-left vertex, b lower-right, c upper-right and d upper-left.
            // The first cell is 0, 1, 5, 4. It must stay first, since the corner span below takes
            // the first six indices.
            int a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;
            for (int k : {a, b, c, a, c, d}) indices[n++] = k;
        }
    // The lower-left corner shows the art at its drawn scale; the stretched centre says nothing about it.
    const std::span<const int> corner(indices.data(), border.left > 0 && border.bottom > 0 ? 6 : 0);
    graphics.DrawMesh({.sprite        = &art,
                       .vertices      = vertices,
                       .indices       = indices,
                       .rasterIndices = corner,
                       .transform     = toCanvas,
                       .space         = DrawSpace::Canvas,
                       .sort          = sort});
}

void UiImage::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("border", border);
    BindGraphicFields(bind);
    bind.Field("fillAmount", fillAmount).In(0, 1);
    bind.Field("fillClockwise", fillClockwise);
    bind.Choice("fillMethod", fillMethod,
                {{"Horizontal", FillMethod::Horizontal},
                 {"Vertical", FillMethod::Vertical},
                 {"Radial360", FillMethod::Radial360}});
    bind.Field("fillOrigin", fillOrigin).In(0, 3);
    bind.Choice("imageType", type, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}});
    bind.Field("preserveAspect", preserveAspect);
    bind.Custom("sprite", [&](const FieldValue& value) {
        // Like a missing sprite elsewhere: logged, and the page still builds.
        const auto path = value.As<std::string>();
        if (!SetSprite(path)) Debug::LogError(value.Where() + ": no such image: " + path);
    });
    bind.Finish();
}

}  // namespace engine
