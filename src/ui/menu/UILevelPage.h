#pragma once
// The level select: one level button per level-table row, laid out on a grid
// below "Panel/Content". At boot the controller calls InitLevel once; from then
// on level[i] is the button of row i and its levelInfo is the LevelInfo every
// way into level i + 1 hands to the controller:
//
//   page->InitLevel();                                  // once, after the tables are loaded
//   UIManager::init->StartGameWithLevelInfo(page->level[i].levelInfo.Get());
//
// A button is clickable once its level is unlocked (its row is at most the
// current level's); pressing it calls LevelInfo::StartGame. Showing the page
// enables the buttons that became unlocked since.
//
// Layout: a node "Content" below the page (the grid that receives the buttons)
// and the value "levelButton": the object description each button is built
// from. It must carry a Button and a LevelInfo on its root and a Text node
// named "Text" (the level number).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/Page.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class LevelInfo;

class UILevelPage : public Page {
public:
    // One level button; element i of `level` belongs to level-table row i.
    struct LevelButton {
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::Text>       TextText;  // the level number
        engine::Ref<engine::Button>     rootButton;
        engine::Ref<LevelInfo>          levelInfo;  // filled from row i
    };

    engine::Ref<engine::GameObject> view;  // "Content": the buttons' parent
    std::vector<LevelButton>        level;

    // Builds one button per level row (again from scratch when called twice).
    // A broken button layout is logged with its place and leaves the page with
    // the buttons built before it.
    void InitLevel();
    // Enables every button whose row is below the current level.
    void RefreshAll();
    void SetActive(bool value) override;

    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();

private:
    void           BindNodes() override;
    nlohmann::json levelButton;       // the button's object description
    std::string    levelButtonWhere;  // where it was written, for errors
};
