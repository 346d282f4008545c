/*
 * Loads a numbered series of files into one shared holder, where the other loaders publish a
 * finished table.
 */
#include "data/ReadUpgradeInfo.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"

void ReadUpgradeInfo::Awake() { StartCoroutine(Load()); }

void ReadUpgradeInfo::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("MaxCount", MaxCount).In(0, 9000);
    bind.Finish();
}

engine::Routine ReadUpgradeInfo::Load() {
    const Running running;
    // Each file is awaited before the next is requested, so the duplicate check sees all records
    // kept earlier. With MaxCount 21 the last name is /1021.json; with 0 nothing is requested and
    // the holder is not created.
    for (int i = 0; i < MaxCount; ++i) {
        const std::string fileName = "/" + std::to_string(1001 + i) + ".json";
        co_await Fetch(fileName);
        if (!Fetched(fileName)) continue;
        std::optional<UpgradeInfo_struct> record = MapContent(fileName, "", &UpgradeInfo_class::RecordFromJson);
        if (!record) continue;
        // Created once a record has mapped, before its rules are checked, so the holder can exist
        // while still empty.
        if (!instance) instance = std::make_shared<UpgradeInfo_class>();
        if (instance->UpgradeInfo.contains(record->ID)) {
            TableFault fault;
            fault.file    = ShownName(fileName);
            fault.field   = "ID";
            fault.message = "weapon " + std::to_string(record->ID) +
                            " already has an upgrade curve; the remaining upgrade files are not loaded";
            TableLoadReport::Fail(fault);
            co_return;
        }
        ContentRules rules;
        rules.CheckUpgradeRecord(*record, 1001 + i, nullptr);
        // Reports every broken rule of the record, not just the first, then drops that record and
        // goes on with the next file.
        for (const TableFault& broken : rules.faults) TableLoadReport::Fail(broken);
        if (!rules.faults.empty()) continue;
        // Copied out first, so the map key does not depend on a record that is being moved from.
        const int id = record->ID;
        instance->UpgradeInfo.emplace(id, std::move(*record));
    }
}

void ReadUpgradeInfo::Register() { engine::ComponentRegistry::Add<ReadUpgradeInfo>("ReadUpgradeInfo"); }
