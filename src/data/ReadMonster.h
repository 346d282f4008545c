#pragma once
// Loads the monster table "/Monster.json" at start-up and publishes it in ReadMonster::init.
// A component of the start-up scene: it starts loading when it is created (see
// TableLoader for faults and for waiting on it).
//
//   const Monster_class& table = *ReadMonster::init;   // null until loaded, then never changed
#include <memory>

#include "data/Monster_class.h"
#include "data/TableLoader.h"

class ReadMonster : public TableLoader {
public:
    static inline std::shared_ptr<const Monster_class> init;

    void Awake() override;

    static void Register();  // the type name "ReadMonster" for scene descriptions

private:
    engine::Routine Load();
};
