// CPU cost of the level select (the shipped table: 48 day cards on 12 month
// pages), headless on the memory store, the menu booted once:
//   InitLevelSelect     InitLevel as the boot runs it: every month page and card
//                       built from their templates, the open cards, highlight and arrows
//   LevelSelectFrame    one frame with the level select shown (update, layout; nothing drawn)
//   LevelSelectDrawn    the same frame drawn into the offscreen software target
//   PageThroughMonths   one arrow press (NextOrLast) on a save at the last level
#include <benchmark/benchmark.h>

#include "BootedMenu.h"

#include <filesystem>
#include <memory>

#include "app/GameRuntime.h"
#include "flow/UIManager.h"
#include "platform/core/SceneManager.h"
#include "platform/device/FixedClock.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"
#include "ui/menu/UILevelPage.h"

namespace {

// The game booted to the main menu with `currentLevel` reached.
struct Menu : BootedMenu {
    UILevelPage* page = nullptr;

    explicit Menu(int currentLevel, app::Renderer renderer = app::Renderer::None)
        : BootedMenu([currentLevel](engine::KeyValueStore& save) { save.SetInt("CurrentLevel", currentLevel); },
                     renderer) {
        page = UIManager::init ? UIManager::init->uILevelPage.Get() : nullptr;
    }
};

void BM_InitLevelSelect(benchmark::State& state) {
    Menu menu(1);
    for (auto _ : state) {
        menu.page->InitLevel();
        state.PauseTiming();
        menu.Frame();  // the pages of the last build go at the end of a frame
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(menu.page->level.size());
}
BENCHMARK(BM_InitLevelSelect)->Unit(benchmark::kMicrosecond);

void BM_LevelSelectFrame(benchmark::State& state) {
    Menu menu(6);
    menu.page->SetActive(true);
    for (auto _ : state) menu.Frame();
}
BENCHMARK(BM_LevelSelectFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelSelectDrawn(benchmark::State& state) {
    Menu menu(6, app::Renderer::OffscreenPixels);
    menu.page->SetActive(true);
    engine::RenderSystem* render = engine::RenderSystem::Find();
    for (auto _ : state) {
        menu.Frame();
        render->RenderFrame();
    }
}
BENCHMARK(BM_LevelSelectDrawn)->Unit(benchmark::kMillisecond);

void BM_PageThroughMonths(benchmark::State& state) {
    Menu menu(48);
    menu.page->SetActive(true);
    int dir = 0;
    for (auto _ : state) {
        UIManager::init->NextOrLast(dir);
        if (menu.page->currentPage == 0) dir = 1;
        if (menu.page->currentPage == menu.page->CurrentLevelPage()) dir = 0;
    }
}
BENCHMARK(BM_PageThroughMonths)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
