// Cost of the reward pages on the main menu, per frame: the free-coin bank's
// fixed-step tick (while it fills, and once full, when it recomputes itself from
// the save on every step), the daily reward's refresh (every 31 fixed steps on
// the menu), and a whole menu frame with both, for scale. The game is the one the
// host builds, headless, on an in-memory save and a clock that stands still.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/GameRuntime.h"
#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/SceneManager.h"
#include "platform/device/FixedClock.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UIFreeCoin.h"

namespace {

std::filesystem::path Assets() {
    std::filesystem::path built(UV_BUILD_ASSETS);
    return std::filesystem::exists(built / "scenes" / "Menu.json") ? built : std::filesystem::path(UV_SOURCE_ASSETS);
}

// The start-up scene booted to the main menu.
struct Menu {
    engine::MemoryKeyValueStore       store;
    engine::FixedClock                clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    std::unique_ptr<app::GameRuntime> game;

    explicit Menu(std::int64_t secondsSinceCollection) {
        engine::Debug::SetEchoToStderr(false);
        store.SetString("DateTime", clock.Now().AddSeconds(-secondsSinceCollection).ToString());
        game = app::GameRuntime::Build({.assets = Assets(), .store = &store, .clock = &clock});
        if (!game->runtime().Scenes().BuildPersistent("Menu").empty()) std::abort();
        for (int i = 0; i < 1200 && !(UIManager::init && UIManager::init->GetCurrentUI() == "MainUI"); ++i)
            game->runtime().Tick(1.0 / 60);
        if (!UIManager::init || UIManager::init->GetCurrentUI() != "MainUI") std::abort();
    }
};

void BM_FreeCoinTick(benchmark::State& state) {
    Menu        menu(state.range(0));
    UIFreeCoin* bank = UIManager::init->uIFreeCoin.Get();
    for (auto _ : state) {
        bank->FixedUpdate();
        benchmark::DoNotOptimize(UIManager::init->reward);
    }
    state.SetLabel(bank->bFull ? "full: recomputed every step" : "filling");
}
BENCHMARK(BM_FreeCoinTick)->Arg(60)->Arg(24 * 3600);

void BM_DailyRewardRefresh(benchmark::State& state) {
    Menu           menu(0);
    UIDailyReward* daily = UIManager::init->uIDailyReward.Get();
    for (auto _ : state) {
        daily->RefreshData();
        benchmark::DoNotOptimize(daily->currentDayStatus);
    }
    state.SetLabel("once every 31 fixed steps");
}
BENCHMARK(BM_DailyRewardRefresh);

void BM_MenuFrame(benchmark::State& state) {
    Menu menu(state.range(0));
    for (auto _ : state) menu.game->runtime().Tick(1.0 / 60);
}
BENCHMARK(BM_MenuFrame)->Arg(60)->Arg(24 * 3600);

}  // namespace

BENCHMARK_MAIN();
