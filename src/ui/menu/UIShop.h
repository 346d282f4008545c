#pragma once
// The shop: weapon cards, the weapon bar and coin packs. At boot the controller
// calls InitShop once. The coin counter (coinValue) follows the balance through
// UIManager::RefreshMoney.
//
// Layout: below the page object a Text "coinValue".
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UIShop : public Page {
public:
    engine::Ref<engine::Text> coinValue;

    void InitShop();

    static void Register();

private:
    void BindNodes() override;
};
