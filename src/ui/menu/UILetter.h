#pragma once
// The letters page. The feature is switched off (UIManager::IsOpenLetter), so
// the controller does not initialise it at boot. Its coin counter follows the
// balance through UIManager::RefreshMoney.
//
// Layout: below the page object a Text "letter_coinBar_Text".
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UILetter : public Page {
public:
    engine::Ref<engine::Text> letter_coinBar_Text;

    void InitLetter();

    static void Register();

private:
    void BindNodes() override;
};
