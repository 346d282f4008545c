/*
 * Fetches the monster file, maps it under the monster rules and publishes it, leaving init as it
 * was when either step fails.
 */
#include "data/ReadMonster.h"

#include "platform/core/ComponentRegistry.h"

void ReadMonster::Awake() { StartCoroutine(Load()); }

engine::Routine ReadMonster::Load() {
    // Held in the coroutine's frame, so it lasts across both waits and is destroyed on every
    // return path.
    const Running running;
    co_await Fetch("/Monster.json");
    if (!Fetched("/Monster.json")) co_return;
    std::optional<Monster_class> table =
        MapContent("/Monster.json", "Monster", &Monster_class::FromJson,
                   [](ContentRules& r, const Monster_class& t) { r.CheckMonsters(t); });
    if (!table) co_return;
    init = std::make_shared<const Monster_class>(std::move(*table));
    co_await engine::NextFrame();
}

void ReadMonster::Register() { engine::ComponentRegistry::Add<ReadMonster>("ReadMonster"); }
