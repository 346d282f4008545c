// Frame cost of a busy scene: the parallax backdrop, 100 animated zombie
// skeletons and a full interface page, run through the application's real frame
// loop. Headless (null renderer: what tests and the bot pay) and drawing with
// SDL's software renderer (what a headless screenshot pays).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/host/Application.h"
#include "platform/host/EngineComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiLayout.h"

using namespace engine;

namespace {

// The engine systems this scene uses (drawing and skeletons), then the scene.
void BuildScene(Application& app) {
    RegisterEngineComponents();
    Runtime& runtime = app.runtime();
    runtime.AddSystem(std::make_unique<RenderSystem>(app.graphics(), false));
    AnimationSystem::Of(runtime);
    // The demo scene has the camera, the backdrop, the player and two zombies.
    runtime.Scenes().BuildPersistent("Demo");
    nlohmann::json zombie = {{"name", "Zombie"},
                             {"components",
                              {{{"type", "SkeletonAnimation"},
                                {"skeleton", "skeletons/zombie_normal.json"},
                                {"animation", "XZ"},
                                {"loop", true}}}}};
    for (int i = 0; i < 100; ++i) {
        zombie["position"] = {-8.0 + 0.16 * i, -3.2 + 0.02 * (i % 7), 0};
        runtime.Templates().Build(zombie, "bench zombie", nullptr, nullptr);
    }
    std::string error;
    if (!UiLayout::Load("layouts/demo/DemoPage.json", nullptr, error)) throw std::runtime_error(error);
    for (int i = 0; i < 10; ++i) app.RunFrame();
}

void BM_BusyFrameHeadless(benchmark::State& state) {
    Application app({.headless = true, .assetsRoot = UV_BUILD_ASSETS});
    BuildScene(app);
    for (auto _ : state) app.RunFrame();
}
BENCHMARK(BM_BusyFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameSoftwareRenderer(benchmark::State& state) {
    Application app({.headless = true, .offscreenPixels = true, .assetsRoot = UV_BUILD_ASSETS});
    BuildScene(app);
    RenderSystem* render = RenderSystem::Find();
    for (auto _ : state) {
        app.RunFrame();
        render->RenderFrame();
    }
}
BENCHMARK(BM_BusyFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
