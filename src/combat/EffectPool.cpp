/*
 * Builds three parallel sets of hidden effect objects over time and lends out those of the first
 * set. Start leads to InitPool, which resets the count and starts LoadPoolOne; that routine sizes
 * the vectors and fills one index in all three per step. CreatEffect and DeleteEffect pass `made`
 * as the limit, so they reach just the indices already begun.
 */
#include "combat/EffectPool.h"

#include "combat/DamageTextPool.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/time/Runtime.h"

void EffectPool::Register() { engine::ComponentRegistry::Add<EffectPool>("EffectPool"); }

void EffectPool::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("needleEffectPrefab", needleEffectPrefab);
    bind.Field("boomEffectPrefab", boomEffectPrefab);
    bind.Field("rocketEffectPrefab", rocketEffectPrefab);
    bind.Field("size", size).AtLeast(0);
    bind.Finish();
}

void EffectPool::Start() { InitPool(); }

void EffectPool::InitPool() {
    if (size <= 0) return;
    activeNum = 0;
    made      = 0;
    StartCoroutine(LoadPoolOne());
}

engine::GameObject* EffectPool::MakeCopy(const std::string& path) {
    // A kind with no template path keeps empty slots, while the other kinds are still built.
    if (path.empty()) return nullptr;
    engine::GameObject* copy =
        engine::Runtime::Current().Templates().Instantiate(path, engine::Vector3{0, 0, 0}, transform());
    if (copy) copy->SetActive(false);
    return copy;
}

engine::Routine EffectPool::LoadPoolOne() {
    needlePool.assign(static_cast<size_t>(size), PoolOneStruct{});
    boomPool.assign(static_cast<size_t>(size), PoolOneStruct{});
    rocketPool.assign(static_cast<size_t>(size), PoolOneStruct{});
    while (made < size) {
        // One index serves the three vectors, and it is counted before the copies are made, so a
        // failed copy leaves an empty `Obj` without stalling the loop.
        const auto i      = static_cast<size_t>(made++);
        needlePool[i].Obj = MakeCopy(needleEffectPrefab);
        boomPool[i].Obj   = MakeCopy(boomEffectPrefab);
        rocketPool[i].Obj = MakeCopy(rocketEffectPrefab);
        co_await engine::WaitForSeconds(DamageTextPool::kBuildStep);
    }
}

engine::GameObject* EffectPool::CreatEffect() {
    // Nothing is built on demand here, unlike DamageTextPool::CreatDamageText; the caller must
    // accept null.
    PoolOneStruct* slot = pool::HandOut(needlePool.data(), made);
    return slot ? slot->Obj.Get() : nullptr;
}

void EffectPool::DeleteEffect(engine::GameObject* obj) { pool::TakeBack(needlePool.data(), made, obj); }
