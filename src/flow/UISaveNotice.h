#pragma once
// The notice the game shows over everything else when the saved progress could
// not be used as it was: the save was damaged (a copy of it was kept and what
// could still be read was carried over), or it cannot be written this session
// (read-only, locked by another program, or no save can be made at all). The
// OK button closes it; the game goes on either way.
//
// Layout: below the page object the Texts "titleText" and "messageText" and the
// Button "OkBtn".
#include <string>

#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UISaveNotice : public Page {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;

    void Show(const std::string& title, const std::string& message);
    void Close();

    static void Register();

private:
    void BindNodes() override;
};
