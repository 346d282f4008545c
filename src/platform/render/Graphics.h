#pragma once
// The drawing API of the renderers: sprites, textured triangle meshes, text and
// solid rectangles, in world space (through the frame's camera) or in canvas
// space (the interface, design pixels with y up; see Screen.h). Draws are
// collected during the frame and drawn by Flush(): first the world, sorted by
// sorting layer, then order in layer, then depth (farther first), then
// submission order; then the canvas on top, sorted by layer and order, ties in
// submission order (the interface submits in hierarchy order).
//
//   Graphics graphics(backend, assetsRoot);
//   graphics.BeginFrame(Color::Black());
//   graphics.SetCamera(CameraView::ForScreen({0, 0, -10}, 5.4f));
//   graphics.DrawSprite({.sprite = zombie, .transform = Affine2D::TRS(pos, 0, {-1, 1})});
//   graphics.Flush();
//   graphics.Present();
//
// With the null backend every draw returns at once: headless runs pay nothing.
// SVG art is rasterised for the size it covers on the output (TextureCache),
// text for the pixel size it covers (TextRenderer).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/render/CameraView.h"
#include "platform/render/Font.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"

namespace engine {

enum class DrawSpace { World, Canvas };

struct SortKey {
    int   layer = 0;  // sorting layer (or canvas order): lower is drawn first
    int   order = 0;  // order within the layer
    float depth = 0;  // world z: when layer and order tie, the larger (farther) is drawn first
};

// How much of an image is shown, as the interface's filled images need.
//   Horizontal: origin 0 fills from the left, 1 from the right.
//   Vertical:   origin 0 from the bottom, 1 from the top.
//   Radial360:  a sweep around the centre starting at the bottom (0), right
//               (1), top (2) or left (3), clockwise or not.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct ImageFill {
    FillMethod method    = FillMethod::None;
    float      amount    = 1;  // 0..1; values outside are clamped
    int        origin    = 0;
    bool       clockwise = true;
};

struct SpriteDraw {
    const Sprite*       sprite = nullptr;  // null draws a solid rectangle in `color`
    Affine2D            transform;         // local units -> world units or canvas pixels
    std::optional<Rect> rect;              // local rectangle to cover; default: the sprite's
                                           // bounds around its pivot, in world units
    Color     color;
    bool      flipX = false;  // mirrors around the local origin (the pivot)
    bool      flipY = false;
    ImageFill fill;
    DrawSpace space = DrawSpace::World;
    SortKey   sort;
};

// uv spans the sprite's image: (0, 0) its top-left, (1, 1) its bottom-right.
struct MeshVertex {
    Vector2 position;
    Vector2 uv;
    Color   color;
};

struct MeshDraw {
    const Sprite*               sprite = nullptr;  // null: vertex colours only
    std::span<const MeshVertex> vertices;
    std::span<const int>        indices;  // three per triangle
    // The triangles whose size against their texture area sets how finely an SVG
    // is rasterised; empty: all of them. A nine-slice image names a corner, so a
    // stretched centre does not blow the raster up.
    std::span<const int> rasterIndices;
    Affine2D             transform;
    DrawSpace            space = DrawSpace::World;
    SortKey              sort;
};

struct TextDraw {
    const Font*      font = nullptr;
    std::string_view text;           // UTF-8; '\n' breaks lines
    float            fontSize = 32;  // em size in local units
    Color            color;
    TextAnchor       anchor       = TextAnchor::MiddleCenter;
    float            outlineWidth = 0;  // local units; 0 for none
    Color            outlineColor = Color::Black();
    float            lineSpacing  = 1;
    Affine2D         transform;  // local units -> world units or canvas pixels
    DrawSpace        space = DrawSpace::World;
    SortKey          sort;
};

class Graphics {
public:
    Graphics(RenderBackend& backend, std::filesystem::path assetsRoot = {});
    ~Graphics();
    Graphics(const Graphics&)            = delete;
    Graphics& operator=(const Graphics&) = delete;

    RenderBackend& Backend() { return backend; }
    TextureCache&  Textures() { return textures; }
    TextRenderer&  Text() { return text; }
    bool           Active() const { return backend.DrawsPixels(); }

    // Starts a frame: clears the collected draws, brings Screen up to date and
    // sets the default camera (0, 0, -10), size 5.4.
    void              BeginFrame(Color clearColor = Color::Black());
    void              SetCamera(const CameraView& view);
    const CameraView& Camera() const { return camera; }

    void DrawSprite(const SpriteDraw& draw);
    void DrawMesh(const MeshDraw& draw);
    void DrawText(const TextDraw& draw);
    void FillRect(Rect rect, Color color, DrawSpace space, SortKey sort = {},
                  const Affine2D& transform = Affine2D::Identity());

    // Canvas draws after a push are cut to the rectangle (canvas pixels),
    // intersected with the enclosing clip; for scroll views.
    void PushClip(Rect canvasRect);
    void PopClip();

    // Sorts and draws everything collected since BeginFrame.
    void Flush();
    void Present();

    // What the last Flush sent: draws collected and backend calls made.
    int LastDrawCount() const { return lastDrawCount; }
    int LastBatchCount() const { return lastBatchCount; }

private:
    struct Command {
        int       group;  // 0 world, 1 canvas
        SortKey   sort;
        uint32_t  sequence;
        TextureId texture;
        int       clip;  // index into clips, -1 for none
        uint32_t  firstVertex, vertexCount, firstIndex, indexCount;
    };

    Affine2D ToDesign(DrawSpace space) const;
    float    OutputScale() const;  // output pixels per design pixel
    // Records triangles already in design pixels; drops them when they miss the design area.
    void Submit(DrawSpace space, const SortKey& sort, TextureId texture, std::span<const Vertex> vertices,
                std::span<const int> indices);
    void SubmitFilledQuad(const Affine2D& toDesign, Rect local, const SpriteRegion* region, Color32 color,
                          const ImageFill& fill, DrawSpace space, const SortKey& sort);

    RenderBackend&       backend;
    TextureCache         textures;
    TextRenderer         text;
    CameraView           camera;
    std::vector<Command> commands;
    std::vector<Vertex>  vertices;
    std::vector<int>     indices;
    std::vector<RectInt> clips;
    std::vector<int>     clipStack;
    uint32_t             sequence       = 0;
    int                  lastDrawCount  = 0;
    int                  lastBatchCount = 0;
    // Scratch for one backend call, kept to avoid allocating every frame.
    std::vector<Vertex> batchVertices;
    std::vector<int>    batchIndices;
};

}  // namespace engine
