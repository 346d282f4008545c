#include "app/GameHost.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "combat/Player.h"
#include "combat/Zombie.h"
#include "platform/core/GameObject.h"
#include "data/ContentValidator.h"
#include "data/Data.h"
#include "app/GameRuntime.h"
#include "app/GameState.h"
#include "world/AiGenerate.h"
#include "world/CurrentLevel.h"
#include "flow/UIManager.h"
#include "platform/analytics/JsonLinesAnalyticsSink.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DeviceId.h"
#include "platform/host/Application.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/time/Runtime.h"
#include "platform/ui/UiScript.h"

namespace app {
namespace {
// The scene the game starts in; it holds the interface canvas and the game's services.
constexpr const char* kStartScene = "Menu";
}  // namespace

GameHost::GameHost(Options opts) : options(std::move(opts)) {}

GameHost::~GameHost() { Shutdown(); }

std::filesystem::path GameHost::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "undead-volley";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "undead-volley";
    return std::filesystem::current_path() / "undead-volley-data";
}

std::filesystem::path GameHost::DefaultAssetsDir() {
    // The build's assets folder holds the shipped assets together with the
    // generated sounds and the font.
    std::filesystem::path built(UV_BUILD_ASSETS);
    if (std::filesystem::exists(built)) return built;
    return std::filesystem::path(UV_SOURCE_ASSETS);
}

double GameHost::GameSeconds() const {
    return application ? application->runtime().Timing().unscaledTime : 0.0;
}

void GameHost::Touch(int finger, const std::string& phase, engine::Vector2 screen) {
    engine::InputSystem& input = application->input();
    if (phase == "down") input.FingerDown(finger, screen);
    else if (phase == "move") input.FingerMove(finger, screen);
    else input.FingerUp(finger, screen);
}

void GameHost::SetBackground(bool background) { application->runtime().SetApplicationPaused(background); }

void GameHost::AdvanceClock(double seconds) { clock->Jump(static_cast<int64_t>(seconds)); }

std::optional<std::string> GameHost::Query(const std::string& name, const std::string& argument,
                                           std::string& error) {
    if (name.rfind("pref.", 0) == 0) {
        std::string    key   = name.substr(5);
        nlohmann::json value = SaveValue(*store, key);
        if (value.is_null()) {
            error = "the save has no key \"" + key + "\"";
            return std::nullopt;
        }
        if (value.is_string()) return value.get<std::string>();
        return std::to_string(value.get<int>());
    }
    if (name == "seconds") return std::to_string(GameSeconds());
    if (name == "page" || name == "money" || name.rfind("flag.", 0) == 0) {
        UIManager* manager = UIManager::init;
        if (!manager) {
            error = "the game-flow controller (UIManager) is not running";
            return std::nullopt;
        }
        if (name == "page") return manager->GetCurrentUI();
        if (name == "money") {
            if (!Data::init) {
                error = "the save store (Data) is not running";
                return std::nullopt;
            }
            return std::to_string(Data::init->GetMoney());
        }
        const std::string flag  = name.substr(5);
        auto              flags = LevelFlags(*manager);
        // Whether the level scene is open (not a controller field).
        flags.emplace_back("isLevelScene",
                           engine::Runtime::Current().Scenes().GetSceneByName(UIManager::kMainScene) != nullptr);
        for (const auto& [flagName, value] : flags)
            if (flag == flagName) return std::string(value ? "True" : "False");
        error = "unknown flag \"" + flag + "\"";
        return std::nullopt;
    }
    // The level in play: zombies spawned so far and still alive, deaths counted, the player's health.
    if (name == "level.spawned" || name == "level.alive" || name == "level.deathCount" || name == "player.health") {
        if (name == "player.health") {
            if (!Player::init) {
                error = "no level is in play (no player)";
                return std::nullopt;
            }
            return std::to_string(Player::init->playerHealth);
        }
        if (name == "level.deathCount") {
            if (!CurrentLevel::init) {
                error = "no level is in play (no CurrentLevel)";
                return std::nullopt;
            }
            return std::to_string(CurrentLevel::init->deathCount);
        }
        if (!AiGenerate::aiGenerate) {
            error = "no level is in play (no spawner)";
            return std::nullopt;
        }
        int spawned = 0, alive = 0;
        for (const auto& ref : AiGenerate::aiGenerate->zombie) {
            engine::GameObject* o = ref.Get();
            if (!o) continue;
            ++spawned;
            if (auto* z = o->GetComponent<Zombie>(); z && o->ActiveInHierarchy() && z->currenthp > 0) ++alive;
        }
        return std::to_string(name == "level.spawned" ? spawned : alive);
    }
    if (name == "text") return engine::UiScript::NodeText(argument, error);
    if (name == "visible") {
        std::optional<bool> shown = engine::UiScript::NodeVisible(argument, error);
        if (!shown) return std::nullopt;
        return std::string(*shown ? "True" : "False");
    }
    error = "unknown name \"" + name + "\"";
    return std::nullopt;
}

bool GameHost::Execute(const ScriptCommand& command, std::string& error) {
    if (command.verb == "screenshot") {
        if (application->SaveScreenshot(command.args[0])) return true;
        error = "the frame could not be written to " + command.args[0] + " (run with --screenshot or a window)";
        return false;
    }
    if (command.verb == "tap") return engine::UiScript::TapNode(command.args[0], error);
    if (command.verb == "revive") {
        // As a watched relive video does: the player revives on its next fixed step.
        if (!Player::init) {
            error = "there is no player (no level is open)";
            return false;
        }
        Player::init->bRevive = true;
        return true;
    }
    if (command.verb == "ad") {
        error = "no advertisement is on screen";
        return false;
    }
    error = "unknown command";
    return false;
}

