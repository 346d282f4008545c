#pragma once
// One weapon card: a row of the weapon table with its name, icon, attack,
// multi-throw, duration and carried-count figures, its level and price, the
// lock with the unlock date while the weapon is locked, a buy-or-upgrade button
// and an equip button. The same card (template "UI/ShopItem") sits in three
// places, told apart by `place`, which its owner sets: the shop's list, the
// main menu's pop-up weapon list and each main-menu slot (the picture of the
// equipped weapon, whose equip button opens the list for that slot).
//
//   card->InitShopItem(row);        // fill it for weapon-table row `row` (once)
//   page->ShopColor(row);           // the page decides lock state and colours
//
// The card itself fills in the figures and buys, upgrades and equips. Rules:
//  1. ID is a weapon-table row; the weapon ID (the save's key) is Prop[ID].ID.
//  2. mode 0 = not owned (the button buys), 1 = owned (the button upgrades);
//     it goes from 0 to 1 once and never back.
//  3. u = upgrades bought (element 0 of the save's upgrade record); the card
//     reads "Lv." + (u + 1) and the top is LvUp, where the price reads "MAX".
//  4. Money equal to the price buys (the test is money >= price); a refusal
//     is a tip and changes nothing.
//
// Layout (below the card object, names as the fields): "action" holding
// "actionBtn" (Button), "priceText" and "action_price_text_coin"; "actionStats";
// "bgImage" (the card object's own Image), "shopItemIcon", "shopItemName";
// "bgInfo" with "infoHarmName", "infoHarmVlue", "infoHarmImage" (with
// "infoHarmImageText"), "infoDuration" (with "infoDurNum"), "infoRange",
// "infoNumber" (with "infoNumberValue"); "bgEquipBtn" (Button) with
// "bgEquipImage"; "valueText"; "lockImage" with "lock_MonthText",
// "lock_DayText", "lock_LevelText"; "item_bg_itemImageObj". Optional: "lightBG"
// (the upgrade glow, with a skeletal view when it animates), "valueLeft",
// "valueMid", "valueRight" (level digits; nothing drives them).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine {
class SkeletonGraphic;
}
class UIShop;
struct Prop_struct;

class ShopItem : public engine::Component {
public:
    enum class Place { Shop, MainList, Slot };

    engine::Ref<engine::GameObject>      action;   // buy/upgrade area; hidden at the top level
    engine::Ref<engine::GameObject>      lightBG;  // upgrade glow; shown while it plays
    engine::Ref<engine::UiImage>         bgImage;
    engine::Ref<engine::UiImage>         shopItemIcon;  // pulses when the equip button is pressed
    engine::Ref<engine::Text>            shopItemName;
    engine::Ref<engine::GameObject>      bgInfo;
    engine::Ref<engine::Text>            infoHarmName;  // "force:" for weapons of EffectType 1
    engine::Ref<engine::Text>            infoHarmVlue;
    engine::Ref<engine::GameObject>      infoHarmImage;  // multi-throw badge
    engine::Ref<engine::Text>            infoHarmImageText;
    engine::Ref<engine::GameObject>      infoDuration;
    engine::Ref<engine::Text>            infoDurNum;
    engine::Ref<engine::GameObject>      infoRange;  // always hidden
    engine::Ref<engine::GameObject>      infoNumber;
    engine::Ref<engine::Text>            infoNumberValue;
    engine::Ref<engine::Text>            priceText;
    engine::Ref<engine::UiImage>         action_price_text_coin;
    engine::Ref<engine::UiImage>         bgEquipImage;  // SST_Jiahao free, SST_ETishi equipped
    engine::Ref<engine::Button>          bgEquipBtn;
    engine::Ref<engine::Text>            valueText;
    engine::Ref<engine::UiImage>         valueLeft;
    engine::Ref<engine::UiImage>         valueMid;
    engine::Ref<engine::UiImage>         valueRight;
    engine::Ref<engine::Button>          actionBtn;
    engine::Ref<engine::UiImage>         actionStats;  // shown for owned weapons
    engine::Ref<engine::UiImage>         lockImage;
    engine::Ref<engine::Text>            lock_MonthText;
    engine::Ref<engine::Text>            lock_DayText;
    engine::Ref<engine::Text>            lock_LevelText;
    engine::Ref<engine::GameObject>      item_bg_itemImageObj;
    int                                  ID      = 0;
    int                                  mode    = 0;
    bool                                 isEquip = false;
    engine::Ref<UIShop>                  shop;
    engine::Ref<engine::SkeletonGraphic> lightSkeletonView;
    Place                                place = Place::Shop;

    // Fills the card for weapon-table row `i` (a row outside the table is logged
    // and leaves the card as it was). The main menu's list uses the second name.
    void InitShopItem(int i);
    // The weapon's name and the attack's label, in the player's language.
    void ShowTexts();
    void InitMainShopItem(int i) { InitShopItem(i); }
    // Level, price and attack of an owned weapon; `actionOpen` shows the buy/upgrade area.
    void UpgradeWeaponPrice(int i, bool actionOpen);
    // "Lv." + (num + 1).
    void SetItemLV(const std::string& num);
    void SetEquipped();
    // The buy/upgrade button.
    void Action();
    // The equip button on the shop page: the first free slot.
    void Equip();
    // The equip button in the main menu's list: the slot the list was opened for.
    void EquipMain();
    // Weapon ID `id` is in one of the three saved slots.
    static bool HasEquiped(int id);
    // The icon pulse: down to 0.7 and back to 1 in steps of 0.02 every 0.01 s.
    engine::Routine Scale();

    // The weapon-table row of the card; null outside the table.
    const Prop_struct* Row() const;
    // The weapon waits for a level still to be cleared (Unlock >= the current level).
    static bool IsLocked(const Prop_struct& row);
    // The locked look the pages share: grey card, lock with the month and day
    // (and, with `withLevel`, the number) of level Unlock, the buttons off, the
    // figures hidden and the "_2" icon where there is one.
    void ShowLocked(const Prop_struct& row, bool withLevel);
    // The unlocked look after a refresh: lock gone, figures and equip button back.
    void ShowUnlocked(const Prop_struct& row);
    // Price colour by what the player has: red when `price` is more than the
    // balance, else white; the button is on unless the price is short and
    // `disableShort` is set.
    void ColorPrice(int price, bool disableShort);
    // The icon sprite for weapon `icon` ("Injector_1"); `locked` asks for its
    // "_2" variant, which only some weapons have (false when there is none).
    static bool SetIcon(engine::UiImage& image, const std::string& icon, bool locked);

    void Awake() override;
    void Start() override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();

    static constexpr const char* kShortColor = "#b72f2f";  // a price the balance does not cover
    static constexpr const char* kPaidColor  = "#FFFFFF";

private:
    void            Bind();
    void            EquipPressed();
    int             UpgradePrice() const;  // the price of the next upgrade
    engine::Routine HideLight();
    bool            bound = false;
};
