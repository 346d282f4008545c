#pragma once
// What the shop and the main menu do alike with their weapon cards and coin
// packs: making them from their templates, finding a card, and the small state
// changes both lists make after a purchase or a loadout change.
//
//   menu_lists::MakeCards(shopWeapon, "UI/ShopItem", *content, ShopItem::Place::Shop, [&](int i) { ShopColor(i); });
//
// A template that is missing or broken, or whose root has no ShopItem (Purchase),
// is logged with its path and the list stops at the row it reached.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/menu/ShopItem.h"

class EquippedWeapon;

class Purchase;
struct Prop_struct;

namespace menu_lists {

// One card per weapon row under `parent`, into `cards` (whose old cards go), named
// after the template's root with "-" and the weapon ID ("ShopItem-1004"),
// filled (InitShopItem) and handed to `color` with its row once it is in `cards`.
void MakeCards(std::vector<engine::Ref<ShopItem>>& cards, const std::string& path, engine::GameObject& parent,
               ShopItem::Place place, const std::function<void(int)>& color);
// One pack per recharge-table row under `parent`, into `packs` (whose old packs
// go), filled (InitPurchaseItem).
void MakePurchases(std::vector<engine::Ref<Purchase>>& packs, const std::string& path, engine::GameObject& parent);
// Every pack's coins from the current level's RechargeGold.
void RefreshPurchases(const std::vector<engine::Ref<Purchase>>& packs);

// Card `i`, null outside the list.
ShopItem* Card(const std::vector<engine::Ref<ShopItem>>& list, int i);
// The weapon row whose ID reads `weaponID` ("1004"); -1 when none does.
int RowOf(const std::string& weaponID);

// After a purchase: the first upgrade's price as a plain number, the equip
// mark, the owned mark and the figures shown; the card now upgrades.
void ShowBought(ShopItem& card);
// The carried-count row: shown with BasisNum when the weapon counts its throws.
void ShowCarried(ShopItem& card, const Prop_struct& row);
// The card's weapon left its slot: the plus mark, free to equip.
void Release(ShopItem& card);
// Level, attack and upgrade price of every owned weapon's card in `cards`
// (`actionOpen`: the card sells upgrades) and of the cards in the menu slots,
// as the save holds them now: every view of a weapon agrees after a buy or an
// upgrade made elsewhere.
void ShowOwnedLevels(const std::vector<engine::Ref<ShopItem>>&         cards,
                     const std::array<engine::Ref<EquippedWeapon>, 3>& slots, bool actionOpen);

}  // namespace menu_lists
