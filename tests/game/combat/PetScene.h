#pragma once
// A headless fight with a pet: the weapon scene (tables, player, spawner,
// ground, upgrade curves) with the pet table published. The player takes the
// pet with the given id out of the saved pet slot 0, as at a level start:
//
//   Pet* pet = TakePet(1001);   // Batty, from its template, at the player's pet start point
#include <memory>
#include <vector>

#include "WeaponScene.h"
#include "combat/PetWeapon.h"
#include "data/Pet_class.h"
#include "data/ReadPet.h"
#include "world/Pet.h"

namespace pet_test {

class PetScene : public weapon_test::WeaponScene {
protected:
    void SetUp() override {
        weapon_test::WeaponScene::SetUp();
        if (HasFatalFailure()) return;
        ReadPet::init = zombie_test::ReadTable<Pet_class>("Pet.json");
    }

    void TearDown() override {
        weapon_test::WeaponScene::TearDown();
        ReadPet::init.reset();
    }

    Pet* TakePet(int petID) {
        Data::init->UpdateEquipPetInfo(0, "true", petID);
        player->InitActivePet();
        return Pet::Instance;
    }

    // The pet bullets flying now, in the order they were fired.
    std::vector<PetWeapon*> Bullets() const {
        std::vector<PetWeapon*> out;
        spawner->weaponOBJ->GetComponentsInChildren<PetWeapon>(out, true);
        return out;
    }
};

}  // namespace pet_test
