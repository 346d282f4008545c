// The damage numbers a hit shows, handed out from the pool (DamageTextPool.h).
#include <algorithm>
#include <cmath>
#include <string>

#include "combat/DamageTextPool.h"
#include "combat/Player.h"
#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/render/TextMesh.h"
#include "platform/time/Runtime.h"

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
    owner->StartCoroutine(pool->NumberRise(obj));
}

// A number the full pool has taken for a newer one is that one's now: its stamp changed.
int StampOf(const engine::Ref<DamageTextPool>& pool, const engine::Ref<GameObject>& obj) {
    const DamageTextPool* owner = pool.Get();
    return owner ? owner->HandOutStamp(obj.Get()) : 0;
}

}  // namespace damage_numbers

engine::Routine DamageTextPool::NumberRise(engine::Ref<engine::GameObject> obj) {
    // The pool may go while the controller runs this: held by id, not by address.
    const engine::Ref<DamageTextPool> poolRef(this);
    using damage_numbers::StampOf;
    using engine::GameObject;
    const int   combo = Player::init ? Player::init->combo : 0;
    const float pop   = std::min(combo * 0.1f, 1.2f) + 0.6f;
    const int   mine  = StampOf(poolRef, obj);
    for (int i = 40; i >= 0; --i) {
        GameObject* number = obj.Get();
        if (!number || StampOf(poolRef, obj) != mine) co_return;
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
    if (GameObject* number = obj.Get(); number && StampOf(poolRef, obj) == mine) {
        number->transform()->localScale = {1, 1, number->transform()->localScale.z};
        if (DamageTextPool* pool = poolRef.Get())
            pool->DeleteDamageText(number);
        else
            number->SetActive(false);
    }
}
