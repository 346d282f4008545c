/*
 * Runs the main menu: it wires the buttons, shows balance and audio state, and fills the purchase
 * list, the weapon list and the three weapon slots. InitMainUI does the first full build from the
 * saved data and the tables; later changes come in through smaller methods that redraw the
 * affected part. List cards are addressed by their index in shopWeapon, and each slot keeps the
 * row it shows in shopWeapon of its own, with -1 for an empty one. ShopColor and HideWeapon
 * together decide how a list card looks and whether it is visible, and hideCount carries state
 * between ShopColor calls.
 */
#include "ui/menu/UIMain.h"

#include <string>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLetter.h"
#include "data/ReadLevel.h"
#include "data/ReadProp.h"
#include "data/ReadUpgradeInfo.h"
#include "flow/AudioHolder.h"
#include "flow/UIManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"
#include "ui/menu/EquippedWeapon.h"
#include "ui/menu/MenuLists.h"
#include "ui/menu/Purchase.h"
#include "ui/menu/ShopItem.h"
#include "ui/menu/UIADMsgBox.h"
#include "ui/menu/UIADRewardTip.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UILetter.h"
#include "ui/menu/UILevelPage.h"
#include "ui/menu/UIMainShowMonsters.h"
#include "ui/menu/UIOfflineMsgBox.h"
#include "ui/menu/UIPet.h"
#include "ui/menu/UISettings.h"
#include "ui/menu/UIShop.h"

using engine::Button;
using engine::FindNode;
using engine::GameObject;

void UIMain::Register() { engine::ComponentRegistry::Add<UIMain>("UIMain"); }

void UIMain::BindNodes() {
    soundBtn              = FindNode<Button>(this, "soundBtn");
    soundOffBtn           = FindNode<Button>(this, "soundOffBtn");
    musicBtn              = FindNode<Button>(this, "musicBtn");
    musicOffBtn           = FindNode<Button>(this, "musicOffBtn");
    main_CoinBar_textText = FindNode<engine::Text>(this, "main_CoinBar_textText");
    startBtnObj           = FindNode<engine::GameObject>(this, "startBtnObj");
    startBtnText          = FindNode<engine::Text>(this, "startBtnText");
    logoObj               = FindNode<engine::UiImage>(this, "logoObj");
    BG0                   = FindNode<engine::UiImage>(this, "BG0");
    uiMainWeapons         = engine::FindOptionalNode<UIMainWeapons>(this, "UIMainWeapons");
    purchaseViewContent   = FindNode<GameObject>(this, "purchaseViewContent");
    uiMainMonsterShow     = FindNode<UIMainShowMonsters>(this, "uiMainMonsterShow");
    itemViewContent       = FindNode<GameObject>(this, "itemViewContent");
    shopItems             = FindNode<GameObject>(this, "shopItems");
    LetterBtn             = FindNode<GameObject>(this, "LetterBtn");
    LetterIsNewOBJ        = FindNode<GameObject>(this, "LetterIsNewOBJ");
    petUIBtn              = FindNode<Button>(this, "petUIBtn");
    petLockObj            = FindNode<GameObject>(this, "petLockObj");
    // Decorations and boxes a layout may leave out.
    petUIBtnAnim = engine::FindOptionalNode<engine::SkeletonGraphic>(this, "petUIBtnAnim");
    ADBtn        = engine::FindOptionalNode<GameObject>(this, "ADBtn");
    GPTipsBox    = engine::FindOptionalNode<GameObject>(this, "GPTipsBox");
    // The slot nodes are named EquippedWeapon0 to EquippedWeapon2, and the number in the name is
    // the slot index used throughout. Each listener captures its own copy of slot, so a tap
    // reports the right one after the loop has ended.
    for (int slot = 0; slot < 3; ++slot) {
        EquippedWeapon* bar = FindNode<EquippedWeapon>(this, "EquippedWeapon" + std::to_string(slot));
        equippedWeapons[static_cast<size_t>(slot)] = bar;
        // A tap on the slot opens the list for it.
        if (Button* open = bar->GetComponent<Button>())
            open->onClick.AddListener([this, slot] { OpenShopItems(slot); });
    }
    // OpenShopItems toggles, so the close button first checks that the list is open; otherwise a
    // press could open it. Passing selectedWeaponIndex back keeps the chosen slot unchanged.
    FindNode<Button>(this, "shopItemsCloseBtn")->onClick.AddListener([this] {
        if (shopItems->ActiveSelf()) OpenShopItems(selectedWeaponIndex);
    });
    // The toggles store the switch and mute or unmute the audio holder's sources.
    soundBtn->onClick.AddListener([this] { SwitchSound(false); });
    soundOffBtn->onClick.AddListener([this] { SwitchSound(true); });
    musicBtn->onClick.AddListener([this] { SwitchMusic(false); });
    musicOffBtn->onClick.AddListener([this] { SwitchMusic(true); });
    // The round buttons open the pages that sit over the menu; each page has its own way back.
    const auto opens = [this](const char* node, auto page) {
        FindNode<Button>(this, node)->onClick.AddListener([page] {
            if (!engine::Expect(UIManager::init, "UIManager") || UIManager::init->IsLevelLoading()) return;
            if (Page* target = (UIManager::init->*page).Get()) target->SetActive(true);
        });
    };
    opens("levelBtn", &UIManager::uILevelPage);
    opens("shopBtn", &UIManager::uIShop);
    opens("petUIBtn", &UIManager::uIPet);
    opens("DailyRewardBtn", &UIManager::uIDailyReward);
    opens("LetterBtn", &UIManager::uILetter);
    opens("settingsBtn", &UIManager::uISettings);
    opens("GiftBtn", &UIManager::uIADMsgBox);
    // The start button plays the highest level reached; the menu makes way for the loading page.
    if (GameObject* start = startBtnObj.Get())
        if (Button* startBtn = start->GetComponent<Button>())
            startBtn->onClick.AddListener([this] {
                if (!engine::Expect(UIManager::init, "UIManager") || UIManager::init->IsLevelLoading()) return;
                SetActive(false);
                UIManager::init->StartGameByNewLevel();
            });
}

