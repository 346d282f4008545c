// Cost of one physics step (the fixed-step phase: building changes, teleports,
// the Box2D step, read-back and contact dispatch) with 200 moving triggers
// crossing a field of 50 static colliders, and of a point query in that scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Runtime.h"

using namespace engine;

namespace {

constexpr int   kStatics  = 50;  // 10 columns x 5 rows, 2 units apart
constexpr int   kMovers   = 200;
constexpr float kStep     = 0.02f;
constexpr float kFieldEnd = 20;

struct EnterCounter : Component {
    long* enters = nullptr;
    void  OnTriggerEnter2D(Collider2D*) override { ++*enters; }
};

struct Scene {
    Runtime                  runtime;
    PhysicsWorld*            world = nullptr;
    std::vector<GameObject*> movers;
    std::vector<float>       speeds;
    long                     enters = 0;

    // Movers are triggers without a rigidbody moved by code, or kinematic
    // rigidbodies moved by their velocity.
    explicit Scene(bool kinematic) {
        runtime.AddSystem(std::make_unique<PhysicsWorld>());
        world = runtime.GetSystem<PhysicsWorld>();
        for (int i = 0; i < kStatics; ++i) {
            GameObject* block                 = GameObject::Create("Block");
            block->transform()->localPosition = {2.0f * (i % 10), 2.0f * (i / 10), 0};
            block->AddComponent<BoxCollider2D>();
            block->AddComponent<EnterCounter>()->enters = &enters;
        }
        Random::InitState(7);
        for (int i = 0; i < kMovers; ++i) {
            GameObject* mover                 = GameObject::Create("Needle");
            mover->transform()->localPosition = {Random::Range(-1.0f, kFieldEnd), Random::Range(-0.5f, 8.5f), 0};
            auto* box                         = mover->AddComponent<BoxCollider2D>();
            box->size                         = {0.4f, 0.1f};
            box->isTrigger                    = true;
            mover->AddComponent<EnterCounter>()->enters = &enters;
            const float speed                           = Random::Range(2.0f, 8.0f);
            if (kinematic) {
                auto* body = mover->AddComponent<Rigidbody2D>();
                body->SetBodyType(RigidbodyType2D::Kinematic);
                body->SetVelocity({speed, 0});
            }
            movers.push_back(mover);
            speeds.push_back(speed);
        }
        world->Step(kStep);  // builds every body
    }

    // What the game does in its FixedUpdate: code-moved weapons advance, and
    // whatever left the field comes back at its start.
    void Move(bool kinematic) {
        for (size_t i = 0; i < movers.size(); ++i) {
            Transform* t = movers[i]->transform();
            if (!kinematic) t->localPosition.x += speeds[i] * kStep;
            if (t->localPosition.x > kFieldEnd) t->localPosition.x = -1;
        }
    }
};

void RunSteps(benchmark::State& state, bool kinematic) {
    Scene scene(kinematic);
    scene.enters = 0;
    for (auto _ : state) {
        scene.Move(kinematic);
        scene.world->OnPhase(FramePhase::FixedStep);
    }
    state.counters["enters/step"] =
        benchmark::Counter(static_cast<double>(scene.enters), benchmark::Counter::kAvgIterations);
    state.counters["bodies"] = scene.world->BodyCount();
    state.SetItemsProcessed(state.iterations() * kMovers);
}

void BM_FixedStep_200CodeMovedTriggers_50Statics(benchmark::State& state) { RunSteps(state, false); }
BENCHMARK(BM_FixedStep_200CodeMovedTriggers_50Statics)->Unit(benchmark::kMicrosecond);

void BM_FixedStep_200KinematicTriggers_50Statics(benchmark::State& state) { RunSteps(state, true); }
BENCHMARK(BM_FixedStep_200KinematicTriggers_50Statics)->Unit(benchmark::kMicrosecond);

// A touch asks what lies under the finger once per frame.
void BM_OverlapPoint_In250Colliders(benchmark::State& state) {
    Scene scene(false);
    long  found = 0;
    int   i     = 0;
    for (auto _ : state) {
        found += static_cast<long>(Physics2D::OverlapPoint({2.0f * (i % 10), 2.0f * ((i / 10) % 5)}).size());
        ++i;
    }
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapPoint_In250Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
