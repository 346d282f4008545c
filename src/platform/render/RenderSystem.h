#pragma once
// Draws the runtime's scenes once per frame, in the Render phase: the main
// camera's background, then every active renderer (sprites, world text,
// skeletons, the interface canvas) through the main camera, then the frame is
// presented. The host makes one over the backend it chose:
//
//   auto backend  = SdlRenderBackend::Create({...});          // or NullRenderBackend
//   Graphics graphics(*backend, assetsRoot);
//   runtime.AddSystem(std::make_unique<RenderSystem>(graphics));
//   RenderSystem::RegisterComponents();                       // once per process
//
// Software drawing of a 1920 x 1080 frame costs 10 to 100 ms, so a headless
// run that only wants screenshots makes the system with drawEveryFrame false
// and calls RenderFrame() just before it saves one.
//
// Components load art and fonts through RenderSystem::Assets(): the current
// runtime's graphics, or, in a runtime without a renderer (game tests), a
// stand-in over the null backend rooted at the runtime's assets folder, so
// sprite sizes and missing files behave the same.
#include <filesystem>

#include "platform/render/Graphics.h"
#include "platform/time/Runtime.h"

namespace engine {

class RenderSystem final : public System {
public:
    explicit RenderSystem(Graphics& graphics, bool drawEveryFrame = true);

    static RenderSystem* Find();
    static Graphics&     Assets();

    Graphics& GetGraphics() { return graphics; }

    void OnPhase(FramePhase phase) override;
    // Draws and presents the scenes as they are now: what the Render phase does.
    void RenderFrame();

    // Registers Camera, SpriteRenderer and TextMesh with the ComponentRegistry.
    static void RegisterComponents();

private:
    Graphics& graphics;
    bool      drawEveryFrame;
};

}  // namespace engine
