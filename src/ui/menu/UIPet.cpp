/*
 * Builds and refreshes a row of pet cards and keeps the saved pet states in step with the player's
 * level. InitPetUI adopts cards found in the layout or creates one per table row; after that,
 * showing the page first updates the save and then redraws the cards. The position in PetItems is
 * also the pet-table row, and the methods here rely on that match. AutoEquipPet writes to the save
 * alone and leaves the cards as they are.
 */
#include "ui/menu/UIPet.h"

#include <nlohmann/json.hpp>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/Pet_struct.h"
#include "data/ReadPet.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "ui/menu/PetItem.h"
#include "ui/menu/UIMain.h"

using engine::GameObject;

void UIPet::Register() { engine::ComponentRegistry::Add<UIPet>("UIPet"); }

void UIPet::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("actionBtnSpr", actionBtnSpr);
    bind.Field("petItemPrefab", petItemPrefab);
    bind.Field("petModelAsset", petModelAsset);
    bind.Field("petSkillIcon", petSkillIcon);
    bind.Finish();
}

void UIPet::BindNodes() {
    itemViewContent = engine::FindNode<GameObject>(this, "itemViewContent");
    if (engine::Button* close = engine::FindNode<engine::Button>(this, "CloseBtn"))
        close->onClick.AddListener([this] { SetActive(false); });
    // Cards laid out in the page itself, in row order.
    std::vector<PetItem*> laidOut;
    itemViewContent->GetComponentsInChildren<PetItem>(laidOut, true);
    for (PetItem* card : laidOut) PetItems.emplace_back(card);
}

// Unlocks are saved before the cards are redrawn, so a pet that has just become available shows
// its new state at once. Hiding the page skips all of this.
void UIPet::SetActive(bool value) {
    Page::SetActive(value);
    if (!value) return;
    RefreshSaveData();
    UpdataPetInfo(-1);
    RefreshPetATK();
}

// Bind may already have filled PetItems from the layout; templates are instantiated only when it
// found none. A second call therefore sets up the existing cards again instead of adding more.
void UIPet::InitPetUI() {
    Bind();
    RefreshSaveData();
    if (!PetItems.empty()) {
        for (size_t i = 0; i < PetItems.size(); ++i)
            if (PetItem* card = PetItems[i].Get()) {
                card->InitPetItem(static_cast<int>(i));
                card->UpdateModelAnim();
            }
        return;
    }
    CreateItems();
}

void UIPet::CreateItems() {
    if (!engine::Expect(ReadPet::init, "ReadPet") || !itemViewContent) return;
    hideCount        = 0;
    const auto& pets = ReadPet::init->Pet;
    for (size_t i = 0; i < pets.size(); ++i) {
        GameObject* made =
            engine::Runtime::Current().Templates().Instantiate(petItemPrefab, itemViewContent->transform());
        PetItem* card = made ? made->GetComponent<PetItem>() : nullptr;
        if (!card) {
            // The template is missing or broken (logged by the loader), or its root has no card.
            if (made)
                engine::Debug::LogError("UIPet: the card template \"" + petItemPrefab +
                                        "\" has no PetItem on its root");
            // Stops instead of skipping the row: a skipped row would shift every later card away
            // from its pet. Cards made so far stay.
            return;
        }
        made->name = made->name + "-" + std::to_string(pets[i].ID);
        PetItems.emplace_back(card);
        card->InitPetItem(static_cast<int>(i));
        card->UpdateModelAnim();
    }
}

// Locked pets that stay locked leave s alone, so the last owned or newly unlocked row decides.
// With rows owned, newly unlocked, locked, s goes 1, 2 and stays 2; an owned third row would bring
// it back to 1.
int UIPet::RefreshSaveData() {
    int s = 0;
    if (!engine::Expect(ReadPet::init, "ReadPet") || !engine::Expect(Data::init, "Data")) return s;
    const int current = Data::init->GetCurrentLevel();
    for (const Pet_struct& pet : ReadPet::init->Pet) {
        if (Data::init->GetPetDataByID(pet.ID) != static_cast<int>(BaseDefine::PetSaveData::Locked)) {
            // Strictly below: at current level 4 a pet with Unlock 3 opens, while one with Unlock
            // 4 stays locked.
            s = 1;
        } else if (pet.Unlock < current) {
            Data::init->UpdataPetDataByID(pet.ID, static_cast<int>(BaseDefine::PetSaveData::UnLocked));
            s = 2;
        }
    }
    // The menu button gets the state on each completed pass, including 0 when no pet is owned.
    if (UIManager::init)
        if (UIMain* menu = UIManager::init->uIMain.Get()) menu->UpdataPetUIBtn(s);
    return s;
}

void UIPet::RefreshUI() {
    for (const auto& ref : PetItems)
        if (PetItem* card = ref.Get()) card->UpdateActionBtn();
}

void UIPet::UpdataPetInfo(int index) {
    for (size_t i = 0; i < PetItems.size(); ++i) {
        // An index that is neither -1 nor a valid card matches nothing, so the call has no effect.
        if (index != -1 && static_cast<int>(i) != index) continue;
        if (PetItem* card = PetItems[i].Get()) {
            card->UpdateModelAnim();
            card->UpdateActionBtn();
        }
    }
}

void UIPet::RefreshPetATK() {
    for (const auto& ref : PetItems)
        if (PetItem* card = ref.Get()) card->RefreshAtk();
}

bool UIPet::AutoEquipPet(int petIndex) {
    if (!engine::Expect(ReadPet::init, "ReadPet") || !engine::Expect(Data::init, "Data")) return false;
    const auto& pets = ReadPet::init->Pet;
    if (petIndex < 0 || petIndex >= static_cast<int>(pets.size())) return false;
    // The text "0" in the second field of slot 0 means no pet is equipped. Any other value is
    // kept, so a later win never replaces the player's pet.
    if (Data::init->GetEquipPetID(0)[1] != "0") return false;
    // The save takes the pet's ID, not its row number.
    Data::init->UpdateEquipPetInfo(0, "true", pets[static_cast<size_t>(petIndex)].ID);
    return true;
}
