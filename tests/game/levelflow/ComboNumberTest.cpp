// A combo shows on the HUD once: on the skeleton counter, with no second
// number beside it, in level 1 on the real start-up and level scenes.
#include <gtest/gtest.h>

#include "../flow/BootFixture.h"
#include "combat/Player.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "ui/level/UILevel.h"

namespace {

using boot_test::BootTest;

class ComboNumberTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        BootScene(boot_test::ShippedAssets(), store);
        ASSERT_TRUE(RunUntilMenu());
        UIManager::init->StartGameWithLevelInfo(UIManager::init->LevelCard(0));
        for (int i = 0; i < 900 && !UIManager::init->isPlay; ++i) Frame();
        ASSERT_TRUE(UIManager::init->isPlay);
        hud = UIManager::init->uILevel.Get();
    }

    UILevel* hud = nullptr;
};

TEST_F(ComboNumberTest, ACombosCountShowsOnTheCounterAlone) {
    for (int i = 0; i < 12; ++i) Player::init->SetCombo();
    Frame(20);
    ASSERT_NE(hud->ComboEffect.Get(), nullptr);
    EXPECT_TRUE(hud->ComboEffect->gameObject()->ActiveInHierarchy()) << "the counter shows the combo";
    EXPECT_EQ(hud->ComboNumber(), nullptr) << "no second combo display on the HUD";
}

}  // namespace
