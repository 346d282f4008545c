#pragma once
// What the renderer needs from a graphics device. Two implementations:
// SdlRenderBackend (a window, or SDL's offscreen driver for headless
// screenshots) and NullRenderBackend (headless runs: it keeps sizes and draws
// nothing). Game code never talks to a backend; it goes through Graphics.
//
// Coordinates given to a backend are design pixels (1920 x 1080 by default),
// origin top-left, y down. The backend maps the design area onto its output
// with letterboxing, so the picture keeps its aspect on any window.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/core/Math.h"
#include "platform/render/Color32.h"
#include "platform/render/Image.h"
#include "platform/render/Rect.h"

namespace engine {

// A texture owned by the backend. 0 means "no texture": solid colour geometry.
using TextureId                       = uint32_t;
inline constexpr TextureId kNoTexture = 0;

struct Vertex {
    Vector2 position;  // design pixels, y down
    Vector2 uv;        // 0..1 across the texture, (0, 0) top-left
    Color32 color;     // multiplies the texel
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // False for the null backend: callers skip all drawing work.
    virtual bool DrawsPixels() const = 0;

    // The design area in pixels; world and canvas drawing are laid out in it.
    virtual int DesignWidth() const  = 0;
    virtual int DesignHeight() const = 0;
    // The output (window) in device pixels, which is what screen coordinates count.
    virtual int OutputWidth() const  = 0;
    virtual int OutputHeight() const = 0;

    // Textures are RGBA, not premultiplied, alpha-blended when drawn and
    // sampled linearly. A new texture is transparent. Returns kNoTexture and
    // logs on failure.
    virtual TextureId CreateTexture(int width, int height) = 0;
    // Copies rows of RGBA bytes (`pitch` bytes apart) into `area` of the texture.
    virtual void UpdateTexture(TextureId texture, RectInt area, const uint8_t* rgba, int pitch) = 0;
    virtual void DestroyTexture(TextureId texture)                                              = 0;

    virtual void BeginFrame(Color clearColor) = 0;
    // Restricts later drawing to `clip` (design pixels); null lifts it.
    virtual void SetClip(const RectInt* clip) = 0;
    // Triangles: every three indices name one. Vertex colours tint the texture.
    virtual void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    // Shows the frame. A windowed backend also paces the loop here (60 frames a second).
    virtual void Present() = 0;

    // The pixels drawn last: the whole output, letterbox bars included, rows
    // from the top (so screen point (x, y) is pixel (x, OutputHeight() - 1 - y)).
    // Empty when the backend has none. With the software renderer (the
    // headless path) this is the presented frame; with an accelerated one, read
    // after drawing and before Present, since a flipped buffer is undefined.
    virtual std::optional<Image> ReadPixels() = 0;
    // ReadPixels written as a PNG. False, with a log line naming the path, on failure.
    bool SaveScreenshot(const std::filesystem::path& path);

    virtual void SetFullscreen(bool /*fullscreen*/) {}
    virtual bool IsFullscreen() const { return false; }
    void         ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
};

}  // namespace engine
