/*
 * Fills one weapon card from a prop-table row and turns its presses into purchases, upgrades and
 * loadout changes. InitShopItem stores the row index and the mode; Action then buys in mode 0 and
 * upgrades in mode 1. The equip button follows place: the shop fills the first free slot, the main
 * list replaces the selected slot, and a card inside a slot opens the list. Coins, upgrade counts
 * and slots are read from Data when needed. Payment goes through menu_weapons first, and only a
 * payment that succeeded changes the card and the pages.
 */
#include "ui/menu/ShopItem.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLevel.h"
#include "data/ReadProp.h"
#include "data/ReadUpgradeInfo.h"
#include "data/Strings.h"
#include "flow/AudioHolder.h"
#include "flow/UIManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/Resources.h"
#include "platform/core/Shown.h"
#include "platform/device/DeviceId.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "platform/ui/FindNode.h"
#include "services/SDKFuc.h"
#include "ui/menu/EquippedWeapon.h"
#include "ui/menu/MenuWeapons.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIShop.h"

using namespace engine;

namespace {

// The shortest text that reads back as `value` (1.5, 6, 0.25).
std::string ShortNumber(float value) {
    // to_chars writes no terminating zero, so the string is built from the range up to `end`. It
    // also ignores the locale, so the decimal sign is a point in every language.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// 12 becomes "12.00". A value too long for the 32 characters gives "0.00".
std::string TwoDecimals(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(buffer, end) : std::string("0.00");
}

// Upgrades bought for weapon ID `weaponID`: element 0 of its record; -1 without one.
int UpgradesBought(int weaponID) {
    // The -1 and the 0 differ for callers: -1 means no record (or no Data), while a record without
    // elements counts as 0 upgrades.
    if (!Data::init || !Data::init->GetIsUpgrade(weaponID)) return -1;
    const auto info = Data::init->GetUpgradeInfo(weaponID);
    return info && !info->empty() ? static_cast<int>((*info)[0]) : 0;
}

void Click() {
    if (AudioHolder* audio = AudioHolder::init) audio->ClickSound();
}

void Tip(const std::string& text) {
    if (UIManager* manager = Expect(UIManager::init, "UIManager")) manager->Tips(text);
}

}  // namespace

void ShopItem::Register() { ComponentRegistry::Add<ShopItem>("ShopItem"); }

// Runs once, whichever of Awake, ResolveReferences or a filling method comes first. A second run
// would add the listeners again and make one press act twice.
void ShopItem::Bind() {
    if (bound) return;
    action                 = FindNode<GameObject>(this, "action");
    bgImage                = gameObject()->GetComponent<UiImage>();
    shopItemIcon           = FindNode<UiImage>(this, "shopItemIcon");
    shopItemName           = FindNode<Text>(this, "shopItemName");
    bgInfo                 = FindNode<GameObject>(this, "bgInfo");
    infoHarmName           = FindNode<Text>(this, "infoHarmName");
    infoHarmVlue           = FindNode<Text>(this, "infoHarmVlue");
    infoHarmImage          = FindNode<GameObject>(this, "infoHarmImage");
    infoHarmImageText      = FindNode<Text>(this, "infoHarmImageText");
    infoDuration           = FindNode<GameObject>(this, "infoDuration");
    infoDurNum             = FindNode<Text>(this, "infoDurNum");
    infoRange              = FindNode<GameObject>(this, "infoRange");
    infoNumber             = FindNode<GameObject>(this, "infoNumber");
    infoNumberValue        = FindNode<Text>(this, "infoNumberValue");
    priceText              = FindNode<Text>(this, "priceText");
    action_price_text_coin = FindNode<UiImage>(this, "action_price_text_coin");
    bgEquipImage           = FindNode<UiImage>(this, "bgEquipImage");
    bgEquipBtn             = FindNode<Button>(this, "bgEquipBtn");
    valueText              = FindNode<Text>(this, "valueText");
    actionBtn              = FindNode<Button>(this, "actionBtn");
    actionStats            = FindNode<UiImage>(this, "actionStats");
    lockImage              = FindNode<UiImage>(this, "lockImage");
    lock_MonthText         = FindNode<Text>(this, "lock_MonthText");
    lock_DayText           = FindNode<Text>(this, "lock_DayText");
    lock_LevelText         = FindNode<Text>(this, "lock_LevelText");
    item_bg_itemImageObj   = FindNode<GameObject>(this, "item_bg_itemImageObj");
    // Decorations a smaller card may leave out.
    lightBG    = FindOptionalNode<GameObject>(this, "lightBG");
    valueLeft  = FindOptionalNode<UiImage>(this, "valueLeft");
    valueMid   = FindOptionalNode<UiImage>(this, "valueMid");
    valueRight = FindOptionalNode<UiImage>(this, "valueRight");
    // bgImage comes from GetComponent on the card itself and is used without a check later, so its
    // absence is reported here. Throwing before the listeners are added leaves `bound` false and
    // the buttons unwired.
    if (!bgImage) throw TemplateError(gameObject()->Path() + ": a weapon card needs an Image on its own object");
    actionBtn->onClick.AddListener([this] { Action(); });
    bgEquipBtn->onClick.AddListener([this] { EquipPressed(); });
    bound = true;
}

void ShopItem::Awake() { Bind(); }
void ShopItem::ResolveReferences(GameObject*) { Bind(); }

// Arranges for the upgrade light to switch itself off when its animation completes, then hides it
// until the first upgrade. The handler holds a copy of the reference and not the card. When the
// light has no animation state, Action uses the HideLight timer instead.
void ShopItem::Start() {
    if (GameObject* light = lightBG.Get()) {
        lightSkeletonView = light->GetComponent<SkeletonGraphic>();
        if (SkeletonGraphic* view = lightSkeletonView.Get())
            if (AnimationState* state = view->GetAnimationState())
                state->Complete().Add([light = lightBG](TrackEntry&) { SetShown(light, false); });
        light->SetActive(false);
    }
}

// ID is the index of the row in the prop table, while row.ID is the weapon's own number. Data, the
// upgrade table and PayForWeapon take row.ID; the controller and the pages take the index. Mixing
// them up would address another weapon.
const Prop_struct* ShopItem::Row() const {
    if (!ReadProp::init || ID < 0 || ID >= static_cast<int>(ReadProp::init->Prop.size())) return nullptr;
    return &ReadProp::init->Prop[static_cast<size_t>(ID)];
}

// Returns false with the picture unchanged when a locked variant is asked for but no such file
// exists. The "_2" goes in four characters before the end, so the path from IconPath has to end in
// an extension as long as ".svg".
bool ShopItem::SetIcon(UiImage& image, const std::string& icon, bool locked) {
    std::string path = EquippedWeapon::IconPath(icon);
    if (locked) {
        // "art/weapons/bomb_7_icon.svg" -> "art/weapons/bomb_7_icon_2.svg", when drawn.
        path.insert(path.size() - 4, "_2");
        // With an error_code the check does not throw; a path that cannot be read counts as not
        // drawn.
        std::error_code unreadable;
        if (!std::filesystem::exists(Runtime::Current().Templates().AssetsRoot() / path, unreadable)) return false;
    }
    return image.SetSprite(path);
}

// The level named by Unlock is itself still locked: with Unlock 5 the weapon is locked at level 5
// and open from level 6. Without Data nothing counts as locked.
bool ShopItem::IsLocked(const Prop_struct& row) { return Data::init && row.Unlock >= Data::init->GetCurrentLevel(); }

// Greys the card and disables both of its buttons. ShowUnlocked undoes only part of this: the
// board picture is set back by SetEquipped, and the action button is enabled again by ColorPrice.
void ShopItem::ShowLocked(const Prop_struct& row, bool withLevel) {
    Bind();
    if (UIManager::init) {
        bgImage->sprite                = UIManager::init->ShopSprite(BaseDefine::ShopSpritesType::SST_BanziHui);
        action_price_text_coin->sprite = UIManager::init->ShopSprite(BaseDefine::ShopSpritesType::SST_JinbiHui);
    }
    bgEquipBtn->interactable = false;
    SetShown(lockImage, true);
    // Unlock counts levels from 1, so Unlock 3 reads element 2. A value outside the table keeps
    // the date already on the card.
    if (ReadLevel::init && row.Unlock >= 1 && row.Unlock <= static_cast<int>(ReadLevel::init->Level.size())) {
        const Level_struct& level = ReadLevel::init->Level[static_cast<size_t>(row.Unlock - 1)];
        lock_MonthText->text      = Strings::Content("Level", level.ID, "Month", level.Month);
        lock_DayText->text        = level.Name;
        if (withLevel) lock_LevelText->text = std::to_string(level.ID);
    }
    // The shop's cards give the date only.
    lock_LevelText->gameObject()->SetActive(withLevel);
    actionBtn->interactable = false;
    SetShown(actionStats, false);
    SetShown(bgInfo, false);
    SetIcon(*shopItemIcon, row.Icon, true);
}

// Restores the lock, the equip button, the info area, the coin and the icon. It does not decide
// whether the price can be paid; ColorPrice does that.
void ShopItem::ShowUnlocked(const Prop_struct& row) {
    Bind();
    SetShown(lockImage, false);
    bgEquipBtn->interactable = true;
    SetShown(bgInfo, true);
    if (UIManager::init)
        action_price_text_coin->sprite = UIManager::init->ShopSprite(BaseDefine::ShopSpritesType::SST_Jinbi);
    SetIcon(*shopItemIcon, row.Icon, false);
}

// Coins equal to the price are enough: 100 coins for a price of 100 give the paid colour. With
// disableShort false the button stays usable even when coins are short, so that a press can tell
// the player how many are missing. A colour that does not parse becomes white.
void ShopItem::ColorPrice(int price, bool disableShort) {
    Bind();
    const bool short_       = Data::init && Data::init->GetMoney() < price;
    priceText->color        = HtmlColor::Parse(short_ ? kShortColor : kPaidColor).value_or(Color::White());
    actionBtn->interactable = !(short_ && disableShort);
}

// An index outside the table is logged and the card stays as it was. After the check ID has to be
// set before Row and ShowTexts, which both depend on it; the same bounds make it certain that Row
// is not null.
void ShopItem::InitShopItem(int i) {
    Bind();
    if (!ReadProp::init || i < 0 || i >= static_cast<int>(ReadProp::init->Prop.size())) {
        Debug::LogError("ShopItem.InitShopItem: there is no weapon row " + std::to_string(i));
        return;
    }
    if (UIManager::init) shop = UIManager::init->uIShop;
    ID                     = i;
    const Prop_struct& row = *Row();
    ShowTexts();
    SetIcon(*shopItemIcon, row.Icon, false);
    // These are the values of a weapon not yet bought: the purchase price (0 when the row has no
    // price) and the attack at level 1. For a bought weapon UpgradeWeaponPrice overwrites both
    // further down.
    priceText->text = UIManager::Convert(row.Price.empty() ? 0 : row.Price[0].Price);
    if (ReadUpgradeInfo::instance) infoHarmVlue->text = std::to_string(ReadUpgradeInfo::instance->GetAttack(row.ID, 1));
    // The multiplier shows only for more than one hit: 3 gives "x3", while 1 hides the badge.
    SetShown(infoHarmImage, row.AtkFrequency > 1);
    if (row.AtkFrequency > 1) infoHarmImageText->text = "x" + std::to_string(row.AtkFrequency);
    SetShown(infoDuration, row.CdTime > 0);
    if (row.CdTime > 0) infoDurNum->text = ShortNumber(row.CdTime);
    SetShown(infoRange, false);
    // Only the first NumLimit entry counts here, and an OpenLv of 0 hides the number.
    const bool counted = !row.NumLimit.empty() && row.NumLimit[0].OpenLv != 0;
    SetShown(infoNumber, counted);
    if (counted) infoNumberValue->text = std::to_string(row.NumLimit[0].BasisNum);
    Data* data = Expect(Data::init, "Data");
    // A bought weapon switches the card to upgrading, with the next upgrade's price in place of
    // the purchase price. One not bought hides the equip mark instead.
    if (data && data->GetWeaponIsBuy(row.ID)) {
        UpgradeWeaponPrice(i, true);
        mode = 1;
    } else {
        SetShown(bgEquipImage, false);
    }
    if (data && data->GetEquip(row.ID) && UIManager::init)
        bgEquipImage->sprite = UIManager::init->ShopSprite(BaseDefine::ShopSpritesType::SST_ETishi);
}

// Needs nothing but ID, so it can be run again alone when the language changes. An EffectType
// other than 1 keeps the label from the layout.
void ShopItem::ShowTexts() {
    const Prop_struct* row = Row();
    if (!row) return;
    shopItemName->text = Strings::Content("Prop", row->ID, "Name", row->Name);
    if (row->EffectType == 1) infoHarmName->text = Strings::Text("shop.force", "force:");
}

// The price Action charges. With 2 upgrades bought it is step 3, by way of CalculateItemPrice; a
// weapon without a record pays step 1, the same as one with a count of 0.
int ShopItem::UpgradePrice() const {
    const Prop_struct* row = Row();
    if (!row || !ReadUpgradeInfo::instance) return 0;
    if (UpgradesBought(row->ID) >= 0 && UIManager::init) return UIManager::init->CalculateItemPrice(ID);
    return ReadUpgradeInfo::instance->GetPrice(row->ID, 1);
}

// Works on row `i` as passed, not on ID. With actionOpen false a hidden action area stays hidden,
// but the price, level and attack are still renewed.
void ShopItem::UpgradeWeaponPrice(int i, bool actionOpen) {
    Bind();
    if (!ReadProp::init || i < 0 || i >= static_cast<int>(ReadProp::init->Prop.size())) return;
    const Prop_struct& row = ReadProp::init->Prop[static_cast<size_t>(i)];
    const int          u   = UpgradesBought(row.ID);
    if (u >= 0) {
        // LvUp is the top level as shown on the card, and the shown level is u + 1. With LvUp 10,
        // u = 8 (Lv.9) still offers an upgrade, while u = 9 (Lv.10) shows MAX and hides the action
        // area.
        if (u < row.LvUp - 1) {
            if (actionOpen) SetShown(action, true);
            if (UIManager::init) priceText->text = UIManager::Convert(UIManager::init->CalculateItemPrice(i));
        } else {
            priceText->text = Strings::Text("shop.max", "MAX");
            SetShown(action, false);
        }
        SetItemLV(std::to_string(u));
        // The attack table is asked for the current level: 0 upgrades read level 1, the same value
        // InitShopItem shows before purchase.
        const int attack   = ReadUpgradeInfo::instance ? ReadUpgradeInfo::instance->GetAttack(row.ID, u + 1) : 0;
        infoHarmVlue->text = row.EffectType == 1 ? TwoDecimals(static_cast<float>(attack)) : std::to_string(attack);
    } else {
        if (actionOpen) SetShown(action, true);
        priceText->text =
            std::to_string(ReadUpgradeInfo::instance ? ReadUpgradeInfo::instance->GetPrice(row.ID, 1) : 0);
        SetItemLV("0");
    }
    if (UIManager::init) UIManager::init->RefreshMoney();
}

// Takes the number of upgrades and not the level: "3" shows as level 4. Text that does not parse
// leaves the value at 0 and shows level 1.
void ShopItem::SetItemLV(const std::string& num) {
    int value = 0;
    std::from_chars(num.data(), num.data() + num.size(), value);
    valueText->text = Strings::Format("shop.level", "Lv.{0}", {std::to_string(value + 1)});
}

// Also switches the equip button off, so an equipped card cannot be offered to a second slot.
void ShopItem::SetEquipped() {
    Bind();
    // The equip mark turns to the check: a card equipped by a slot (or by a win that
    // filled one) must not keep the "+" that offers equipping it.
    if (UIManager::init) {
        bgImage->sprite      = UIManager::init->ShopSprite(BaseDefine::ShopSpritesType::SST_Banzi);
        bgEquipImage->sprite = UIManager::init->ShopSprite(BaseDefine::ShopSpritesType::SST_ETishi);
    }
    isEquip                  = true;
    bgEquipBtn->interactable = false;
}

// Every check comes before the payment, and every visible change after it. A refused payment
// returns with the card unchanged.
void ShopItem::Action() {
    const Prop_struct* row  = Row();
    Data*              data = Expect(Data::init, "Data");
    if (!row || !data) return;
    const int money = data->GetMoney();
    if (mode == 1) {
        // Nothing is sold past the top level (its area is hidden; this keeps a stray press harmless).
        const int u = UpgradesBought(row->ID);
        if (u >= row->LvUp - 1) return;
        // The price is worked out afresh from the saved count instead of being read from the
        // label, which may be older.
        const int price = UpgradePrice();
        if (money < price) {
            Tip(Strings::Format("tip.still_need", "Still need {0}", {std::to_string(std::abs(money - price))}));
            Click();
            return;
        }
        // `n` is the upgrade count after this purchase: no record (-1) and a count of 0 both give
        // 1, and 4 gives 5. PayForWeapon accepts it only while the saved count is still n - 1, so
        // a second press with the same `n` is not charged.
        const int n = u < 0 ? 1 : u + 1;
        if (!menu_weapons::PayForWeapon(row->ID, menu_weapons::WeaponPurchase::Upgrade, price, n)) return;
        if (AudioHolder* audio = AudioHolder::init) audio->PlaySound(audio->upgradeClip);
        // With an animation state the handler added in Start hides the light when the animation
        // ends. Without one nothing would complete, so the timer hides it.
        if (GameObject* light = lightBG.Get()) {
            light->SetActive(true);
            SkeletonGraphic* view = lightSkeletonView.Get();
            if (AnimationState* state = view ? view->GetAnimationState() : nullptr)
                state->SetAnimation(0, "SJ", false);
            else
                StartCoroutine("HideLight", HideLight());
        }
        // Reads the count just saved, so it has to follow the payment. The main menu's card for
        // the same row is then brought to the same level.
        UpgradeWeaponPrice(ID, true);
        if (UIManager::init)
            if (UIMain* menu = UIManager::init->uIMain.Get()) menu->UpgradeWeaponPrice(ID);
        // The upgrade is already paid and shown at this point, so an exception from reporting it
        // is caught and only logged. WeaponLV is the level shown on the card: the second upgrade
        // has n = 2 and reports 3.
        try {
            DeviceId* device = Runtime::Current().Service<DeviceId>();
            if (SDKFuc::instance)
                SDKFuc::instance->LogEvent("UpgradeWeapon:" + row->Name, {{"UserID", device ? device->Value() : ""},
                                                                          {"WeaponName", row->Name},
                                                                          {"WeaponLV", std::to_string(n + 1)}});
        } catch (const std::exception& e) {
            Debug::LogWarning(std::string("ShopItem: the upgrade report failed: ") + e.what());
        }
        return;
    }
    // Only the first price entry is used for buying, and a row without one costs 0.
    if (mode == 0) {
        Click();
        const int price = row->Price.empty() ? 0 : row->Price[0].Price;
        if (money < price) {
            Tip(Strings::Format("tip.still_need", "Still need {0}", {std::to_string(std::abs(money - price))}));
            Click();
            return;
        }
        if (!menu_weapons::PayForWeapon(row->ID, menu_weapons::WeaponPurchase::Buy, price)) return;
        // From here on a press upgrades instead of buying. It is set before the controller is
        // told, so the refresh that follows already meets a card in its new mode.
        mode = 1;
        if (UIManager::init) UIManager::init->BuyWeapon(ID);
    }
}

// 0.6 seconds stand in for the length of the animation; used only when the light has none to wait
// for.
Routine ShopItem::HideLight() {
    co_await WaitForSeconds(0.6f);
    SetShown(lightBG, false);
}

// The same card object serves three places, and `place` decides what its equip button means.
// Inside a slot the parent has to carry the EquippedWeapon, whose ID is the slot number handed to
// the menu; otherwise the press does nothing.
void ShopItem::EquipPressed() {
    switch (place) {
        case Place::Shop: Equip(); break;
        case Place::MainList: EquipMain(); break;
        case Place::Slot:
            // The picture in a main-menu slot: its button opens the list for that slot.
            if (GameObject* parent = gameObject()->parent())
                if (EquippedWeapon* slot = parent->GetComponent<EquippedWeapon>(); slot && UIManager::init)
                    if (UIMain* menu = UIManager::init->uIMain.Get()) menu->OpenShopItems(slot->ID);
            break;
    }
}

// Puts the weapon into the first free of the three slots and never replaces one. The running pulse
// is stopped before a new one starts, as two at once would both change the icon's scale. The pulse
// plays even when the press is then turned down.
void ShopItem::Equip() {
    Click();
    StopCoroutine("Scale");
    StartCoroutine("Scale", Scale());
    const Prop_struct* row  = Row();
    Data*              data = Expect(Data::init, "Data");
    if (!row || !data) return;
    if (!data->GetWeaponIsBuy(row->ID)) {
        Tip(Strings::Text("tip.not_purchased", "Not purchased!"));
        return;
    }
    const bool equipped = HasEquiped(row->ID);
    if (data->GetEquipCount() <= 2 && !equipped) {
        // An empty slot holds "0" as its weapon ID, kept as text in element 1. With slots "7",
        // "0", "0" the loop stops at slot 1.
        int slot = 0;
        while (slot < 3 && data->GetEquipList(slot)[1] != "0") ++slot;
        if (slot == 3) return;  // the count said a slot was free; the list is the truth
        // The save is written before the controller and the page are told, so whatever they read
        // back already includes the new weapon.
        data->UpdateEquipInfo(slot, "true", row->ID);
        if (UIManager::init) UIManager::init->EquipWeapon(slot, ID, 0);
        if (UIShop* page = shop.Get()) {
            page->SetSlotWeapon(slot, ID);
            page->RefreshSlotCrosses();
        }
        // The count is read again because the write above has changed it.
        if (data->GetEquipCount() >= 2) data->ChangeEquipRemove(true);
        return;
    }
    // Reached with the weapon already in a slot or with all slots taken; the first reason wins
    // when both hold.
    Tip(equipped ? Strings::Text("tip.already_equipped", BaseDefine::Tips_Shop_Eqipped)
                 : Strings::Text("tip.weapon_bar_full", BaseDefine::Tips_Shop_Full));
}

// Unlike Equip, this needs no free slot: the target is the slot selected in the main menu, and a
// weapon already there is replaced. A weapon held by any slot is turned down, so it cannot fill
// two.
void ShopItem::EquipMain() {
    Click();
    StopCoroutine("Scale");
    StartCoroutine("Scale", Scale());
    const Prop_struct* row     = Row();
    Data*              data    = Expect(Data::init, "Data");
    UIManager*         manager = Expect(UIManager::init, "UIManager");
    if (!row || !data || !manager) return;
    if (!data->GetWeaponIsBuy(row->ID)) {
        Tip(Strings::Text("tip.not_purchased", "Not purchased!"));
        return;
    }
    if (HasEquiped(row->ID)) {
        Tip(Strings::Text("tip.already_equipped", BaseDefine::Tips_Shop_Eqipped));
        return;
    }
    UIMain* menu = manager->uIMain.Get();
    if (!menu) return;
    // A selection outside 0 to 2 names no slot, and nothing is saved.
    const int slot = menu->selectedWeaponIndex;
    if (slot < 0 || slot > 2) return;
    // Has to come before the save below, which overwrites the ID of the weapon leaving. The slot
    // stores a weapon ID, while ReleaseCard takes a row, hence the lookup through ReadProp.
    if (const std::string held = data->GetEquipList(slot)[1]; held != "0") {
        // The weapon leaving the slot is free again in both lists.
        const int heldRow = ReadProp::init->Get(std::atoi(held.c_str()));
        menu->ReleaseCard(heldRow);
        if (UIShop* page = manager->uIShop.Get()) page->ReleaseCard(heldRow);
    }
    data->UpdateEquipInfo(slot, "true", row->ID);
    manager->EquipWeapon(slot, ID, 0);
    // Both pages show the same three slots, so the shop's slot is renewed along with the menu's.
    // The shop page may be absent.
    if (UIShop* page = manager->uIShop.Get()) page->SetSlotWeapon(slot, ID);
    menu->SetSlotWeapon(slot, ID);
    if (data->GetEquipCount() >= 2) data->ChangeEquipRemove(true);
}

// Takes the weapon's own ID, not its row index, and compares it as text because the slots store
// text. An empty slot holds "0", so an id of 0 would match it.
bool ShopItem::HasEquiped(int id) {
    if (!Data::init) return false;
    const std::string text = std::to_string(id);
    for (int slot = 0; slot < 3; ++slot)
        if (Data::init->GetEquipList(slot)[1] == text) return true;
    return false;
}

Routine ShopItem::Scale() {
    // The icon is held by a Ref and tested again after each wait, since it can be destroyed while
    // the coroutine sleeps. A full pulse is about 15 steps down and 15 up, at 0.01 seconds each. A
    // pulse stopped halfway leaves the icon small; the next one carries on from that size and ends
    // at 1.
    Ref<UiImage> icon = shopItemIcon;
    // Down to 0.7, then up to the first step at or above 1.
    while (icon && icon->transform()->localScale.x > 0.7f) {
        icon->transform()->localScale.x -= 0.02f;
        icon->transform()->localScale.y -= 0.02f;
        co_await WaitForSeconds(0.01f);
    }
    while (icon && icon->transform()->localScale.x < 1) {
        icon->transform()->localScale.x += 0.02f;
        icon->transform()->localScale.y += 0.02f;
        co_await WaitForSeconds(0.01f);
    }
    // Steps of 0.02 in floats land a hair off 1; the next pulse starts from 1 again.
    if (icon) icon->transform()->localScale = {1, 1, 1};
}
