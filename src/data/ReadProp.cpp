/*
 * Takes the weapon file from fetch to published table, then fills two save lists and reports to
 * the boot listener. The order matters: the table is published before the save calls, and those
 * come before the report that lets the boot sequence go on. A failed fetch or mapping ends the
 * routine before all three.
 */
#include "data/ReadProp.h"

#include <vector>

#include "data/Data.h"
#include "data/TableLoadListener.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/log/Debug.h"

using engine::Debug;

void ReadProp::Awake() {
    Debug::Log("开始加载武器表");
    StartCoroutine(Load());
}

engine::Routine ReadProp::Load() {
    const Running running;
    co_await Fetch("/Prop.json");
    if (!Fetched("/Prop.json")) co_return;
    std::optional<Prop_class> table =
        MapContent("/Prop.json", "Prop", &Prop_class::FromJson,
                   [](ContentRules& r, const Prop_class& t) { r.CheckProps(t, nullptr); });
    if (!table) co_return;
    init = std::make_shared<const Prop_class>(std::move(*table));
    std::vector<int> ids;
    for (const Prop_struct& row : init->Prop) ids.push_back(row.ID);
    co_await engine::NextFrame();

    if (Data::init) {
        // Both lists get the same IDs, so each weapon row is offered to the garage and to the
        // upgrades.
        Data::init->InitGarageList(ids);
        Data::init->InitUpgradeList(ids);
    } else {
        Debug::LogError("ReadProp: there is no save store (Data) to initialise the weapon lists in");
    }
    if (TableLoadListener* listener = TableLoadReport::Listener()) {
        listener->AddLoadingBar(50);
        listener->PropTableLoaded();
    } else {
        Debug::LogWarning("ReadProp: no boot sequence is listening for the weapon table");
    }
    Debug::Log("完成加载武器表");
}

void ReadProp::Register() { engine::ComponentRegistry::Add<ReadProp>("ReadProp"); }
