#pragma once
// The engine's application shell: the runtime with every module's system, the
// window (or none) and the frame loop's pacing.
//
//   Application app({.headless = true, .assetsRoot = "assets"});
//   while (app.RunFrame()) { ... }      // one frame each call
//
// Windowed: an SDL2 window (1920 x 1080 design size, letterboxed, resizable,
// F11 toggles full screen), SDL mouse and finger events become touches (the
// mouse is finger 0), frames are paced at the target frame rate.
// Headless: no window and no audio device, every frame lasts exactly 1/60 s of
// game time and runs as fast as the machine allows. With `offscreenPixels` a
// headless run still draws, through SDL's offscreen driver and the software
// renderer, so that screenshots work without a display.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/time/Runtime.h"

namespace engine {

class InputSystem;
class RenderBackend;
class Graphics;
class RenderSystem;

struct ApplicationSettings {
    bool                  headless        = false;
    bool                  offscreenPixels = false;  // headless, but drawing (for --screenshot)
    bool                  fullscreen      = false;
    std::filesystem::path assetsRoot;
    std::string           title = "Undead Volley";
};

class Application {
public:
    explicit Application(const ApplicationSettings& settings);
    ~Application();
    Application(const Application&)            = delete;
    Application& operator=(const Application&) = delete;

    Runtime&     runtime() { return *engineRuntime; }
    InputSystem& input() { return *inputSystem; }
    Graphics*    graphics() { return graphicsDevice.get(); }
    bool         IsHeadless() const { return settings.headless; }
    bool         HasWindow() const { return window; }

    // Runs one frame. False once the window was closed or Quit() was called.
    bool RunFrame();
    void Quit() { quitRequested = true; }

    // Writes the last frame as a PNG; false (logged) when nothing is drawn.
    bool SaveScreenshot(const std::filesystem::path& path);

    static constexpr double kHeadlessFrame = 1.0 / 60.0;

private:
    void PumpEvents();
    void InstallSystems();

    ApplicationSettings            settings;
    std::unique_ptr<Runtime>       engineRuntime;
    InputSystem*                   inputSystem = nullptr;
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<Graphics>      graphicsDevice;
    RenderSystem*                  renderSystem = nullptr;
    bool                           window        = false;
    bool                           quitRequested = false;
    bool                           mouseDown     = false;
    uint64_t                       lastCounter   = 0;
};

}  // namespace engine
