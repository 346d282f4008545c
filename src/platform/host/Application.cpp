#include "platform/host/Application.h"

#include <SDL.h>

#include <algorithm>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/host/EngineComponents.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Ui.h"
#include "platform/log/Debug.h"
#include "platform/render/Graphics.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"

namespace engine {
namespace {

int KeyOf(SDL_Keycode key) {
    if (key >= 32 && key < 127) return static_cast<int>(key);
    switch (key) {
        case SDLK_ESCAPE: return KeyEscape;
        case SDLK_RETURN: return KeyReturn;
        case SDLK_F11: return KeyF11;
        case SDLK_LEFT: return KeyLeft;
        case SDLK_RIGHT: return KeyRight;
        case SDLK_UP: return KeyUp;
        case SDLK_DOWN: return KeyDown;
        default: return -1;
    }
}

}  // namespace

Application::Application(const ApplicationSettings& appSettings) : settings(appSettings) {
    engineRuntime = std::make_unique<Runtime>(RuntimeSettings{settings.assetsRoot});

    if (!settings.headless || settings.offscreenPixels) {
        SdlRenderOptions options;
        options.title      = settings.title;
        options.headless   = settings.headless;
        options.fullscreen = settings.fullscreen;
        backend            = SdlRenderBackend::Create(options);
        window             = backend && !settings.headless;
        if (!backend) Debug::LogWarning("no display could be opened; running without drawing");
    }
    if (!backend) backend = std::make_unique<NullRenderBackend>();
    graphicsDevice = std::make_unique<Graphics>(*backend, settings.assetsRoot);
    InstallSystems();
    lastCounter = SDL_GetPerformanceCounter();
}

Application::~Application() {
    // Objects and systems go before the graphics device and the window they use.
    engineRuntime.reset();
    graphicsDevice.reset();
    backend.reset();
}

void Application::InstallSystems() {
    RegisterEngineComponents();
    auto input  = std::make_unique<InputSystem>();
    inputSystem = input.get();
    engineRuntime->AddSystem(std::move(input));
    // The interface hears fingers before the game does, and answers IsPointerOverUI.
    engineRuntime->AddSystem(std::make_unique<EventSystem>());
    // The physics world comes before any scene: colliders join it when they are enabled.
    engineRuntime->AddSystem(std::make_unique<PhysicsWorld>());
    // A headless run that only wants screenshots draws just before saving one:
    // a software frame costs 10 to 100 ms.
    auto render  = std::make_unique<RenderSystem>(*graphicsDevice, !settings.headless);
    renderSystem = render.get();
    engineRuntime->AddSystem(std::move(render));
    AnimationSystem::Of(*engineRuntime);

    // Headless runs have no audio device; the null backend still keeps play state on the game clock.
    engineRuntime->AddSystem(std::make_unique<AudioSystem>(
        AudioSettings{settings.headless ? "null" : "openal", "", settings.assetsRoot}));
}

void Application::PumpEvents() {
    if (!window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quitRequested = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = true;
                inputSystem->FingerDown(0, Screen::DesignToScreen({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                inputSystem->FingerMove(0, Screen::DesignToScreen({float(e.motion.x), float(e.motion.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = false;
                inputSystem->FingerUp(0, Screen::DesignToScreen({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are 0..1 of the window; touches count screen pixels from the bottom left.
                Vector2 p{e.tfinger.x * Screen::Width(), (1.0f - e.tfinger.y) * Screen::Height()};
                int     id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;  // 0 is the mouse
                if (e.type == SDL_FINGERDOWN) inputSystem->FingerDown(id, p);
                else if (e.type == SDL_FINGERMOTION) inputSystem->FingerMove(id, p);
                else inputSystem->FingerUp(id, p);
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) backend->ToggleFullscreen();
                if (int k = KeyOf(e.key.keysym.sym); k >= 0) inputSystem->KeyPressed(k);
                break;
            case SDL_KEYUP:
                if (int k = KeyOf(e.key.keysym.sym); k >= 0) inputSystem->KeyReleased(k);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) inputSystem->CancelAll();
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engineRuntime->SetApplicationPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) engineRuntime->SetApplicationPaused(false);
                break;
            default: break;
        }
    }
}

bool Application::RunFrame() {
    if (quitRequested) return false;
    PumpEvents();
    if (quitRequested) return false;
    double delta = kHeadlessFrame;
    if (!settings.headless) {
        uint64_t now = SDL_GetPerformanceCounter();
        delta        = static_cast<double>(now - lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastCounter  = now;
        delta        = std::clamp(delta, 0.0, 0.25);
    }
    engineRuntime->Tick(delta);
    return !quitRequested;
}

bool Application::SaveScreenshot(const std::filesystem::path& path) {
    if (!backend->DrawsPixels()) {
        Debug::LogError("no screenshot: nothing is drawn in this run (" + path.string() + ")");
        return false;
    }
    if (settings.headless) renderSystem->RenderFrame();
    return backend->SaveScreenshot(path);
}

}  // namespace engine
