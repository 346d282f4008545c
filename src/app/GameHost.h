#pragma once
// Runs the game from the command line: picks the folders, opens the save
// store, starts the application, feeds the automation script frame by frame,
// relaunches on the script's "restart" and writes the screenshot, the state
// and the frame statistics at the end. The exit code is 0 for a clean run, 1 when a script check failed or
// the run could not start, 2 for a malformed command line or script.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AutomationScript.h"
#include "app/CommandLine.h"
#include "app/HostClock.h"
#include "platform/host/FrameStats.h"
#include "platform/store/SqliteKeyValueStore.h"

namespace engine {
class Application;
class KeyValueStore;
class DeviceId;
class SystemUrlOpener;
class UrlOpener;
class Vibrator;
class JsonLinesAnalyticsSink;
class LocalAdNetwork;
class LocalBillingStore;
}  // namespace engine

namespace app {

class GameRuntime;

namespace bot {
class Autoplayer;
class SessionRecorder;
}  // namespace bot

class GameHost final : public ScriptHost {
public:
    explicit GameHost(Options options);
    ~GameHost() override;

    int Run();
    // Run() in steps, for a host whose frames are called back (a browser's):
    // Start() once (an exit code when the run cannot start), then Frame() once
    // per frame while it returns true, then Finish() for the exit code.
    std::optional<int> Start();
    bool               Frame();
    int                Finish();

    // ScriptHost
    double                     GameSeconds() const override;
    void                       Touch(int finger, const std::string& phase, engine::Vector2 screen) override;
    void                       SetBackground(bool background) override;
    void                       SetFocus(bool focused) override;
    void                       PressKey(int key) override;
    void                       AdvanceClock(double seconds) override;
    void                       RequestRestart() override { restartRequested = true; }
    std::optional<std::string> Query(const std::string& name, const std::string& argument, std::string& error) override;
    bool                       Execute(const ScriptCommand& command, std::string& error) override;
    void PlanThrow(double angle, double drag, engine::Vector2& from, engine::Vector2& to) override;

    static std::filesystem::path DefaultDataDir();
    static std::filesystem::path DefaultAssetsDir();

private:
    bool                       Launch(std::string& error);
    bool                       AdvanceLaunch();  // one frame of this launch; false once it ends
    void                       Shutdown();
    void                       ShowSaveNotice();
    bool                       WriteState(const std::filesystem::path& path);  // false when it could not
    std::optional<std::string> AdQuery(const std::string& name, const std::string& argument, std::string& error);

    Options                            options;
    std::filesystem::path              dataDir;
    std::filesystem::path              assetsDir;
    std::unique_ptr<ScriptRunner>      script;
    std::unique_ptr<HostClock>         clock;
    std::unique_ptr<engine::DeviceId>  deviceId;
    std::unique_ptr<engine::UrlOpener> urlOpener;  // headless: a recording one
    std::unique_ptr<engine::Vibrator>  vibrator;   // a window's device: controller rumble or haptics
    // One file per analytics service: events, level progression, the social SDK.
    std::unique_ptr<engine::JsonLinesAnalyticsSink> analytics;
    std::unique_ptr<engine::JsonLinesAnalyticsSink> levelAnalytics;
    std::unique_ptr<engine::JsonLinesAnalyticsSink> socialAnalytics;
    std::unique_ptr<engine::KeyValueStore>          store;
    // What was wrong with the save at this launch's opening, told to the player.
    std::optional<engine::SqliteKeyValueStore::Problem> saveOpenProblem;
    std::unique_ptr<engine::LocalAdNetwork>             ads;
    std::unique_ptr<engine::LocalBillingStore>          billing;
    std::unique_ptr<GameRuntime>                        game;
    engine::Application*                                application = nullptr;  // game's, while one is launched
    engine::FrameStats                                  frameStats;             // every frame of every launch
    bool                                                restartRequested       = false;
    bool                                                scriptTakesScreenshots = false;
    int                                                 launches               = 0;
    int                                                 exitCode               = 0;
    bool                                                relaunchFailed         = false;
    double                                              totalSeconds           = 0;

    // The bot (--autoplay) and the session recorder (--record).
    void                                  Record(const std::string& line);
    bool                                  ExecuteCommand(const ScriptCommand& command, std::string& error);
    std::unique_ptr<bot::Autoplayer>      autoplayer;
    std::unique_ptr<bot::SessionRecorder> recorder;
    bool                                  freshStart = false;
};

}  // namespace app
