/*
 * Fills, empties and animates one slot of a weapon bar. The level HUD and the menus use separate
 * state: the HUD path writes `weaponID` and the use count, the menu path keeps `shopWeapon` and
 * the cards' marks. The save decides what a slot holds, so a removal is written there first and
 * then comes back through UIManager::EquipWeapon into EquipItem and EquipWeaponMain, which bring
 * the views into line. Both look up the child nodes first, so they also work on a slot that has
 * not been awake yet.
 */
#include "ui/menu/EquippedWeapon.h"

#include <cctype>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadProp.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "ui/menu/MenuLists.h"
#include "ui/menu/ShopItem.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIShop.h"

using namespace engine;

void EquippedWeapon::Register() { ComponentRegistry::Add<EquippedWeapon>("EquippedWeapon"); }

void EquippedWeapon::Bind() {
    // Awake, ResolveReferences and the menu calls all come through here. Without this guard the
    // cross would collect several listeners, and one tap would run Remove more than once.
    if (bound) return;
    equippedImage = FindNode<UiImage>(this, "equippedImage");
    equippedText  = FindNode<Text>(this, "equippedText");
    // Only the shop's and main menu's slots have a remove button, only the main menu's a card.
    if (gameObject()->transform()->Find("equippedX")) {
        equippedX = FindNode<GameObject>(this, "equippedX");
        if (Button* cross = equippedX->GetComponent<Button>()) cross->onClick.AddListener([this] { Remove(); });
    }
    if (gameObject()->transform()->Find("equippedItem")) {
        equippedItem        = FindNode<ShopItem>(this, "equippedItem");
        equippedItem->place = ShopItem::Place::Slot;
    }
    bgImage = gameObject()->GetComponent<UiImage>();
    bound   = true;
}

void EquippedWeapon::Awake() { Bind(); }
void EquippedWeapon::ResolveReferences(GameObject*) { Bind(); }

void EquippedWeapon::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("ID", ID).In(0, 2, "a slot number");
    bind.Finish();
}

void EquippedWeapon::InitEquippedWeapon_UILevel(int index) {
    // The range is checked on the int, before the cast to size_t would turn a negative row into a
    // huge index.
    if (!ReadProp::init || index < 0 || index >= static_cast<int>(ReadProp::init->Prop.size())) {
        Debug::LogError("EquippedWeapon.InitEquippedWeapon_UILevel: slot " + std::to_string(ID) +
                        " has no weapon row " + std::to_string(index));
        return;
    }
    const Prop_struct& row = ReadProp::init->Prop[static_cast<size_t>(index)];
    ActiveUI(true);
    if (UiImage* icon = equippedImage.Get()) icon->SetSprite(IconPath(row.Icon));
    weaponID = row.ID;
    if (Text* text = equippedText.Get()) {
        // -1 means no limit, whether the row has no NumLimit entry or its BasisNum is -1 itself. A
        // BasisNum of 5 reads "5", both unlimited cases read "".
        const int basis = row.NumLimit.empty() ? -1 : row.NumLimit[0].BasisNum;
        text->text      = basis == -1 ? "" : std::to_string(basis);
        text->color     = HtmlColor::Parse(kLimitColor).value_or(Color::White());
    }
}

std::string EquippedWeapon::IconPath(const std::string& icon) {
    std::string name = icon;
    // The detour through unsigned char is needed because std::tolower is undefined for negative
    // values, which a plain char can hold.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "art/weapons/" + name + "_icon.svg";
}

void EquippedWeapon::ActiveUI(bool bActive) {
    gameObject()->SetActive(bActive);
    if (UiImage* icon = equippedImage.Get()) icon->gameObject()->SetActive(bActive);
}

// ---- shop and main menu ---------------------------------------------------------------

namespace {

const Sprite* ShopSprite(BaseDefine::ShopSpritesType type) {
    return UIManager::init ? UIManager::init->ShopSprite(type) : nullptr;
}

ShopItem* Card(const std::vector<Ref<ShopItem>>& list, int index) { return menu_lists::Card(list, index); }

void Release(ShopItem* card) {
    if (card) menu_lists::Release(*card);
}

void MarkEquipped(ShopItem* card) {
    // Changes the mark only. The card's `isEquip` flag and its button are set by
    // menu_weapons::EquipWeapon, while Release puts back all three.
    if (card && card->bgEquipImage) card->bgEquipImage->sprite = ShopSprite(BaseDefine::ShopSpritesType::SST_ETishi);
}

UIShop* ShopPage() { return UIManager::init ? UIManager::init->uIShop.Get() : nullptr; }
UIMain* MainPage() { return UIManager::init ? UIManager::init->uIMain.Get() : nullptr; }

}  // namespace

void EquippedWeapon::InitEquippedWeapon(const Sprite* res, int index) {
    Bind();
    shop = ShopPage();
    if (UiImage* icon = equippedImage.Get()) {
        if (res) icon->sprite = res;
        // An empty slot is hidden by zero scale, not by deactivating the icon, and keeps its old
        // sprite. Scale works on the same value, so its grow can start from here.
        icon->transform()->localScale = res ? Vector3{1, 1, 1} : Vector3{0, 0, 0};
    }
    shopWeapon = res ? index : -1;
    RefreshCross();
}

