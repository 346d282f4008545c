#pragma once
// A render backend that hands every call to the backend it wraps and measures,
// on the steady clock, how long Present() takes: the part of a frame that is
// the driver's (and, in a window, the wait for the display). The application
// wraps its backend in one so that frame statistics can tell drawing from
// presenting without the renderer knowing.
//
// It also counts what a frame asks of the device (DrawFigures): draw calls,
// quads (two triangles each), texture switches between consecutive calls, the
// area the triangles cover as a multiple of the design area (overdraw: 1 is
// the screen painted once), and the textures alive with their bytes (RGBA,
// four a pixel), which is what the art costs the device's memory.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/RenderBackend.h"

namespace engine {

struct DrawFigures {
    int     drawCalls        = 0;
    double  quads            = 0;
    int     textureSwitches  = 0;
    double  screensCovered   = 0;
    int     liveTextures     = 0;
    int64_t liveTextureBytes = 0;
};

class PresentTimer final : public RenderBackend {
public:
    explicit PresentTimer(std::unique_ptr<RenderBackend> inner) : inner(std::move(inner)) {}

    // Microseconds spent in Present() since the last call, which resets it.
    double TakePresentMicros() {
        double spent  = presentMicros;
        presentMicros = 0;
        return spent;
    }

    bool DrawsPixels() const override { return inner->DrawsPixels(); }
    int  DesignWidth() const override { return inner->DesignWidth(); }
    int  DesignHeight() const override { return inner->DesignHeight(); }
    int  OutputWidth() const override { return inner->OutputWidth(); }
    int  OutputHeight() const override { return inner->OutputHeight(); }

    // The figures of the frame drawn since the last call, which starts the next
    // frame's count; the texture figures are those of this moment.
    DrawFigures TakeDrawFigures();

    TextureId CreateTexture(int width, int height) override;
    void      UpdateTexture(TextureId texture, RectInt area, const uint8_t* rgba, int pitch) override {
        inner->UpdateTexture(texture, area, rgba, pitch);
    }
    void DestroyTexture(TextureId texture) override;

    void BeginFrame(Color clearColor) override { inner->BeginFrame(clearColor); }
    void SetClip(const RectInt* clip) override { inner->SetClip(clip); }
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void Present() override;

    std::optional<Image> ReadPixels() override { return inner->ReadPixels(); }
    void                 SetFullscreen(bool fullscreen) override { inner->SetFullscreen(fullscreen); }
    bool                 IsFullscreen() const override { return inner->IsFullscreen(); }

private:
    std::unique_ptr<RenderBackend>         inner;
    double                                 presentMicros = 0;
    DrawFigures                            frame;
    TextureId                              lastTexture = kNoTexture;
    std::unordered_map<TextureId, int64_t> textureBytes;
    int64_t                                liveBytes = 0;
};

}  // namespace engine
