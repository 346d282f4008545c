#pragma once
// The screen the game shows instead of the main menu when a content file is
// missing or malformed: what failed (file, row, field and what is wrong, one
// fault a line) and that the player's progress was left alone. The controller
// opens it as soon as a table loader reports a fault (UIManager::TableLoadFailed).
//
// Layout: below the page object a Text "errorMessageText" that receives the faults.
#include <string>

#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UILoadErrorPage : public Page {
public:
    engine::Ref<engine::Text> errorMessageText;

    // Shows the page with `faults` (one fault a line).
    void Show(const std::string& faults);

    static void Register();

private:
    void BindNodes() override;
};
