#pragma once
// Loads the weapon table "/Prop.json" at start-up and publishes it in
// ReadProp::init. Once loaded it initialises the save's garage and upgrade lists
// (Data::InitGarageList, Data::InitUpgradeList) and reports to the boot sequence:
// 50 on the loading bar and the weapon table's gate cleared (TableLoadListener).
// A component of the start-up scene: it starts loading when it is created (see
// TableLoader for faults).
//
//   const Prop_struct& weapon = ReadProp::init->Prop[UIManager::init->currentWeapon];
#include <memory>

#include "data/Prop_class.h"
#include "data/TableLoader.h"

class ReadProp : public TableLoader {
public:
    static inline std::shared_ptr<const Prop_class> init;

    void Awake() override;

    static void Register();  // the type name "ReadProp" for scene descriptions

private:
    engine::Routine Load();
};
