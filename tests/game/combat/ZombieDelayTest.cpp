// The 2 s delay before a halted zombie walks again (the player's retreat, a
// revival, a shell's knock-back): a delay begun while one runs replaces it.
#include "ZombieTestScene.h"

namespace zombie_test {
namespace {

TEST_F(ZombieScene, ASecondDelayReplacesTheRunningOneAndTheZombieWalksTwoSecondsAfterIt) {
    Zombie* z = Spawn(2001, 101, {PlayerPointX() + 6.0f, kGroundY});
    Frame();
    z->stopmove = true;
    z->isyanchi = true;
    z->StartCoroutine(z->Yanchi());
    Seconds(1);
    z->StartCoroutine(z->Yanchi());  // e.g. a shell's blow knocks the player back
    Seconds(1.2);
    EXPECT_TRUE(z->stopmove) << "the first delay has run out, but the second one still holds the zombie";
    EXPECT_TRUE(z->isyanchi);
    Seconds(1);
    EXPECT_FALSE(z->stopmove);
    EXPECT_FALSE(z->isyanchi);
    EXPECT_EQ(Animation(z), "XZ");
}

}  // namespace
}  // namespace zombie_test
