#pragma once
// One slot of a weapon bar: the three equipment slots of the shop, of the main
// menu and, during a level, of the HUD. The level HUD fills its slots while a
// level loads:
//
//   slot->InitEquippedWeapon_UILevel(row);   // icon, weapon ID, use count of weapon row `row`
//   slot->ActiveUI(false);                   // an empty slot (or a single weapon) is hidden
//
// The shop's and the main menu's slots show what the save's equip list holds:
//
//   slot->InitEquippedWeapon(sprite, row);   // the shop: weapon row `row` (null sprite: the empty look)
//   slot->Remove();                          // the remove cross: never the last weapon
//
// and follow every change of the loadout through UIManager::EquipWeapon, which
// calls EquipItem on the shop's slot and EquipWeaponMain on the main menu's.
// Those keep `shopWeapon` and the cards' equip marks in step with the save at
// once; only the icon's grow and shrink take a few frames.
//
// Layout: on the slot object, with children "equippedImage" (Image, the icon),
// "equippedText" (Text, uses left), optionally "equippedX" (the remove button,
// a Button) and "equippedItem" (a weapon card, main-menu slots) and the Image
// of the slot object itself as `bgImage`. Value "ID": the slot number 0..2
// (index into the saved equip list).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class UIShop;
class ShopItem;

namespace engine {
struct Sprite;
}

class EquippedWeapon : public engine::Component {
public:
    engine::Ref<engine::UiImage>    equippedImage;    // the weapon's icon
    engine::Ref<engine::Text>       equippedText;     // uses left (level interface only)
    engine::Ref<engine::GameObject> equippedX;        // the remove button (shop and main menu)
    engine::Ref<engine::UiImage>    bgImage;          // slot background
    int                             ID         = 0;   // slot number 0..2
    int                             weaponID   = 0;   // weapon ID shown in the slot (level interface)
    int                             shopWeapon = -1;  // weapon-table row equipped here, -1 when empty
    engine::Ref<UIShop>             shop;
    engine::Ref<ShopItem>           equippedItem;  // the weapon card of a main-menu slot

    // Fills a HUD slot with weapon-table row `index`: shown, its icon, its ID, and
    // the table's use limit in grey ("" when the weapon is unlimited). A row
    // outside the table is logged and leaves the slot as it was.
    void InitEquippedWeapon_UILevel(int index);
    // Shows or hides the slot object and its icon.
    void ActiveUI(bool bActive);

    // ---- shop and main menu ----
    // A shop slot: with a sprite, weapon row `index` is shown (the cross only
    // while more than one weapon is equipped); without, the empty look.
    void InitEquippedWeapon(const engine::Sprite* res, int index);
    // The remove cross: empties the slot in the save and on both pages; does
    // nothing for an empty slot or the last weapon.
    void Remove();
    // The shop's slot after a loadout change: mode 0 equips row `index`, any
    // other mode removes it.
    void EquipItem(int mode, int index);
    // The main menu's slot after a loadout change, as EquipItem.
    void EquipWeaponMain(int mode, int index);
    // The remove cross is shown while the slot holds a weapon and it is not the last one.
    void RefreshCross();
    // The icon grows in (mode 0) or shrinks away, 0.1 every 0.01 s.
    engine::Routine Scale(int mode);

    void Awake() override;
    void ResolveReferences(engine::GameObject* templateRoot) override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    // The picture of a weapon table's Icon name ("Injector_1" -> "art/weapons/injector_1_icon.svg").
    static std::string IconPath(const std::string& icon);

    static void Register();

    static constexpr const char* kLimitColor = "#CABFBF";

private:
    void Bind();
    bool bound = false;
};
