// The hole hazard: pulled to the player's hole target, gone on touching the
// player (without damage) or at the end of its life.
#include <cmath>

#include "ZombieTestScene.h"
#include "combat/Hole.h"

namespace zombie_test {
namespace {

class HoleTest : public ZombieScene {
protected:
    Hole* Drop(engine::Vector3 at) {
        engine::GameObject* obj = runtime->Templates().Instantiate("Zombie/Hole", at, spawner->shell->transform());
        if (!obj) throw std::runtime_error("Zombie/Hole did not load");
        return obj->GetComponent<Hole>();
    }
    float Distance(const Hole* hole) const {
        const engine::Vector3 d = player->holeTargetPos->Position() - hole->transform()->Position();
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
};

TEST_F(HoleTest, MovesToThePlayerAndVanishesOnContactWithoutDamage) {
    engine::Ref<Hole> hole   = Drop({kBattleX + 5, -2.5f, 0});
    float             last   = Distance(hole.Get());
    int               frames = 0;
    for (; frames < 60 * 5 && hole; ++frames) {
        Frame();
        if (!hole) break;
        const float now = Distance(hole.Get());
        EXPECT_LE(now, last) << "frame " << frames;  // a frame without a fixed step keeps it still
        last = now;
    }
    EXPECT_FALSE(hole);
    EXPECT_LT(frames * kFrame, 2.0) << "the player's collider, not its life time, ended it";
    EXPECT_EQ(player->playerHealth, FullHealth());
}

TEST_F(HoleTest, LivesAtMostItsLifeTime) {
    Hole* dropped          = Drop({kBattleX + 60, -2.5f, 0});
    dropped->lifeTime      = 0.5f;
    engine::Ref<Hole> hole = dropped;
    Seconds(0.45);
    ASSERT_TRUE(hole);
    Seconds(0.1);
    EXPECT_FALSE(hole);
}

}  // namespace
}  // namespace zombie_test
