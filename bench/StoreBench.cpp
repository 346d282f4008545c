// Cost of the settings store per call, on the save file (a temp folder) and in
// memory. SQLite writes are one synced transaction each, so they measure the
// disk's sync latency more than our code; reads should stay in microseconds.
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using engine::KeyValueStore;
namespace fs = std::filesystem;

class StoreFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State& state) override {
        if (state.range(0) == 0) {
            store = std::make_unique<engine::MemoryKeyValueStore>();
            return;
        }
        folder = fs::temp_directory_path() / ("uv-storebench-" + std::to_string(getpid()));
        fs::remove_all(folder);
        store = std::make_unique<engine::SqliteKeyValueStore>(folder);
    }
    void TearDown(const benchmark::State&) override {
        store.reset();
        if (!folder.empty()) fs::remove_all(folder);
        folder.clear();
    }

protected:
    std::unique_ptr<KeyValueStore> store;
    fs::path                       folder;
};

const std::string kRecordList = "1:true:3,2:true:1,3:true:0,4:false:0,5:false:0,6:false:0,7:false:0,8:false:0";

BENCHMARK_DEFINE_F(StoreFixture, SetInt)(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) store->SetInt("Money", ++value);
}

BENCHMARK_DEFINE_F(StoreFixture, GetInt)(benchmark::State& state) {
    store->SetInt("Money", 1000);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Money"));
}

BENCHMARK_DEFINE_F(StoreFixture, SetString)(benchmark::State& state) {
    for (auto _ : state) store->SetString("LevelList", kRecordList);
}

BENCHMARK_DEFINE_F(StoreFixture, GetString)(benchmark::State& state) {
    store->SetString("LevelList", kRecordList);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetString("LevelList"));
}

// Argument: 0 = memory, 1 = SQLite file.
BENCHMARK_REGISTER_F(StoreFixture, SetInt)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK_REGISTER_F(StoreFixture, GetInt)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK_REGISTER_F(StoreFixture, SetString)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK_REGISTER_F(StoreFixture, GetString)->ArgName("sqlite")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
