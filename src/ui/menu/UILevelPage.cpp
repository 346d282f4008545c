#include "ui/menu/UILevelPage.h"

#include "data/ReadLevel.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"
#include "world/LevelInfo.h"

using namespace engine;

void UILevelPage::Register() { ComponentRegistry::Add<UILevelPage>("UILevelPage"); }

void UILevelPage::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    // Kept as written: InitLevel builds one button from it per level row.
    bind.Custom("levelButton", [this](const FieldValue& value) {
        if (!value.Json().is_object()) value.Fail("an object description");
        levelButton      = value.Json();
        levelButtonWhere = value.Where();
    });
    bind.Finish();
}

void UILevelPage::BindNodes() { view = FindNode<GameObject>(this, "Content"); }

void UILevelPage::InitLevel() {
    Bind();
    for (const LevelButton& button : level)
        if (GameObject* old = button.gameObject.Get()) Destroy(old);
    level.clear();
    if (!ReadLevel::init) {
        Debug::LogError("UILevelPage.InitLevel: the level table is not loaded");
        return;
    }
    if (levelButton.is_null()) {
        Debug::LogError("UILevelPage.InitLevel: the layout has no \"levelButton\"");
        return;
    }
    const auto& rows = ReadLevel::init->Level;
    level.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        try {
            GameObject* object =
                Runtime::Current().Templates().Build(levelButton, levelButtonWhere, view->transform(), nullptr);
            LevelButton button;
            button.gameObject = object;
            button.TextText   = FindNode<Text>(object, "Text");
            button.rootButton = object->GetComponent<Button>();
            button.levelInfo  = object->GetComponent<LevelInfo>();
            if (!button.rootButton || !button.levelInfo) {
                Destroy(object);
                throw TemplateError(levelButtonWhere + ": the button's root needs a Button and a LevelInfo");
            }
            object->name = "Level" + std::to_string(rows[i].ID);
            button.levelInfo->SetLevelInfo(rows[i]);
            button.TextText->text           = std::to_string(rows[i].ID);
            button.rootButton->interactable = false;
            button.rootButton->onClick.AddListener([info = button.levelInfo] {
                if (LevelInfo* card = info.Get()) card->StartGame();
            });
            level.push_back(button);
        } catch (const TemplateError& error) {
            Debug::LogError(std::string("UILevelPage.InitLevel: level row ") + std::to_string(i) + ": " + error.what());
            return;
        }
    }
    RefreshAll();
}

void UILevelPage::RefreshAll() {
    const int current = engine::Expect(UIManager::init, "UIManager") ? UIManager::init->GetCurrentLevelIndex() : 0;
    for (size_t i = 0; i < level.size() && static_cast<int>(i) <= current; ++i)
        if (Button* button = level[i].rootButton.Get()) button->interactable = true;
}

void UILevelPage::SetActive(bool value) {
    if (value) RefreshAll();
    gameObject()->SetActive(value);
}
