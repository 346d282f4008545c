#pragma once
// The level table, as loaded from "Level.json" (ReadLevel::init). Rows are addressed
// by index: level n is Level[n - 1]. No lookups.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Level_struct.h"

class Level_class {
public:
    std::vector<Level_struct> Level;

    // Maps a parsed "Level.json"; throws engine::JsonError naming file and path.
    static Level_class FromJson(const nlohmann::json& document, const std::string& file);
};
