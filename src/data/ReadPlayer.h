#pragma once
// Loads the player table "/Player.json" at start-up and publishes it in ReadPlayer::init.
// A component of the start-up scene: it starts loading when it is created (see
// TableLoader for faults and for waiting on it).
//
//   const Player_class& table = *ReadPlayer::init;   // null until loaded, then never changed
#include <memory>

#include "data/Player_class.h"
#include "data/TableLoader.h"

class ReadPlayer : public TableLoader {
public:
    static inline std::shared_ptr<const Player_class> init;

    void Awake() override;

    static void Register();  // the type name "ReadPlayer" for scene descriptions

private:
    engine::Routine Load();
};
