/*
 * Collects a frame's sprites, meshes and text as triangles in design pixels, then sorts and
 * batches them for the render backend. BeginFrame empties the queues and resets the camera, so
 * SetCamera has to follow it. The draw calls convert their geometry with the camera of that moment
 * and hand it to Submit, which copies it into shared arrays together with the current clip. No
 * geometry reaches the backend until Flush, which orders the commands and merges neighbours.
 * Present does not flush, so Flush must come first.
 */
#include "platform/render/Graphics.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// A convex outline in the unit square of a rectangle (s right, t up), drawn as
// a fan around its first point.
struct FillShape {
    // The longest outline is a radial one: centre, start, up to four corners and the end, 7
    // points. Add does not check the bound, so a new shape must stay within 8.
    std::array<Vector2, 8> points;
    int                    count = 0;
    void                   Add(Vector2 p) { points[count++] = p; }
};

// Where a ray from the square's centre at this angle meets the border. The direction is stretched
// until its longer component is 0.5: 0 degrees gives (1, 0.5), 45 degrees gives the corner (1, 1).
Vector2 SquareBoundary(float degrees) {
    float   r = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(r), std::sin(r)};
    float   t = 0.5f / std::fmax(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * t, 0.5f + d.y * t};
}

// Cuts the unit square down to the filled share. An amount of 0 leaves the outline empty for every
// method but None, and SubmitFilledQuad then draws nothing.
FillShape ShapeOf(const ImageFill& fill) {
    FillShape shape;
    float     a = Mathf::Clamp01(fill.amount);
    // Top-left corner first: drawn upright, that is the order in which SDL's
    // software renderer recognises a quad as a plain copy (five times faster).
    auto quad = [&](float s0, float t0, float s1, float t1) {
        shape.Add({s0, t1});
        shape.Add({s1, t1});
        shape.Add({s1, t0});
        shape.Add({s0, t0});
    };
    switch (fill.method) {
        case FillMethod::None: quad(0, 0, 1, 1); break;
        case FillMethod::Horizontal:
            if (a <= 0) break;
            fill.origin == 1 ? quad(1 - a, 0, 1, 1) : quad(0, 0, a, 1);
            break;
        case FillMethod::Vertical:
            if (a <= 0) break;
            fill.origin == 1 ? quad(0, 1 - a, 1, 1) : quad(0, 0, 1, a);
            break;
        case FillMethod::Radial360: {
            if (a <= 0) break;
            if (a >= 1) {
                quad(0, 0, 1, 1);
                break;
            }
            static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            float                  start           = kOriginAngle[std::clamp(fill.origin, 0, 3)];
            float                  sweep           = a * 360.0f;
            float                  dir             = fill.clockwise ? -1.0f : 1.0f;
            // The fan starts at the centre, so each triangle spans one straight piece of border
            // and sweeps beyond 180 degrees still fill correctly. Amount 0.25 from the bottom,
            // counter-clockwise, gives (0.5, 0.5), (0.5, 0), the corner (1, 0) and (1, 0.5).
            shape.Add({0.5f, 0.5f});
            shape.Add(SquareBoundary(start));
            // The square's corners the sweep passes, in sweep order.
            // Corners sit 45 degrees past the start and every 90 degrees after that,
            // whichever the origin, since the origins are square sides.
            for (float offset = 45.0f; offset < sweep; offset += 90.0f) shape.Add(SquareBoundary(start + dir * offset));
            shape.Add(SquareBoundary(start + dir * sweep));
            break;
        }
    }
    return shape;
}

}  // namespace

Graphics::Graphics(RenderBackend& backend_, std::filesystem::path assetsRoot)
    : backend(backend_), textures(backend_, assetsRoot), text(backend_, assetsRoot) {
    camera.canvasSize = {static_cast<float>(backend.DesignWidth()), static_cast<float>(backend.DesignHeight())};
}

Graphics::~Graphics() = default;

