#pragma once
// The game's composition root: the one place that says which engine systems
// run, which components scenes and templates may name, and which services the
// game finds. The host, the game's test fixtures and the game benchmarks all
// build the game through it, so a test runs on the wiring the player gets.
//
//   engine::MemoryKeyValueStore store;
//   auto game = app::GameRuntime::Build({.assets = dir, .store = &store});
//   game->runtime().Scenes().BuildPersistent("Menu");
//   while (game->application().RunFrame()) {}
//
// The options say only what a caller replaces. A service not handed in is made
// here: a memory save store, a clock standing at 2024-03-01 12:00:00, analytics
// that go nowhere, a local ad network, a local purchase store that keeps its
// purchases in memory; without a device id none is provided (the game reports
// nothing that needs one). A service handed in must outlive the GameRuntime.
// One GameRuntime is current at a time, as engine runtimes are.
#include <filesystem>
#include <memory>

namespace engine {
class AdSdk;
class AnalyticsSink;
class BillingStore;
class Application;
class Clock;
class DeviceId;
class UrlOpener;
class Vibrator;
class KeyValueStore;
class Runtime;
}  // namespace engine

namespace app {

enum class Renderer {
    None,             // nothing is drawn (sizes and layouts still follow a 1920 x 1080 screen)
    OffscreenPixels,  // no window, but frames are drawn on request (screenshots)
    Window,           // a window, drawn every frame
};

enum class AudioBackend { Null, OpenAl };

struct GameRuntimeOptions {
    std::filesystem::path  assets;
    Renderer               renderer     = Renderer::None;
    bool                   fullscreen   = false;  // with Renderer::Window
    int                    windowWidth  = 0;      // the screen in pixels (0: the defaults), any renderer
    int                    windowHeight = 0;
    AudioBackend           audio        = AudioBackend::Null;
    engine::KeyValueStore* store        = nullptr;
    engine::Clock*         clock        = nullptr;
    engine::DeviceId*      deviceId     = nullptr;
    engine::AnalyticsSink* analytics    = nullptr;  // serves all three analytics interfaces
    // One service's own sink, before `analytics`; the host writes each service to a file of its own.
    engine::AnalyticsSink* eventAnalytics = nullptr;
    engine::AnalyticsSink* levelAnalytics = nullptr;
    engine::AnalyticsSink* socialSdk      = nullptr;
    engine::UrlOpener*     urlOpener      = nullptr;  // the store page; without one no address is opened
    engine::Vibrator*      vibrator       = nullptr;  // blows and explosions; without one nothing vibrates
    // The ad SDK. Without one the game gets a local ad network that fills every
    // request after 1 s; a LocalAdNetwork handed in runs on the runtime's clock too.
    engine::AdSdk* ads = nullptr;
    // The app store's purchases. Without one the game gets a local store that
    // keeps its purchases in memory; a LocalBillingStore handed in is driven too.
    engine::BillingStore* billing = nullptr;
    // The system's locale ("de_DE.UTF-8"): the language of the texts until the
    // player chooses one on the settings page. Empty: English.
    std::string locale;
};

class GameRuntime {
public:
    static std::unique_ptr<GameRuntime> Build(const GameRuntimeOptions& options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&)            = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    engine::Application& application() { return *app; }
    engine::Runtime&     runtime();

private:
    GameRuntime() = default;
    struct Owned;

    std::unique_ptr<Owned>               owned;  // defaults for what the caller did not hand in
    std::unique_ptr<engine::Application> app;    // last member: its objects go before the services
};

}  // namespace app
