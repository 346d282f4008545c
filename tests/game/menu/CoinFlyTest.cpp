// The coin fly-in: a ring of coins around the start point, the burst that
// slows while the pause runs, the homing that lands exactly on the end point,
// and a launch while coins fly starting every coin over.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/GameRuntimeHandle.h"
#include "ui/menu/UICoinItem.h"
#include "ui/menu/UICoinManager.h"

namespace {

using engine::Vector3;

class CoinFlyTest : public ::testing::Test {
protected:
    void SetUp() override { runtime.Build({.assets = UV_BUILD_ASSETS, .store = &store}); }

    // A manager over `n` coin images, set up as at start.
    UICoinManager* Coins(int n, float speed, float factor, float delay) {
        engine::GameObject* root    = engine::GameObject::Create("CoinFly");
        UICoinManager*      manager = root->AddComponent<UICoinManager>();
        manager->MaxMoveSpeed       = speed;
        manager->SpeedFactor        = factor;
        manager->DelayTime          = delay;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* coin = engine::GameObject::Create("Coin" + std::to_string(i));
            coin->transform()->SetParent(root->transform());
            coin->AddComponent<engine::UiImage>();
        }
        runtime->Tick(0);  // Start
        return manager;
    }
    UICoinItem* Coin(UICoinManager* m, size_t i) { return m->listCoins.at(i).Get(); }

    engine::MemoryKeyValueStore store;
    test::GameRuntimeHandle     runtime;
};

TEST_F(CoinFlyTest, EightCoinsPointEvenlyRoundTheCircleFirstStraightUpAndStartHidden) {
    UICoinManager* m = Coins(8, 100, 50, 1);
    ASSERT_EQ(m->listCoins.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const double angle = (90 + 45.0 * static_cast<double>(i)) * 3.14159265358979 / 180;  // from +x, ccw
        EXPECT_NEAR(Coin(m, i)->direction.x, std::cos(angle), 1e-5) << "coin " << i;
        EXPECT_NEAR(Coin(m, i)->direction.y, std::sin(angle), 1e-5) << "coin " << i;
        EXPECT_FALSE(Coin(m, i)->gameObject()->ActiveSelf());
    }
}

TEST_F(CoinFlyTest, WithNoPauseTheFirstStepOnlyBurstsThenTheCoinHomesAndLandsExactly) {
    UICoinManager* m = Coins(1, 100, 200, 0);
    UICoinItem*    c = Coin(m, 0);
    m->InitCoinEffect({0, 0, 5}, {30, 0, 0});
    EXPECT_TRUE(c->gameObject()->ActiveSelf());
    c->Step(0.1f);
    // Burst only: 10 up, the burst slowed by 20, no homing yet (the pause test is >= 0).
    EXPECT_NEAR(c->transform()->Position().x, 0, 1e-5);
    EXPECT_NEAR(c->transform()->Position().y, 10, 1e-5);
    EXPECT_FLOAT_EQ(c->speedOne, 80);
    EXPECT_FLOAT_EQ(c->speedTwo, 0);
    int steps = 1;
    while (c->CheckEndPosition() && steps < 1000) {
        c->Step(0.1f);
        ++steps;
    }
    ASSERT_LT(steps, 1000) << "the coin never arrived";
    EXPECT_EQ(c->transform()->Position().x, 30);
    EXPECT_EQ(c->transform()->Position().y, 0);
    EXPECT_EQ(c->transform()->Position().z, 5) << "z is the coin's own";
    EXPECT_EQ(m->Flying(), 0);
    c->Step(0.1f);
    EXPECT_EQ(c->transform()->Position().x, 30) << "an arrived coin stays";
    EXPECT_TRUE(c->gameObject()->ActiveSelf());
}

TEST_F(CoinFlyTest, ThePauseHoldsTheHomingBackWhileTheBurstSlows) {
    UICoinManager* m = Coins(1, 100, 100, 0.25f);
    UICoinItem*    c = Coin(m, 0);
    m->InitCoinEffect({0, 0, 0}, {0, -500, 0});
    for (int i = 0; i < 3; ++i) c->Step(0.1f);  // pause 0.25 -> -0.05: homing not yet begun
    EXPECT_FLOAT_EQ(c->speedTwo, 0);
    EXPECT_NEAR(c->transform()->Position().y, 10 + 9 + 8, 1e-4);
    c->Step(0.1f);  // homing 10 per second after this step's raise, burst still 70
    EXPECT_FLOAT_EQ(c->speedTwo, 10);
    EXPECT_NEAR(c->transform()->Position().y, 27 + 7 - 1, 1e-4);
}

TEST_F(CoinFlyTest, LaunchingAgainRestartsEveryCoinFromTheNewStart) {
    UICoinManager* m = Coins(4, 100, 100, 0.5f);
    m->InitCoinEffect({0, 0, 0}, {100, 100, 0});
    for (int i = 0; i < 5; ++i)
        for (size_t k = 0; k < 4; ++k) Coin(m, k)->Step(0.1f);
    m->InitCoinEffect({-50, 20, 0}, {0, 0, 0});
    EXPECT_EQ(m->Flying(), 4);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(Coin(m, k)->transform()->Position(), (Vector3{-50, 20, 0}));
        EXPECT_FLOAT_EQ(Coin(m, k)->speedOne, 100);
        EXPECT_FLOAT_EQ(Coin(m, k)->speedTwo, 0);
        EXPECT_FLOAT_EQ(Coin(m, k)->delayTimeRuntime, 0.5f);
    }
}

}  // namespace
