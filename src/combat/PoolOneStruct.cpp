/*
 * Lends and reclaims the entries of a fixed array: one scan picks the slot to lend, another finds
 * the slot of a returned object, and both change the active flag and the stamp together so that
 * stamps order the loans by age.
 */
#include "combat/PoolOneStruct.h"

#include "platform/core/GameObject.h"

namespace pool {

PoolOneStruct* HandOut(PoolOneStruct* slots, int count) {
    PoolOneStruct* free   = nullptr;
    PoolOneStruct* oldest = nullptr;
    int            newest = 0;
    for (int i = 0; i < count; ++i) {
        PoolOneStruct& slot = slots[i];
        if (!slot.isActive) {
            free = &slot;
            continue;
        }
        if (slot.activeIndex > newest) newest = slot.activeIndex;
        if (!oldest || slot.activeIndex < oldest->activeIndex) oldest = &slot;
    }
    PoolOneStruct* chosen = free ? free : oldest;
    if (!chosen) return nullptr;
    if (!free)
        if (engine::GameObject* copy = chosen->Obj.Get()) copy->SetActive(false);
    chosen->isActive    = true;
    // With loans stamped 3, 4 and 5 and nothing free, slot 3 is reused as 6.
    chosen->activeIndex = newest + 1;
    return chosen;
}

bool TakeBack(PoolOneStruct* slots, int count, const engine::GameObject* object) {
    if (!object) return false;
    for (int i = 0; i < count; ++i) {
        PoolOneStruct& slot = slots[i];
        // A returned slot keeps its Obj, so the flag must be tested too.
        if (!slot.isActive || slot.Obj.Get() != object) continue;
        if (engine::GameObject* copy = slot.Obj.Get()) copy->SetActive(false);
        slot.isActive    = false;
        slot.activeIndex = 0;
        return true;
    }
    return false;
}

}  // namespace pool
