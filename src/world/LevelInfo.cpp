#include "world/LevelInfo.h"

#include <nlohmann/json.hpp>

#include "data/Level_struct.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "platform/io/JsonCursor.h"
#include "platform/log/Debug.h"

using namespace engine;

void LevelInfo::Register() { ComponentRegistry::Add<LevelInfo>("LevelInfo"); }

void LevelInfo::SetLevelInfo(const Level_struct& row) {
    levelID  = row.ID;
    time     = row.Time;
    maxCount = row.MonsterNum;
    if (row.Reward.empty()) {
        rewardType = rewardID = rewardNum = 0;
        return;
    }
    rewardType = row.Reward[0].Type;
    rewardID   = row.Reward[0].ID;
    rewardNum  = row.Reward[0].Num;
}

void LevelInfo::StartGame() {
    if (!UIManager::init) {
        Debug::LogError("LevelInfo: level " + std::to_string(levelID) + " cannot start, there is no UIManager");
        return;
    }
    UIManager::init->StartGameWithLevelInfo(this);
}

void LevelInfo::Configure(const nlohmann::json& fields, const std::string& where) {
    try {
        JsonCursor cursor(fields, where);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            int* target = key == "levelID"      ? &levelID
                          : key == "time"       ? &time
                          : key == "maxCount"   ? &maxCount
                          : key == "rewardType" ? &rewardType
                          : key == "rewardID"   ? &rewardID
                          : key == "rewardNum"  ? &rewardNum
                                                : nullptr;
            if (!target) throw TemplateError(where + ": unknown field \"" + key + "\"");
            *target = cursor.Get<int>(key);
        }
    } catch (const JsonError& ex) {
        throw TemplateError(ex.what());  // the template builder reports template faults
    }
}
