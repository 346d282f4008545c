// Cost of the frame loop's core work: component updates and routine resumption.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/time/Runtime.h"

using namespace engine;

namespace {

struct Mover : Component {
    float speed = 1;
    void  Update() override {
        Vector3 p = transform()->localPosition;
        p.x += speed * 0.016f;
        if (p.x > 10) p.x = -10;
        transform()->localPosition = p;
    }
};

// One frame (Update, LateUpdate, one fixed step) over 1,000 components on 1,000 objects.
void BM_Update1000Components(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < 1000; ++i) GameObject::Create("Mover")->AddComponent<Mover>();
    runtime.Tick(0.02);
    for (auto _ : state) runtime.Tick(0.02);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Update1000Components)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
    int     resumed = 0;
    Routine Loop() {
        for (;;) {
            ++resumed;
            co_await WaitForSeconds(0.004f);
        }
    }
};

// A frame in which 10,000 routines waiting 0.004 s all resume (the loading bar's pattern).
void BM_Resume10000Routines(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < 100; ++i) {
        auto* w = GameObject::Create("Waiter")->AddComponent<Waiter>();
        for (int k = 0; k < 100; ++k) w->StartCoroutine(w->Loop());
    }
    for (auto _ : state) runtime.Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
