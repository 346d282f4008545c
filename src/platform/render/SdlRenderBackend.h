#pragma once
// The SDL2 renderer: a resizable landscape window whose design area (1920 x
// 1080) is scaled to fit with letterboxing (SDL's logical size), vsync where the
// driver offers it, and a frame loop paced to 60 frames a second. With
// `headless` it uses SDL's offscreen video driver and the software renderer,
// so the same code draws real frames without a display (screenshots, pixel tests).
//
//   auto backend = SdlRenderBackend::Create({.headless = true});   // null on failure (logged)
//   ... draw through Graphics ...
//   backend->SaveScreenshot("shot.png");
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SdlRenderOptions {
    std::string title              = "Undead Volley";
    int         designWidth        = 1920;
    int         designHeight       = 1080;
    int         windowWidth        = 0;  // 0: 1280 x 720 in a window, the design size headless
    int         windowHeight       = 0;
    bool        headless           = false;
    bool        fullscreen         = false;
    bool        vsync              = true;
    int         maxFramesPerSecond = 60;  // Present() waits out the rest of the frame; 0 or headless: no wait
};

class SdlRenderBackend final : public RenderBackend {
public:
    static std::unique_ptr<SdlRenderBackend> Create(const SdlRenderOptions& options);
    ~SdlRenderBackend() override;

    bool DrawsPixels() const override { return true; }
    int  DesignWidth() const override { return options.designWidth; }
    int  DesignHeight() const override { return options.designHeight; }
    int  OutputWidth() const override;
    int  OutputHeight() const override;

    TextureId CreateTexture(int width, int height) override;
    void      UpdateTexture(TextureId texture, RectInt area, const uint8_t* rgba, int pitch) override;
    void      DestroyTexture(TextureId texture) override;

    void BeginFrame(Color clearColor) override;
    void SetClip(const RectInt* clip) override;
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void Present() override;
    std::optional<Image> ReadPixels() override;

    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;

    // Resizes the window (the offscreen one too: tests of letterboxed output).
    void SetWindowSize(int width, int height);
    // SDL's id of the window, for matching window events in the host.
    uint32_t WindowId() const;
    bool     IsSoftware() const { return software; }

private:
    explicit SdlRenderBackend(const SdlRenderOptions& options);
    static bool IsQuarterTurned(std::span<const Vertex> vertices, std::span<const int> triangle);

    SdlRenderOptions                            options;
    SDL_Window*                                 window   = nullptr;
    SDL_Renderer*                               renderer = nullptr;
    std::unordered_map<TextureId, SDL_Texture*> textures;
    TextureId                                   nextTexture  = 1;
    bool                                        software     = false;
    bool                                        videoStarted = false;
    uint64_t                                    lastPresent  = 0;  // performance counter at the last Present
    std::vector<Vertex>                         nudged;            // scratch for DrawGeometry

    // The window's size before full screen, asked for again when it ends.
    int windowedWidth = 0, windowedHeight = 0;
};

}  // namespace engine
