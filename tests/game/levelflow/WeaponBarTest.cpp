// The HUD's weapon bar as a level load prepares it from the saved equip list,
// and the counts of limited weapons as slots are selected and thrown.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../flow/BootFixture.h"
#include "ui/level/UILevel.h"
#include "ui/menu/EquippedWeapon.h"
#include "world/CurrentLevel.h"

namespace {

using boot_test::BootTest;

// Boots the HUD and drives it mostly through UIManager, then reads back the widgets, the stored
// slot and CurrentLevel's limits. The weapon bar tests need a fixed order: write the equip list,
// call AfterLevelLoaded, which picks the selected slot from that list, and only then switch with
// ChangeWeapon. The tests on distance, hits and the combo counter reuse the same setup through an
// alias, while the percent rule is checked without a HUD.
class WeaponBarTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        BootCanvas();
        engine::GameObject::Create("CurrentLevel")->AddComponent<CurrentLevel>();
        Frame();
        hud = UIManager::init->uILevel.Get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use both pointers
        // without checking them again.
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(CurrentLevel::init, nullptr);
    }
    // Slot i holds weapon ids[i] ("0" = empty); `remembered` is the stored slot.
    void Equip(const std::array<int, 3>& ids, int remembered) {
        // All three slots are written on each call, so id 0 is stored as "false" and clears a
        // weapon that an earlier case left there.
        for (int i = 0; i < 3; ++i) Data::init->UpdateEquipInfo(i, ids[i] ? "true" : "false", ids[i]);
        Data::init->SetCurrentWeapon(remembered);
    }
    EquippedWeapon* Slot(int i) const { return hud->equippedWeapons[static_cast<size_t>(i)].Get(); }
    bool            Shown(int i) const { return Slot(i)->gameObject()->ActiveSelf(); }

    UILevel* hud = nullptr;
};

TEST_F(WeaponBarTest, PreparationSelectsTheRememberedOrFirstEquippedSlot) {
    struct Case {
        const char*         name;
        std::array<int, 3>  ids;
        // -1 means that no slot is remembered.
        int                 remembered;
        int                 selected;
        std::array<bool, 3> shown;
    };
    const Case cases[] = {
        {"one weapon: hidden but selected", {1001, 0, 0}, -1, 0, {false, false, false}},
        {"remembered slot 2", {1001, 1002, 1003}, 2, 2, {true, true, true}},
        {"nothing remembered: the first slot", {1001, 1002, 1003}, -1, 0, {true, true, true}},
        {"first slot empty: the first equipped", {0, 1002, 1003}, -1, 1, {false, true, true}},
        // The remembered slot lost its weapon: the bar still gets a selection.
        {"remembered slot is empty", {1001, 0, 1003}, 1, 0, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 20 matches none of the expected indices (0, 2, 0, 1, 0), so a load that leaves
        // currentWeapon alone fails in each case. A stale selection of 1 would pass only in the
        // fourth.
        UIManager::init->selected      = 1;  // what the last level left
        UIManager::init->currentWeapon = 20;
        Equip(c.ids, c.remembered);
        UIManager::init->AfterLevelLoaded(true);
        EXPECT_EQ(UIManager::init->selected, c.selected);
        // currentWeapon is an index counted from id 1001, not a slot: slot 2 holding 1003 gives 2,
        // slot 1 holding 1002 gives 1.
        EXPECT_EQ(UIManager::init->currentWeapon, c.ids[static_cast<size_t>(c.selected)] - 1001);
        // The choice is also written back to the save: -1 becomes 0 in the first case, and the
        // emptied slot 1 becomes 0 in the last.
        EXPECT_EQ(Data::init->GetCurrentWeapon(), c.selected);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(i), c.shown[static_cast<size_t>(i)]) << "slot " << i;
        // The selected background is set even in the first case, where the slot itself is hidden.
        EXPECT_EQ(Slot(c.selected)->bgImage->sprite,
                  UIManager::init->levelSprites[static_cast<size_t>(BaseDefine::LevelSpritesType::LST_Lvquan)]);
    }
}