// The queues are emptied even while drawing is inactive, and a clip left pushed in the last frame
// is dropped here too. Screen has to be configured before ForScreen, which reads its viewport.
void Graphics::BeginFrame(Color clearColor) {
    commands.clear();
    vertices.clear();
    indices.clear();
    clips.clear();
    clipStack.clear();
    sequence = 0;
    Screen::Configure(backend.OutputWidth(), backend.OutputHeight(), backend.DesignWidth(), backend.DesignHeight());
    camera = CameraView::ForScreen({0, 0, -10}, 5.4f);
    if (Active()) {
        textures.NextFrame();
        backend.BeginFrame(clearColor);
    }
}

void Graphics::SetCamera(const CameraView& view) { camera = view; }

// Maps a draw space, y up, to design pixels, y down, hence the negative d. World space puts the
// camera position at the centre: at 100 pixels per unit on 1920 x 1080 with the camera at the
// origin, world (1, 2) lands on (1060, 340).
Affine2D Graphics::ToDesign(DrawSpace space) const {
    float height = static_cast<float>(backend.DesignHeight());
    if (space == DrawSpace::Canvas) return {1, 0, 0, -1, 0, height};
    float ppu   = camera.CanvasPixelsPerUnit();
    float width = static_cast<float>(backend.DesignWidth());
    return {ppu, 0, 0, -ppu, width * 0.5f - ppu * camera.position.x, height * 0.5f + ppu * camera.position.y};
}

// Output pixels per design pixel, used to choose raster sizes that suit the real window: a
// viewport 2160 high for a design height of 1080 gives 2. Vertices stay in design pixels and are
// not scaled by it.
float Graphics::OutputScale() const {
    return backend.DesignHeight() > 0 ? Screen::Viewport().height / backend.DesignHeight() : 1.0f;
}

