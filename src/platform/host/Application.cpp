/*
 * Builds the runtime, the render backend and the graphics device, then advances the game by one
 * frame for each RunFrame call. A frame turns SDL events into input, ticks the runtime with a
 * measured or fixed delta, and then takes the present time and draw figures that the tick left in
 * the PresentTimer. That timer is owned through backend; presentTimer points at the same object.
 * An input system must be installed before the first RunFrame, because every completed frame asks
 * for it.
 */
#include "platform/host/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include "platform/host/FrameStats.h"
#include "platform/host/PresentTimer.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/render/Graphics.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"

namespace engine {
namespace {

// Printable ASCII keycodes pass through as their own numbers, so the A key is 97. Escape and
// Return lie below 32 and reach the switch. F-keys map by offset, so F5 gives KeyF1 + 4. A result
// of -1 means the key has no mapping, and callers drop it.
int KeyOf(SDL_Keycode key) {
    if (key >= 32 && key < 127) return static_cast<int>(key);
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyEscape;  // Android's back key is the game's Escape
        case SDLK_RETURN: return KeyReturn;
        case SDLK_F11: return KeyF11;
        case SDLK_LEFT: return KeyLeft;
        case SDLK_RIGHT: return KeyRight;
        case SDLK_UP: return KeyUp;
        case SDLK_DOWN: return KeyDown;
        default: return key >= SDLK_F1 && key <= SDLK_F12 ? KeyF1 + static_cast<int>(key - SDLK_F1) : -1;
    }
}

}  // namespace

Application::Application(const ApplicationSettings& appSettings) : settings(appSettings) {
#ifdef __ANDROID__
    // The game's back key closes its pop-ups and pauses a level; SDL would otherwise
    // hand the key to the activity, which ends the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#endif
    engineRuntime = std::make_unique<Runtime>(RuntimeSettings{settings.assetsRoot});

    const bool sized       = settings.windowWidth > 0 && settings.windowHeight > 0;
    int        designWidth = 1920, designHeight = 1080;
    // The design height stays 1080 and the width follows the window's aspect: 1024 x 768 gives
    // 1080 * 1024 / 768 = 1440.
    if (sized)
        designWidth = static_cast<int>(
            std::lround(static_cast<double>(designHeight) * settings.windowWidth / settings.windowHeight));
    std::unique_ptr<RenderBackend> chosen;
    if (!settings.headless || settings.offscreenPixels) {
        SdlRenderOptions options;
        options.title        = settings.title;
        options.designWidth  = designWidth;
        options.designHeight = designHeight;
        if (sized) {
            options.windowWidth  = settings.windowWidth;
            options.windowHeight = settings.windowHeight;
        }
        options.headless   = settings.headless;
        options.fullscreen = settings.fullscreen;
        chosen             = SdlRenderBackend::Create(options);
        // A headless run that draws offscreen still counts as having no window, so PumpEvents does
        // nothing there.
        window             = chosen && !settings.headless;
        if (!chosen) Debug::LogWarning("no display could be opened; running without drawing");
    }
    // Reached by a plain headless run and also when no display could be opened; the null backend
    // lets the rest of the setup go on unchanged.
    if (!chosen)
        chosen = sized ? std::make_unique<NullRenderBackend>(settings.windowWidth, settings.windowHeight, designWidth,
                                                             designHeight)
                       : std::make_unique<NullRenderBackend>();
    // Takes the sizes the backend really has, not the requested ones, and must come before chosen
    // is moved into the timer.
    if (sized)
        Screen::Configure(chosen->OutputWidth(), chosen->OutputHeight(), chosen->DesignWidth(), chosen->DesignHeight());
    auto timer     = std::make_unique<PresentTimer>(std::move(chosen));
    // The plain pointer is taken before ownership moves to backend, and stays valid as long as
    // backend holds the timer.
    presentTimer   = timer.get();
    backend        = std::move(timer);
    graphicsDevice = std::make_unique<Graphics>(*backend, settings.assetsRoot);
    // The first windowed delta counts from here, so loading done before the first frame is part of
    // it, up to the clamp in RunFrame.
    lastCounter    = SDL_GetPerformanceCounter();
}

// Members are destroyed in reverse order of declaration, which would leave the runtime until last,
// so the order is spelled out here.
Application::~Application() {
    // Objects and systems go before the graphics device and the window they use.
    engineRuntime.reset();
    graphicsDevice.reset();
    backend.reset();
}

InputSystem& Application::input() {
    // The pointer is cached once found; until then each call looks again, so a system installed
    // after construction is still picked up.
    if (!inputSystem) inputSystem = engineRuntime->GetSystem<InputSystem>();
    assert(inputSystem && "the application's runtime has no input system");
    return *inputSystem;
}

