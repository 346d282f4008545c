#pragma once
// The weapons' upgrade curves, one record per weapon file "/<ID>.json", keyed by
// the weapon ID (ReadUpgradeInfo::instance).
//
//   int price  = ReadUpgradeInfo::instance->GetPrice(1001, level);   // level -> level + 1
//   int attack = ReadUpgradeInfo::instance->GetAttack(1001, level);
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/UpgradeInfo_struct.h"

class UpgradeInfo_class {
public:
    std::map<int, UpgradeInfo_struct> UpgradeInfo;  // created empty with the holder

    // UpgradeMoney of the first entry whose Level equals `level`; 0 when the weapon
    // has no record or the level no entry.
    int GetPrice(int id, int level) const;
    // 0 without a record. Below the first entry's Level: the first entry's Attack;
    // above the last entry's Level: the last entry's Attack; otherwise the Attack of
    // the first entry whose Level equals `level`, 0 when none does.
    int GetAttack(int id, int level) const;

    // Maps one parsed upgrade file (the whole file is the record).
    static UpgradeInfo_struct RecordFromJson(const nlohmann::json& document, const std::string& file);
};
