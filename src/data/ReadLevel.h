#pragma once
// Loads the level table "/Level.json" at start-up and publishes it in
// ReadLevel::init. Once loaded it initialises the save's level list
// (Data::InitLevelList) and reports to the boot sequence: 50 on the loading bar and
// the level table's gate cleared (TableLoadListener). A component of the start-up
// scene: it starts loading when it is created (see TableLoader for faults).
//
//   const Level_struct& level = ReadLevel::init->Level[levelNumber - 1];
#include <memory>

#include "data/Level_class.h"
#include "data/TableLoader.h"

class ReadLevel : public TableLoader {
public:
    static inline std::shared_ptr<const Level_class> init;

    void Awake() override;

    // Development check, not run while loading: logs "关卡配置错误：怪物数量不匹配！关卡ID："
    // and the level's ID for every level whose MonsterNum differs from the number of
    // monsters its waves list. Returns how many levels it logged.
    static int CheckData();
    static int CheckData(const Level_class& table);

    static void Register();  // the type name "ReadLevel" for scene descriptions

private:
    engine::Routine Load();
};
