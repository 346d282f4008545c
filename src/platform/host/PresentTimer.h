#pragma once
// A render backend that hands every call to the backend it wraps and measures,
// on the steady clock, how long Present() takes: the part of a frame that is
// the driver's (and, in a window, the wait for the display). The application
// wraps its backend in one so that frame statistics can tell drawing from
// presenting without the renderer knowing.
#include <memory>

#include "platform/render/RenderBackend.h"

namespace engine {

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

    TextureId CreateTexture(int width, int height) override { return inner->CreateTexture(width, height); }
    void      UpdateTexture(TextureId texture, RectInt area, const uint8_t* rgba, int pitch) override {
        inner->UpdateTexture(texture, area, rgba, pitch);
    }
    void DestroyTexture(TextureId texture) override { inner->DestroyTexture(texture); }

    void BeginFrame(Color clearColor) override { inner->BeginFrame(clearColor); }
    void SetClip(const RectInt* clip) override { inner->SetClip(clip); }
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
        inner->DrawGeometry(texture, vertices, indices);
    }
    void Present() override;

    std::optional<Image> ReadPixels() override { return inner->ReadPixels(); }
    void                 SetFullscreen(bool fullscreen) override { inner->SetFullscreen(fullscreen); }
    bool                 IsFullscreen() const override { return inner->IsFullscreen(); }

private:
    std::unique_ptr<RenderBackend> inner;
    double                         presentMicros = 0;
};

}  // namespace engine
