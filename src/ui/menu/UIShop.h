#pragma once
// The shop: every weapon of the table as a card (ShopItem) with its unlock date,
// price, level and buy/upgrade and equip buttons, the weapon bar of three slots
// with remove crosses, the coin counter and the coin packs. At boot the
// controller calls InitShop once; the main menu's shopBtn shows it and its
// "closeBtn" hides it again. Unlike the main menu's list, the shop lists the
// "Gravity" weapons too, fills any free slot with any owned weapon and colours
// the cards by what the player can afford.
//
// Rules of the list:
//  1. Card i shows weapon row i. A locked weapon (Unlock >= the current level)
//     shows its lock with the date of level Unlock; only the first locked card
//     is left visible (the teaser), the later ones are hidden when the page is
//     built and appear one by one as each becomes the teaser.
//  2. Prices the player cannot pay read red (#b72f2f) and their button is off,
//     except an upgrade of 10000 coins or more, which keeps its button so that a
//     press says how much is missing.
//  3. Shown again, the page rebuilds its bar and cards from the save, so what
//     the main menu changed meanwhile is what it shows.
//
// Layout: below the page object "coinValue" (Text), "itemViewContent" (the
// cards' container), "purchaseViewContent" (the coin packs'), the slots
// "EquippedWeapon0".."EquippedWeapon2" and the Button "closeBtn".
#include <array>
#include <vector>

#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class EquippedWeapon;
class ShopItem;
class Purchase;

class UIShop : public Page {
public:
    engine::Ref<engine::Text>                  coinValue;
    engine::Ref<engine::GameObject>            itemViewContent;
    std::array<engine::Ref<EquippedWeapon>, 3> equippedWeapons;
    engine::Ref<engine::GameObject>            purchaseViewContent;
    std::vector<engine::Ref<ShopItem>>         shopWeapon;  // card i shows weapon row i
    std::vector<engine::Ref<Purchase>>         purchases;   // one per recharge-table row
    int                                        hideCount = 0;

    void InitShop();
    // Lock state, background and price colour of card i.
    void ShopColor(int i);
    void InitEquippedWeapons();
    // The equip marks of owned, unequipped cards: hidden while the bar is full.
    void ChangeEquipIMG();
    void LoadPurchase();
    void RefreshPurchase();
    // After weapon row `index` was bought.
    void BuyItem(int index);
    void RefreshUIShop();
    // The next upgrade price of row i (as UIManager::CalculateItemPrice).
    int  CalculateItemPrice(int i);
    void UpgradeWeaponPrice(int) {}

    // Slot `slot` now holds row `row` (-1: empty).
    void SetSlotWeapon(int slot, int row);
    void RefreshSlotCrosses();
    // Card `row`'s weapon left its slot.
    void ReleaseCard(int row);

    // Shown: the coin counter, the bar and the cards follow the save.
    void SetActive(bool value) override;

    static void Register();

private:
    void BindNodes() override;
    bool built = false;
};
