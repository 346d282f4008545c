/*
 * Fetches the player file, maps it under the player rules and publishes the result, with no save
 * or boot step to follow.
 */
#include "data/ReadPlayer.h"

#include "platform/core/ComponentRegistry.h"

void ReadPlayer::Awake() { StartCoroutine(Load()); }

engine::Routine ReadPlayer::Load() {
    const Running running;
    co_await Fetch("/Player.json");
    if (!Fetched("/Player.json")) co_return;
    std::optional<Player_class> table = MapContent("/Player.json", "Player", &Player_class::FromJson,
                                                   [](ContentRules& r, const Player_class& t) { r.CheckPlayer(t); });
    if (!table) co_return;
    // Assigned only after mapping has succeeded, so readers see either the earlier pointer or a
    // complete table.
    init = std::make_shared<const Player_class>(std::move(*table));
    co_await engine::NextFrame();
}

void ReadPlayer::Register() { engine::ComponentRegistry::Add<ReadPlayer>("ReadPlayer"); }
