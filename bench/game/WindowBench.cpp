// What a level costs the device in a window, drawn every frame by SDL's
// renderer (run under a display: `xvfb-run -s '-screen 0 2560x1440x24'
// build/release/bench/uv_bench_WindowBench`; without one the benchmark is skipped).
//   LevelInWindow/H   a window of H pixels high at 16:9 (720, 1080, 1440): boot to
//                     the main menu, start the busiest level from its card, then
//                     300 frames once its run-in has started. Counters over those
//                     frames: "worst_frame_ms" (the whole RunFrame), "submit_p99_ms"
//                     and "submit_worst_ms" (the render phase without the present),
//                     "fps"; from the last frame "texture_MiB" and "textures" (alive
//                     on the device), "draw_calls", "quads", "switches" (texture
//                     changes between draw calls) and "screens" (area covered as a
//                     multiple of the screen). The loading page's frames before the
//                     run-in are not counted: that is where a level may take its time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "BootedMenu.h"
#include "data/Level_class.h"
#include "data/ReadLevel.h"
#include "flow/UIManager.h"
#include "platform/host/Application.h"
#include "world/CurrentLevel.h"

namespace {

int BusiestRow() {
    const auto levels = ReadLevel::init;
    int        best = 0, bestTotal = -1;
    for (size_t i = 0; levels && i < levels->Level.size(); ++i) {
        int total = 0;
        for (const auto& wave : levels->Level[i].Monster) total += static_cast<int>(wave.ID.size());
        if (total > bestTotal) best = static_cast<int>(i), bestTotal = total;
    }
    return best;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

void BM_LevelInWindow(benchmark::State& state) {
    const int height = static_cast<int>(state.range(0));
    const int width  = height * 16 / 9;
    for (auto _ : state) {
        engine::MemoryKeyValueStore store;
        for (const char* key : {"PutongGuai", "DaxingGuai", "FeixingGuai", "PaodanGuai", "JudunGuai"})
            store.SetInt(key, 1);
        engine::FixedClock clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
        engine::Debug::SetEchoToStderr(false);
        auto                 game        = app::GameRuntime::Build({.assets       = BenchAssets(),
                                                                    .renderer     = app::Renderer::Window,
                                                                    .windowWidth  = width,
                                                                    .windowHeight = height,
                                                                    .store        = &store,
                                                                    .clock        = &clock});
        engine::Application& application = game->application();
        if (!application.HasWindow()) return state.SkipWithError("no window could be opened (run under xvfb-run)");
        if (!game->runtime().Scenes().BuildPersistent("Menu").empty())
            return state.SkipWithError("the start-up scene did not build");
        for (int i = 0; i < 600 && UIManager::init->GetCurrentUI() != "MainUI"; ++i) application.RunFrame();
        LevelInfo* card = UIManager::init->LevelCard(BusiestRow());
        if (!card) return state.SkipWithError("no level card");
        UIManager::init->StartGameWithLevelInfo(card);
        for (int i = 0;
             i < 3000 && !(CurrentLevel::init && (CurrentLevel::init->isBenpaoING || UIManager::init->isPlay)); ++i)
            application.RunFrame();
        if (!CurrentLevel::init) return state.SkipWithError("the level did not start");

        std::vector<double> frames, submits;
        const auto          start = std::chrono::steady_clock::now();
        for (int i = 0; i < 300; ++i) {
            const auto before = std::chrono::steady_clock::now();
            application.RunFrame();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
            const double render = game->runtime().LastFrameTimes().render;
            submits.push_back(std::max(0.0, render - application.LastPresentMicros()) / 1000);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const engine::DrawFigures& drawn  = application.LastDrawFigures();
        state.counters["worst_frame_ms"]  = *std::max_element(frames.begin(), frames.end());
        state.counters["submit_p99_ms"]   = Percentile(submits, 0.99);
        state.counters["submit_worst_ms"] = *std::max_element(submits.begin(), submits.end());
        state.counters["fps"]             = 300 / seconds;
        state.counters["texture_MiB"]     = static_cast<double>(drawn.liveTextureBytes) / (1024.0 * 1024.0);
        state.counters["textures"]        = drawn.liveTextures;
        state.counters["draw_calls"]      = drawn.drawCalls;
        state.counters["quads"]           = drawn.quads;
        state.counters["switches"]        = drawn.textureSwitches;
        state.counters["screens"]         = drawn.screensCovered;
    }
}
BENCHMARK(BM_LevelInWindow)->Arg(720)->Arg(1080)->Arg(1440)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
