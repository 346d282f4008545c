#pragma once
// Loads the pet table "/Pet.json" at start-up and publishes it in ReadPet::init; once loaded it adds
// the pets to the save's pet list (Data::InitPetData).
// A component of the start-up scene: it starts loading when it is created (see
// TableLoader for faults and for waiting on it).
//
//   const Pet_class& table = *ReadPet::init;   // null until loaded, then never changed
#include <memory>

#include "data/Pet_class.h"
#include "data/TableLoader.h"

class ReadPet : public TableLoader {
public:
    static inline std::shared_ptr<const Pet_class> init;

    void Awake() override;

    static void Register();  // the type name "ReadPet" for scene descriptions

private:
    engine::Routine Load();
};
