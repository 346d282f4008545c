#pragma once
// The game's state as the host reports it (--state-json) and the automation
// script reads it (expect / until): the save's values, the controller's level
// flags, the player, every zombie alive, every thrown weapon in flight (the
// children of the spawner's weapon container) and every zombie shell.
//
// Everything is read through the game's own singletons (Data, UIManager,
// Player, AiGenerate) and the save store; what is not running reads as null or
// an empty list. Two runs of one script on one seed give the same state.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class UIManager;

namespace engine {
class KeyValueStore;
}

namespace app {

// The value under `key`: an int, a text, or null when the save has no such key.
nlohmann::json SaveValue(const engine::KeyValueStore& store, const std::string& key);

// The controller's flags by name, in the order the state lists them.
std::vector<std::pair<const char*, bool>> LevelFlags(const UIManager& manager);

// {"save": {...}, "page", "flags": {...}, "player": {...} | null, "zombies": [...], "weapons": [...],
//  "shells": [...]}
nlohmann::json GameStateJson(const engine::KeyValueStore& store);

}  // namespace app
