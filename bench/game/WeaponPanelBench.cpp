// CPU cost of the main menu's weapon panel, headless on the memory store with
// the shipped tables and a save that owns and has upgraded a weapon of each chain:
//   BuildWeaponPanel   the panel made from its template and initialised (bind, first tab)
//   RefreshWeaponPanel one refresh after a change of coins: UpdateSelectBtn + UpdateInfoArea
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "data/Data.h"
#include "data/Level_class.h"
#include "data/Prop_class.h"
#include "data/ReadLevel.h"
#include "data/ReadProp.h"
#include "data/ReadUpgradeInfo.h"
#include "data/UpgradeInfo_class.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/device/FixedClock.h"
#include "platform/io/DataFolder.h"
#include "platform/io/JsonCursor.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"
#include "services/SDKFuc.h"
#include "ui/menu/UIMainWeapons.h"

namespace {

namespace fs = std::filesystem;

// Prefers the built assets, recognised by their Menu scene, and falls back to the source tree when
// that scene has not been built.
fs::path Assets() {
    fs::path built(UV_BUILD_ASSETS);
    return fs::exists(built / "scenes" / "Menu.json") ? built : fs::path(UV_SOURCE_ASSETS);
}

// The game headless with the canvas, the tables published and a played save.
struct PanelWorld {
    // The game is handed pointers to the store and the clock. Members are destroyed in reverse
    // order, so declaring these two first keeps them alive until the game is gone.
    engine::MemoryKeyValueStore       store;
    engine::FixedClock                clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    std::unique_ptr<app::GameRuntime> game;

    // The comma expression turns the log echo off before Build runs, so start-up messages stay out
    // of the benchmark's output.
    PanelWorld()
        : game((engine::Debug::SetEchoToStderr(false),
                app::GameRuntime::Build({.assets = Assets(), .store = &store, .clock = &clock}))) {
        engine::GameObject* services = engine::GameObject::Create("GameData");
        services->AddComponent<Data>();
        services->AddComponent<SDKFuc>();
        game->runtime().Templates().Instantiate("UI/Canvas");
        engine::DataFolder folder(Assets() / "data");
        // The tables are parsed and published here directly, without the loaders' file requests,
        // so they are ready before anything below asks for them.
        ReadLevel::init = std::make_shared<const Level_class>(
            Level_class::FromJson(engine::ParseJson(folder.ReadText("Level.json").text, "Level.json"), "Level.json"));
        ReadProp::init = std::make_shared<const Prop_class>(
            Prop_class::FromJson(engine::ParseJson(folder.ReadText("Prop.json").text, "Prop.json"), "Prop.json"));
        auto             upgrades = std::make_shared<UpgradeInfo_class>();
        std::vector<int> ids;
        for (const Prop_struct& row : ReadProp::init->Prop) {
            ids.push_back(row.ID);
            // Each prop row names its own upgrade file: the row with ID 1004 reads 1004.json.
            const std::string  file = std::to_string(row.ID) + ".json";
            UpgradeInfo_struct record =
                UpgradeInfo_class::RecordFromJson(engine::ParseJson(folder.ReadText(file).text, file), file);
            // Stored under the record's own ID. Should two files carry the same one, the later
            // file replaces the earlier.
            upgrades->UpgradeInfo[record.ID] = record;
        }
        ReadUpgradeInfo::instance = upgrades;
        std::vector<int> levels;
        for (const Level_struct& row : ReadLevel::init->Level) levels.push_back(row.ID);
        Data* data = Data::init;
        // The level, garage and upgrade lists are set up from the table IDs before the purchases
        // below change the save.
        data->InitLevelList(levels);
        data->InitGarageList(ids);
        data->InitUpgradeList(ids);
        data->SetCurrentLevel(20);
        for (int slot = 0; slot < 3; ++slot) {
            // Slots 0, 1 and 2 get weapons 1004, 1005 and 1006. Each is bought, then upgraded,
            // then equipped in its slot.
            const int id = 1004 + slot;  // the second weapon of each chain, upgraded 3 times
            data->WeaponBuy(id);
            data->WeaponUpgrade(id, 3, 0, 0, 0);
            data->UpdateEquipInfo(slot, "true", id);
        }
    }
};

// Times instantiating the template, finding the component and initialising it. The world is built
// once, outside the loop.
void BM_BuildWeaponPanel(benchmark::State& state) {
    PanelWorld world;
    for (auto _ : state) {
        engine::GameObject* root  = world.game->runtime().Templates().Instantiate("UI/UIMainWeapons");
        auto*               panel = root->GetComponent<UIMainWeapons>();
        panel->InitMainWeapons();
        benchmark::DoNotOptimize(panel->IsInitialised());
        state.PauseTiming();
        // The panel is destroyed with the clock stopped, so panels do not pile up over the
        // iterations and their removal is not counted.
        world.game->runtime().DestroyImmediate(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildWeaponPanel)->Unit(benchmark::kMicrosecond);

// Builds a single panel before the loop and times only its refresh, with one weapon selected
// throughout.
void BM_RefreshWeaponPanel(benchmark::State& state) {
    PanelWorld          world;
    engine::GameObject* root  = world.game->runtime().Templates().Instantiate("UI/UIMainWeapons");
    auto*               panel = root->GetComponent<UIMainWeapons>();
    panel->InitMainWeapons();
    panel->SelectWeapon(1);
    int coins = 1000;
    for (auto _ : state) {
        // Flipping the lowest bit alternates the coins between 1001 and 1000, so every iteration
        // sets an amount different from the one before and the sum never drifts.
        Data::init->SetMoney(coins ^= 1);  // a change of coins, as after a purchase
        panel->UpdateSelectBtn();
        panel->UpdateInfoArea(panel->SelectBtnIndex);
    }
    // Reads a text of the panel after the loop so that the refreshed state counts as used.
    benchmark::DoNotOptimize(panel->SelectWeaponPriceText->text);
}
BENCHMARK(BM_RefreshWeaponPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
