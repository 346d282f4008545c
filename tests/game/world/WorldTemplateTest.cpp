// The level's world template builds with every object the level relies on.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "world/CameraShack.h"
#include "world/Fog.h"

namespace {

// Instantiates the world template, ticks one frame so that its components have started, and then
// checks nodes by their path under the root. The spawner, the level record and the camera
// component are reached through their static pointers instead, which shows that building the
// template alone registers them.
TEST(WorldTemplate, BuildsTheBackdropGroundFogAndTheLevelsDirectors) {
    WorldFixture        world;
    engine::GameObject* root = world.runtime.Templates().Instantiate("Level/World");
    ASSERT_NE(root, nullptr);
    world.Frame();

    // A path that is not found is reported by name, which tells a renamed node from one with wrong
    // contents.
    auto node = [&](const char* path) {
        engine::Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    };
    EXPECT_TRUE(node("StaticBG1")->ActiveSelf());
    EXPECT_FALSE(node("StaticBG2")->ActiveSelf()) << "the narrow-screen backdrop waits for the screen check";

    engine::GameObject* ground = node("Ground");
    EXPECT_EQ(ground->tag, BaseDefine::VELTA_TAG_Ground);
    EXPECT_EQ(ground->name, BaseDefine::Entity_Collision_Ground);
    EXPECT_NE(ground->GetComponent<engine::BoxCollider2D>(), nullptr);

    Fog* band = node("FogNormal")->GetComponent<Fog>();
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->cycle);
    // Each slot must refer to an existing object; an empty one would mean that a strip name was
    // not resolved.
    for (const auto& strip : band->cycleObj) EXPECT_TRUE(strip);
    EXPECT_NE(node("FogLarge")->GetComponent<Fog>(), nullptr);

    ASSERT_NE(AiGenerate::aiGenerate, nullptr);
    // Comparing addresses proves that the spawner refers to the template's own nodes and not
    // merely to some object.
    EXPECT_EQ(AiGenerate::aiGenerate->aiPos->gameObject(), node("AiGenerate/aiPos"));
    EXPECT_EQ(AiGenerate::aiGenerate->weaponOBJ.Get(), node("AiGenerate/weaponOBJ"));
    EXPECT_EQ(AiGenerate::aiGenerate->shell.Get(), node("AiGenerate/shell"));
    EXPECT_GT(AiGenerate::aiGenerate->aiPos->Position().x, 9.6f) << "the spawn point was moved off screen";
    EXPECT_NE(CurrentLevel::init, nullptr);
    EXPECT_NE(CameraShack::instance, nullptr);
}

}  // namespace