TEST_F(WeaponBarTest, LimitedCountsAreReadOnceAndThenCountedDown) {
    // 1001 unlimited, 1003 five throws, 1002 six.
    Equip({1001, 1003, 1002}, -1);
    UIManager::init->AfterLevelLoaded(true);
    engine::Text* count = hud->level_ItemIcon_TextText.Get();
    EXPECT_FALSE(count->gameObject()->ActiveSelf());
    EXPECT_EQ(Slot(0)->equippedText->text, "");
    // -1 stands for no limit read. Slot 0 keeps it although it is selected, because weapon 1001 is
    // unlimited.
    EXPECT_EQ(CurrentLevel::init->weaponLimit, (std::array<int, 3>{-1, -1, -1}));

    // The first selection of slot 1 reads the limit of weapon 1003, so -1 becomes 5 and both texts
    // show it.
    UIManager::init->ChangeWeapon(1);
    EXPECT_TRUE(count->gameObject()->ActiveSelf());
    EXPECT_EQ(count->text, "x 5");
    EXPECT_EQ(Slot(1)->equippedText->text, "5");
    EXPECT_EQ(count->color, engine::Color::White());
    EXPECT_EQ(CurrentLevel::init->weaponLimit[1], 5);
    EXPECT_EQ(Slot(0)->bgImage->sprite,
              UIManager::init->levelSprites[static_cast<size_t>(BaseDefine::LevelSpritesType::LST_Quan)]);

    // Two throws of slot 1: each lowers its limit and shows the new count.
    for (int left : {4, 3}) {
        // The test lowers the stored limit itself, because the later return to slot 1 must find 3
        // there. ModifyWeaponLimit is then checked for the display.
        CurrentLevel::init->weaponLimit[1] = left;
        UIManager::init->ModifyWeaponLimit(left);
    }
    const engine::Color red = engine::Color{1, 0, 0, 1};
    EXPECT_EQ(count->text, "x 3");
    // The text was white at 5 and is red at 3. The colour at 4 is not checked, so this test does
    // not pin down where it changes.
    EXPECT_EQ(count->color, red);
    EXPECT_EQ(Slot(1)->equippedText->color, red);

    UIManager::init->ChangeWeapon(2);
    EXPECT_EQ(count->text, "x 6");
    // Coming back must show the 3 that was left; reading the weapon's limit again would show 5.
    UIManager::init->ChangeWeapon(1);
    EXPECT_EQ(count->text, "x 3");
    EXPECT_EQ(count->color, red);
    EXPECT_EQ(Data::init->GetCurrentWeapon(), 1);
}

TEST_F(WeaponBarTest, AnEmptySlotCannotBeSelected) {
    Equip({1001, 1002, 0}, -1);
    UIManager::init->AfterLevelLoaded(true);
    // The stored slot is set to 1, which differs from both the selected slot 0 and the refused
    // slot 2, so a write of either one by ChangeWeapon would show.
    Data::init->SetCurrentWeapon(1);
    UIManager::init->ChangeWeapon(2);
    EXPECT_EQ(UIManager::init->selected, 0);
    EXPECT_EQ(Data::init->GetCurrentWeapon(), 1);
}

TEST_F(WeaponBarTest, TheFirstSwitchClosesTheSwitchHintForGood) {
    Equip({1001, 1002, 0}, -1);
    UIManager::init->AfterLevelLoaded(true);
    // The hint is switched on by hand, so that the check below sees ChangeWeapon hide it.
    hud->qiehuanwuqi->SetActive(true);
    ASSERT_TRUE(Data::init->GetQiehuanwuqi());
    UIManager::init->ChangeWeapon(1);
    EXPECT_FALSE(hud->qiehuanwuqi->ActiveSelf());
    EXPECT_FALSE(Data::init->GetQiehuanwuqi());
}

}  // namespace

