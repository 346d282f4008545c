#pragma once
// The menu's weapon operations, on both pages that show the weapons (the shop and
// the main menu's list, their cards and equipped slots). UIManager's EquipWeapon,
// BuyWeapon, RefreshPurchase and CalculateItemPrice forward here, so the pages,
// the cards and the slots keep calling them on the controller:
//
//   UIManager::init->EquipWeapon(slot, row, 0);   // shop row `row` went into `slot`
class UIManager;

namespace menu_weapons {

// A loadout change on both pages. Mode 0: shop row `shop` went into slot `i`;
// mode 1: it left slot `i` (from EquippedWeapon::Remove). Either way the
// remembered in-level slot is forgotten, so the next level takes the first
// equipped one.
void EquipWeapon(UIManager& flow, int i, int shop, int mode);
// Weapon row `i` was bought: both lists, the coin labels and the slots follow,
// and the remembered in-level slot is forgotten.
void BuyWeapon(UIManager& flow, int i);
// Both pages' coin packs take the current level's amounts.
void RefreshPurchase(UIManager& flow);
// The one way coins buy a weapon or its next upgrade, from every page (the weapon
// panel's buttons and the weapon cards): the price taken, the ledger and the
// weapon's record (owned, or its upgrade count `count`) are one write, so a kill
// leaves both or neither. False, with nothing taken, when the coins do not reach
// the price, the weapon is owned already (a buy), or its upgrade count is no
// longer `count` - 1 (an upgrade a second press already made).
enum class WeaponPurchase { Buy, Upgrade };
bool PayForWeapon(int weaponID, WeaponPurchase what, int price, int count = 0);
// The next upgrade price of weapon row `i`: GetPrice(ID, u + 1) with u the
// upgrades bought (0 without a record); 0 outside the table.
int CalculateItemPrice(int i);

}  // namespace menu_weapons