void UIMain::ShowSound(bool on) {
    soundBtn->gameObject()->SetActive(on);
    soundOffBtn->gameObject()->SetActive(!on);
}

void UIMain::ShowMusic(bool on) {
    musicBtn->gameObject()->SetActive(on);
    musicOffBtn->gameObject()->SetActive(!on);
}

// Storing the switch, swapping the buttons and muting are independent steps, so a missing
// controller or audio holder costs only its own step. The stored 1 or 0 matches the test in
// InitMainUI, where 0 means off.
void UIMain::SwitchSound(bool on) {
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->ChangeSound(on ? 1 : 0);
    ShowSound(on);
    if (AudioHolder* audio = engine::Expect(AudioHolder::init, "AudioHolder"))
        on ? audio->UnSoundMute() : audio->SoundMute();
}

void UIMain::SwitchMusic(bool on) {
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->ChangeMusic(on ? 1 : 0);
    ShowMusic(on);
    if (AudioHolder* audio = engine::Expect(AudioHolder::init, "AudioHolder"))
        on ? audio->UnMusicMute() : audio->MusicMute();
}

// Binding comes first because the steps below write straight into the nodes. Without saved data
// the balance and audio part is skipped, but the lists are still attempted, each with its own
// checks.
void UIMain::InitMainUI() {
    Bind();
    if (Data* data = engine::Expect(Data::init, "Data")) {
        main_CoinBar_textText->text = UIManager::Convert(data->GetMoney());
        // Switched on, the toggles keep the state the layout gives them.
        AudioHolder* audio = engine::Expect(AudioHolder::init, "AudioHolder");
        if (data->GetSound() == 0) {
            ShowSound(false);
            if (audio) audio->SoundMute();
        }
        if (data->GetMusic() == 0) {
            ShowMusic(false);
            if (audio) audio->MusicMute();
        }
    }
    LoadPurchase();
    // The weapon panel is built here: uiMainWeapons->InitMainWeapons().
    InitEquippedWeapons();
    InitShopItems();
    UpdateStadgeText();
    if (UIMainWeapons* weapons = uiMainWeapons.Get()) weapons->InitMainWeapons();
    // The logo is made opaque before the coroutine starts, so a repeated call doesn't begin with
    // whatever alpha an earlier run left behind.
    logoObj->color.a = 1;
    if (UIManager* manager = engine::Expect(UIManager::init, "UIManager"))
        manager->StartCoroutine("LogoFadeOut", manager->LogoFadeOut());
}

// Sets both buttons of each pair for on and off alike, so it also corrects a switch that was
// turned back on. It changes the display only and leaves the audio sources as they are.
void UIMain::ShowAudioSwitches() {
    Bind();
    if (Data* data = engine::Expect(Data::init, "Data")) {
        ShowSound(data->GetSound() != 0);
        ShowMusic(data->GetMusic() != 0);
    }
}