namespace {

// The other HUD pieces the player and the spawner drive, on the same HUD.
using HudPiecesTest = WeaponBarTest;

TEST_F(HudPiecesTest, DistanceNeverReadsBelowOneMetre) {
    // 7.5 goes up to 8 and 12.4 down to 12, as rounding to the nearest metre does. The same
    // rounding would turn 0.2 into 0, which is raised to 1.
    const std::pair<float, const char*> cases[] = {{0.2f, "1m"}, {1.0f, "1m"}, {7.5f, "8m"}, {12.4f, "12m"}};
    for (const auto& [distance, shown] : cases) {
        hud->SetMonsterDistance(true, distance);
        EXPECT_TRUE(hud->JuliObj->ActiveSelf());
        EXPECT_EQ(hud->juliText->text, shown) << distance;
    }
    hud->SetMonsterDistance(false, 3);
    EXPECT_FALSE(hud->JuliObj->ActiveSelf());
}

TEST_F(HudPiecesTest, HitsLineShowsTheComboAndItsBonus) {
    // The bonus is not worked out from the combo passed here: 1 + 0.1 x 5 would read 150%, but the
    // line says 100%.
    UIManager::init->ChangeComboView(0, 5);
    EXPECT_TRUE(hud->level_HitsBG->ActiveSelf());
    EXPECT_EQ(hud->level_HitsText->text,
              "<color=orange>5</color> Hits! Next hit damage increased by <color=orange>100%</color>!");
    // The first argument decides: with 1 the line is hidden although the combo is still 5.
    UIManager::init->ChangeComboView(1, 5);
    EXPECT_FALSE(hud->level_HitsBG->ActiveSelf());
    EXPECT_FALSE(hud->level_HitsText->gameObject()->ActiveSelf());
}

// The multiplier is 1 + 0.1 x combo, so at combo 13 it holds 2.2999...: the line
// still reads 230 %, and a real fraction is dropped.
TEST(HitsLineTest, TheBonusReadsTheMultiplierAsAWholePercent) {
    const double raised = 13 * 0.1 + 1;
    // If this sum came out as exactly 2.3, the third case would no longer test the rounding error,
    // so the test stops here.
    ASSERT_LT(raised * 100, 230) << "the fixture holds the multiplier as the game computes it";
    // Neither plain conversion passes all of these: cutting off the fraction turns 229.99... into
    // 229, and rounding to the nearest turns 125.7 into 126.
    const std::pair<double, int> cases[] = {{1.0, 100}, {1.1, 110}, {raised, 230}, {1.257, 125}, {3.0, 300}};
    for (const auto& [score, percent] : cases) EXPECT_EQ(UILevel::NextHitPercent(score), percent) << score;
}

TEST_F(HudPiecesTest, ComboCounterIgnoresEventsItsStateDoesNotAllow) {
    using S = BaseDefine::ComboEfStatus;
    hud->SetComboAnimation(0);
    EXPECT_EQ(hud->comboEfStatus, S::Init) << "a lost combo with nothing shown";
    hud->SetComboAnimation(3);
    EXPECT_EQ(hud->comboEfStatus, S::Appear);
    EXPECT_EQ(hud->lastCombo, 3);
    // A combo of 0 breaks a counter that is showing, whereas the same call in the Init state above
    // changed nothing.
    hud->SetComboAnimation(0);
    EXPECT_EQ(hud->comboEfStatus, S::Brokening);
    hud->ClearComboEffect();
    EXPECT_EQ(hud->comboEfStatus, S::Finished);
    // Finished drops the event whole: the state stays and lastCombo keeps 3 instead of taking 4.
    hud->SetComboAnimation(4);
    EXPECT_EQ(hud->comboEfStatus, S::Finished) << "no new combo after the defeat";
    EXPECT_EQ(hud->lastCombo, 3);
    // InitiComboEffect leads out of Finished, back to the state in which a new combo can appear.
    hud->InitiComboEffect();
    EXPECT_EQ(hud->comboEfStatus, S::Init);
}

}  // namespace
