#pragma once
// The weapon panel of the main menu: three tabs, one per weapon type (injector 0,
// rocket 1, bomb 2). Tab t always shows the weapon in weapon-bar slot t of the
// save: its level, attack, multi-throw and pierce badges and one button that
// upgrades it when owned or buys it when not. Below, the next-weapon box offers
// the next, stronger weapon of the same type. A small arrow on a tab says that an
// affordable upgrade or purchase waits there.
//
//   panel->InitMainWeapons();        // once, from UIMain::InitMainUI
//   panel->RefreshMainWeapons();     // after any change of coins, weapons or level
//
// It refreshes itself whenever it is shown again (the menu back from a level or a
// page) and with every UIManager::RefreshMoney, which every change of coins calls.
//   panel->AutoEquipWeapon(row);     // a won level unlocked weapon-table row `row`
//
// Rules the panel keeps (everything shown is read from the save on each call):
//  1. Each type has a chain of weapon IDs, weakest first (layout values
//     listInjectorID, listRocketID, listBombID). Buying a weapon of a chain equips
//     it in that type's slot; the weapon it replaces stays owned.
//  2. All owned weapons of a chain share one upgrade count u: upgrading one raises
//     the others, and a newly bought weapon starts at the chain's count
//     (SynchronizeWeaponLV). The displayed level is u + 1 (1 without a record);
//     the top level is the row's LvUp and reads "LV.MAX".
//  3. Prices: unlock = Price[0].Price; the upgrade from displayed level n costs
//     GetPrice(id, n). Money equal to the price is enough.
//  4. A weapon is locked while its Unlock is not below the current level. A
//     locked weapon shows its lock with the level to clear, never a button.
//  5. A slot that stores weapon "0" shows its chain's first weapon (not stored)
//     until that weapon is bought or auto-equipped. The save reads a slot naming
//     a weapon the table lacks as empty (Data::GetEquipList); one whose text is
//     no weapon ID at all is given the chain's last weapon, stored.
//  6. A refused action shows a tip ("Still need " + the missing coins) and
//     changes nothing. Upgrading past the top level, or buying a locked weapon,
//     is refused quietly (their buttons are hidden then).
//
// Layout: below the page object, "WeaponSelector0".."2" (tab buttons; their count
// is the number of tabs), "WeaponUpgradeArrow0".."2", "WeaponIcon0".."2",
// "SelectWeaponLevelText", "SelectWeaponAttackText", "SelectWeaponMultipleObj"
// with "SelectWeaponMultipleText", "SelectWeaponThroughObj" with
// "SelectWeaponThroughText", "SelectWeaponUpgradeBtn", "SelectWeaponPriceText",
// "SelectWeaponLockObj" with "SelectWeaponLockLevelText", "BuyNextWeaponObj" with
// "nextWeaponIcon", "NextWeaponMultipleObj", "NextWeaponMultipleText",
// "NextWeaponBomb2", "NextWeaponBomb3", "NextWeaponThroughObj",
// "NextWeaponThroughText", "NextWeaponBuyBtn", "NextWeaponPriceText",
// "NextWeaponLockObj", "NextWeaponLockLevelText", "NextWeaponNameText". The glows
// "SelectWeaponUpgradeEffect" and "NextWeaponBuyEffect" (SkeletonGraphic, playing
// "animation") may be left out.
// Values: "listInjectorID", "listRocketID", "listBombID" (weapon IDs),
// "weaponDes" (descriptions by weapon-table row), "UpgradeBtnRes" (two picture
// paths: affordable, not affordable), "SelectBtnRes" (two picture paths: tab, selected tab).
#include <string>
#include <vector>

#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine {
class SkeletonGraphic;
}

struct Prop_struct;