void EquippedWeapon::RefreshCross() {
    GameObject* cross = equippedX.Get();
    if (!cross || !Data::init) return;
    // "0" in entry 1 of the saved list marks an empty slot. With two of three slots filled, those
    // two show a cross and the third does not; with one filled, none does.
    cross->SetActive(Data::init->GetEquipList(ID)[1] != "0" && Data::init->GetEquipCount() > 1);
}

void EquippedWeapon::Remove() {
    Data* data = Expect(Data::init, "Data");
    if (!data || shopWeapon == -1 || data->GetEquipCount() < 2) return;
    if (data->GetEquipList(ID)[1] == "0") {
        // The save says the slot is empty already: only this slot's view was behind.
        shopWeapon = -1;
        return;
    }
    // Kept aside because `shopWeapon` is reset below, while EquipWeapon still needs the row to
    // find the card it releases.
    const int row = shopWeapon;
    // The save changes before any view is told, since RefreshCross decides from the saved list and
    // count and would otherwise still see the removed weapon.
    data->UpdateEquipInfo(ID, "false", 0);
    shopWeapon = -1;
    if (UIManager* manager = Expect(UIManager::init, "UIManager")) manager->EquipWeapon(ID, row, 1);
    if (data->GetEquipCount() <= 1) data->ChangeEquipRemove(false);
    // The weapon left behind is the last one: no slot offers to remove it.
    if (UIShop* page = ShopPage()) page->RefreshSlotCrosses();
    if (UIMain* menu = MainPage()) menu->RefreshSlotCrosses();
}

void EquippedWeapon::EquipItem(int mode, int index) {
    Bind();
    UIShop* page = ShopPage();
    if (mode != 0) {
        // The icon's sprite is left as it is, so that Scale has a picture to shrink.
        shopWeapon = -1;
        if (page) Release(Card(page->shopWeapon, index));
    } else {
        if (ReadProp::init && index >= 0 && index < static_cast<int>(ReadProp::init->Prop.size()))
            if (UiImage* icon = equippedImage.Get())
                icon->SetSprite(IconPath(ReadProp::init->Prop[static_cast<size_t>(index)].Icon));
        shopWeapon = index;
        if (page) MarkEquipped(Card(page->shopWeapon, index));
    }
    // A second weapon gives every filled slot its cross; the last one loses it.
    if (page) {
        page->RefreshSlotCrosses();
        page->ChangeEquipIMG();
    }
    // A run still in progress has to stop first: a shrink and a grow together would take off and
    // add 0.1 on the same icon, and neither might reach its end.
    StopCoroutine("Scale");
    StartCoroutine("Scale", Scale(mode));
}

void EquippedWeapon::EquipWeaponMain(int mode, int index) {
    Bind();
    UIShop* page = ShopPage();
    UIMain* menu = MainPage();
    if (mode != 0) {
        shopWeapon = -1;
        // The shop's card is handled here too, because EquipItem runs only while the shop is on
        // screen.
        if (page) Release(Card(page->shopWeapon, index));
        if (menu) Release(Card(menu->shopWeapon, index));
        if (ShopItem* card = equippedItem.Get()) card->gameObject()->SetActive(false);
    } else {
        shopWeapon = index;
        if (page) MarkEquipped(Card(page->shopWeapon, index));
        if (menu) MarkEquipped(Card(menu->shopWeapon, index));
        if (ShopItem* card = equippedItem.Get()) {
            card->gameObject()->SetActive(true);
            card->InitShopItem(index);
            card->SetEquipped();
            // Comes last, so the button ends up usable whatever the two calls above did to it.
            if (card->bgEquipBtn) card->bgEquipBtn->interactable = true;
        }
    }
    if (page) page->ChangeEquipIMG();
    if (menu) {
        menu->RefreshSlotCrosses();
        menu->ChangeEquipIMG();
    }
}

Routine EquippedWeapon::Scale(int mode) {
    Ref<UiImage> icon = equippedImage;
    if (!icon) co_return;
    if (mode != 0) {
        icon->transform()->localScale = {1, 1, 1};
        // The icon is tested again after every wait, as it can be destroyed while the routine
        // sleeps. Looking at x is enough because all three axes change together.
        while (icon && icon->transform()->localScale.x > 0) {
            icon->transform()->localScale -= Vector3{0.1f, 0.1f, 0.1f};
            co_await WaitForSeconds(0.01f);
        }
        // Ten float steps of 0.1 need not land exactly on the end value, so it is set outright
        // once the loop is done. The grow below does the same with 1.
        if (icon) icon->transform()->localScale = {0, 0, 0};
    } else {
        icon->transform()->localScale = {0, 0, 0};
        while (icon && icon->transform()->localScale.x < 1) {
            icon->transform()->localScale += Vector3{0.1f, 0.1f, 0.1f};
            co_await WaitForSeconds(0.01f);
        }
        if (icon) icon->transform()->localScale = {1, 1, 1};
    }
}
