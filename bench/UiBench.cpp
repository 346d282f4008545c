// Cost of a full interface page: the demo page with 15 weapon entries in its
// list, about 150 elements. Layout alone, draw submission (layout, the walk,
// every graphic's draws, sorting and batching in Graphics), and a raycast.
// The backend draws nothing, so the figures are the engine's own CPU work.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"

using namespace engine;

namespace {

// Takes every draw like a real device and throws it away.
class DiscardingBackend final : public RenderBackend {
public:
    bool      DrawsPixels() const override { return true; }
    int       DesignWidth() const override { return 1920; }
    int       DesignHeight() const override { return 1080; }
    int       OutputWidth() const override { return 1920; }
    int       OutputHeight() const override { return 1080; }
    TextureId CreateTexture(int, int) override { return next++; }
    void      UpdateTexture(TextureId, RectInt, const uint8_t*, int) override {}
    void      DestroyTexture(TextureId) override {}
    void      BeginFrame(Color) override {}
    void      SetClip(const RectInt*) override {}
    void      DrawGeometry(TextureId, std::span<const Vertex> vertices, std::span<const int>) override {
        benchmark::DoNotOptimize(vertices.data());
    }
    void                 Present() override {}
    std::optional<Image> ReadPixels() override { return std::nullopt; }

private:
    TextureId next = 1;
};

std::filesystem::path Assets() {
    std::filesystem::path built(UV_BUILD_ASSETS);
    return std::filesystem::exists(built / "fonts") ? built : std::filesystem::path(UV_SOURCE_ASSETS);
}

struct Page {
    DiscardingBackend backend;
    Graphics          graphics{backend, Assets()};
    Runtime           runtime{RuntimeSettings{Assets()}};
    Canvas*           canvas   = nullptr;
    int               elements = 0;

    Page() {
        RegisterUiComponents();
        Screen::Configure(1920, 1080);
        runtime.AddSystem(std::make_unique<RenderSystem>(graphics));
        std::string error;
        GameObject* root = UiLayout::Load("layouts/demo/DemoPage.json", nullptr, error);
        if (!root) {
            Debug::LogError(error);
            return;
        }
        GameObject* content = FindNode<GameObject>(root, "itemViewContent");
        for (int i = 0; i < 15; ++i) {
            GameObject* entry = UiLayout::Load("layouts/demo/DemoEntry.json", content->transform(), error);
            if (!entry) continue;
            FindNode<Text>(entry, "Name")->text = "Weapon " + std::to_string(i + 1);
        }
        canvas = root->GetComponent<Canvas>();
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            ++elements;
            for (const auto& child : o->children()) stack.push_back(child.get());
        }
        Frame();  // rasterises the art and the texts once, as the first frame on a device does
    }
    void Frame() {
        graphics.BeginFrame();
        canvas->Render(graphics);
        graphics.Flush();
        graphics.Text().EndFrame();
    }
};

void BM_UiLayoutFullPage(benchmark::State& state) {
    Page page;
    if (!page.canvas) return state.SkipWithError("the demo layout did not load");
    for (auto _ : state) page.canvas->UpdateLayout();
    state.counters["elements"] = page.elements;
}
BENCHMARK(BM_UiLayoutFullPage)->Unit(benchmark::kMicrosecond);

void BM_UiDrawSubmissionFullPage(benchmark::State& state) {
    Page page;
    if (!page.canvas) return state.SkipWithError("the demo layout did not load");
    for (auto _ : state) page.Frame();
    state.counters["elements"] = page.elements;
    state.counters["draws"]    = page.graphics.LastDrawCount();
    state.counters["batches"]  = page.graphics.LastBatchCount();
}
BENCHMARK(BM_UiDrawSubmissionFullPage)->Unit(benchmark::kMicrosecond);

// What IsPointerOverUI costs per question: a finger over the weapon list.
void BM_UiRaycastFullPage(benchmark::State& state) {
    Page page;
    if (!page.canvas) return state.SkipWithError("the demo layout did not load");
    page.canvas->UpdateLayout();
    for (auto _ : state) benchmark::DoNotOptimize(Canvas::RaycastAll({1400, 600}));
}
BENCHMARK(BM_UiRaycastFullPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
