#pragma once
// The screen the game shows instead of the main menu when a content file is
// missing or malformed: what failed (file, row, field and what is wrong, one
// fault a line) and that the player's progress was left alone. The controller
// opens it as soon as a table loader reports a fault (UIManager::TableLoadFailed).
//
// Layout: below the page object a Text "errorMessageText" that receives the faults.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UILoadErrorPage : public engine::Component {
public:
    engine::Ref<engine::Text> errorMessageText;

    // Shows the page with `faults` (one fault a line).
    void Show(const std::string& faults);
    void SetActive(bool value);

    void ResolveReferences(engine::GameObject* templateRoot) override;
    void Awake() override;

    static void Register();

private:
    void Bind();
    bool bound = false;
};
