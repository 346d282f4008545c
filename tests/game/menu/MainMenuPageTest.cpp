// The main menu's own states: the zombie preview of the level to play, which
// weapons its list shows (one locked teaser, never a "Gravity" weapon, while
// the shop lists those), and the letters and pets buttons.
#include <gtest/gtest.h>

#include <string>

#include "data/ReadLetter.h"
#include "data/ReadMonster.h"
#include "data/ReadRecharge.h"
#include "game/menu/MenuFixture.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/TrackEntry.h"
#include "platform/ui/Button.h"
#include "ui/menu/Purchase.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UIMainShowMonsters.h"
#include "ui/menu/UISettings.h"

namespace {

using menu_test::MenuTest;

TEST_F(MenuTest, PreviewShowsTheLevelsZombieKindsAndSilhouettesTheOthers) {
    // Level 1 sends one walker (monster 101); nothing else.
    BootToMenu();
    UIMainShowMonsters* preview = Menu()->uiMainMonsterShow.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->putongObj->color, engine::Color::White());
    EXPECT_TRUE(preview->putongHealth->ActiveSelf());
    EXPECT_EQ(preview->putongHealthText->text, std::to_string(ReadMonster::init->GetMonsterHP(101)));
    for (auto* absent : {preview->feixingObj.Get(), preview->dunguaiObj.Get(), preview->daguaiObj.Get()})
        EXPECT_EQ(absent->color, engine::Color::Black());
    EXPECT_FALSE(preview->feixingHealth->ActiveSelf());
    // The list and the pages over the menu draw over the skeletons, which stay
    // as they are under every one of them (the settings page included).
    Menu()->OpenShopItems(0);
    Frame();
    EXPECT_TRUE(preview->putongObj->IsEnabled());
    Menu()->OpenShopItems(0);
    ASSERT_NE(Menu()->petUIBtnAnim.Get(), nullptr);
    for (engine::GameObject* page :
         {UIManager::init->uIDailyReward->gameObject(), UIManager::init->uISettings->gameObject()}) {
        page->SetActive(true);
        Frame();
        EXPECT_TRUE(preview->putongObj->IsEnabled()) << page->name;
        EXPECT_TRUE(Menu()->petUIBtnAnim->IsEnabled()) << page->name;
        page->SetActive(false);
    }
}

TEST_F(MenuTest, OneLockedTeaserAndItMovesOnWhenTheNextWeaponUnlocks) {
    BootToMenu();
    // Row 1 is the next weapon to come, shown with its lock on both pages, while row 2 stays
    // hidden until row 1 unlocks.
    for (auto* card : {MenuCard(1), ShopCard(1)}) {
        EXPECT_TRUE(card->gameObject()->ActiveSelf());
        EXPECT_TRUE(card->lockImage->gameObject()->ActiveSelf());
    }
    EXPECT_FALSE(MenuCard(2)->gameObject()->ActiveSelf());
    EXPECT_FALSE(ShopCard(2)->gameObject()->ActiveSelf());
    EXPECT_EQ(MenuCard(1)->lock_LevelText->text, "2");  // the bottle rocket comes with level 2
    // Level 2 cleared: the rocket unlocks and the cherry bomb becomes the teaser.
    Data::init->SetCurrentLevel(3);
    // RefreshShop redraws the menu's cards as well as the shop's, so the teaser moves to row 2 on
    // both.
    UIManager::init->RefreshShop();
    for (auto* card : {MenuCard(1), ShopCard(1)}) EXPECT_FALSE(card->lockImage->gameObject()->ActiveSelf());
    for (auto* card : {MenuCard(2), ShopCard(2)}) {
        EXPECT_TRUE(card->gameObject()->ActiveSelf());
        EXPECT_TRUE(card->lockImage->gameObject()->ActiveSelf());
    }
    EXPECT_FALSE(MenuCard(3)->gameObject()->ActiveSelf());
}