void Application::PumpEvents() {
    if (!window) return;
    InputSystem& inputs = input();
    SDL_Event    e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quitRequested = true; break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event. Those are skipped here and in the
                // two cases below, since the finger events already deliver the touch.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = true;
                inputs.FingerDown(0, Screen::DesignToScreen({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                // Motion without the left button held is hovering, which has no counterpart in
                // touch input.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                inputs.FingerMove(0, Screen::DesignToScreen({float(e.motion.x), float(e.motion.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = false;
                inputs.FingerUp(0, Screen::DesignToScreen({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are 0..1 of the window; touches count screen pixels from the bottom left.
                Vector2 p{e.tfinger.x * Screen::Width(), (1.0f - e.tfinger.y) * Screen::Height()};
                // SDL's finger ids can be large, so they are folded into a small range above the
                // mouse's: id 0 becomes 1 and id 2003 becomes 4.
                int     id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;  // 0 is the mouse
                if (e.type == SDL_FINGERDOWN)
                    inputs.FingerDown(id, p);
                else if (e.type == SDL_FINGERMOTION)
                    inputs.FingerMove(id, p);
                else
                    inputs.FingerUp(id, p);
                break;
            }
            case SDL_KEYDOWN:
                // A held key counts as one press; the system's auto-repeat never reaches the game.
                if (e.key.repeat) break;
                // F11 switches the window and is still passed on to the input system as KeyF11.
                if (e.key.keysym.sym == SDLK_F11) backend->ToggleFullscreen();
                if (int k = KeyOf(e.key.keysym.sym); k >= 0) inputs.KeyPressed(k);
                break;
            case SDL_KEYUP:
                if (int k = KeyOf(e.key.keysym.sym); k >= 0) inputs.KeyReleased(k);
                break;
            case SDL_WINDOWEVENT:
                // Like a phone: out of sight the app is paused (sent to the background),
                // behind another window it only loses the focus.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The release of a held finger or key may go to another window, so input is
                    // cancelled before the runtime hears of the lost focus.
                    inputs.CancelAll();
                    engineRuntime->SetApplicationFocus(false);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engineRuntime->SetApplicationFocus(true);
                // Minimizing can send both events. Checking the paused state first makes them one
                // pause, and the same holds for resuming below.
                if ((e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) &&
                    !engineRuntime->IsApplicationPaused())
                    engineRuntime->SetApplicationPaused(true);
                if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                    engineRuntime->IsApplicationPaused())
                    engineRuntime->SetApplicationPaused(false);
                break;
            default: break;
        }
    }
}

void Application::LeaveAppIfAsked() {
    // The request is taken on every platform, but only Android acts on it.
    if (!input().TakeLeaveAppRequest()) return;
#ifdef __ANDROID__
    // What the system's back does on the last screen: the app goes to the background.
    if (SDL_Window* focused = SDL_GetKeyboardFocus()) SDL_MinimizeWindow(focused);
#endif
}

bool Application::RunFrame() {
    // Checked before and after the events: a Quit() between frames runs nothing more, and closing
    // the window ends the run without another tick.
    if (quitRequested) return false;
    const auto start = std::chrono::steady_clock::now();
    PumpEvents();
    if (quitRequested) return false;
    double delta = kHeadlessFrame;
    if (!settings.headless) {
        uint64_t now = SDL_GetPerformanceCounter();
        delta        = static_cast<double>(now - lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastCounter  = now;
        // After a long stall, such as a 3 second one, the game moves on by only a quarter of a
        // second.
        delta        = std::clamp(delta, 0.0, 0.25);
    }
    presentTimer->TakePresentMicros();  // a screenshot's own present and draws are not this frame's
    presentTimer->TakeDrawFigures();
    engineRuntime->Tick(delta);
    LeaveAppIfAsked();
    // Presenting happens inside the tick's render phase, so this is the share of that phase spent
    // in Present().
    const double present = presentTimer->TakePresentMicros();
    lastPresentMicros    = present;
    lastDraw             = presentTimer->TakeDrawFigures();
    if (frameStats) {
        const auto end = std::chrono::steady_clock::now();
        // The whole-frame time starts before the events are pumped, so it is more than the sum of
        // the runtime's phases.
        frameStats->Add(engineRuntime->LastFrameTimes(), present,
                        std::chrono::duration<double, std::micro>(end - start).count());
        if (window) frameStats->AddDraw(lastDraw);
    }
    // A Quit() made during the tick takes effect here, after the frame is complete and its figures
    // are recorded.
    return !quitRequested;
}

bool Application::SaveScreenshot(const std::filesystem::path& path) {
    if (!backend->DrawsPixels()) {
        Debug::LogError("no screenshot: nothing is drawn in this run (" + path.string() + ")");
        return false;
    }
    // A headless run renders afresh before the pixels are read. The figures this adds to the
    // PresentTimer are thrown away at the start of the next RunFrame.
    if (settings.headless)
        if (auto* render = engineRuntime->GetSystem<RenderSystem>()) render->RenderFrame();
    return backend->SaveScreenshot(path);
}

}  // namespace engine
