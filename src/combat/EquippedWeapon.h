#pragma once
// One slot of a weapon bar: the three equipment slots of the shop, of the main
// menu and, during a level, of the HUD. The level HUD fills its slots while a
// level loads:
//
//   slot->InitEquippedWeapon_UILevel(row);   // icon, weapon ID, use count of weapon row `row`
//   slot->ActiveUI(false);                   // an empty slot (or a single weapon) is hidden
//
// Layout: on the slot object, with children "equippedImage" (Image, the icon),
// "equippedText" (Text, uses left), optionally "equippedX" (the remove button)
// and the Image of the slot object itself as `bgImage`. Value "ID": the slot
// number 0..2 (index into the saved equip list).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class UIShop;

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

    // Fills a HUD slot with weapon-table row `index`: shown, its icon, its ID, and
    // the table's use limit in grey ("" when the weapon is unlimited). A row
    // outside the table is logged and leaves the slot as it was.
    void InitEquippedWeapon_UILevel(int index);
    // Shows or hides the slot object and its icon.
    void ActiveUI(bool bActive);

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
