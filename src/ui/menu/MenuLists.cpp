/*
 * Builds the card and pack lists and keeps their contents in step with the tables and the save.
 * Both lists are filled in table order without gaps, so a position in the list is also a row
 * number; Card and RefreshPurchases rely on that. The remaining functions change cards that
 * already exist, after a purchase or a loadout change.
 */
#include "ui/menu/MenuLists.h"

#include <type_traits>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLevel.h"
#include "data/ReadProp.h"
#include "data/ReadRecharge.h"
#include "data/ReadUpgradeInfo.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "ui/menu/EquippedWeapon.h"
#include "ui/menu/Purchase.h"

using namespace engine;

namespace menu_lists {

namespace {

// The new object from `path` with component T on its root; null (logged) otherwise.
template <class T>
T* Make(const std::string& path, GameObject& parent, const char* what) {
    GameObject* made = Runtime::Current().Templates().Instantiate(path, parent.transform());
    if (!made) return nullptr;  // the template's fault is logged with its file and node
    if (T* part = made->GetComponent<T>()) return part;
    Debug::LogError("templates/" + path + ".json: " + made->name + ": the root of " + what + " has no " +
                    (std::is_same_v<T, ShopItem> ? "ShopItem" : "Purchase"));
    // The object already hangs under `parent`, so it has to be destroyed or it would stay there
    // without being in the list.
    engine::Destroy(made);
    return nullptr;
}

}  // namespace

void MakeCards(std::vector<Ref<ShopItem>>& cards, const std::string& path, GameObject& parent, ShopItem::Place place,
               const std::function<void(int)>& color) {
    // Built again, the list replaces its cards.
    for (const Ref<ShopItem>& old : cards)
        if (ShopItem* card = old.Get()) engine::Destroy(card->gameObject());
    // Emptied before the table is checked, so without a weapon table the result is an empty list,
    // not references to destroyed cards.
    cards.clear();
    if (!ReadProp::init) return;
    const auto& rows = ReadProp::init->Prop;
    cards.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        ShopItem* card = Make<ShopItem>(path, parent, "a weapon card");
        // Stops instead of skipping: leaving out row 2 would put row 3's card at position 2, and
        // every later lookup by row would hit the wrong card.
        if (!card) break;
        card->gameObject()->name = card->gameObject()->name + "-" + std::to_string(rows[i].ID);
        card->place              = place;
        cards.emplace_back(card);
        card->InitShopItem(static_cast<int>(i));
        color(static_cast<int>(i));
    }
}

void MakePurchases(std::vector<Ref<Purchase>>& packs, const std::string& path, GameObject& parent) {
    for (const Ref<Purchase>& old : packs)
        if (Purchase* pack = old.Get()) engine::Destroy(pack->gameObject());
    packs.clear();
    if (!ReadRecharge::init) return;
    const size_t count = ReadRecharge::init->Recharge.size();
    packs.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Purchase* pack = Make<Purchase>(path, parent, "a coin pack");
        if (!pack) break;
        packs.emplace_back(pack);
        // Named by the pack's number, as the store names its product: scripts and tools find each.
        pack->gameObject()->name += "-" + std::to_string(i + 1);
        pack->InitPurchaseItem(static_cast<int>(i));
    }
}

void RefreshPurchases(const std::vector<Ref<Purchase>>& packs) {
    // An empty level table is ruled out here, before the current level is used as an index into
    // it.
    if (!ReadLevel::init || ReadLevel::init->Level.empty() || !UIManager::init) return;
    const Level_struct& level = ReadLevel::init->Level[static_cast<size_t>(UIManager::init->GetCurrentLevelIndex())];
    // The shorter list sets the end. With six packs and four amounts, the first four are updated
    // and the last two keep their coins.
    for (size_t i = 0; i < packs.size() && i < level.RechargeGold.size(); ++i)
        if (Purchase* pack = packs[i].Get()) {
            pack->gold = level.RechargeGold[i];
            if (pack->infoHarmNumText) pack->infoHarmNumText->text = std::to_string(pack->gold);
        }
}

ShopItem* Card(const std::vector<Ref<ShopItem>>& list, int i) {
    // Null also comes back for a valid position whose card has since been destroyed, so callers
    // test the result, not just the index.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

int RowOf(const std::string& weaponID) {
    if (!ReadProp::init) return -1;
    // IDs are compared as text, so "1004" finds its row but "01004" does not. The first match
    // wins.
    for (size_t r = 0; r < ReadProp::init->Prop.size(); ++r)
        if (std::to_string(ReadProp::init->Prop[r].ID) == weaponID) return static_cast<int>(r);
    return -1;
}

void ShowBought(ShopItem& card) {
    const Prop_struct* row = card.Row();
    if (!row) return;
    // Level 1 is what menu_weapons::CalculateItemPrice also asks for when a weapon has no upgrades
    // yet (0 + 1). Without the upgrade table the price reads 0.
    card.priceText->text =
        std::to_string(ReadUpgradeInfo::instance ? ReadUpgradeInfo::instance->GetPrice(row->ID, 1) : 0);
    card.bgEquipImage->gameObject()->SetActive(true);
    card.actionStats->gameObject()->SetActive(true);
    card.bgInfo->SetActive(true);
    // Bought in either list, the card in the other one upgrades from now on too.
    card.mode = 1;
}

void ShowCarried(ShopItem& card, const Prop_struct& row) {
    // An entry with OpenLv 3 and BasisNum 5 shows "5"; OpenLv 0 or an empty NumLimit hides the
    // row. Nothing here switches the row back on, so a counted weapon needs a card whose row is
    // still visible.
    const bool counted = !row.NumLimit.empty() && row.NumLimit[0].OpenLv != 0;
    if (counted)
        card.infoNumberValue->text = std::to_string(row.NumLimit[0].BasisNum);
    else
        card.infoNumber->SetActive(false);
}

void ShowOwnedLevels(const std::vector<Ref<ShopItem>>& cards, const std::array<Ref<EquippedWeapon>, 3>& slots,
                     bool actionOpen) {
    if (!Data::init) return;
    // Row() is tested first because a card without a table row has no ID to ask the save about.
    const auto owned = [](const ShopItem& card) { return card.Row() && Data::init->GetWeaponIsBuy(card.Row()->ID); };
    for (const Ref<ShopItem>& ref : cards)
        if (ShopItem* card = ref.Get(); card && owned(*card)) card->UpgradeWeaponPrice(card->ID, actionOpen);
    // The cards of emptied slots are only switched off by EquippedWeapon and still hold their last
    // weapon, hence the ActiveSelf test. It looks at the card's own flag, so cards on a hidden
    // page are refreshed as well.
    for (const Ref<EquippedWeapon>& bar : slots)
        if (EquippedWeapon* slot = bar.Get())
            if (ShopItem* card = slot->equippedItem.Get(); card && card->gameObject()->ActiveSelf() && owned(*card))
                card->UpgradeWeaponPrice(card->ID, true);
}

void Release(ShopItem& card) {
    // Takes back what equipping set on the card: the disabled button, the mark and the flag. Only
    // the mark needs UIManager; the other two are reset without it.
    card.bgEquipBtn->interactable = true;
    if (UIManager::init)
        card.bgEquipImage->sprite = UIManager::init->ShopSprite(BaseDefine::ShopSpritesType::SST_Jiahao);
    card.isEquip = false;
}

}  // namespace menu_lists