bool GameHost::Launch(std::string& error) {
    ++launches;
    store = std::make_unique<engine::SqliteKeyValueStore>(dataDir);

    GameRuntimeOptions wiring;
    wiring.assets = assetsDir;
    // Headless runs draw only when a picture is asked for, and have no audio device.
    if (!options.headless) wiring.renderer = Renderer::Window;
    else if (!options.screenshot.empty() || scriptTakesScreenshots) wiring.renderer = Renderer::OffscreenPixels;
    wiring.fullscreen = options.fullscreen;
    wiring.audio      = options.headless ? AudioBackend::Null : AudioBackend::OpenAl;
    wiring.store      = store.get();
    wiring.clock      = clock.get();
    wiring.deviceId   = deviceId.get();
    wiring.analytics  = analytics.get();
    game              = GameRuntime::Build(wiring);
    application       = &game->application();
    if (!options.stats.empty()) application->RecordFrameStats(&frameStats);

    engine::Runtime& runtime = application->runtime();

    // The start-up scene: the one asked for, else the game's own.
    std::string startScene = options.scene.empty() ? std::string(kStartScene) : options.scene;
    bool        exists     = std::filesystem::exists(assetsDir / "scenes" / (startScene + ".json"));
    if (!exists && !options.scene.empty()) {
        error = "--scene: there is no " + (assetsDir / "scenes" / (startScene + ".json")).string();
        return false;
    }
    if (exists) {
        if (std::string failure = runtime.Scenes().BuildPersistent(startScene); !failure.empty()) {
            error = failure;
            return false;
        }
    }
    return true;
}

void GameHost::Shutdown() {
    if (application) totalSeconds += GameSeconds();
    if (clock && application) clock->CarryOver(GameSeconds());
    application = nullptr;
    game.reset();
    store.reset();
}

void GameHost::WriteState(const std::filesystem::path& path) {
    nlohmann::json state = {
        {"seconds", totalSeconds + GameSeconds()},
        {"frames", application ? application->runtime().Timing().frameCount : 0},
        {"launches", launches},
        {"now", clock ? clock->Now().ToString() : ""},
    };
    if (application) state.update(GameStateJson(*store));
    std::ofstream out(path);
    out << state.dump(2) << '\n';
    if (!out) engine::Debug::LogError("cannot write the state to " + path.string());
}

int GameHost::Run() {
    dataDir   = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    assetsDir = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
    if (!std::filesystem::is_directory(assetsDir)) {
        std::cerr << "error: the assets folder " << assetsDir << " does not exist (--assets DIR)\n";
        return 1;
    }
    if (options.validateContent) {
        // Designers run this after every edit: one line per fault, non-zero when there is any.
        return RunContentValidation(assetsDir, std::cout) == 0 ? 0 : 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "error: cannot create the data folder " << dataDir << ": " << ec.message() << '\n';
        return 1;
    }
    engine::Debug::SetLogFile(dataDir / "undead-volley.log");
    engine::Random::InitState(options.seed.value_or(std::random_device{}()));

    if (!options.script.empty()) {
        std::ifstream in(options.script, std::ios::binary);
        if (!in) {
            std::cerr << "error: --script: cannot read " << options.script << '\n';
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        ParsedScript parsed = ParseScript(text.str(), options.script.string());
        if (!parsed.ok()) {
            std::cerr << "error: " << parsed.error << '\n';
            return 2;
        }
        for (const ScriptCommand& c : parsed.commands) scriptTakesScreenshots |= c.verb == "screenshot";
        script = std::make_unique<ScriptRunner>(std::move(parsed.commands), options.script.string());
    }

    std::optional<engine::DateTime> start;
    if (options.now) start = engine::DateTime::Parse(*options.now);
    clock    = std::make_unique<HostClock>(start, [this] { return GameSeconds(); });
    deviceId = std::make_unique<engine::DeviceId>(dataDir);
    // Analytics lines carry the device's local time, as the game sees it.
    analytics = std::make_unique<engine::JsonLinesAnalyticsSink>(dataDir, [this] { return clock->Now().ToString(); });

    int exitCode = 0;
    for (;;) {
        std::string error;
        if (!Launch(error)) {
            std::cerr << "error: " << error << '\n';
            return 1;
        }
        restartRequested = false;
        bool stop        = false;
        while (!stop) {
            if (script) {
                ScriptRunner::State state = script->Update(*this);
                if (state == ScriptRunner::State::Failed) {
                    std::cerr << "script failed: " << script->Failure() << '\n';
                    engine::Debug::LogError("script failed: " + script->Failure());
                    exitCode = 1;
                    break;
                }
                if (restartRequested) break;
                if (state == ScriptRunner::State::Finished && !options.seconds) break;
            }
            if (options.seconds && totalSeconds + GameSeconds() + 1e-9 >= *options.seconds) break;
            if (!application->RunFrame()) stop = true;
        }
        if (restartRequested && exitCode == 0) {
            engine::Debug::Log("restarting on the same data folder");
            Shutdown();
            script->OnRelaunched();
            continue;
        }
        break;
    }
    if (!options.screenshot.empty() && application && !application->SaveScreenshot(options.screenshot) && exitCode == 0)
        exitCode = 1;
    if (!options.stateJson.empty()) WriteState(options.stateJson);
    if (!options.stats.empty() && !frameStats.WriteJson(options.stats) && exitCode == 0) exitCode = 1;
    Shutdown();
    return exitCode;
}

}  // namespace app
