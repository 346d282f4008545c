// CPU cost of booting to the main menu, apart from the loading bar's own pacing
// (the bar climbs 2 per frame, so a boot spends about 52 frames on it whatever
// the machine). Measured headless on the memory store with the shipped content:
//   LoadAllTables        the eight loaders read and map every table and make the save's lists
//   BuildStartUpCanvas   the interface canvas with every page built from its templates
//   InitialiseMenuPages  what the controller runs once the bar is full
//   BootToMainMenu       the whole start-up scene until the menu is up, bar frames included
//   MenuFrame            one frame with the menu up: BootToMainMenu - frames x MenuFrame
//                        is roughly the boot's cost beyond the bar's pacing
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameRuntime.h"
#include "data/Data.h"
#include "data/Level_class.h"
#include "data/Prop_class.h"
#include "data/ReadLevel.h"
#include "data/ReadProp.h"
#include "data/ReadUpgradeInfo.h"
#include "data/TableLoader.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/device/FixedClock.h"
#include "platform/io/DataFolder.h"
#include "platform/io/JsonCursor.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"
#include "services/SDKFuc.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UIFreeCoin.h"
#include "ui/menu/UILevelPage.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIPet.h"
#include "ui/menu/UIShop.h"

namespace {

namespace fs = std::filesystem;

fs::path Assets() {
    fs::path built(UV_BUILD_ASSETS);
    return fs::exists(built / "scenes" / "Menu.json") ? built : fs::path(UV_SOURCE_ASSETS);
}

// The game headless as the host makes it, on a fresh memory save.
struct Boot {
    engine::MemoryKeyValueStore       store;
    engine::FixedClock                clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    std::unique_ptr<app::GameRuntime> game;
    engine::Runtime&                  runtime;
    int                               frames = 0;

    Boot()
        : game((engine::Debug::SetEchoToStderr(false),
                app::GameRuntime::Build({.assets = Assets(), .store = &store, .clock = &clock}))),
          runtime(game->runtime()) {}
    void Frame() {
        runtime.Tick(1.0 / 60);
        ++frames;
    }
};

void BM_LoadAllTables(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        Boot                boot;
        engine::GameObject* loaders = engine::GameObject::Create("GameData");
        loaders->SetActive(false);
        loaders->AddComponent<Data>();
        for (const char* type : {"ReadLevel", "ReadMonster", "ReadPlayer", "ReadProp", "ReadUpgradeInfo", "ReadPet",
                                 "ReadRecharge", "ReadLetter"})
            loaders->AddComponentByName(type);
        loaders->SetActive(true);
        do boot.Frame();
        while (TableLoader::RunningCount() > 0 && boot.frames < 600);
        frames = boot.frames;
        benchmark::DoNotOptimize(ReadLevel::init.get());
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void BM_BuildStartUpCanvas(benchmark::State& state) {
    Boot boot;
    engine::GameObject::Create("GameData")->AddComponent<Data>();
    for (auto _ : state) {
        engine::GameObject* canvas = boot.runtime.Templates().Instantiate("UI/Canvas");
        benchmark::DoNotOptimize(canvas);
        state.PauseTiming();
        boot.runtime.DestroyImmediate(canvas);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildStartUpCanvas)->Unit(benchmark::kMillisecond);

void BM_InitialiseMenuPages(benchmark::State& state) {
    Boot                boot;
    engine::GameObject* services = engine::GameObject::Create("GameData");
    services->AddComponent<Data>();
    services->AddComponent<SDKFuc>();
    boot.runtime.Templates().Instantiate("UI/Canvas");
    engine::DataFolder folder(Assets() / "data");
    ReadLevel::init = std::make_shared<const Level_class>(
        Level_class::FromJson(engine::ParseJson(folder.ReadText("Level.json").text, "Level.json"), "Level.json"));
    ReadProp::init = std::make_shared<const Prop_class>(
        Prop_class::FromJson(engine::ParseJson(folder.ReadText("Prop.json").text, "Prop.json"), "Prop.json"));
    UIManager* manager = UIManager::init;
    manager->uIMain->SetActive(true);
    for (auto _ : state) {
        manager->uIMain->InitMainUI();
        manager->uILevelPage->InitLevel();
        manager->uIShop->InitShop();
        manager->uIPet->InitPetUI();
        manager->uIDailyReward->InitDailyReward();
        manager->uIFreeCoin->InitFreeCoin();
        manager->StopAllCoroutines();  // the logo fade each InitMainUI starts
    }
}
BENCHMARK(BM_InitialiseMenuPages)->Unit(benchmark::kMicrosecond);

void BM_BootToMainMenu(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        Boot boot;
        if (!boot.runtime.Scenes().BuildPersistent("Menu").empty()) {
            state.SkipWithError("the start-up scene did not build");
            return;
        }
        while (UIManager::init->GetCurrentUI() != "MainUI" && boot.frames < 600) boot.Frame();
        frames = boot.frames;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToMainMenu)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    Boot boot;
    boot.runtime.Scenes().BuildPersistent("Menu");
    while (UIManager::init->GetCurrentUI() != "MainUI" && boot.frames < 600) boot.Frame();
    for (auto _ : state) boot.Frame();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
