#pragma once
// A player who has met every kind of monster before: no first-meeting
// introduction stops the level. For the tests of what happens in a level once
// the introductions are behind the player.
#include "platform/store/KeyValueStore.h"

namespace test {

inline void MeetEveryMonster(engine::KeyValueStore& store) {
    for (const char* key : {"PutongGuai", "DaxingGuai", "FeixingGuai", "PaodanGuai", "JudunGuai"}) store.SetInt(key, 1);
}

}  // namespace test