// The start button shows the ID from the current level's row, not the row number. The monster
// preview is updated in the same call so that both describe the same level.
void UIMain::UpdateStadgeText() {
    if (!engine::Expect(ReadLevel::init, "ReadLevel") || ReadLevel::init->Level.empty() ||
        !engine::Expect(UIManager::init, "UIManager"))
        return;
    startBtnText->text = std::to_string(ReadLevel::init->Level[UIManager::init->GetCurrentLevelIndex()].ID);
    if (UIMainShowMonsters* preview = uiMainMonsterShow.Get()) preview->UpdateMonsterShow();
}

void UIMain::LoadPurchase() {
    if (UIManager* manager = engine::Expect(UIManager::init, "UIManager"))
        menu_lists::MakePurchases(purchases, manager->purchaseTemplates[0], *purchaseViewContent);
}

void UIMain::RefreshPurchase() { menu_lists::RefreshPurchases(purchases); }

// Starts hideCount from 0, because ShopColor counts the locked cards as the rows are passed to the
// callback in turn. The callback needs the card to be in shopWeapon already, as ShopColor, Card
// and HideWeapon all find it there by index.
void UIMain::InitShopItems() {
    Bind();
    hideCount          = 0;
    UIManager* manager = engine::Expect(UIManager::init, "UIManager");
    if (!manager || !ReadProp::init) return;
    menu_lists::MakeCards(shopWeapon, manager->shopItemTemplates[1], *itemViewContent, ShopItem::Place::MainList,
                          [this](int i) {
                              ShopColor(i);
                              const Prop_struct& row = ReadProp::init->Prop[static_cast<size_t>(i)];
                              // A substring test: any row whose name contains keyName has its ID
                              // noted in blacknameList, and HideWeapon hides its card at the end
                              // of the callback.
                              if (row.Name.find(keyName) != std::string::npos) blacknameList.push_back(row.ID);
                              if (ShopItem* card = menu_lists::Card(shopWeapon, i))
                                  card->isEquip = ShopItem::HasEquiped(row.ID);
                              // Never listed here, from the start on.
                              HideWeapon(i);
                          });
}

// Picks one of three looks: locked, owned, or open for purchase. The locked test comes first, so a
// locked row never reaches the price and ownership branches.
void UIMain::ShopColor(int i) {
    ShopItem* card = menu_lists::Card(shopWeapon, i);
    if (!card || !card->Row()) return;
    const Prop_struct& row = *card->Row();
    UIManager*         ui  = UIManager::init;
    if (ShopItem::IsLocked(row)) {
        card->ShowLocked(row, true);
        card->actionBtn->gameObject()->SetActive(false);
        card->item_bg_itemImageObj->SetActive(false);
        // Only the first locked card stays visible as a preview. If rows 2, 3 and 4 are locked,
        // row 2 finds hideCount at 0 and raises it to 1, then rows 3 and 4 are hidden. A row with
        // keyName in its name isn't counted, or it would use up the preview although its own card
        // is hidden.
        if (hideCount > 0) card->gameObject()->SetActive(false);
        if (row.Name.find(keyName) == std::string::npos) ++hideCount;
        return;
    }
    if (Data::init && Data::init->GetWeaponIsBuy(row.ID)) {
        // Owned weapons are upgraded on the weapon panel: no button here, but the
        // owned mark that buying showed stays.
        card->actionBtn->gameObject()->SetActive(false);
        card->actionStats->gameObject()->SetActive(true);
        card->bgEquipBtn->interactable = true;
        // An owned weapon is priced from the upgrade table, with 0 if that table is absent. A
        // weapon still for sale uses the first entry of its own price list below, or 0 if the list
        // is empty.
        card->ColorPrice(ReadUpgradeInfo::instance ? ReadUpgradeInfo::instance->GetPrice(row.ID, 1) : 0, false);
        if (ui) card->bgImage->sprite = ui->ShopSprite(BaseDefine::ShopSpritesType::SST_Banzi);
        return;
    }
    card->item_bg_itemImageObj->SetActive(true);
    card->actionBtn->gameObject()->SetActive(true);
    card->ColorPrice(row.Price.empty() ? 0 : row.Price[0].Price, false);
    if (ui) card->bgImage->sprite = ui->ShopSprite(BaseDefine::ShopSpritesType::SST_BanziHui);
    card->actionStats->gameObject()->SetActive(false);
}

// Only ever hides, so it has to run after any code that may have switched the card on.
void UIMain::HideWeapon(int i) {
    ShopItem* card = menu_lists::Card(shopWeapon, i);
    if (card && card->Row() && card->Row()->Name.find(keyName) != std::string::npos)
        card->gameObject()->SetActive(false);
}

