// Skeletal animation cost per frame for a crowd of 100 zombies: state update
// (events included), pose apply and world transforms. The counter "per_bone"
// is the time per bone per frame.
//
//   build/release/bench/uv_bench_AnimBench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"

namespace {

using namespace engine;

constexpr int   Crowd = 100;
constexpr float Frame = 1.0f / 60;

struct Zombie {
    std::unique_ptr<Skeleton>       skeleton;
    std::unique_ptr<AnimationState> state;
};

std::shared_ptr<const SkeletonData> ZombieData() {
    std::string error;
    auto data = SkeletonData::Load(std::filesystem::path(UV_SOURCE_ASSETS) / "skeletons/zombie_normal.json", error);
    if (!data) std::fprintf(stderr, "%s\n", error.c_str());
    return data;
}

std::vector<Zombie> MakeCrowd(const std::shared_ptr<const SkeletonData>& data) {
    std::vector<Zombie> crowd;
    for (int i = 0; i < Crowd; ++i) {
        Zombie z{std::make_unique<Skeleton>(data), std::make_unique<AnimationState>(data)};
        z.state->SetAnimation(0, "XZ", true);
        z.state->Event().Add([](TrackEntry&, const AnimationEvent& e) { benchmark::DoNotOptimize(e.text.size()); });
        z.state->Update(0.037f * static_cast<float>(i));  // out of step with each other
        crowd.push_back(std::move(z));
    }
    return crowd;
}

void Step(std::vector<Zombie>& crowd) {
    for (Zombie& z : crowd) {
        z.state->Update(Frame);
        z.state->Apply(*z.skeleton);
        z.skeleton->UpdateWorldTransform();
    }
    benchmark::DoNotOptimize(crowd.front().skeleton->Bones().back().world);
}

void PerBone(benchmark::State& state, const SkeletonData& data) {
    state.counters["per_bone"] =
        benchmark::Counter(static_cast<double>(Crowd * data.bones.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bones"] = static_cast<double>(data.bones.size());
}

// Everyone walking: one animation per skeleton.
void BM_CrowdWalking(benchmark::State& state) {
    auto data = ZombieData();
    if (!data) return state.SkipWithError("no skeleton");
    auto crowd = MakeCrowd(data);
    for (auto _ : state) Step(crowd);
    PerBone(state, *data);
}
BENCHMARK(BM_CrowdWalking);

// Everyone crossfading all the time: a new animation every 12 frames with a
// 0.15 s fade, so most frames blend two or three poses.
void BM_CrowdCrossfading(benchmark::State& state) {
    auto data = ZombieData();
    if (!data) return state.SkipWithError("no skeleton");
    auto        crowd   = MakeCrowd(data);
    const char* names[] = {"GJ", "XZ", "DJ", "XZ"};
    int         frame   = 0;
    for (auto _ : state) {
        if (++frame % 12 == 0) {
            for (size_t i = 0; i < crowd.size(); ++i)
                crowd[i].state->SetAnimation(0, names[(static_cast<size_t>(frame / 12) + i) % 4], true)->mixDuration =
                    0.15f;
        }
        Step(crowd);
    }
    PerBone(state, *data);
}
BENCHMARK(BM_CrowdCrossfading);

}  // namespace

BENCHMARK_MAIN();