TEST_F(MenuTest, GravityWeaponsAreListedInTheShopOnly) {
    // Level 42 is written to the save before the boot, so the lists are first drawn with it.
    BootToMenu([](Data& data) { data.SetCurrentLevel(42); });
    // Get turns the weapon id into its row, which indexes the Prop table and the cards of both
    // pages.
    const int gravity = ReadProp::init->Get(1021);
    ASSERT_NE(ReadProp::init->Prop[static_cast<size_t>(gravity)].Name.find("Gravity"), std::string::npos);
    EXPECT_FALSE(MenuCard(gravity)->gameObject()->ActiveSelf());
    EXPECT_TRUE(ShopCard(gravity)->gameObject()->ActiveSelf());
    // The card has to stay hidden after a redraw too, not just after the boot.
    UIManager::init->RefreshShop();
    EXPECT_FALSE(MenuCard(gravity)->gameObject()->ActiveSelf());
    // The row before is listed at the same level, so the gravity card is missing because of its
    // kind and not because the list ends early.
    EXPECT_TRUE(MenuCard(gravity - 1)->gameObject()->ActiveSelf());
}

// A bought weapon keeps the owned mark on both lists after the colouring that follows
// the purchase, and a card a slot equips shows the equipped check, not the "+".
TEST_F(MenuTest, BoughtAndEquippedCardsShowTheirMarks) {
    BootToMenu([](Data& data) { data.SetCurrentLevel(3); });
    const int rocket = ReadProp::init->Get(1002);
    Data::init->WeaponBuy(1002);
    UIManager::init->BuyWeapon(rocket);
    for (ShopItem* card : {MenuCard(rocket), ShopCard(rocket)})
        EXPECT_TRUE(card->actionStats->gameObject()->ActiveSelf()) << card->gameObject()->Path();
    ShopCard(rocket)->SetEquipped();
    EXPECT_EQ(ShopCard(rocket)->bgEquipImage->sprite,
              UIManager::init->ShopSprite(BaseDefine::ShopSpritesType::SST_ETishi));
}

TEST_F(MenuTest, CoinPacksOfBothPagesFollowTheCurrentLevel) {
    BootToMenu();
    ASSERT_EQ(Menu()->purchases.size(), ReadRecharge::init->Recharge.size());
    ASSERT_EQ(Shop()->purchases.size(), ReadRecharge::init->Recharge.size());
    Data::init->SetCurrentLevel(10);
    UIManager::init->RefreshPurchase();
    // Level rows count from 0, so current level 10 reads row 9.
    const auto& gold = ReadLevel::init->Level[9].RechargeGold;
    for (const auto* packs : {&Menu()->purchases, &Shop()->purchases})
        for (size_t i = 0; i < packs->size() && i < gold.size(); ++i) {
            EXPECT_EQ((*packs)[i]->gold, gold[i]);
            EXPECT_EQ((*packs)[i]->infoHarmNumText->text, std::to_string(gold[i]));
        }
}

TEST_F(MenuTest, LettersButtonFollowsTheLettersStatus) {
    struct Case {
        int  status;
        bool button, badge;
    };
    BootToMenu();
    const int letter = ReadLetter::init->Letter[0].ID;
    for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.status);
        // The button is hidden before each case, so a visible one must come from UpdataLetterBtn
        // and not from the case before.
        Menu()->LetterBtn->SetActive(false);
        Data::init->UpdataLetterDataByID(letter, c.status);
        Menu()->UpdataLetterBtn(0);
        EXPECT_EQ(Menu()->LetterBtn->ActiveSelf(), c.button);
        EXPECT_EQ(Menu()->LetterIsNewOBJ->ActiveSelf(), c.badge);
    }
}

TEST_F(MenuTest, PetsButtonLocksWithoutAPet) {
    struct Case {
        int         status;
        bool        locked, interactable;
        const char* animation;  // "kai" calls the player to a new pet
    };
    BootToMenu();
    // Of these values 0 alone locks the button. 1 unlocks it with "guan", and 7 plays "kai" just
    // as 2 does.
    for (const Case c : {Case{0, true, false, "guan"}, Case{1, false, true, "guan"}, Case{2, false, true, "kai"},
                         Case{7, false, true, "kai"}}) {
        SCOPED_TRACE(c.status);
        Menu()->UpdataPetUIBtn(c.status);
        EXPECT_EQ(Menu()->petLockObj->ActiveSelf(), c.locked);
        EXPECT_EQ(Menu()->petUIBtn->interactable, c.interactable);
        engine::TrackEntry* playing = Menu()->petUIBtnAnim->GetAnimationState()->GetCurrent(0);
        // GetCurrent gives null when nothing plays on track 0, so the test stops here before the
        // name is read.
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ(playing->AnimationName(), c.animation);
    }
}

}  // namespace
