#pragma once
// Loads the weapons' upgrade curves at start-up: files "/1001.json" ... one per
// weapon, MaxCount of them (a scene setting, 21 by default), each one
// UpgradeInfo_struct added to ReadUpgradeInfo::instance under the record's own ID.
// The holder is created with the first record and grows one record per file.
//
// A file that cannot be read or mapped is reported (TableLoadReport) and skipped; a
// second record under an ID already loaded is reported and ends the loader. A
// component of the start-up scene: it starts loading when it is created.
//
//   int attack = ReadUpgradeInfo::instance->GetAttack(weaponID, level);
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/TableLoader.h"
#include "data/UpgradeInfo_class.h"

class ReadUpgradeInfo : public TableLoader {
public:
    static constexpr int DefaultMaxCount = 21;

    static inline std::shared_ptr<UpgradeInfo_class> instance;

    int MaxCount = DefaultMaxCount;  // number of upgrade files: 1001.json ... (1000 + MaxCount).json

    void Awake() override;
    // Scene value: { "type": "ReadUpgradeInfo", "MaxCount": 21 }.
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();  // the type name "ReadUpgradeInfo" for scene descriptions

private:
    engine::Routine Load();
};
