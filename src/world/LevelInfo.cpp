/*
 * Carries one row of the level table from the level select to the controller. SetLevelInfo fills
 * the fields, and StartGame then hands over the component itself.
 */
#include "world/LevelInfo.h"

#include <nlohmann/json.hpp>

#include "data/Level_struct.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/log/Debug.h"

using namespace engine;

void LevelInfo::Register() { ComponentRegistry::Add<LevelInfo>("LevelInfo"); }

void LevelInfo::SetLevelInfo(const Level_struct& row) {
    levelID  = row.ID;
    time     = row.Time;
    maxCount = row.MonsterNum;
    // Clearing all three fields matters when a card is filled again: the previous row's reward
    // would stay otherwise. Of several rewards only the first is kept.
    if (row.Reward.empty()) {
        rewardType = rewardID = rewardNum = 0;
        return;
    }
    rewardType = row.Reward[0].Type;
    rewardID   = row.Reward[0].ID;
    rewardNum  = row.Reward[0].Num;
}

void LevelInfo::StartGame() {
    // Without a controller the start ends in a log entry; the caller gets no result to check.
    if (!UIManager::init) {
        Debug::LogError("LevelInfo: level " + std::to_string(levelID) + " cannot start, there is no UIManager");
        return;
    }
    UIManager::init->StartGameWithLevelInfo(this);
}

void LevelInfo::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("levelID", levelID);
    bind.Field("time", time);
    bind.Field("maxCount", maxCount);
    bind.Field("rewardType", rewardType);
    bind.Field("rewardID", rewardID);
    bind.Field("rewardNum", rewardNum);
    bind.Finish();
}
