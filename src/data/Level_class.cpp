/*
 * Maps a parsed level document to level rows, each owning its waves and rewards. FromJson gives
 * ReadRow to TableJson::Rows, and ReadRow in turn gives ReadWave and ReadReward to TableJson::List
 * for the two nested lists.
 */
#include "data/Level_class.h"

#include "data/TableJson.h"

using engine::JsonCursor;

namespace {

Monster_ ReadWave(const JsonCursor& entry) {
    Monster_ wave;
    wave.Group    = entry.Get<int>("Group");
    wave.WaitTime = entry.Get<int>("WaitTime");
    // Despite its singular name this is a list: one wave can name several monsters, and an ID may
    // be repeated to spawn the same kind again.
    wave.ID       = entry.Get<std::vector<int>>("ID");
    return wave;
}

Reward_ ReadReward(const JsonCursor& entry) {
    Reward_ reward;
    reward.Type = entry.Get<int>("Type");
    reward.ID   = entry.Get<int>("ID");
    reward.Num  = entry.Get<int>("Num");
    return reward;
}

Level_struct ReadRow(const JsonCursor& row) {
    Level_struct level;
    level.ID             = row.Get<int>("ID");
    level.Name           = row.Get<std::string>("Name");
    level.Month          = row.Get<std::string>("Month");
    level.Time           = row.Get<int>("Time");
    level.Monster        = TableJson::List(row, "Monster", &ReadWave);
    // Copied as written, not summed from the waves read just above. Waves of 3 and 4 IDs need 7
    // here, and editing a wave means editing this number too.
    level.MonsterNum     = row.Get<int>("MonsterNum");
    level.Reward         = TableJson::List(row, "Reward", &ReadReward);
    level.BgIcon         = row.Get<std::string>("BgIcon");
    level.OfflineRevenue = row.Get<int>("OfflineRevenue");
    level.IncomeTime     = row.Get<int>("IncomeTime");
    level.PermanentAD    = row.Get<int>("PermanentAD");
    level.RechargeGold   = row.Get<std::vector<int>>("RechargeGold");
    level.IncomeDecay    = row.Get<int>("IncomeDecay");
    return level;
}

}  // namespace

Level_class Level_class::FromJson(const nlohmann::json& document, const std::string& file) {
    Level_class table;
    table.Level = TableJson::Rows(document, file, "Level", &ReadRow);
    return table;
}
