#pragma once
// Shared by the benchmarks of the menu pages: the game headless as the host makes
// it, on a memory save that `prepare` fills before the launch, booted to the
// main menu (`up` says whether it came).
//
//   BootedMenu menu([](engine::KeyValueStore& save) { save.SetInt("CurrentLevel", 10); });
#include <filesystem>
#include <functional>
#include <memory>

#include "app/GameRuntime.h"
#include "flow/UIManager.h"
#include "platform/core/SceneManager.h"
#include "platform/device/FixedClock.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"

inline std::filesystem::path BenchAssets() {
    std::filesystem::path built(UV_BUILD_ASSETS);
    return std::filesystem::exists(built / "scenes" / "Menu.json") ? built : std::filesystem::path(UV_SOURCE_ASSETS);
}

struct BootedMenu {
    engine::MemoryKeyValueStore       store;
    engine::FixedClock                clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    std::unique_ptr<app::GameRuntime> game;
    bool                              up = false;

    explicit BootedMenu(const std::function<void(engine::KeyValueStore&)>& prepare,
                        app::Renderer                                      renderer = app::Renderer::None) {
        engine::Debug::SetEchoToStderr(false);
        if (prepare) prepare(store);
        game =
            app::GameRuntime::Build({.assets = BenchAssets(), .renderer = renderer, .store = &store, .clock = &clock});
        if (!game->runtime().Scenes().BuildPersistent("Menu").empty()) return;
        for (int i = 0; i < 600 && (!UIManager::init || UIManager::init->GetCurrentUI() != "MainUI"); ++i) Frame();
        up = UIManager::init && UIManager::init->GetCurrentUI() == "MainUI";
    }
    void Frame() { game->runtime().Tick(1.0 / 60); }
};
