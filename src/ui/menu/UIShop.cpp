/*
 * Builds the shop's weapon cards, slot bar and coin packs, and brings them back in line with the
 * save whenever the page is shown. InitShop does the building and sets `built`; until then
 * SetActive has nothing to update and just shows or hides the page. ShopColor decides the look of
 * one card and serves both the building and RefreshUIShop. It shares `hideCount` with them, which
 * counts the locked cards met so far, so that count must be reset before a pass over the cards.
 */
#include "ui/menu/UIShop.h"

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLevel.h"
#include "data/ReadProp.h"
#include "data/ReadRecharge.h"
#include "data/ReadUpgradeInfo.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "ui/menu/EquippedWeapon.h"
#include "ui/menu/MenuLists.h"
#include "ui/menu/Purchase.h"
#include "ui/menu/ShopItem.h"

using namespace engine;

void UIShop::Register() { ComponentRegistry::Add<UIShop>("UIShop"); }

void UIShop::BindNodes() {
    coinValue           = FindNode<Text>(this, "coinValue");
    itemViewContent     = FindNode<GameObject>(this, "itemViewContent");
    purchaseViewContent = FindNode<GameObject>(this, "purchaseViewContent");
    for (int slot = 0; slot < 3; ++slot)
        equippedWeapons[static_cast<size_t>(slot)] =
            FindNode<EquippedWeapon>(this, "EquippedWeapon" + std::to_string(slot));
    FindNode<Button>(this, "closeBtn")->onClick.AddListener([this] { SetActive(false); });
}

// The order matters: `hideCount` is cleared before MakeCards gets ShopColor as its callback, the
// cards exist before InitEquippedWeapons marks the carried ones, and ChangeEquipIMG comes after
// those marks because it reads them.
void UIShop::InitShop() {
    Bind();
    built = true;
    if (engine::Expect(Data::init, "Data")) coinValue->text = UIManager::Convert(Data::init->GetMoney());
    hideCount = 0;
    if (UIManager* manager = Expect(UIManager::init, "UIManager"); manager && ReadProp::init)
        menu_lists::MakeCards(shopWeapon, manager->shopItemTemplates[0], *itemViewContent, ShopItem::Place::Shop,
                              [this](int i) { ShopColor(i); });
    InitEquippedWeapons();
    ChangeEquipIMG();
    LoadPurchase();
}

// Sorts a card into locked, owned or for sale. A card or row that is missing is skipped.
void UIShop::ShopColor(int i) {
    ShopItem* card = menu_lists::Card(shopWeapon, i);
    if (!card || !card->Row()) return;
    const Prop_struct& row = *card->Row();
    UIManager*         ui  = UIManager::init;
    if (ShopItem::IsLocked(row)) {
        card->ShowLocked(row, false);
        // With rows 5, 6 and 7 locked and the count at 0, card 5 stays visible, 6 and 7 are hidden
        // and the count ends at 3.
        if (hideCount > 0) card->gameObject()->SetActive(false);
        ++hideCount;
        return;
    }
    Data* data = Data::init;
    if (!data || !ReadUpgradeInfo::instance) return;
    if (data->GetWeaponIsBuy(row.ID)) {
        if (data->GetIsUpgrade(row.ID)) {
            const auto info = data->GetUpgradeInfo(row.ID);
            // No upgrade record counts as level 0. At LvUp or above there is nothing left to buy,
            // so the card keeps its present price and background.
            const int  u    = info && !info->empty() ? static_cast<int>((*info)[0]) : 0;
            if (u >= row.LvUp) return;
            // A dear upgrade keeps its button: the press tells how much is missing.
            const int price = CalculateItemPrice(i);
            // The flag turns at 10000: a price of 9999 passes true, 10000 passes false.
            card->ColorPrice(price, price <= 9999);
        } else {
            card->ColorPrice(ReadUpgradeInfo::instance->GetPrice(row.ID, 1), true);
        }
        if (ui) card->bgImage->sprite = ui->ShopSprite(BaseDefine::ShopSpritesType::SST_Banzi);
        card->actionStats->gameObject()->SetActive(true);
        return;
    }
    // An empty price list is shown as 0 instead of reading past its end.
    card->ColorPrice(row.Price.empty() ? 0 : row.Price[0].Price, true);
    if (ui) card->bgImage->sprite = ui->ShopSprite(BaseDefine::ShopSpritesType::SST_BanziHui);
    card->actionStats->gameObject()->SetActive(false);
}

