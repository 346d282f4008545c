/*
 * Carries out weapon purchases, upgrades and loadout changes across the shop and the main menu.
 * PayForWeapon is where money and ownership change together in the save. EquipWeapon only brings
 * both pages into line, so the caller saves the new loadout first, as EquippedWeapon::Remove does.
 * Either page may be absent, and the other is still updated.
 */
#include "ui/menu/MenuWeapons.h"

#include "data/Data.h"
#include "data/ReadProp.h"
#include "data/ReadUpgradeInfo.h"
#include "flow/UIManager.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/menu/EquippedWeapon.h"
#include "ui/menu/ShopItem.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIShop.h"

namespace menu_weapons {

bool PayForWeapon(int weaponID, WeaponPurchase what, int price, int count) {
    Data* data = engine::Expect(Data::init, "Data");
    if (!data) return false;
    const bool buy = what == WeaponPurchase::Buy;
    return data->TakeMoney(
        price, buy ? BaseDefine::CoinSpendPosition::Weapon_Unlock : BaseDefine::CoinSpendPosition::Weapon_Update, [&] {
            // All conditions are tested inside TakeMoney's callback, so they see the save as it is
            // when the money is taken, not as it was when the button was drawn.
            if (data->GetMoney() < price) return false;
            if (buy) {
                if (data->GetWeaponIsBuy(weaponID)) return false;
                return data->WeaponBuy(weaponID);
            }
            const auto info = data->GetIsUpgrade(weaponID) ? data->GetUpgradeInfo(weaponID) : std::nullopt;
            const int  had  = info && !info->empty() ? static_cast<int>((*info)[0]) : 0;
            // `count` must be exactly the next level. From level 2 only 3 is accepted; a repeated
            // request for 3 then finds level 3 stored and is refused.
            if (had + 1 != count) return false;
            return data->WeaponUpgrade(weaponID, static_cast<float>(count), 0, 0, 0);
        });
}

void EquipWeapon(UIManager& flow, int i, int shop, int mode) {
    if (i < 0 || i > 2) return;
    // Done before the mode is checked, so it also happens for a mode other than 0 or 1, which
    // changes nothing else.
    if (engine::Expect(Data::init, "Data")) Data::init->SetCurrentWeapon(-1);
    if (mode != 0 && mode != 1) return;
    const auto slot = static_cast<size_t>(i);
    UIShop*    page = flow.uIShop.Get();
    UIMain*    menu = flow.uIMain.Get();
    // The shop's bar animates only while the shop is up; opened later, it rebuilds from the save.
    const bool shopShown = page && page->gameObject()->ActiveInHierarchy() && page->IsEnabled();
    if (mode == 0) {
        if (shopShown) {
            // A row outside the list skips only the card; the slot below is still told.
            if (shop >= 0 && shop < static_cast<int>(page->shopWeapon.size()))
                if (ShopItem* card = page->shopWeapon[static_cast<size_t>(shop)].Get()) {
                    card->bgEquipBtn->interactable = false;
                    card->isEquip                  = true;
                }
            if (EquippedWeapon* bar = page->equippedWeapons[slot].Get()) bar->EquipItem(0, shop);
        }
        if (menu) {
            if (shop >= 0 && shop < static_cast<int>(menu->shopWeapon.size()))
                if (ShopItem* card = menu->shopWeapon[static_cast<size_t>(shop)].Get()) card->isEquip = true;
            if (EquippedWeapon* bar = menu->equippedWeapons[slot].Get()) bar->EquipWeaponMain(0, shop);
        }
        return;
    }
    // Removal touches no cards here, because EquipItem and EquipWeaponMain release them
    // themselves.
    if (shopShown)
        if (EquippedWeapon* bar = page->equippedWeapons[slot].Get()) bar->EquipItem(1, shop);
    if (menu)
        if (EquippedWeapon* bar = menu->equippedWeapons[slot].Get()) bar->EquipWeaponMain(1, shop);
}

void BuyWeapon(UIManager& flow, int i) {
    // A purchase may change the loadout (the weapon panel equips what it buys), so
    // the next level starts on the first equipped slot, as after EquipWeapon.
    if (engine::Expect(Data::init, "Data")) Data::init->SetCurrentWeapon(-1);
    if (UIShop* shop = flow.uIShop.Get()) shop->BuyItem(i);
    if (UIMain* menu = flow.uIMain.Get()) menu->BuyItem(i);
    // The refreshes follow both BuyItem calls, so they draw the state those leave behind.
    flow.RefreshMoney();
    flow.RefreshShop();
}

void RefreshPurchase(UIManager& flow) {
    if (UIShop* shop = flow.uIShop.Get()) shop->RefreshPurchase();
    if (UIMain* menu = flow.uIMain.Get()) menu->RefreshPurchase();
}

int CalculateItemPrice(int i) {
    if (!ReadProp::init || !ReadUpgradeInfo::instance || i < 0 || i >= static_cast<int>(ReadProp::init->Prop.size()))
        return 0;
    const int id = ReadProp::init->Prop[static_cast<size_t>(i)].ID;
    int       u  = 0;
    if (engine::Expect(Data::init, "Data"))
        if (const auto info = Data::init->GetUpgradeInfo(id); info && !info->empty()) u = static_cast<int>((*info)[0]);
    // The price is for the next level: stored level 2 asks for 3, and a weapon without upgrade
    // data asks for 1. PayForWeapon expects the same number as its `count`.
    return ReadUpgradeInfo::instance->GetPrice(id, u + 1);
}

}  // namespace menu_weapons