// Queues one command after dropping geometry whose bounding box lies wholly outside the design
// area. Vertices and indices are copied, so callers may pass scratch buffers and reuse them at
// once. The indices stay relative to the command's own vertices until Flush rebases them.
void Graphics::Submit(DrawSpace space, const SortKey& sort, TextureId texture, std::span<const Vertex> verts,
                      std::span<const int> idx) {
    if (verts.empty() || idx.size() < 3) return;
    float minX = verts[0].position.x, maxX = minX, minY = verts[0].position.y, maxY = minY;
    for (const Vertex& v : verts) {
        minX = std::fmin(minX, v.position.x);
        maxX = std::fmax(maxX, v.position.x);
        minY = std::fmin(minY, v.position.y);
        maxY = std::fmax(maxY, v.position.y);
    }
    if (maxX < 0 || maxY < 0 || minX > backend.DesignWidth() || minY > backend.DesignHeight()) return;

    Command c;
    c.group       = space == DrawSpace::World ? 0 : 1;
    c.sort        = sort;
    c.sequence    = sequence++;
    c.texture     = texture;
    // An index into `clips`, not a pointer, because that vector may reallocate as more clips are
    // pushed. -1 stands for no clip.
    c.clip        = clipStack.empty() ? -1 : clipStack.back();
    c.firstVertex = static_cast<uint32_t>(vertices.size());
    c.vertexCount = static_cast<uint32_t>(verts.size());
    c.firstIndex  = static_cast<uint32_t>(indices.size());
    c.indexCount  = static_cast<uint32_t>(idx.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    indices.insert(indices.end(), idx.begin(), idx.end());
    commands.push_back(c);
}

void Graphics::SubmitFilledQuad(const Affine2D& toDesign, Rect local, const SpriteRegion* region, Color32 color,
                                const ImageFill& fill, DrawSpace space, const SortKey& sort) {
    FillShape shape = ShapeOf(fill);
    if (shape.count < 3) return;
    float u0 = 0, u1 = 0, vTop = 0, vBottom = 0;
    if (region && region->textureWidth > 0 && region->textureHeight > 0) {
        u0      = static_cast<float>(region->rect.x) / region->textureWidth;
        u1      = static_cast<float>(region->rect.Right()) / region->textureWidth;
        vTop    = static_cast<float>(region->rect.y) / region->textureHeight;
        vBottom = static_cast<float>(region->rect.Bottom()) / region->textureHeight;
    }
    std::array<Vertex, 8> verts;
    std::array<int, 18>   idx;
    for (int i = 0; i < shape.count; ++i) {
        Vector2 st        = shape.points[i];
        Vector2 p         = {local.x + st.x * local.width, local.y + st.y * local.height};
        verts[i].position = toDesign.Apply(p);
        // Texture v runs downwards while t runs upwards, so t = 0 takes the region's bottom edge.
        // Position and uv use the same s and t, so a partial fill crops the picture instead of
        // squeezing it: a horizontal fill of 0.25 shows its left quarter.
        verts[i].uv       = {u0 + (u1 - u0) * st.x, vBottom + (vTop - vBottom) * st.y};
        verts[i].color    = color;
    }
    int n = 0;
    for (int i = 1; i + 1 < shape.count; ++i) {
        idx[n++] = 0;
        idx[n++] = i;
        idx[n++] = i + 1;
    }
    Submit(space, sort, region ? region->texture : kNoTexture, std::span(verts.data(), shape.count),
           std::span(idx.data(), n));
}

void Graphics::DrawSprite(const SpriteDraw& draw) {
    if (!Active() || draw.color.a <= 0) return;
    Rect     local = draw.rect ? *draw.rect : (draw.sprite ? draw.sprite->LocalBounds() : Rect{-0.5f, -0.5f, 1, 1});
    Affine2D xf    = draw.transform;
    // The flip is multiplied on the right and so acts first, mirroring about the local origin
    // before the object's own rotation and scale.
    if (draw.flipX || draw.flipY) xf = xf * Affine2D::Scaling({draw.flipX ? -1.0f : 1.0f, draw.flipY ? -1.0f : 1.0f});
    Affine2D toDesign = ToDesign(draw.space) * xf;
    Color32  color    = Color32::FromColor(draw.color);
    if (!draw.sprite) {
        SubmitFilledQuad(toDesign, local, nullptr, color, draw.fill, draw.space, draw.sort);
        return;
    }
    const Sprite& sprite   = *draw.sprite;
    // Local units per unit of sprite size, taken on the more stretched axis so that neither axis
    // is rasterised too small. A sprite 100 wide in a rect 200 wide gives 2; the transform and
    // output scale are multiplied in below.
    float         perPixel = std::fmax(sprite.size.x > 0 ? std::fabs(local.width) / sprite.size.x : 0,
                               sprite.size.y > 0 ? std::fabs(local.height) / sprite.size.y : 0);
    SpriteRegion region = textures.Resolve(sprite, toDesign.MaxScale() * perPixel * OutputScale());
    SubmitFilledQuad(toDesign, local, &region, color, draw.fill, draw.space, draw.sort);
}

void Graphics::FillRect(Rect rect, Color color, DrawSpace space, SortKey sort, const Affine2D& transform) {
    DrawSprite({.transform = transform, .rect = rect, .color = color, .space = space, .sort = sort});
}

void Graphics::DrawMesh(const MeshDraw& draw) {
    if (!Active() || draw.vertices.empty() || draw.indices.size() < 3) return;
    // Both lists are checked before either is used to index the vertices. One bad index drops the
    // whole mesh, so no part of it is queued.
    for (std::span<const int> list : {draw.indices, draw.rasterIndices}) {
        for (int i : list) {
            if (i < 0 || i >= static_cast<int>(draw.vertices.size())) {
                Debug::LogError("mesh draw skipped: index " + std::to_string(i) + " outside its " +
                                std::to_string(draw.vertices.size()) + " vertices");
                return;
            }
        }
    }
    Affine2D     toDesign = ToDesign(draw.space) * draw.transform;
    SpriteRegion region;
    if (draw.sprite) {
        // The raster scale from how large the triangles come out against their texture area.
        double                     outArea = 0, texArea = 0;
        const std::span<const int> sizing = draw.rasterIndices.empty() ? draw.indices : draw.rasterIndices;
        for (size_t t = 0; t + 2 < sizing.size(); t += 3) {
            const MeshVertex& a = draw.vertices[sizing[t]];
            const MeshVertex& b = draw.vertices[sizing[t + 1]];
            const MeshVertex& c = draw.vertices[sizing[t + 2]];
            Vector2 pa = toDesign.Apply(a.position), pb = toDesign.Apply(b.position), pc = toDesign.Apply(c.position);
            outArea += std::fabs((pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y));
            texArea += std::fabs((b.uv.x - a.uv.x) * (c.uv.y - a.uv.y) - (c.uv.x - a.uv.x) * (b.uv.y - a.uv.y)) *
                       draw.sprite->size.x * draw.sprite->size.y;
        }
        // Both sums hold doubled triangle areas, so the factor cancels, and the root turns the
        // area ratio into a length ratio: four times the area means scale 2. Triangles without
        // texture area fall back to 1.
        float scale = texArea > 0 ? static_cast<float>(std::sqrt(outArea / texArea)) : 1.0f;
        region      = textures.Resolve(*draw.sprite, scale * OutputScale());
    }
    float u0 = 0, du = 0, v0 = 0, dv = 0;
    if (region.textureWidth > 0 && region.textureHeight > 0) {
        u0 = static_cast<float>(region.rect.x) / region.textureWidth;
        du = static_cast<float>(region.rect.width) / region.textureWidth;
        v0 = static_cast<float>(region.rect.y) / region.textureHeight;
        dv = static_cast<float>(region.rect.height) / region.textureHeight;
    }
    batchVertices.clear();
    for (const MeshVertex& m : draw.vertices) {
        batchVertices.push_back(
            {toDesign.Apply(m.position), {u0 + m.uv.x * du, v0 + m.uv.y * dv}, Color32::FromColor(m.color)});
    }
    Submit(draw.space, draw.sort, region.texture, batchVertices, draw.indices);
}

void Graphics::DrawText(const TextDraw& draw) {
    if (!Active() || !draw.font || draw.text.empty() || draw.fontSize <= 0 || draw.color.a <= 0) return;
    Affine2D toDesign   = ToDesign(draw.space) * draw.transform;
    // Text is rasterised at about its size on the output, and `k` brings the result back to local
    // units. With font size 32 and raster 64, k is 0.5, so an outline 3 units wide becomes 6
    // rendered pixels; thinner ones are raised to at least 1.
    int      raster     = TextRenderer::RasterSize(draw.fontSize * toDesign.MaxScale() * OutputScale());
    float    k          = draw.fontSize / raster;  // local units per rendered pixel
    int      outline    = draw.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(draw.outlineWidth / k))) : 0;
    float    lineHeight = text.LineHeight(*draw.font, raster) * k * draw.lineSpacing;

    int     lineCount = 1 + static_cast<int>(std::count(draw.text.begin(), draw.text.end(), '\n'));
    // Three lines of height 40 with a middle anchor give 0.5 * 3 * 40 = 60, so the line tops lie
    // at 60, 20 and -20. Empty lines are counted and keep their height although nothing is drawn
    // for them.
    float   top       = AnchorY(draw.anchor) * lineCount * lineHeight;  // the block's top edge above the origin
    Color32 fillColor = Color32::FromColor(draw.color);
    Color   ring      = draw.outlineColor;
    // The outline takes on the text's alpha, so both fade out together.
    ring.a *= draw.color.a;
    Color32 ringColor = Color32::FromColor(ring);

    size_t start = 0;
    for (int i = 0; i < lineCount; ++i) {
        size_t           end  = draw.text.find('\n', start);
        bool             last = end == std::string_view::npos;
        std::string_view line = draw.text.substr(start, last ? std::string_view::npos : end - start);
        start                 = last ? draw.text.size() : end + 1;
        if (line.empty()) continue;
        const RenderedLine* fill = text.RenderLine(*draw.font, raster, 0, line);
        if (!fill || !fill->texture) continue;
        // Each line is shifted by its own width, which aligns the lines of a block individually.
        float left    = -AnchorX(draw.anchor) * fill->width * k;
        float lineTop = top - i * lineHeight;
        if (outline > 0 && ring.a > 0) {
            // The outline texture is `outline` pixels larger on every side; it goes underneath.
            if (const RenderedLine* r = text.RenderLine(*draw.font, raster, outline, line); r && r->texture) {
                SpriteRegion region{r->texture, {0, 0, r->width, r->height}, r->width, r->height};
                Rect local{left - outline * k, lineTop + outline * k - r->height * k, r->width * k, r->height * k};
                // The ring shares its sort key with the fill, so being submitted first is what
                // keeps it underneath.
                SubmitFilledQuad(toDesign, local, &region, ringColor, {}, draw.space, draw.sort);
            }
        }
        SpriteRegion region{fill->texture, {0, 0, fill->width, fill->height}, fill->width, fill->height};
        Rect         local{left, lineTop - fill->height * k, fill->width * k, fill->height * k};
        SubmitFilledQuad(toDesign, local, &region, fillColor, {}, draw.space, draw.sort);
    }
}

