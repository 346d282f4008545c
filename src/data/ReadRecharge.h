#pragma once
// Loads the coin-pack table "/Recharge.json" at start-up and publishes it in ReadRecharge::init.
// A component of the start-up scene: it starts loading when it is created (see
// TableLoader for faults and for waiting on it).
//
//   const Recharge_class& table = *ReadRecharge::init;   // null until loaded, then never changed
#include <memory>

#include "data/Recharge_class.h"
#include "data/TableLoader.h"

class ReadRecharge : public TableLoader {
public:
    static inline std::shared_ptr<const Recharge_class> init;

    void Awake() override;

    static void Register();  // the type name "ReadRecharge" for scene descriptions

private:
    engine::Routine Load();
};
