#pragma once
// One coin pack of the coin-pack lists (main menu and shop): a real-money price
// and the coins it gives. The coins come from the current level's RechargeGold,
// element i for pack i, so packs grow with the player's progress.
//
//   pack->InitPurchaseItem(i);   // recharge-table row i
//   pack->Buy();                 // the buy button: the store's page comes up
//
// Pack i is the store product ProductId(i) = "coins_pack_<i + 1>" (the pack's
// id); the store's catalogue is filled from the recharge table at boot
// (SDKFuc::StartStore). The coins are credited by the store bridge, once per
// paid transaction, before isPurchase hears of it; a pack only shows the result.
//
// Layout: on the pack object, with children "priceText" (Text), "infoHarmNumText"
// (Text) and "itemImage" (Image), and optionally a Button "buyBtn". The picture
// is "art/ui/<Icon in lower case>.svg" when that file exists.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine {
class Button;
}

class Purchase : public engine::Component {
public:
    engine::Ref<engine::Text>    priceText;        // currency sign + price
    engine::Ref<engine::Text>    infoHarmNumText;  // coin amount
    engine::Ref<engine::UiImage> itemImage;        // pack picture
    float                        price = 0;        // price in the store currency
    int                          gold  = 0;        // coins shown; the bridge credits the same amount
    int                          id    = 0;        // pack number, row index + 1

    // Fills the pack from recharge-table row `i`: price label ("$" for Type 1,
    // "￥" for Type 0, left as laid out otherwise), the coins of the current
    // level's RechargeGold[i], id = i + 1 and the row's picture.
    void InitPurchaseItem(int i);
    // The pack's buy button: shows the busy overlay and asks the store.
    void Buy();
    // The store's answer to a purchase: code 1 is success (already credited).
    void isPurchase(int code, const std::string& msg);

    // The store product of pack `i` (recharge row i), and back; -1 for none.
    static std::string ProductId(int i);
    static int         PackIndexOf(const std::string& productId);
    // The coins of pack `i` now: element i of the current level's RechargeGold, 0 when there is none.
    static int PackGold(int i);
    // "$0.99" for Type 1, "￥6" for Type 0, empty for other types.
    static std::string PriceLabel(int type, float price);
    // Buys pack `i` as its button would, overlay and result included, with or
    // without an entry on screen (the entry answers when it is still there).
    static void BuyPack(int i, engine::Ref<Purchase> entry = {});

    void Awake() override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();

private:
    static void                 ShowResult(int code, const std::string& msg);
    void                        Bind();
    bool                        bound = false;
    engine::Ref<engine::Button> buyBtn;
};