// Converts a y-up canvas rect to y-down design pixels, rounding outwards so partly covered pixels
// stay visible. On a height of 1080, y 100 with height 200 becomes 780 to 980. A nested clip is
// cut to the one around it; if they do not meet, the size is clamped to 0.
void Graphics::PushClip(Rect canvasRect) {
    float height = static_cast<float>(backend.DesignHeight());
    int   x0     = static_cast<int>(std::floor(canvasRect.x));
    int   x1     = static_cast<int>(std::ceil(canvasRect.x + canvasRect.width));
    int   y0     = static_cast<int>(std::floor(height - (canvasRect.y + canvasRect.height)));
    int   y1     = static_cast<int>(std::ceil(height - canvasRect.y));
    if (!clipStack.empty()) {
        const RectInt& outer = clips[clipStack.back()];
        x0                   = std::max(x0, outer.x);
        y0                   = std::max(y0, outer.y);
        x1                   = std::min(x1, outer.Right());
        y1                   = std::min(y1, outer.Bottom());
    }
    clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    clipStack.push_back(static_cast<int>(clips.size()) - 1);
}

void Graphics::PopClip() {
    assert(!clipStack.empty() && "PopClip without PushClip");
    // Only the stack shrinks. The rectangle stays in `clips` because queued commands refer to it
    // by index until Flush.
    if (!clipStack.empty()) clipStack.pop_back();
}

