#pragma once
// The engine's application shell: the runtime, the window (or none), event
// pumping and the frame loop's pacing. Which systems run is not its business:
// whoever builds the application installs them into runtime() before the first
// frame (the game's composition root does), and the shell finds the input and
// render systems among them.
//
//   Application app({.headless = true, .assetsRoot = "assets"});
//   app.runtime().AddSystem(...);       // input, render, ... once
//   while (app.RunFrame()) { ... }      // one frame each call
//
// Windowed: an SDL2 window (1920 x 1080 design size, letterboxed, resizable,
// F11 toggles full screen), SDL mouse and finger events become touches (the
// mouse is finger 0), frames are paced at the target frame rate.
// Headless: no window, every frame lasts exactly 1/60 s of game time and runs
// as fast as the machine allows. With `offscreenPixels` a headless run still
// draws, through SDL's offscreen driver and the software renderer, so that
// screenshots work without a display.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/host/PresentTimer.h"
#include "platform/time/Runtime.h"

namespace engine {

class InputSystem;
class RenderBackend;
class Graphics;
class FrameStats;
class PresentTimer;

struct ApplicationSettings {
    bool headless        = false;
    bool offscreenPixels = false;  // headless, but drawing (for --screenshot)
    bool fullscreen      = false;
    // The window's (headless: the screen's) size in pixels; 0 keeps the defaults.
    // The design area then takes the window's aspect at the 1080 design height,
    // so that a 4:3 or 16:10 phone is shown as it is, without bars.
    int                   windowWidth  = 0;
    int                   windowHeight = 0;
    std::filesystem::path assetsRoot;
    std::string           title = "Undead Volley";
};

class Application {
public:
    explicit Application(const ApplicationSettings& settings);
    ~Application();
    Application(const Application&)            = delete;
    Application& operator=(const Application&) = delete;

    Runtime& runtime() { return *engineRuntime; }
    // The runtime's input system; one must be installed.
    InputSystem& input();
    Graphics&    graphics() { return *graphicsDevice; }
    bool         IsHeadless() const { return settings.headless; }
    bool         HasWindow() const { return window; }

    // Runs one frame. False once the window was closed or Quit() was called.
    bool RunFrame();
    void Quit() { quitRequested = true; }

    // Every frame RunFrame runs from now on adds its phase times to `stats`
    // (null stops it). The caller keeps `stats` alive while it is set.
    void RecordFrameStats(FrameStats* stats) { frameStats = stats; }
    // What the last RunFrame drew and how long its present took (benchmarks).
    const DrawFigures& LastDrawFigures() const { return lastDraw; }
    double             LastPresentMicros() const { return lastPresentMicros; }

    // Writes the last frame as a PNG; false (logged) when nothing is drawn.
    bool SaveScreenshot(const std::filesystem::path& path);

    static constexpr double kHeadlessFrame = 1.0 / 60.0;

private:
    void PumpEvents();
    void LeaveAppIfAsked();

    ApplicationSettings            settings;
    std::unique_ptr<Runtime>       engineRuntime;
    std::unique_ptr<RenderBackend> backend;  // the chosen backend inside a PresentTimer
    PresentTimer*                  presentTimer = nullptr;
    std::unique_ptr<Graphics>      graphicsDevice;
    InputSystem*                   inputSystem = nullptr;  // found on first use
    FrameStats*                    frameStats  = nullptr;
    DrawFigures                    lastDraw;
    double                         lastPresentMicros = 0;
    bool                           window            = false;
    bool                           quitRequested     = false;
    bool                           mouseDown         = false;
    uint64_t                       lastCounter       = 0;
};

}  // namespace engine
