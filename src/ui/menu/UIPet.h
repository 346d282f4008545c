#pragma once
// The pets page: one card (PetItem) per pet-table row, from the card template
// "petItemPrefab" under "itemViewContent". At boot the controller calls
// InitPetUI once; showing the page (SetActive) unlocks the pets whose level
// has been cleared and refreshes every card. Pets are never bought: a pet is
// won by the first clear of its Unlock level, and the first pet won is taken
// into levels at once (AutoEquipPet, from the victory flow).
//
//   page->InitPetUI();              // once, after the tables are loaded
//   page->AutoEquipPet(k);          // the victory flow won pet row k
//   page->UpdataPetInfo(k);         // ... and its card shows it
//
// Layout: "itemViewContent" (the cards' row), "CloseBtn" (hides the page).
// Values: "petItemPrefab" (the card template), "petModelAsset" and
// "petSkillIcon" (a skeleton file and an icon picture per pet-table row).
#include <string>
#include <vector>

#include "flow/Page.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}
class PetItem;

class UIPet : public Page {
public:
    engine::Ref<engine::GameObject>   itemViewContent;
    std::vector<std::string>          actionBtnSpr;  // layout pictures the logic does not use
    std::vector<engine::Ref<PetItem>> PetItems;      // card i shows pet row i
    int                               hideCount = 0;

    std::string              petItemPrefab;  // template of one card
    std::vector<std::string> petModelAsset;  // skeleton of pet row i
    std::vector<std::string> petSkillIcon;   // skill icon of pet row i

    void InitPetUI();
    // Unlocks the pets whose level is below the current level. Returns the pets
    // button's state: 0 none owned, 1 owned, 2 one just unlocked (the last pet
    // that set it decides).
    int  RefreshSaveData();
    void RefreshUI();
    void UpdataPetInfo(int index);  // -1: every card
    void RefreshPetATK();
    // Makes pet row `petIndex` the active pet when none is; false otherwise or
    // outside the table.
    bool AutoEquipPet(int petIndex);

    void SetActive(bool value) override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();

private:
    void BindNodes() override;
    void CreateItems();
};
