/*
 * Keeps a fixed set of text objects that are reused instead of created per number. Two paths fill
 * the slots, the timed routine begun by Start and CreatDamageText on demand; both go through
 * MakeSlot and share `made`, so no slot is built twice. Lookups and hand-outs take `made` as their
 * limit, which keeps them off slots not yet reached.
 */
#include "combat/DamageTextPool.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/time/Runtime.h"

void DamageTextPool::Register() { engine::ComponentRegistry::Add<DamageTextPool>("DamageTextPool"); }

void DamageTextPool::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Name("damageTextPrefab", damageTextPrefab);
    bind.Field("size", size).AtLeast(0);
    bind.Finish();
}

void DamageTextPool::Start() { InitPool(); }

void DamageTextPool::InitPool() {
    if (size <= 0) return;
    activeNum = 0;
    // Copies made for numbers asked for before the start stay in their slots.
    if (static_cast<int>(pool.size()) < size) pool.resize(static_cast<size_t>(size));
    StartCoroutine(LoadPoolOne());
}

engine::Routine DamageTextPool::LoadPoolOne() {
    while (made < size) {
        MakeSlot();
        co_await engine::WaitForSeconds(kBuildStep);
    }
}

void DamageTextPool::MakeSlot() {
    if (made >= static_cast<int>(pool.size())) return;
    // `made` advances before the copy is attempted, so a template that fails uses up its slot with
    // an empty `Obj` and LoadPoolOne still comes to an end.
    PoolOneStruct& slot = pool[static_cast<size_t>(made++)];
    slot.isActive       = false;
    slot.activeIndex    = 0;
    engine::GameObject* copy =
        engine::Runtime::Current().Templates().Instantiate(damageTextPrefab, engine::Vector3{0, 0, 0}, transform());
    if (!copy) return;  // logged by the templates
    copy->transform()->SetEulerZ(0);
    copy->SetActive(false);
    slot.Obj = copy;
}

engine::GameObject* DamageTextPool::CreatDamageText() {
    if (size <= 0) return nullptr;
    // Before Start the vector is empty and MakeSlot would refuse to build, so it gets its full
    // length here.
    if (pool.empty()) pool.assign(static_cast<size_t>(size), PoolOneStruct{});
    // Still being built: a free slot is the next one to be made.
    bool free = false;
    for (int i = 0; i < made && !free; ++i) free = !pool[static_cast<size_t>(i)].isActive;
    // With size 10, made 3 and those three active, slot 3 is built now; the routine then carries
    // on from slot 4.
    if (!free && made < size) MakeSlot();
    PoolOneStruct* slot = pool::HandOut(pool.data(), made);
    return slot ? slot->Obj.Get() : nullptr;
}

void DamageTextPool::DeleteDamageText(engine::GameObject* obj) { pool::TakeBack(pool.data(), made, obj); }

int DamageTextPool::HandOutStamp(const engine::GameObject* obj) const {
    for (int i = 0; i < made; ++i) {
        const PoolOneStruct& slot = pool[static_cast<size_t>(i)];
        // The stamp counts only while the slot is active; a copy that was taken back reports 0.
        if (slot.isActive && obj && slot.Obj.Get() == obj) return slot.activeIndex;
    }
    return 0;
}
