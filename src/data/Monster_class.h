#pragma once
// The monster table, as loaded from "Monster.json" (ReadMonster::init).
//
//   int type = ReadMonster::init->GetMonsterType(id);   // 0 when no row has that ID
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Monster_struct.h"

class Monster_class {
public:
    std::vector<Monster_struct> Monster;

    // Type and Hp of the first row whose ID equals `id`; 0 when there is none.
    int GetMonsterType(int id) const;
    int GetMonsterHP(int id) const;

    static Monster_class FromJson(const nlohmann::json& document, const std::string& file);
};