// Fills the slots from the saved equip list, whose field 1 is the weapon ID as text, with "0" for
// an empty slot. With an unlocked count of 2, empty slots 0 and 1 are shown without a picture,
// while an empty slot 2 stays as it was.
void UIMain::InitEquippedWeapons() {
    Bind();
    if (!engine::Expect(Data::init, "Data") || !ReadProp::init) return;
    const int unlocked = ReadProp::init->GetUnlockedCount();
    for (int slot = 0; slot < 3; ++slot) {
        EquippedWeapon* bar = equippedWeapons[static_cast<size_t>(slot)].Get();
        if (!bar) continue;
        const std::string held = Data::init->GetEquipList(slot)[1];
        if (held != "0") {
            // The save holds a weapon ID, but the slot and its card work with table rows, so the
            // ID is translated before use.
            const int row = menu_lists::RowOf(held);
            if (row < 0) continue;  // no such weapon: the slot stays as laid out
            bar->gameObject()->SetActive(true);
            bar->shopWeapon = row;
            if (ShopItem* card = bar->equippedItem.Get()) {
                card->gameObject()->SetActive(true);
                card->InitShopItem(row);
                card->SetEquipped();
                card->bgEquipBtn->interactable = true;
            }
        } else if (slot < unlocked) {
            bar->gameObject()->SetActive(true);
            bar->shopWeapon = -1;
            if (ShopItem* card = bar->equippedItem.Get()) card->gameObject()->SetActive(false);
        }
    }
    // Called after the loop, when the slots already have their new rows.
    RefreshSlotCrosses();
}

// Brings the existing cards up to date without rebuilding them, for instance after a weapon was
// bought or a level opened new ones.
void UIMain::RefreshWeapons() {
    for (size_t i = 0; i < shopWeapon.size(); ++i) {
        ShopItem* card = shopWeapon[i].Get();
        if (!card || !card->Row()) continue;
        const Prop_struct& row = *card->Row();
        menu_lists::ShowCarried(*card, row);
        // Reset for each card, so ShopColor hides no locked card in this pass. Visibility is
        // widened instead: an open row shows itself and the row after it. If row 2 has just
        // opened, row 3 becomes the new preview, and a hidden row 4 isn't switched on by this
        // loop.
        hideCount = 0;
        ShopColor(static_cast<int>(i));
        if (!ShopItem::IsLocked(row)) {
            card->gameObject()->SetActive(true);
            // On the last card this asks for an index past the end, which is why the result is
            // checked.
            if (ShopItem* next = menu_lists::Card(shopWeapon, static_cast<int>(i) + 1))
                next->gameObject()->SetActive(true);
            card->ShowUnlocked(row);
        }
        // Has to come last in the pass, since this row may have been switched on by its own branch
        // or by the row before it.
        HideWeapon(static_cast<int>(i));
    }
    menu_lists::ShowOwnedLevels(shopWeapon, equippedWeapons, false);
    if (Data::init && ReadProp::init) {
        const int unlocked = ReadProp::init->GetUnlockedCount();
        // Handles just the empty slots within the unlocked count: the slot is shown and its
        // picture hidden. Occupied slots are not refilled here; InitEquippedWeapons does that.
        for (int slot = 0; slot < 3 && slot < unlocked; ++slot)
            if (EquippedWeapon* bar = equippedWeapons[static_cast<size_t>(slot)].Get();
                bar && Data::init->GetEquipList(slot)[1] == "0") {
                bar->gameObject()->SetActive(true);
                if (ShopItem* card = bar->equippedItem.Get()) card->gameObject()->SetActive(false);
            }
    }
    RefreshSlotCrosses();
    UpdateStadgeText();
    // The weapon panel follows here: uiMainWeapons->UpdateSelectBtn() and
    // uiMainWeapons->UpdateInfoArea(uiMainWeapons->SelectBtnIndex).
}

// The same number is matched against the ID of list cards and the row held by a slot, so callers
// must pass a value that is valid as both. The flag tells the card whether it is the picture in a
// slot (true) or a list entry (false).
void UIMain::UpgradeWeaponPrice(int iD) {
    for (const engine::Ref<ShopItem>& ref : shopWeapon)
        if (ShopItem* card = ref.Get(); card && card->ID == iD) card->UpgradeWeaponPrice(card->ID, false);
    // The picture in a slot shows the same level.
    for (const engine::Ref<EquippedWeapon>& bar : equippedWeapons)
        if (EquippedWeapon* slot = bar.Get(); slot && slot->shopWeapon == iD)
            if (ShopItem* card = slot->equippedItem.Get()) card->UpgradeWeaponPrice(iD, true);
}

