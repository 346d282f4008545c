#pragma once
// One coin pack of the coin-pack lists (main menu and shop): a real-money price
// and the coins it gives. The coins come from the current level's RechargeGold,
// element i for pack i, so packs grow with the player's progress.
//
//   pack->InitPurchaseItem(i);   // recharge-table row i
//
// Layout: on the pack object, with children "priceText" (Text), "infoHarmNumText"
// (Text) and "itemImage" (Image).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class Purchase : public engine::Component {
public:
    engine::Ref<engine::Text>    priceText;        // currency sign + price
    engine::Ref<engine::Text>    infoHarmNumText;  // coin amount
    engine::Ref<engine::UiImage> itemImage;        // pack picture
    float                        price = 0;        // price in the store currency
    int                          gold  = 0;        // coins credited on success
    int                          id    = 0;        // pack number, row index + 1

    // Fills the pack from recharge-table row `i`: price label ("$" for Type 1,
    // "￥" for Type 0, left as laid out otherwise), the coins of the current
    // level's RechargeGold[i], id = i + 1 and the row's picture.
    void InitPurchaseItem(int i);
    // The pack's buy button.
    void Buy();
    // The store's answer to a purchase: code 1 is success.
    void isPurchase(int code, const std::string& msg);

    void Awake() override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();

private:
    void Bind();
    bool bound = false;
};