// Fills the bar from the save and marks the matching cards. It adds equip marks but takes none
// away, so SetActive releases outdated cards before calling it.
void UIShop::InitEquippedWeapons() {
    Bind();
    if (!Expect(Data::init, "Data") || !ReadProp::init) return;
    for (int slot = 0; slot < 3; ++slot) {
        EquippedWeapon* bar = equippedWeapons[static_cast<size_t>(slot)].Get();
        if (!bar) continue;
        // Element 1 is the held weapon's ID as text, with "0" for an empty slot.
        const std::string held = Data::init->GetEquipList(slot)[1];
        if (held == "0") {
            bar->InitEquippedWeapon(nullptr, 0);
            continue;
        }
        const int row = menu_lists::RowOf(held);
        if (row < 0) continue;  // a weapon the table no longer has: the slot stays as laid out
        const Sprite* icon = RenderSystem::Assets().Textures().Load(
            EquippedWeapon::IconPath(ReadProp::init->Prop[static_cast<size_t>(row)].Icon));
        bar->InitEquippedWeapon(icon, row);
        if (ShopItem* card = menu_lists::Card(shopWeapon, row)) card->SetEquipped();
    }
}

void UIShop::ChangeEquipIMG() {
    if (!Data::init) return;
    const bool full = Data::init->GetEquipCount() == 3;
    // Mode 1 is an owned card. Cards that are equipped or still for sale keep their mark as it is.
    for (const Ref<ShopItem>& ref : shopWeapon)
        if (ShopItem* card = ref.Get(); card && card->mode == 1 && !card->isEquip)
            card->bgEquipImage->gameObject()->SetActive(!full);
}

void UIShop::LoadPurchase() {
    if (UIManager* manager = Expect(UIManager::init, "UIManager"))
        menu_lists::MakePurchases(purchases, manager->purchaseTemplates[0], *purchaseViewContent);
}

void UIShop::RefreshPurchase() { menu_lists::RefreshPurchases(purchases); }

// An index without a card is ignored. A purchase missed that way is picked up by SetActive, which
// looks for bought weapons whose card is still in mode 0.
void UIShop::BuyItem(int index) {
    ShopItem* card = menu_lists::Card(shopWeapon, index);
    if (!card) return;
    menu_lists::ShowBought(*card);
}

// Walks the cards in row order and leaves locked ones beyond the teaser untouched.
void UIShop::RefreshUIShop() {
    for (size_t i = 0; i < shopWeapon.size(); ++i) {
        ShopItem* card = shopWeapon[i].Get();
        if (!card || !card->Row()) continue;
        const Prop_struct& row = *card->Row();
        menu_lists::ShowCarried(*card, row);
        if (ShopItem::IsLocked(row)) {
            // A refresh hides no card: those hidden at the start stay hidden until they are the teaser.
            hideCount = 0;
            ShopColor(static_cast<int>(i));
            continue;
        }
        ShopColor(static_cast<int>(i));
        card->gameObject()->SetActive(true);
        // This brings out the next teaser. With rows 0 to 4 unlocked, card 4 switches card 5 on;
        // card 5 is locked and reaches no further, so card 6 stays hidden.
        if (ShopItem* next = menu_lists::Card(shopWeapon, static_cast<int>(i) + 1)) next->gameObject()->SetActive(true);
        card->ShowUnlocked(row);
    }
    menu_lists::ShowOwnedLevels(shopWeapon, equippedWeapons, true);
}

int UIShop::CalculateItemPrice(int i) { return UIManager::init ? UIManager::init->CalculateItemPrice(i) : 0; }

// Records the row number in the slot and loads no icon; InitEquippedWeapons does that from the
// save.
void UIShop::SetSlotWeapon(int slot, int row) {
    if (slot < 0 || slot > 2) return;
    if (EquippedWeapon* bar = equippedWeapons[static_cast<size_t>(slot)].Get()) bar->shopWeapon = row;
}

void UIShop::RefreshSlotCrosses() {
    for (const Ref<EquippedWeapon>& bar : equippedWeapons)
        if (EquippedWeapon* slot = bar.Get()) slot->RefreshCross();
}

void UIShop::ReleaseCard(int row) {
    if (ShopItem* card = menu_lists::Card(shopWeapon, row)) menu_lists::Release(*card);
}

// The update comes before Page::SetActive, so the page is already current when it appears.
void UIShop::SetActive(bool value) {
    if (value && built) {
        // The main menu may have changed the loadout or bought weapons while the shop was away.
        if (Data::init) coinValue->text = UIManager::Convert(Data::init->GetMoney());
        for (const Ref<ShopItem>& ref : shopWeapon)
            if (ShopItem* card = ref.Get(); card && card->Row()) {
                // Needed for a weapon taken out of its slot in the main menu: its card still has
                // `isEquip` set, and the later steps would not clear it.
                if (card->isEquip && !ShopItem::HasEquiped(card->Row()->ID)) menu_lists::Release(*card);
                if (card->mode == 0 && Data::init && Data::init->GetWeaponIsBuy(card->Row()->ID))
                    menu_lists::ShowBought(*card);
                // Tested after ShowBought, so a card that has just become owned gets its upgrade
                // price in the same pass.
                if (card->mode == 1) card->UpgradeWeaponPrice(card->ID, true);
            }
        InitEquippedWeapons();
        RefreshUIShop();
        ChangeEquipIMG();
    }
    Page::SetActive(value);
}
