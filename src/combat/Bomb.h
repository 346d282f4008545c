#pragma once
// The blast of a bomb: on the explosion effect that a bomb leaves (AiHurt
// effect[0] and [1] of a "Boom" weapon). Once, at its start, it damages every
// zombie of the spawner (but the one the bomb struck, which the hit resolver
// has scored already) that has any part within `atkRange` of the blast, each as
// a head shot at the player's combo multiplier:
//
//   damage = comboScore x (armsDamage x monster Head) [x the pet's IncreaseHeadShotRate]
//
// The zombies reached, counting the one struck directly (`combo`, which the hit
// resolver raises before the start), raise the combo once and shorten the pet's
// cooldown by that many head shots; a blast that reaches nobody breaks the
// combo. A blast while the player takes a blow does nothing. The effect is gone
// after 1 s.
//
//   GameObject* fx = ...;                       // the effect, created by AiHurt or Weapon
//   Bomb* blast = fx->GetComponent<Bomb>();
//   blast->id = zombie->id; blast->targetOBJ = zombie->gameObject(); blast->combo += 1;
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

class Bomb : public engine::Component {
public:
    double                          damage   = 0;  // dealt to the last zombie reached
    float                           atkRange = 0;  // the selected weapon row's AtkRange, at start
    std::string                     color;
    int                             fontSize   = 0;
    int                             combo      = 0;  // zombies damaged by this bomb, the one struck directly included
    int                             id         = 0;  // monster id of the zombie struck directly
    float                           armsDamage = 0;  // the weapon's damage, at start
    engine::Ref<engine::GameObject> targetOBJ;       // the zombie struck directly

    static constexpr float kLifetime = 1;

    void Start() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();  // the type name "Bomb" for templates
};
