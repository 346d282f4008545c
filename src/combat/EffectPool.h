#pragma once
// Pools of hit effects for three kinds (needle, boom, rocket), `size` copies
// each, built one step every 0.1 s from the start. The game creates its hit
// effects directly (AiHurt, Weapon); this pool is kept for templates that use
// it, and hands out and takes back from the needle pool only.
//
// Template values: "needleEffectPrefab", "boomEffectPrefab",
// "rocketEffectPrefab" (template paths), "size".
#include <string>
#include <vector>

#include "combat/PoolOneStruct.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace engine {
class GameObject;
}

class EffectPool : public engine::Component {
public:
    std::string                     needleEffectPrefab, boomEffectPrefab, rocketEffectPrefab;
    int                             size = 0;
    std::vector<PoolOneStruct>      needlePool, boomPool, rocketPool;
    engine::Ref<engine::GameObject> needleEffect, boomEffect, rocketEffect;  // read by nothing
    int                             activeNum = 0;                           // read by nothing

    void                InitPool();
    engine::GameObject* CreatEffect();
    void                DeleteEffect(engine::GameObject* obj);
    void                EffectSleep() {}
    void                EffectAwake() {}

    void Start() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();  // the type name "EffectPool" for templates

private:
    engine::Routine     LoadPoolOne();
    engine::GameObject* MakeCopy(const std::string& path);
    int                 made = 0;  // slots of each kind made so far
};
