/*
 * Fetches the coin-pack file, maps it under the recharge rules and publishes it, leaving init as
 * it was when either step fails.
 */
#include "data/ReadRecharge.h"

#include "platform/core/ComponentRegistry.h"

void ReadRecharge::Awake() { StartCoroutine(Load()); }

engine::Routine ReadRecharge::Load() {
    const Running running;
    co_await Fetch("/Recharge.json");
    if (!Fetched("/Recharge.json")) co_return;
    std::optional<Recharge_class> table =
        MapContent("/Recharge.json", "Recharge", &Recharge_class::FromJson,
                   [](ContentRules& r, const Recharge_class& t) { r.CheckRecharge(t); });
    if (!table) co_return;
    init = std::make_shared<const Recharge_class>(std::move(*table));
    // The table is already published, so this wait only delays the end of the routine and of
    // running.
    co_await engine::NextFrame();
}

void ReadRecharge::Register() { engine::ComponentRegistry::Add<ReadRecharge>("ReadRecharge"); }
