#pragma once
// The pet table, as loaded from "Pet.json" (ReadPet::init).
//
//   int row = ReadPet::init->GetPetIndexByID(petID);           // -1 when none
//   int won = ReadPet::init->GetPetIndexByLevelID(level);      // the pet this level unlocks
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Pet_struct.h"

class Pet_class {
public:
    std::vector<Pet_struct> Pet;

    // Index of the LAST row whose ID / Unlock equals the argument; -1 when none.
    int GetPetIndexByID(int petID) const;
    int GetPetIndexByLevelID(int levelID) const;

    static Pet_class FromJson(const nlohmann::json& document, const std::string& file);
};
