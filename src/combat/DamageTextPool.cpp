#include "combat/DamageTextPool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/Player.h"
#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/HtmlColor.h"
#include "platform/log/Debug.h"
#include "platform/render/TextMesh.h"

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
    if (pool.empty()) pool.assign(static_cast<size_t>(size), PoolOneStruct{});
    // Still being built: a free slot is the next one to be made.
    bool free = false;
    for (int i = 0; i < made && !free; ++i) free = !pool[static_cast<size_t>(i)].isActive;
    if (!free && made < size) MakeSlot();
    PoolOneStruct* slot = pool::HandOut(pool.data(), made);
    return slot ? slot->Obj.Get() : nullptr;
}

void DamageTextPool::DeleteDamageText(engine::GameObject* obj) { pool::TakeBack(pool.data(), made, obj); }

int DamageTextPool::HandOutStamp(const engine::GameObject* obj) const {
    for (int i = 0; i < made; ++i) {
        const PoolOneStruct& slot = pool[static_cast<size_t>(i)];
        if (slot.isActive && obj && slot.Obj.Get() == obj) return slot.activeIndex;
    }
    return 0;
}

namespace damage_numbers {

using engine::GameObject;

Label LabelFor(double damage, int fontSize, bool headShot, bool hitMarks) {
    Label label{std::to_string(std::llround(damage)), fontSize};
    // Head shots read by more than their colour: larger, behind a star.
    if (hitMarks && headShot) {
        label.text     = std::string(kHeadShotMark) + label.text;
        label.fontSize = fontSize + 2;
    }
    return label;
}

void Spawn(UIManager& flow, engine::Vector3 pos, double damage, const std::string& color, int fontSize, bool headShot) {
    Data* data = Data::init;
    if (data && !data->GetDamageNumbers()) return;  // switched off on the settings page
    if (!flow.damageTextPool) {
        GameObject* made    = engine::Runtime::Current().Templates().Instantiate(kPoolTemplate);
        flow.damageTextPool = made ? made->GetComponent<DamageTextPool>() : nullptr;
        if (!flow.damageTextPool) {
            engine::Debug::LogError("UIManager: no damage-number pool (template " + std::string(kPoolTemplate) + ")");
            return;
        }
    }
    DamageTextPool* pool = flow.damageTextPool.Get();
    GameObject*     obj  = pool->CreatDamageText();
    if (!obj) return;
    obj->transform()->SetPosition(pos);
    engine::TextMesh* label = obj->GetComponentInChildren<engine::TextMesh>(true);
    if (!label) return;  // the copy stays handed out
    const Label shown = LabelFor(damage, fontSize, headShot, data && data->GetHitMarks());
    label->text       = shown.text;
    // The template's character size turns font size into world units.
    label->fontSize = shown.fontSize;
    if (auto parsed = engine::HtmlColor::Parse(color)) label->color = *parsed;
    obj->SetActive(true);
    obj->transform()->localScale = {1, 1, 1};
    // The number's animation belongs to the controller; a controller without an
    // object (a headless test) leaves it to the pool.
    engine::Component* owner = flow.gameObject() && flow.gameObject()->ActiveInHierarchy()
                                   ? static_cast<engine::Component*>(&flow)
                                   : static_cast<engine::Component*>(pool);
    owner->StartCoroutine(MoveToTopHide(flow.damageTextPool, obj));
}

engine::Routine MoveToTopHide(engine::Ref<DamageTextPool> poolRef, engine::Ref<GameObject> obj) {
    const int   combo = Player::init ? Player::init->combo : 0;
    const float pop   = std::min(combo * 0.1f, 1.2f) + 0.6f;
    // A number the full pool has taken for a newer one is that one's now.
    auto stamp = [&poolRef, &obj] {
        DamageTextPool* pool = poolRef.Get();
        return pool ? pool->HandOutStamp(obj.Get()) : 0;
    };
    const int mine = stamp();
    for (int i = 40; i >= 0; --i) {
        GameObject* number = obj.Get();
        if (!number || stamp() != mine) co_return;
        engine::Transform* at = number->transform();
        if (i > 37)
            at->localPosition.y += 0.06f;
        else if (i <= 27)
            at->localPosition.y += 0.03f;
        if (i > 37) {
            at->localScale.x += pop * 0.5f;
            at->localScale.y += pop * 0.5f;
        } else if (i >= 28 && i <= 32) {
            at->localScale.x = std::max(1.0f, at->localScale.x - pop * 0.25f);
            at->localScale.y = std::max(1.0f, at->localScale.y - pop * 0.25f);
        }
        co_await engine::WaitForSeconds(0.01f);
    }
    if (GameObject* number = obj.Get(); number && stamp() == mine) {
        number->transform()->localScale = {1, 1, number->transform()->localScale.z};
        if (DamageTextPool* pool = poolRef.Get())
            pool->DeleteDamageText(number);
        else
            number->SetActive(false);
    }
}

}  // namespace damage_numbers
