#pragma once
// The main menu: coin counter, sound and music toggles, the start button with
// the number of the level to play, the preview of that level's zombies
// (UIMainShowMonsters), the three weapon slots with their remove crosses, the
// pop-up weapon list a slot opens, the coin packs, the letters and pets
// buttons, the logo (faded out a few seconds after the menu opens) and the
// free-coin bank (UIFreeCoin, a child of this page). The controller shows it
// when loading is done and calls InitMainUI once, then RefreshWeapons after
// every purchase (UIManager::RefreshShop).
//
// Rules of the weapon list and the slots:
//  1. Slot t holds a weapon of WeaponType t; a tap on a slot opens the list for
//     that slot (the start button makes way) and a second tap closes it.
//  2. Of the locked weapons only the first is listed, as a teaser; weapons
//     whose name holds keyName ("Gravity") are never listed.
//  3. An empty slot is shown only while its number is below the count of
//     unlocked weapons; the last weapon has no remove cross.
//
// Layout: below the page object "BG0" (the backdrop picture), "logoObj" (an
// Image), "main_CoinBar_textText", "soundBtn", "soundOffBtn", "musicBtn",
// "musicOffBtn" (Buttons), "startBtnObj" with "startBtnText" (the level number),
// and the buttons that open the pages over the menu: "levelBtn" (level select),
// "shopBtn", "petUIBtn", "DailyRewardBtn" and "LetterBtn" (shown once a letter is
// unlocked), with "LetterIsNewOBJ" (the new-letter badge); "petLockObj" on
// "petUIBtn" and optionally "petUIBtnAnim" (a SkeletonGraphic with "kai" and
// "guan"); "uiMainMonsterShow" (UIMainShowMonsters), "purchaseViewContent",
// the slots "EquippedWeapon0".."EquippedWeapon2" (each a Button), the pop-up
// list "shopItems" with "itemViewContent" and its "shopItemsCloseBtn".
// Optional: "ADBtn", "GPTipsBox".
#include <array>
#include <string>
#include <vector>

#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/menu/UIMainWeapons.h"

namespace engine {
class SkeletonGraphic;
}
class EquippedWeapon;
class Purchase;
class ShopItem;
class UIMainShowMonsters;

class UIMain : public Page {
public:
    engine::Ref<engine::Button>     soundBtn;     // shown while sound is on; a tap turns it off
    engine::Ref<engine::Button>     soundOffBtn;  // shown while sound is off
    engine::Ref<engine::Button>     musicBtn;
    engine::Ref<engine::Button>     musicOffBtn;
    engine::Ref<engine::Text>       main_CoinBar_textText;
    engine::Ref<engine::GameObject> startBtnObj;
    engine::Ref<engine::Text>       startBtnText;
    engine::Ref<engine::UiImage>    logoObj;
    engine::Ref<engine::UiImage>    BG0;

    // The weapon panel (a child page); InitMainUI initialises it.
    engine::Ref<UIMainWeapons>                 uiMainWeapons;
    engine::Ref<engine::GameObject>            purchaseViewContent;
    std::vector<engine::Ref<Purchase>>         purchases;
    std::array<engine::Ref<EquippedWeapon>, 3> equippedWeapons;  // slot t = WeaponType t
    engine::Ref<UIMainShowMonsters>            uiMainMonsterShow;
    engine::Ref<engine::GameObject>            ADBtn;
    engine::Ref<engine::GameObject>            itemViewContent;
    engine::Ref<engine::GameObject>            shopItems;  // the pop-up weapon list
    std::vector<int>                           blacknameList;
    std::string                                keyName             = "Gravity";
    int                                        selectedWeaponIndex = 0;  // the slot the list equips into
    std::vector<engine::Ref<ShopItem>>         shopWeapon;               // entry i shows weapon row i
    int                                        hideCount = 0;
    engine::Ref<engine::GameObject>            GPTipsBox;
    engine::Ref<engine::GameObject>            LetterBtn;
    engine::Ref<engine::GameObject>            LetterIsNewOBJ;
    engine::Ref<engine::Button>                petUIBtn;
    engine::Ref<engine::SkeletonGraphic>       petUIBtnAnim;
    engine::Ref<engine::GameObject>            petLockObj;

    // Coin counter from the save, the toggles as stored (sound or music 0 shows the
    // off toggle and mutes that group), the start button's level, then the logo is
    // made opaque and the controller's LogoFadeOut starts.
    void InitMainUI();
    // Start button label = the ID of the current level's row, and the zombie preview.
    void UpdateStadgeText();
    // The sound and music switches as stored (the settings page's sliders change them too).
    void ShowAudioSwitches();

    void InitShopItems();
    void InitEquippedWeapons();
    void LoadPurchase();
    // The list's states, the empty slots and the start button, after a purchase.
    void RefreshWeapons();
    void RefreshPurchase();
    // States and colours of list entry i.
    void ShopColor(int i);
    // Price and level of the entries and slot pictures showing weapon row `iD`
    // (after an upgrade in the shop).
    void UpgradeWeaponPrice(int iD);
    // Hides entry i when its weapon's name holds keyName.
    void HideWeapon(int i);
    // A slot was tapped: the list now equips into `selected`; shows or hides the list.
    void OpenShopItems(int selected);
    void BuyItem(int index);
    // Empties the slot holding weapon row `iD`.
    void RemoveEquipped(int iD);
    // The equip mark on every owned entry that is in no slot.
    void ChangeEquipIMG();
    // Letters button for letter row i: shown once the letter is unlocked, the
    // badge while it is unread.
    void UpdataLetterBtn(int i);
    // Pets button: 2 a pet was just unlocked ("kai"), 1 a pet is owned, 0 none
    // (locked); other values change nothing.
    void UpdataPetUIBtn(int status);

    // Slot `slot` now holds row `row` (-1: empty).
    void SetSlotWeapon(int slot, int row);
    void RefreshSlotCrosses();
    // List entry `row`'s weapon left its slot.
    void ReleaseCard(int row);

    static void Register();

private:
    void BindNodes() override;
    void ShowSound(bool on);
    void ShowMusic(bool on);
    void SwitchSound(bool on);  // a toggle was tapped: store the switch, swap the toggles
    void SwitchMusic(bool on);
};