void Graphics::Flush() {
    lastDrawCount  = static_cast<int>(commands.size());
    lastBatchCount = 0;
    if (!Active() || commands.empty()) return;
    std::vector<uint32_t> order(commands.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // World comes before canvas, then layer and order decide. Depth counts only in the world,
    // where larger values are drawn first and so end up behind. The sequence number is unique, so
    // equal keys keep their submission order although std::sort is not stable.
    std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
        const Command& a = commands[x];
        const Command& b = commands[y];
        if (a.group != b.group) return a.group < b.group;
        if (a.sort.layer != b.sort.layer) return a.sort.layer < b.sort.layer;
        if (a.sort.order != b.sort.order) return a.sort.order < b.sort.order;
        if (a.group == 0 && a.sort.depth != b.sort.depth) return a.sort.depth > b.sort.depth;
        return a.sequence < b.sequence;
    });

    int activeClip = -1;
    backend.SetClip(nullptr);
    size_t i = 0;
    while (i < order.size()) {
        const Command& first = commands[order[i]];
        if (first.clip != activeClip) {
            activeClip = first.clip;
            backend.SetClip(activeClip < 0 ? nullptr : &clips[activeClip]);
        }
        // Neighbours in draw order that share texture and clip go out in one call.
        batchVertices.clear();
        batchIndices.clear();
        size_t j = i;
        for (; j < order.size(); ++j) {
            const Command& c = commands[order[j]];
            if (c.texture != first.texture || c.clip != first.clip) break;
            int base = static_cast<int>(batchVertices.size());
            batchVertices.insert(batchVertices.end(), vertices.begin() + c.firstVertex,
                                 vertices.begin() + c.firstVertex + c.vertexCount);
            // Shifts the command's indices past the vertices already merged: after a first quad of
            // 4 vertices, the next one's 0, 1, 2 become 4, 5, 6.
            for (uint32_t k = 0; k < c.indexCount; ++k) batchIndices.push_back(base + indices[c.firstIndex + k]);
        }
        backend.DrawGeometry(first.texture, batchVertices, batchIndices);
        ++lastBatchCount;
        i = j;
    }
    backend.SetClip(nullptr);
}

void Graphics::Present() {
    text.EndFrame();
    backend.Present();
}

}  // namespace engine
