// Save store operations per second, on the SQLite save file (a temp folder) and
// in memory. Data caches nothing, so each operation is one or two store reads
// plus, for the rewriting ones, one synced write: on SQLite the writes measure
// the disk's sync latency, the reads and the record handling measure our code.
#include "app/GameRuntime.h"
#include "data/Data.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceId.h"
#include "platform/device/FixedClock.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "services/SDKFuc.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sizes the level list that SetUp writes. The level benchmarks derive their targets from it: the
// read asks for level 60, the last entry, and the update changes level 60 / 2 = 30, in the middle.
constexpr int kLevels  = 60;
// Gives the ids 1001 to 1021, so the 1011 used by the upgrade benchmarks is the eleventh of 21. A
// count below 11 would leave 1011 out of the lists.
constexpr int kWeapons = 21;

class DataFixture : public benchmark::Fixture {
public:
    // Google Benchmark calls this before each run of a benchmark, including the trial runs that
    // settle the iteration count, and outside the timed loop. Each run therefore starts from a new
    // save with the same records, not from what the run before it left.
    void SetUp(const benchmark::State& state) override {
        engine::Debug::SetEchoToStderr(false);
        // The process id keeps two bench processes running at once from deleting each other's
        // folder.
        folder = fs::temp_directory_path() / ("uv-databench-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The benchmark's argument picks the store. The folder is made for the memory store too,
        // because DeviceId is given it in both cases.
        if (state.range(0) == 0)
            store = std::make_unique<engine::MemoryKeyValueStore>();
        else
            store = std::make_unique<engine::SqliteKeyValueStore>(folder);
        deviceId = std::make_unique<engine::DeviceId>(folder);
        // The root's analytics take the coin events without keeping them, so
        // AddMoney is measured with its reporting.
        game = app::GameRuntime::Build({.store = store.get(), .clock = &clock, .deviceId = deviceId.get()});
        engine::GameObject::Create("SDKFuc")->AddComponent<SDKFuc>();
        data = engine::GameObject::Create("Data")->AddComponent<Data>();

        std::vector<int> levels, weapons;
        for (int i = 1; i <= kLevels; ++i) levels.push_back(i);
        for (int i = 0; i < kWeapons; ++i) weapons.push_back(1001 + i);
        data->InitLevelList(levels);
        data->InitGarageList(weapons);
        data->InitUpgradeList(weapons);
        // Puts a known record under 1011: GetUpgradeInfo reads it back, and WeaponUpgrade counts
        // on from its 3.
        data->WeaponUpgrade(1011, 3, 0, 0, 0);
    }
    // The order matters: the game was built with raw pointers to the store, the clock and the
    // device id, so it goes first. The store goes before the folder, so that the SQLite file is no
    // longer in use when it is deleted.
    void TearDown(const benchmark::State&) override {
        game.reset();
        deviceId.reset();
        store.reset();
        fs::remove_all(folder);
        engine::Debug::SetEchoToStderr(true);
    }

protected:
    fs::path                               folder;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::DeviceId>      deviceId;
    engine::FixedClock                     clock{engine::DateTime(2024, 2, 29, 12, 0, 0)};
    std::unique_ptr<app::GameRuntime>      game;
    // Borrowed from the game object that carries it, never deleted here. It dangles after TearDown
    // until the next SetUp assigns it again.
    Data*                                  data = nullptr;
};

BENCHMARK_DEFINE_F(DataFixture, GetMoney)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(data->GetMoney());
    // One item per iteration, so the report's items_per_second reads as operations per second.
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_DEFINE_F(DataFixture, AddMoney)(benchmark::State& state) {
    for (auto _ : state) data->AddMoney(1, BaseDefine::CoinReceivedPosition::Level);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_DEFINE_F(DataFixture, GetLevelInfoOfTheLastLevel)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(data->GetLevelInfo(kLevels));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_DEFINE_F(DataFixture, UpdateLevelInfo)(benchmark::State& state) {
    int wins = 0;
    // The count goes 1, 2, 3 and so on, so each call passes a value that differs from the previous
    // one.
    for (auto _ : state) data->UpdateLevelInfo(kLevels / 2, ++wins);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_DEFINE_F(DataFixture, GetUpgradeInfo)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(data->GetUpgradeInfo(1011));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_DEFINE_F(DataFixture, WeaponUpgrade)(benchmark::State& state) {
    float level = 3;
    // The first timed call passes 4, one above the 3 that SetUp stored.
    for (auto _ : state) data->WeaponUpgrade(1011, ++level, 0, 0, 0);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_DEFINE_F(DataFixture, GetEquipCount)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(data->GetEquipCount());
    state.SetItemsProcessed(state.iterations());
}

// Argument: 0 = memory, 1 = SQLite file.
BENCHMARK_REGISTER_F(DataFixture, GetMoney)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK_REGISTER_F(DataFixture, AddMoney)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK_REGISTER_F(DataFixture, GetLevelInfoOfTheLastLevel)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK_REGISTER_F(DataFixture, UpdateLevelInfo)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK_REGISTER_F(DataFixture, GetUpgradeInfo)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK_REGISTER_F(DataFixture, WeaponUpgrade)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK_REGISTER_F(DataFixture, GetEquipCount)->ArgName("sqlite")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
