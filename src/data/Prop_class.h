#pragma once
// The weapon table, as loaded from "Prop.json" (ReadProp::init). The row index is
// the weapon's index everywhere in the game; row i holds weapon ID 1001 + i.
//
//   int row = ReadProp::init->Get(1004);                        // -1 when no row has that ID
//   int won = ReadProp::init->GetPropIndexByLevelID(level);     // the weapon this level unlocks
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Prop_struct.h"

class Prop_class {
public:
    std::vector<Prop_struct> Prop;

    // Row index of the first row whose ID equals `id`; -1 when none.
    int Get(int id) const;
    // Number of weapons available to the player: rows whose Unlock is below the
    // stored current level (Data::GetCurrentLevel).
    int GetUnlockedCount() const;
    int GetUnlockedCount(int currentLevel) const;
    // Index of the LAST row whose Unlock equals `levelID`; -1 when none.
    int GetPropIndexByLevelID(int levelID) const;

    static Prop_class FromJson(const nlohmann::json& document, const std::string& file);
};
