#pragma once
// The shop: weapon cards, the weapon bar and coin packs. At boot the controller
// calls InitShop once. The coin counter (coinValue) follows the balance through
// UIManager::RefreshMoney.
//
// Layout: below the page object a Text "coinValue".
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UIShop : public engine::Component {
public:
    engine::Ref<engine::Text> coinValue;

    void InitShop();
    void SetActive(bool value);

    void ResolveReferences(engine::GameObject* templateRoot) override;
    void Awake() override;

    static void Register();

private:
    void Bind();
    bool bound = false;
};
