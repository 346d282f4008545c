// The pets page, booted to the main menu on a fresh memory save with the
// shipped content:
//   PetPageBuild    the five cards made from their template, each filled (model
//                   skeleton loaded, speed, attack from the weapon bar, icon, tags)
//   PetPageShow     opening the page: unlocks checked, every card refreshed
//   PetPageFrame    one frame with the page open, drawn off screen (the five
//                   models and the active pet's glow animating)
//   MenuFrame       the same frame with the page closed, for comparison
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
#include "platform/host/Application.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"
#include "ui/menu/PetItem.h"
#include "ui/menu/UIPet.h"

namespace {

// The game at its main menu; level 10 reached (two pets owned), Batty active.
struct Menu : BootedMenu {
    UIPet* page = nullptr;

    explicit Menu(app::Renderer renderer = app::Renderer::None)
        : BootedMenu(
              [](engine::KeyValueStore& save) {
                  save.SetInt("CurrentLevel", 10);
                  save.SetString("EquipPet", "0:true:1001,1:false:0,2:false:0");
              },
              renderer) {
        page = UIManager::init ? UIManager::init->uIPet.Get() : nullptr;
    }
    // A frame as the phone shows it: the step, then the whole screen drawn.
    void DrawnFrame() {
        game->application().RunFrame();
        if (auto* render = game->runtime().GetSystem<engine::RenderSystem>()) render->RenderFrame();
    }
};

void BM_PetPageBuild(benchmark::State& state) {
    Menu menu;
    if (!menu.page || menu.page->PetItems.empty()) {
        state.SkipWithError("the pets page has no cards");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& card : menu.page->PetItems)
            if (PetItem* c = card.Get()) menu.game->runtime().DestroyImmediate(c->gameObject());
        menu.page->PetItems.clear();
        state.ResumeTiming();
        menu.page->InitPetUI();
        benchmark::DoNotOptimize(menu.page->PetItems.data());
    }
    state.counters["cards"] = static_cast<double>(menu.page->PetItems.size());
}
BENCHMARK(BM_PetPageBuild)->Unit(benchmark::kMicrosecond);

void BM_PetPageShow(benchmark::State& state) {
    Menu menu;
    if (!menu.page) {
        state.SkipWithError("no pets page");
        return;
    }
    for (auto _ : state) {
        menu.page->SetActive(true);
        state.PauseTiming();
        menu.page->SetActive(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PetPageShow)->Unit(benchmark::kMicrosecond);

void BM_PetPageFrame(benchmark::State& state) {
    Menu menu(app::Renderer::OffscreenPixels);
    if (!menu.page) {
        state.SkipWithError("no pets page");
        return;
    }
    menu.page->SetActive(true);
    for (int i = 0; i < 10; ++i) menu.DrawnFrame();  // pictures and glyphs rasterised once
    for (auto _ : state) menu.DrawnFrame();
}
BENCHMARK(BM_PetPageFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame(benchmark::State& state) {
    Menu menu(app::Renderer::OffscreenPixels);
    for (int i = 0; i < 10; ++i) menu.DrawnFrame();
    for (auto _ : state) menu.DrawnFrame();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
