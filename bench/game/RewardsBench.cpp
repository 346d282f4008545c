// Cost of the reward pages on the main menu, per frame: the free-coin bank's
// fixed-step tick (while it fills, and once full, when it recomputes itself from
// the save on every step), the daily reward's refresh (every 31 fixed steps on
// the menu), and a whole menu frame with both, for scale; and the cost of one
// payment, a daily claim and a bank claim, on the save file (where a payment's
// writes are synced to disk) and in memory. The game is the one the host builds,
// headless, on a clock that stands still unless a benchmark moves it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "app/GameRuntime.h"
#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/SceneManager.h"
#include "platform/device/FixedClock.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/time/Runtime.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UIFreeCoin.h"

namespace {

std::filesystem::path Assets() {
    std::filesystem::path built(UV_BUILD_ASSETS);
    return std::filesystem::exists(built / "scenes" / "Menu.json") ? built : std::filesystem::path(UV_SOURCE_ASSETS);
}

// A save file in a folder of its own, gone with the benchmark.
struct SaveFile {
    std::filesystem::path                        folder;
    std::unique_ptr<engine::SqliteKeyValueStore> store;
    SaveFile() {
        folder = std::filesystem::temp_directory_path() / ("uv_rewards_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        store = std::make_unique<engine::SqliteKeyValueStore>(folder);
    }
    ~SaveFile() {
        store.reset();
        std::filesystem::remove_all(folder);
    }
};

// The start-up scene booted to the main menu, on the save file when `onDisk`.
struct Menu {
    engine::MemoryKeyValueStore       memory;
    std::unique_ptr<SaveFile>         file;
    engine::KeyValueStore&            store;
    engine::FixedClock                clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    std::unique_ptr<app::GameRuntime> game;

    explicit Menu(std::int64_t secondsSinceCollection, bool onDisk = false)
        : file(onDisk ? std::make_unique<SaveFile>() : nullptr),
          store(onDisk ? static_cast<engine::KeyValueStore&>(*file->store) : memory) {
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

// One daily claim: the coins, the day counter and the claim time (a day later each time).
void BM_DailyClaim(benchmark::State& state) {
    Menu           menu(0, state.range(0) == 1);
    UIDailyReward* daily = UIManager::init->uIDailyReward.Get();
    for (auto _ : state) {
        menu.clock.Advance(86400);
        daily->RefreshData();
        daily->Claim();
    }
    state.SetLabel(state.range(0) == 1 ? "save file" : "memory");
}
BENCHMARK(BM_DailyClaim)->ArgName("file")->Arg(0)->Arg(1);

// One bank claim: a minute of coins and the new collection time.
void BM_BankClaim(benchmark::State& state) {
    Menu        menu(0, state.range(0) == 1);
    UIFreeCoin* bank = UIManager::init->uIFreeCoin.Get();
    for (auto _ : state) {
        menu.clock.Advance(60);
        bank->InitFreeCoin();
        bank->Claim();
    }
    state.SetLabel(state.range(0) == 1 ? "save file" : "memory");
}
BENCHMARK(BM_BankClaim)->ArgName("file")->Arg(0)->Arg(1);

void BM_MenuFrame(benchmark::State& state) {
    Menu menu(state.range(0));
    for (auto _ : state) menu.game->runtime().Tick(1.0 / 60);
}
BENCHMARK(BM_MenuFrame)->Arg(60)->Arg(24 * 3600);

}  // namespace

BENCHMARK_MAIN();