class UIMainWeapons : public Page {
public:
    std::vector<engine::Ref<engine::UiImage>> WeaponSelector;
    std::vector<engine::Ref<engine::UiImage>> WeaponUpgradeArrows;
    std::vector<engine::Ref<engine::UiImage>> WeaponIcon;  // selected opaque, others at kDimmedIcon
    engine::Ref<engine::Text>                 SelectWeaponLevelText;
    engine::Ref<engine::Text>                 SelectWeaponAttackText;
    engine::Ref<engine::GameObject>           SelectWeaponMultipleObj;
    engine::Ref<engine::Text>                 SelectWeaponMultipleText;
    engine::Ref<engine::GameObject>           SelectWeaponThroughObj;
    engine::Ref<engine::Text>                 SelectWeaponThroughText;
    engine::Ref<engine::Button>               SelectWeaponUpgradeBtn;
    engine::Ref<engine::SkeletonGraphic>      SelectWeaponUpgradeEffect;
    engine::Ref<engine::Text>                 SelectWeaponPriceText;
    engine::Ref<engine::GameObject>           SelectWeaponLockObj;
    engine::Ref<engine::Text>                 SelectWeaponLockLevelText;
    engine::Ref<engine::GameObject>           BuyNextWeaponObj;
    engine::Ref<engine::UiImage>              nextWeaponIcon;
    engine::Ref<engine::GameObject>           NextWeaponMultipleObj;
    engine::Ref<engine::Text>                 NextWeaponMultipleText;
    engine::Ref<engine::GameObject>           NextWeaponBomb2;
    engine::Ref<engine::GameObject>           NextWeaponBomb3;
    engine::Ref<engine::GameObject>           NextWeaponThroughObj;
    engine::Ref<engine::Text>                 NextWeaponThroughText;
    engine::Ref<engine::Button>               NextWeaponBuyBtn;
    engine::Ref<engine::SkeletonGraphic>      NextWeaponBuyEffect;
    engine::Ref<engine::Text>                 NextWeaponPriceText;
    engine::Ref<engine::GameObject>           NextWeaponLockObj;
    engine::Ref<engine::Text>                 NextWeaponLockLevelText;
    engine::Ref<engine::Text>                 NextWeaponNameText;
    std::vector<int>                          listInjectorID;
    std::vector<int>                          listRocketID;
    std::vector<int>                          listBombID;
    std::vector<const engine::Sprite*>        SelectBtnRes;        // tab plates: [0] normal, [1] selected
    std::vector<const engine::Sprite*>        UpgradeBtnRes;       // [0] affordable, [1] not affordable
    std::vector<std::string>                  weaponDes;           // by weapon-table row
    int                                       SelectBtnIndex = 0;  // the selected tab = weapon-bar slot

    // Refuses (logged) when a chain is empty: the panel then stays uninitialised.
    void InitMainWeapons();
    bool IsInitialised() const { return initialised; }
    void SelectWeapon(int type);
    // 0 upgrades or buys the current weapon, 1 buys the next one; other values do nothing.
    void BtnAction(int type);
    void RefreshMainWeapons();

    void UpdateSelectBtn();
    void UpdateInfoArea(int index);
    void UpgradeWeaponInfoWithLV(int propIndex, int propID);
    void UpdateNextWeaponInfo(int type);
    void SetSelectWeaponLV(int num, int maxNum);

    // Chain lookups: -1 (base, max) or 0 (current, next) for a type without a chain.
    int GetBaseWeaponPropID(int type) const;
    int GetMaxWeaponPropID(int type) const;
    int GetCurrentWeaponPropID(int type);
    int GetNextWeaponPropID(int type);

    void SynchronizeWeaponLV(int type, int lv);
    void EquipWeapon(int propIndex);
    bool HasEquiped(int id);
    bool AutoEquipWeapon(int weaponIndex);

    // The upgrade price of weapon-table row `i` (UIManager::CalculateItemPrice):
    // GetPrice(ID, u + 1), u the upgrades bought (0 without a record).
    static int CalculateItemPrice(int i);

    static constexpr float       kDimmedIcon   = 0.3f;
    static constexpr const char* kGlowAnim     = "animation";
    static constexpr const char* kPriceWhite   = "#FFFFFF";
    static constexpr const char* kPriceRed     = "#FF0000";
    static constexpr const char* kStillNeed    = "Still need ";
    static constexpr const char* kNoCoins      = "You don't have enough coins! Still need ";
    static constexpr const char* kNotPurchased = "Not purchased!";

    void        OnEnable() override;
    void        Configure(const nlohmann::json& fields, const std::string& where) override;
    static void Register();

private:
    void BindNodes() override;
    void ActiveSelectWeapon();
    void ActiveNextWeapon();
    // What a purchase changes beyond the save (UIManager::BuyWeapon).
    void BuyWeapon(int row);
    void ApplyLook(engine::Button* button, engine::SkeletonGraphic* glow, engine::Text* price, int cost);
    const std::vector<int>& Chain(int type) const;
    void                    ShowGlow(engine::SkeletonGraphic* glow, bool show);

    bool initialised = false;
};
