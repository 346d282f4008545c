// The dissolve runs from 0 to 1 over one second of physics time and stays there.
#include "world/DissolveController.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Advances the dissolve in fixed steps of 0.02 s and compares its threshold with the sprite's
// alpha, which is one minus the threshold. The first step only sets the starting point: step 1
// gives 0, step 26 gives 25 x 0.02 = 0.5 and step 51 gives 1. The renderer is added to the same
// object before the component, and the second test leaves it out.
TEST(DissolveController, ThresholdReachesOneAfterASecondOfStepsAndStays) {
    WorldFixture        world;
    engine::GameObject* obj    = engine::GameObject::Create("Dissolving");
    auto*               sprite = obj->AddComponent<engine::SpriteRenderer>();
    auto*               fade   = obj->AddComponent<DissolveController>();
    world.Steps(1);
    EXPECT_EQ(fade->renderer.Get(), sprite) << "taken from its own object";
    EXPECT_FLOAT_EQ(fade->DissolveThreshold(), 0);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    world.Steps(25);
    EXPECT_NEAR(fade->DissolveThreshold(), 0.5f, 1e-4f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    world.Steps(25);
    EXPECT_NEAR(fade->DissolveThreshold(), 1, 1e-5f) << "after 51 steps: one second since the first";
    EXPECT_NEAR(sprite->color.a, 0, 1e-5f);
    // Summed steps may stop slightly short of 1, so the exact comparison waits for one step more,
    // when the cap applies.
    world.Steps(1);
    EXPECT_FLOAT_EQ(fade->DissolveThreshold(), 1) << "capped at 1";
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    world.Steps(50);
    EXPECT_FLOAT_EQ(fade->DissolveThreshold(), 1);
    EXPECT_FLOAT_EQ(fade->offset, 1);
}

TEST(DissolveController, WithoutARendererNothingMoves) {
    WorldFixture world;
    auto*        fade = engine::GameObject::Create("Bare")->AddComponent<DissolveController>();
    world.Steps(10);
    EXPECT_FLOAT_EQ(fade->offset, 0);
}

}  // namespace
