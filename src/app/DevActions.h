#pragma once
// Development actions for a maintainer in a running build: open every level (with
// a million coins, Data::OpenAllLevel), add coins, wipe the save. Reached by keys
// and by the automation script's "dev" command:
//
//   F1   dev open-levels     every level playable, +1000000 coins
//   F2   dev coins N         +N coins (the key adds 9600, Data::ShowMeMoney)
//   F3   dev wipe            every save key deleted; the save's lists are made
//                            again from the loaded tables so the running game
//                            goes on; the menu shows the fresh coins, level and
//                            weapons (other pages after the next launch)
//
// They exist only in development builds: the CMake setting UV_DEV_ACTIONS (on
// for every build type but Release; the release preset turns it off) compiles
// them in. Without it kDevActions is false, the runtime installs no DevKeys, and
// the script parser refuses "dev" lines, so a release build offers none of them.
// The game's menus never show them.
//
//   if (auto command = app::ParseDevCommand(args, error)) app::RunDevAction(*command, error);
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/Runtime.h"

#ifndef UV_DEV_ACTIONS
#define UV_DEV_ACTIONS 0
#endif

namespace app {

inline constexpr bool kDevActions = UV_DEV_ACTIONS != 0;

enum class DevAction { OpenLevels, AddCoins, Wipe };

struct DevCommand {
    DevAction action = DevAction::AddCoins;
    int       coins  = 0;  // AddCoins only
};

inline constexpr int kDevKeyCoins = 9600;  // what F2 adds

// The words after "dev"; nullopt with `error` set for anything else (and always
// in a build without the development actions).
inline std::optional<DevCommand> ParseDevCommand(const std::vector<std::string>& args, std::string& error) {
    if (!kDevActions) {
        error = "dev commands exist in development builds only (UV_DEV_ACTIONS)";
        return std::nullopt;
    }
    const char* usage = "dev expects: dev open-levels | dev coins N | dev wipe";
    if (args.size() == 1 && args[0] == "open-levels") return DevCommand{DevAction::OpenLevels, 0};
    if (args.size() == 1 && args[0] == "wipe") return DevCommand{DevAction::Wipe, 0};
    if (args.size() == 2 && args[0] == "coins") {
        int coins      = 0;
        auto [end, ec] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), coins);
        if (ec != std::errc() || end != args[1].data() + args[1].size() || coins <= 0) {
            error = "dev coins: '" + args[1] + "' is not a whole number above 0";
            return std::nullopt;
        }
        return DevCommand{DevAction::AddCoins, coins};
    }
    error = usage;
    return std::nullopt;
}

// Runs it on the running game; false with `error` set when the game has no save
// store yet, or (open-levels, wipe) its tables are not loaded.
bool RunDevAction(const DevCommand& command, std::string& error);

// The keys F1, F2 and F3, heard in the input phase (installed after the input
// system by the composition root, in development builds only).
class DevKeys final : public engine::System {
public:
    void OnPhase(engine::FramePhase phase) override;
};

}  // namespace app
