#pragma once
// One slot of an object pool (DamageTextPool, EffectPool): the pooled copy,
// whether it is handed out, and when (a higher stamp is more recent; 0 free).
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

class PoolOneStruct {
public:
    engine::Ref<engine::GameObject> Obj;
    bool                            isActive    = false;
    int                             activeIndex = 0;
};

namespace pool {

// Hand-out over `slots`: a free slot (the last one found), else the one handed
// out longest ago (its copy is switched off first); it is stamped as the most
// recent. Null when there are no slots.
PoolOneStruct* HandOut(PoolOneStruct* slots, int count);
// Takes `object` back into the first handed-out slot holding it; anything else
// is ignored. True when it was taken back.
bool TakeBack(PoolOneStruct* slots, int count, const engine::GameObject* object);

}  // namespace pool
