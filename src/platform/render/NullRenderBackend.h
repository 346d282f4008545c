#pragma once
// The headless backend: it has a size, so that cameras and the interface lay
// out as on a real screen, hands out texture ids, and draws nothing.
#include "platform/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(int outputWidth = 1920, int outputHeight = 1080, int designWidth = 1920,
                               int designHeight = 1080);

    bool DrawsPixels() const override { return false; }
    int  DesignWidth() const override { return designWidth; }
    int  DesignHeight() const override { return designHeight; }
    int  OutputWidth() const override { return outputWidth; }
    int  OutputHeight() const override { return outputHeight; }
    // Tests resize the "window" to check letterboxed layouts.
    void SetOutputSize(int width, int height);

    TextureId CreateTexture(int width, int height) override;
    void      UpdateTexture(TextureId, RectInt, const uint8_t*, int) override {}
    void      DestroyTexture(TextureId) override {}

    void                 BeginFrame(Color) override {}
    void                 SetClip(const RectInt*) override {}
    void                 DrawGeometry(TextureId, std::span<const Vertex>, std::span<const int>) override {}
    void                 Present() override {}
    std::optional<Image> ReadPixels() override { return std::nullopt; }

private:
    int       outputWidth, outputHeight, designWidth, designHeight;
    TextureId nextTexture = 1;
};

}  // namespace engine