// Toggles the list, so a second call closes it, whichever slot is passed. The slot is remembered
// in either case. The start button is shown exactly while the list is closed.
void UIMain::OpenShopItems(int selected) {
    Bind();
    selectedWeaponIndex = selected;
    const bool open     = !shopItems->ActiveSelf();
    shopItems->SetActive(open);
    // The list is a pop-up: the menu under it dims and takes no touches.
    if (GameObject* dim = engine::FindOptionalNode<GameObject>(this, "shopItemsDim")) dim->SetActive(open);
    startBtnObj->SetActive(!open);
}

void UIMain::BuyItem(int index) {
    if (ShopItem* card = menu_lists::Card(shopWeapon, index)) menu_lists::ShowBought(*card);
}

// Here iD is a table row. It is turned into the weapon's ID as text, because the equip list stores
// IDs as strings, and the first slot holding that ID is emptied. A row outside the table is
// ignored.
void UIMain::RemoveEquipped(int iD) {
    if (!Data::init || !ReadProp::init || iD < 0 || iD >= static_cast<int>(ReadProp::init->Prop.size())) return;
    const std::string id = std::to_string(ReadProp::init->Prop[static_cast<size_t>(iD)].ID);
    for (int slot = 0; slot < 3; ++slot)
        if (Data::init->GetEquipList(slot)[1] == id) {
            if (EquippedWeapon* bar = equippedWeapons[static_cast<size_t>(slot)].Get()) bar->Remove();
            return;
        }
}

// Only switches the image on, for cards that are not equipped and whose mode is 1; other cards
// keep their present state.
void UIMain::ChangeEquipIMG() {
    for (const engine::Ref<ShopItem>& ref : shopWeapon)
        if (ShopItem* card = ref.Get(); card && !card->isEquip && card->mode == 1)
            card->bgEquipImage->gameObject()->SetActive(true);
}

// The letter button is switched on for any status but Locked and is not hidden again here. The new
// mark follows row i alone, so with several calls in a row the last one decides whether it shows.
void UIMain::UpdataLetterBtn(int i) {
    Bind();
    if (!engine::Expect(ReadLetter::init, "ReadLetter") || !engine::Expect(Data::init, "Data") || i < 0 ||
        i >= static_cast<int>(ReadLetter::init->Letter.size()))
        return;
    const int status = Data::init->GetLetterDataByID(ReadLetter::init->Letter[static_cast<size_t>(i)].ID);
    if (status != static_cast<int>(BaseDefine::LetterStatus::Locked)) LetterBtn->SetActive(true);
    LetterIsNewOBJ->SetActive(status == static_cast<int>(BaseDefine::LetterStatus::UnLocked));
}

// Status 0 shows the lock and blocks the button, 1 and 2 make it usable, and 2 also selects the
// other looping animation on track 0. A status outside 0 to 2 leaves the button untouched, but the
// pet page's attack values are still refreshed.
void UIMain::UpdataPetUIBtn(int status) {
    Bind();
    if (status >= 0 && status <= 2) {
        petUIBtn->gameObject()->SetActive(true);
        petLockObj->SetActive(status == 0);
        petUIBtn->interactable = status != 0;
        if (engine::SkeletonGraphic* view = petUIBtnAnim.Get())
            if (engine::AnimationState* state = view->GetAnimationState())
                state->SetAnimation(0, status == 2 ? "kai" : "guan", true);
    }
    if (UIManager::init)
        if (UIPet* pets = UIManager::init->uIPet.Get()) pets->RefreshPetATK();
}

// Records the row only; the slot's picture and cross are not redrawn, so the caller has to refresh
// them. Slots outside 0 to 2 are ignored.
void UIMain::SetSlotWeapon(int slot, int row) {
    if (slot < 0 || slot > 2) return;
    if (EquippedWeapon* bar = equippedWeapons[static_cast<size_t>(slot)].Get()) bar->shopWeapon = row;
}

void UIMain::RefreshSlotCrosses() {
    for (const engine::Ref<EquippedWeapon>& bar : equippedWeapons)
        if (EquippedWeapon* slot = bar.Get()) slot->RefreshCross();
}

void UIMain::ReleaseCard(int row) {
    if (ShopItem* card = menu_lists::Card(shopWeapon, row)) menu_lists::Release(*card);
}
