/*
 * Takes the level file from fetch to published table, then to the save's level list and last to
 * the boot listener. Each step of the routine relies on the one before, and a failed fetch or
 * mapping ends it before init changes or the listener hears of a loaded table. The separate count
 * check compares every row with its waves and changes nothing.
 */
#include "data/ReadLevel.h"

#include <vector>

#include "data/Data.h"
#include "data/TableLoadListener.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/log/Debug.h"

using engine::Debug;

void ReadLevel::Awake() {
    Debug::Log("开始加载关卡表");
    StartCoroutine(Load());
}

engine::Routine ReadLevel::Load() {
    const Running running;
    co_await Fetch("/Level.json");
    if (!Fetched("/Level.json")) co_return;
    std::optional<Level_class> table =
        MapContent("/Level.json", "Level", &Level_class::FromJson,
                   [](ContentRules& r, const Level_class& t) { r.CheckLevels(t, nullptr, nullptr); });
    if (!table) co_return;
    init = std::make_shared<const Level_class>(std::move(*table));
    std::vector<int> ids;
    for (const Level_struct& row : init->Level) ids.push_back(row.ID);
    co_await engine::NextFrame();

    if (Data::init)
        Data::init->InitLevelList(ids);
    else
        Debug::LogError("ReadLevel: there is no save store (Data) to initialise the level list in");
    // Reported after the list call, so a listener that reacts at once finds that call already
    // made.
    if (TableLoadListener* listener = TableLoadReport::Listener()) {
        listener->AddLoadingBar(50);
        listener->LevelTableLoaded();
    } else {
        Debug::LogWarning("ReadLevel: no boot sequence is listening for the level table");
    }
    Debug::Log("完成加载关卡表");
}

// A result of 0 also covers the case where no table is loaded yet.
int ReadLevel::CheckData() { return init ? CheckData(*init) : 0; }

int ReadLevel::CheckData(const Level_class& table) {
    int mismatched = 0;
    for (const Level_struct& row : table.Level) {
        size_t listed = 0;
        for (const Monster_& wave : row.Monster) listed += wave.ID.size();
        // Waves listing 3 and 4 IDs give 7, so a MonsterNum of 7 passes and 8 is logged; a
        // negative MonsterNum becomes a huge size_t and is logged too.
        if (listed == static_cast<size_t>(row.MonsterNum)) continue;
        Debug::LogError("关卡配置错误：怪物数量不匹配！关卡ID：" + std::to_string(row.ID));
        ++mismatched;
    }
    return mismatched;
}

void ReadLevel::Register() { engine::ComponentRegistry::Add<ReadLevel>("ReadLevel"); }
