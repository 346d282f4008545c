#pragma once
// The player table, as loaded from "Player.json" (ReadPlayer::init); the game reads
// row 0 only.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Player_struct.h"

class Player_class {
public:
    std::vector<Player_struct> Player;

    static Player_class FromJson(const nlohmann::json& document, const std::string& file);
};
