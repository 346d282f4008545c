#pragma once
// The floating damage numbers: `size` inactive copies of the world-space text
// template `damageTextPrefab`, made one every 0.1 s from the start (so that
// building them stalls no frame), handed out by UIManager::SpawnDamgeText and
// taken back by its MoveToTopHide routine. When every copy is showing, the
// oldest is taken for the new number. A number asked for while the copies are
// still being made (or before the pool's start) gets the next copy made at
// once, so no hit goes unnumbered.
//
//   GameObject* number = pool->CreatDamageText();   // inactive: place, fill and show it
//   pool->DeleteDamageText(number);                 // back, hidden
//
// Template values: "damageTextPrefab" (a template path), "size".
#include <string>
#include <vector>

#include "combat/PoolOneStruct.h"
#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace engine {
class GameObject;
}

class DamageTextPool : public engine::Component {
public:
    std::string                damageTextPrefab;
    int                        size = 0;
    std::vector<PoolOneStruct> pool;
    int                        activeNum = 0;  // read by nothing

    static constexpr float kBuildStep = 0.1f;  // seconds between two copies made at start

    void                InitPool();
    engine::GameObject* CreatDamageText();
    void                DeleteDamageText(engine::GameObject* obj);
    // The hand-out stamp of `obj` (0 when it is not handed out): a number's
    // animation ends early once its copy has been handed out again.
    int HandOutStamp(const engine::GameObject* obj) const;

    void Start() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();  // the type name "DamageTextPool" for templates

private:
    engine::Routine LoadPoolOne();
    void            MakeSlot();  // the next copy, made now
    int             made = 0;    // copies made so far (slots 0 .. made - 1 hold one)
};
