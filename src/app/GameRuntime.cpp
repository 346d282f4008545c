#include "app/GameRuntime.h"

#include "app/DevActions.h"
#include "app/GameComponents.h"
#include "data/Data.h"
#include "data/Strings.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/billing/LocalBillingStore.h"
#include "platform/core/Resources.h"
#include "platform/device/DeviceId.h"
#include "platform/device/FixedClock.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/Vibrator.h"
#include "platform/host/Application.h"
#include "platform/host/EngineComponents.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"
#include "platform/ui/EventSystem.h"

namespace app {
namespace {

class DiscardingAnalytics final : public engine::AnalyticsSink {
protected:
    void Write(const engine::AnalyticsRecord&) override {}
};

// Type names are process-wide: registered once, whatever runtimes come and go.
void RegisterComponentsOnce() {
    static const bool registered = [] {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        return true;
    }();
    (void)registered;
}

}  // namespace

struct GameRuntime::Owned {
    engine::MemoryKeyValueStore store;
    engine::FixedClock          clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    DiscardingAnalytics         analytics;
    engine::LocalAdNetwork      ads;
    engine::LocalBillingStore   billing;
    Strings                     strings;
};

std::unique_ptr<GameRuntime> GameRuntime::Build(const GameRuntimeOptions& options) {
    RegisterComponentsOnce();
    std::unique_ptr<GameRuntime> game(new GameRuntime());
    game->owned                      = std::make_unique<Owned>();
    engine::KeyValueStore* store     = options.store ? options.store : &game->owned->store;
    engine::Clock*         clock     = options.clock ? options.clock : &game->owned->clock;
    engine::AnalyticsSink* analytics = options.analytics ? options.analytics : &game->owned->analytics;

    engine::ApplicationSettings settings;
    settings.headless        = options.renderer != Renderer::Window;
    settings.offscreenPixels = options.renderer == Renderer::OffscreenPixels;
    settings.fullscreen      = options.fullscreen;
    settings.windowWidth     = options.windowWidth;
    settings.windowHeight    = options.windowHeight;
    settings.assetsRoot      = options.assets;
    game->app                = std::make_unique<engine::Application>(settings);

    // The systems, in the order they hear each phase.
    engine::Runtime& runtime = game->app->runtime();
    runtime.AddSystem(std::make_unique<engine::InputSystem>());
    // The interface hears fingers before the game does, and answers IsPointerOverUI.
    runtime.AddSystem(std::make_unique<engine::EventSystem>());
    // The physics world comes before any scene: colliders join it when they are enabled.
    runtime.AddSystem(std::make_unique<engine::PhysicsWorld>());
    // Without a window, frames are drawn only just before a screenshot: a
    // software frame costs 10 to 100 ms.
    runtime.AddSystem(
        std::make_unique<engine::RenderSystem>(game->app->graphics(), options.renderer == Renderer::Window));
    engine::AnimationSystem::Of(runtime);
    // The null backend keeps play state on the game clock.
    runtime.AddSystem(std::make_unique<engine::AudioSystem>(
        engine::AudioSettings{options.audio == AudioBackend::OpenAl ? "openal" : "null", "", options.assets}));

    // The services, before the first scene is built.
    runtime.Provide<engine::KeyValueStore>(store);
    runtime.Provide<engine::Clock>(clock);
    if (options.deviceId) runtime.Provide<engine::DeviceId>(options.deviceId);
    if (options.urlOpener) runtime.Provide<engine::UrlOpener>(options.urlOpener);
    if (options.vibrator) runtime.Provide<engine::Vibrator>(options.vibrator);
    runtime.Provide<engine::EventAnalytics>(options.eventAnalytics ? options.eventAnalytics : analytics);
    runtime.Provide<engine::LevelAnalytics>(options.levelAnalytics ? options.levelAnalytics : analytics);
    runtime.Provide<engine::SocialSdk>(options.socialSdk ? options.socialSdk : analytics);
    engine::AdSdk* ads = options.ads ? options.ads : &game->owned->ads;
    runtime.Provide<engine::AdSdk>(ads);
    if (auto* local = dynamic_cast<engine::LocalAdNetwork*>(ads))
        runtime.AddSystem(std::make_unique<engine::AdNetworkDriver>(*local));
    // Development builds: F1 opens every level, F2 adds coins, F3 wipes the save (app/DevActions.h).
    if constexpr (kDevActions) runtime.AddSystem(std::make_unique<DevKeys>());
    engine::BillingStore* billing = options.billing ? options.billing : &game->owned->billing;
    runtime.Provide<engine::BillingStore>(billing);
    if (auto* local = dynamic_cast<engine::LocalBillingStore*>(billing))
        runtime.AddSystem(std::make_unique<engine::BillingDriver>(*local));

    // The player's language, before the first template is built: the one chosen
    // on the settings page, else the system's.
    std::vector<TableFault> faults;
    Strings&                strings = game->owned->strings = Strings::Load(options.assets / "strings", faults);
    for (const TableFault& fault : faults) engine::Debug::LogError(fault.Text());
    const std::string chosen = Data::StoredLanguage(*store);
    if (chosen.empty() || !strings.SetLanguage(chosen)) strings.SetLanguage(strings.LanguageForLocale(options.locale));
    runtime.Provide<Strings>(&strings);
    runtime.Templates().SetNodeListener(
        [&strings](engine::GameObject& node, const std::string& file, const std::string& nodePath) {
            strings.PlaceLayoutText(node, file, nodePath);
        });
    return game;
}

GameRuntime::~GameRuntime() { app.reset(); }

engine::Runtime& GameRuntime::runtime() { return app->runtime(); }

}  // namespace app
