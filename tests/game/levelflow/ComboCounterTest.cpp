// The HUD's combo counter on the shipped HUD: which attachment each of its three
// digit slots shows for a combo, and which events each state accepts.
#include <gtest/gtest.h>

#include <string>

#include "../flow/BootFixture.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/TrackEntry.h"
#include "ui/level/UILevel.h"
#include "world/CurrentLevel.h"

namespace {

using boot_test::BootTest;
using S = BaseDefine::ComboEfStatus;

class ComboCounterTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        BootCanvas();
        Frame();
        hud = UIManager::init->uILevel.Get();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(hud->ComboEffect.Get(), nullptr) << "the HUD carries the combo counter";
        skeleton = hud->ComboEffect->GetSkeleton();
        ASSERT_NE(skeleton, nullptr);
    }
    // The attachment slot `slot` shows ("" for none).
    std::string Digit(const char* slot) {
        const engine::Skeleton::Slot* s = skeleton->FindSlot(slot);
        return s && s->Attachment() ? s->Attachment()->name : "";
    }
    std::string Current() {
        engine::TrackEntry* entry = hud->ComboEffect->GetAnimationState()->GetCurrent(0);
        return entry ? entry->AnimationName() : "";
    }

    UILevel*          hud      = nullptr;
    engine::Skeleton* skeleton = nullptr;
};

TEST_F(ComboCounterTest, DigitsFillTheSlotsFromTheMiddle) {
    struct Case {
        int         value;
        const char *hundreds, *middle, *units;
    };
    const Case cases[] = {
        {7, "14", "7", "14"},  // one digit, centred
        {10, "14", "1", "0"},  // two digits: middle and units
        {99, "14", "9", "9"},  //
        {100, "1", "0", "0"},  // three digits
        {123, "1", "2", "3"},  //
        {905, "9", "0", "5"},  // a zero ten in the middle of three digits
    };
    for (const Case& c : cases) {
        hud->SetComboNum(c.value);
        EXPECT_EQ(Digit("3"), c.hundreds) << c.value;
        EXPECT_EQ(Digit("2"), c.middle) << c.value;
        EXPECT_EQ(Digit("1"), c.units) << c.value;
    }
}

TEST_F(ComboCounterTest, EachStateTakesOnlyItsEvents) {
    // From each state: does a new combo (v != 0) and a lost combo (0) move it, and where to?
    struct Case {
        S from;
        S afterCombo;  // SetComboAnimation(5)
        S afterLost;   // SetComboAnimation(0)
    };
    const Case cases[] = {
        {S::Init, S::Appear, S::Init},
        {S::Appear, S::Appear, S::Brokening},
        {S::Disappearing, S::Appear, S::Brokening},
        {S::Brokening, S::Appear, S::Brokening},
        {S::Finished, S::Finished, S::Finished},
        {S::Disappeared, S::Appear, S::Brokening},
        {S::Brokened, S::Appear, S::Brokened},
    };
    for (const Case& c : cases) {
        hud->comboEfStatus = c.from;
        hud->SetComboAnimation(5);
        EXPECT_EQ(hud->comboEfStatus, c.afterCombo) << "combo from " << static_cast<int>(c.from);
        hud->comboEfStatus = c.from;
        hud->SetComboAnimation(0);
        EXPECT_EQ(hud->comboEfStatus, c.afterLost) << "loss from " << static_cast<int>(c.from);
    }
}

TEST_F(ComboCounterTest, AppearShowsThenFadesAndALossBreaksIt) {
    hud->gameObject()->SetActive(true);  // the HUD as a level shows it: its animations run
    hud->SetComboAnimation(12);
    EXPECT_EQ(Current(), "chuxian");
    EXPECT_EQ(Digit("2"), "1");
    EXPECT_EQ(Digit("1"), "2");
    for (int i = 0; i < 60 && hud->comboEfStatus == S::Appear; ++i) Frame();
    EXPECT_EQ(hud->comboEfStatus, S::Disappearing);
    EXPECT_EQ(Current(), "kaishi");
    for (int i = 0; i < 240 && hud->comboEfStatus == S::Disappearing; ++i) Frame();
    EXPECT_EQ(hud->comboEfStatus, S::Disappeared);
    hud->SetComboAnimation(0);
    EXPECT_EQ(Current(), "sibai");
    for (int i = 0; i < 120 && hud->comboEfStatus == S::Brokening; ++i) Frame();
    EXPECT_EQ(hud->comboEfStatus, S::Brokened);
    // Cleared at a defeat, it takes new combos again once its "sibai" is over.
    hud->ClearComboEffect();
    EXPECT_EQ(hud->comboEfStatus, S::Finished);
    for (int i = 0; i < 120 && hud->comboEfStatus == S::Finished; ++i) Frame();
    EXPECT_EQ(hud->comboEfStatus, S::Brokened);
}

}  // namespace
