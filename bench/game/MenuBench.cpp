// CPU cost of the weapon lists, headless (layout and the canvas walk, nothing
// drawn), on a save where every weapon is unlocked so that every card is shown:
//   BuildMenuLists  what boot spends on the lists: the shop (21 cards, its bar,
//                   5 coin packs) and the main menu's list, slots and packs
//   ShopFrame       one frame with the shop open over the menu
//   MenuListFrame   one frame with the main menu's weapon list open
#include <benchmark/benchmark.h>

#include "BootedMenu.h"

#include <filesystem>
#include <memory>

#include "app/GameRuntime.h"
#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/FixedClock.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIShop.h"

namespace {

// The game booted to the main menu on a save past the last weapon's unlock.
struct Menu : BootedMenu {
    Menu()
        : BootedMenu([](engine::KeyValueStore& save) {
              save.SetInt("CurrentLevel", 42);
              save.SetInt("Money", 100000);
          }) {}
};

void BM_BuildMenuLists(benchmark::State& state) {
    Menu menu;
    if (!menu.up) return state.SkipWithError("the main menu did not come up");
    UIMain* main = UIManager::init->uIMain.Get();
    UIShop* shop = UIManager::init->uIShop.Get();
    for (auto _ : state) {
        shop->InitShop();
        main->LoadPurchase();
        main->InitEquippedWeapons();
        main->InitShopItems();
        benchmark::DoNotOptimize(main->shopWeapon.data());
        state.PauseTiming();
        menu.Frame();  // the replaced cards go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(shop->shopWeapon.size() + main->shopWeapon.size());
}
BENCHMARK(BM_BuildMenuLists)->Unit(benchmark::kMicrosecond);

void BM_ShopFrame(benchmark::State& state) {
    Menu menu;
    if (!menu.up) return state.SkipWithError("the main menu did not come up");
    UIManager::init->uIShop->SetActive(true);
    menu.Frame();
    for (auto _ : state) menu.Frame();
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuListFrame(benchmark::State& state) {
    Menu menu;
    if (!menu.up) return state.SkipWithError("the main menu did not come up");
    UIManager::init->uIMain->OpenShopItems(0);
    menu.Frame();
    for (auto _ : state) menu.Frame();
}
BENCHMARK(BM_MenuListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
