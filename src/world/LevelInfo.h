#pragma once
// The record a level card carries: which level it starts and how many monsters
// that level has. Every way into a level hands one of these to the controller,
// which keeps it for the whole level (UIManager::loadLevelInfo):
//
//   card->SetLevelInfo(ReadLevel::init->Level[i]);   // the level select lays out row i
//   card->StartGame();                               // the card's button
//
// Only `levelID` (1-based) and `maxCount` are read by the game; the reward
// fields are kept for the card.
//
// Layout values (all whole numbers): "levelID", "time", "maxCount",
// "rewardType", "rewardID", "rewardNum".
#include <string>

#include "platform/core/Component.h"

struct Level_struct;

class LevelInfo : public engine::Component {
public:
    int levelID    = 0;  // the level's number, Level_struct.ID (1-based; the table row is levelID - 1)
    int time       = 0;  // the level's clock in seconds
    int maxCount   = 0;  // the level's number of monsters; sizes the kill bar
    int rewardType = 0;  // of the first reward entry
    int rewardID   = 0;
    int rewardNum  = 0;

    // Copies the six values from a level-table row (a row without rewards leaves
    // the reward fields at 0).
    void SetLevelInfo(const Level_struct& row);

    // The card's button: starts this card's level through the controller.
    void StartGame();

    void        Configure(const nlohmann::json& fields, const std::string& where) override;
    static void Register();  // the type name "LevelInfo" for layouts
};
