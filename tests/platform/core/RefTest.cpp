// Dereferencing a handle whose object is gone stops the game with the handle's type.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/time/Runtime.h"

using namespace engine;

namespace {

struct Marker : Component {
    int hits = 0;
};

}  // namespace

#ifndef NDEBUG
TEST(RefDeathTest, DereferencingAGoneObjectNamesTheTypeAndTheId) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Runtime     runtime;
    GameObject* object = GameObject::Create("Marked");
    Ref<Marker> marker(object->AddComponent<Marker>());
    const auto  id = marker.Id();
    marker->hits   = 1;  // alive: no check fires
    EXPECT_EQ((*marker).hits, 1);
    Destroy(object);
    runtime.Tick(1.0 / 60);
    ASSERT_FALSE(marker);

    const std::string gone = "Ref<\\{anonymous\\}::Marker>: object " + std::to_string(id) + " is gone";
    EXPECT_DEATH(marker->hits++, gone);
    EXPECT_DEATH((*marker).hits++, gone);
    EXPECT_DEATH(Ref<GameObject>()->SetActive(false), "Ref<engine::GameObject>: the handle was never set");
    // Checked() also names the line that used the handle.
    EXPECT_DEATH(marker.Checked()->hits++,
                 "Ref<\\{anonymous\\}::Marker> used at .*RefTest.cpp:" + std::to_string(__LINE__ - 1));
}
#endif
