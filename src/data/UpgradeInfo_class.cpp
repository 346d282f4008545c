/*
 * Parses one weapon's upgrade file and answers price and attack queries by searching its levels in
 * order. RecordFromJson only returns the record; putting it into the map is left to the caller.
 * The lookups differ for a level outside the curve: the price is 0, while the attack is held at
 * the nearest end.
 */
#include "data/UpgradeInfo_class.h"

#include "data/TableJson.h"

using engine::JsonCursor;

namespace {

Levels_ ReadLevel(const JsonCursor& entry) {
    Levels_ level;
    level.Level        = entry.Get<int>("Level");
    level.Attack       = entry.Get<int>("Attack");
    level.UpgradeMoney = entry.Get<int>("UpgradeMoney");
    return level;
}

}  // namespace

int UpgradeInfo_class::GetPrice(int id, int level) const {
    auto found = UpgradeInfo.find(id);
    if (found == UpgradeInfo.end()) return 0;
    for (const Levels_& entry : found->second.Levels)
        if (entry.Level == level) return entry.UpgradeMoney;
    return 0;
}

int UpgradeInfo_class::GetAttack(int id, int level) const {
    auto found = UpgradeInfo.find(id);
    if (found == UpgradeInfo.end()) return 0;
    const std::vector<Levels_>& levels = found->second.Levels;
    // front() and back() below need at least one entry.
    if (levels.empty()) return 0;
    // With levels 1 to 3 and attacks 10, 20 and 30, level 0 gives 10 and level 5 gives 30. This
    // relies on Levels being in ascending order.
    if (level < levels.front().Level) return levels.front().Attack;
    if (level > levels.back().Level) return levels.back().Attack;
    for (const Levels_& entry : levels)
        if (entry.Level == level) return entry.Attack;
    return 0;
}

UpgradeInfo_struct UpgradeInfo_class::RecordFromJson(const nlohmann::json& document, const std::string& file) {
    const JsonCursor   root(document, file);
    UpgradeInfo_struct record;
    record.ID     = root.Get<int>("ID");
    record.Levels = TableJson::List(root, "Levels", &ReadLevel);
    return record;
}
