// The pets page on the shipped canvas: its cards follow the pet table and the
// save (tags, unlock levels, attack from the weapon bar), a tap on an owned pet
// makes it the active one, and the victory flow gives the first pet won at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "../flow/BootFixture.h"
#include "data/Data.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScript.h"
#include "ui/level/UILevel.h"
#include "ui/level/UILevelVectory.h"
#include "ui/menu/PetItem.h"
#include "ui/menu/UIPet.h"
#include "world/CurrentLevel.h"

namespace {

using boot_test::BootTest;
namespace fs = std::filesystem;

// A test calls Boot before it uses page, Card or Tap, since page is null until then.
class PetPageTest : public BootTest {
protected:
    void Boot(const fs::path& assets = boot_test::ShippedAssets()) {
        BootScene(assets, store);
        ASSERT_TRUE(RunUntilMenu());
        page = UIManager::init->uIPet.Get();
        ASSERT_NE(page, nullptr);
    }
    // Row is the place in the pet table, not the pet's ID: row 0 is pet 1001. A row outside the
    // table, a negative one too, makes at() throw.
    PetItem*    Card(int row) const { return page->PetItems.at(static_cast<size_t>(row)).Get(); }
    static bool Shown(const engine::Ref<engine::GameObject>& node) { return node && node->ActiveSelf(); }
    // The result says whether the tap landed on the node, not whether the game acted on it: a tap
    // on a locked pet's card also returns true and changes nothing.
    bool        Tap(const std::string& node) {
               std::string error;
               const bool  tapped = engine::UiScript::TapNode(node, error);
               EXPECT_TRUE(tapped) << error;
               return tapped;
    }
    // The ID is the second element of the equip entry; "0" means that no pet is taken.
    std::string ActivePet() { return Data::init->GetEquipPetID(0)[1]; }

    UIPet* page = nullptr;
};

// The word depends on cd - head - hit: up to 5 is Fast, above that up to 10 is Medium, and more is
// Slow. So 5.5 - 0.25 - 0.25 = 5 is still Fast and 6 - 0.6 - 0.3 = 5.1 is Medium; 11 - 0.5 - 0.5 =
// 10 is Medium and 10.01 is Slow.
TEST(PetSpeedWordTest, TheCooldownLeftAfterTheHitsNamesTheRhythm) {
    struct Case {
        float       cd, head, hit;
        const char* word;
    };
    // The two cases right on a limit use halves and quarters, which a float holds exactly, so
    // rounding can't push them over it.
    for (const Case& c : {Case{6, 0.6f, 0.3f, "Medium"}, Case{5.5f, 0.25f, 0.25f, "Fast"}, Case{3, 0, 0, "Fast"},
                          Case{11, 0.5f, 0.5f, "Medium"}, Case{12, 1, 0.5f, "Slow"}, Case{10.01f, 0, 0, "Slow"}})
        EXPECT_STREQ(PetItem::SpeedWord(c.cd, c.head, c.hit), c.word) << c.cd << " - " << c.head << " - " << c.hit;
}

TEST_F(PetPageTest, ANewPlayerSeesEveryPetLockedWithTheLevelThatWinsIt) {
    Boot();
    ASSERT_EQ(page->PetItems.size(), ReadPet::init->Pet.size());
    EXPECT_EQ(page->RefreshSaveData(), 0) << "the pets button stays locked";
    const char* unlock[] = {"3", "9", "15", "21", "30"};
    for (int i = 0; i < 5; ++i) {
        PetItem* card = Card(i);
        EXPECT_EQ(card->gameObject()->name, "PetItem-" + std::to_string(ReadPet::init->Pet[i].ID));
        EXPECT_EQ(card->Name->text, ReadPet::init->Pet[i].Name);
        EXPECT_TRUE(Shown(card->UnacquiredTagObj));
        EXPECT_EQ(card->UnacquiredText->text, unlock[i]);
        EXPECT_FALSE(Shown(card->ActiveTagObj));
        // Not owned: grey and still.
        EXPECT_LT(card->Model->color.r, 1.0f);
        EXPECT_NE(card->Model->GetAnimationState()->GetCurrent(0)->AnimationName(), "daiji");
    }
    EXPECT_EQ(ActivePet(), "0");
}

TEST_F(PetPageTest, TheAttackIsTheWeaponBarsAttackWeightedByThePetsRates) {
    Boot();
    // The syringe alone (attack 20): 20 x rate A.
    page->RefreshPetATK();
    const char* alone[] = {"8", "6", "7", "10", "12"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Card(i)->ATKText->text, alone[i]) << "pet row " << i;
    // With the hornet rocket (attack 85) in slot 1: (20 A + 85 B) / 2, no decimals.
    store.SetString("EquipList", "0:true:1001,1:false:1008,2:false:0");
    page->RefreshPetATK();
    const char* two[] = {"17", "16", "18", "22", "27"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Card(i)->ATKText->text, two[i]) << "pet row " << i;
}

TEST_F(PetPageTest, ClearingAPetsLevelUnlocksItAndATapOnlyTakesAnOwnedPet) {
    Boot();
    Data::init->SetCurrentLevel(4);  // level 3 cleared
    // RefreshSaveData answers 0 with no pet owned, 2 while a newly won pet waits to be seen and 1
    // once there is nothing new.
    EXPECT_EQ(page->RefreshSaveData(), 2) << "the pets button opens for the new pet";
    page->SetActive(true);
    EXPECT_EQ(Data::init->GetPetDataByID(1001), 1);
    EXPECT_EQ(Data::init->GetPetDataByID(1002), 0);
    EXPECT_EQ(page->RefreshSaveData(), 1) << "owned, nothing new";
    PetItem* batty = Card(0);
    PetItem* buzz  = Card(1);
    EXPECT_FALSE(Shown(batty->UnacquiredTagObj));
    EXPECT_FALSE(Shown(batty->ActiveTagObj)) << "owned but not taken";
    EXPECT_EQ(batty->Model->color.r, 1.0f);
    EXPECT_EQ(batty->Model->GetAnimationState()->GetCurrent(0)->AnimationName(), "daiji");

    ASSERT_TRUE(Tap("Canvas/UIPet/Panel/itemViewContent/PetItem-1002"));
    EXPECT_EQ(ActivePet(), "0") << "a pet not yet won is not taken";
    EXPECT_TRUE(Shown(buzz->UnacquiredTagObj));

    ASSERT_TRUE(Tap("Canvas/UIPet/Panel/itemViewContent/PetItem-1001"));
    EXPECT_EQ(ActivePet(), "1001");
    EXPECT_TRUE(Shown(batty->ActiveTagObj));
    EXPECT_TRUE(batty->selectPetEffect->gameObject()->ActiveSelf());
    EXPECT_EQ(batty->Model->GetAnimationState()->GetCurrent(0)->AnimationName(), "xianxia") << "it rests, then idles";
    // 120 frames are two seconds at 60 a second, enough for the animation the tap started to end
    // and the idle one to return.
    Frame(120);
    EXPECT_EQ(batty->Model->GetAnimationState()->GetCurrent(0)->AnimationName(), "daiji");
    ASSERT_TRUE(Tap("Canvas/UIPet/Panel/CloseBtn"));
    EXPECT_FALSE(page->gameObject()->ActiveSelf());
}

TEST_F(PetPageTest, OnlyTheFirstPetWonIsTakenAtOnce) {
    Boot();
    // The argument is a table row, so -1 and 5 fall outside the five pets and must change nothing.
    // Row 1 is pet 1002; once it is taken, the call for row 0 returns false.
    EXPECT_FALSE(page->AutoEquipPet(-1));
    EXPECT_FALSE(page->AutoEquipPet(5));
    EXPECT_EQ(ActivePet(), "0");
    EXPECT_TRUE(page->AutoEquipPet(1));
    EXPECT_EQ(ActivePet(), "1002");
    EXPECT_FALSE(page->AutoEquipPet(0)) << "a later pet does not replace it";
    EXPECT_EQ(ActivePet(), "1002");
}

TEST_F(PetPageTest, ACardTemplateWithoutItsAttackTextIsALoadErrorNamingIt) {
    boot_test::ScratchAssets assets("pet_card");
    const fs::path           card = assets.Root() / "templates" / "UI" / "PetItem.json";
    nlohmann::json           layout =
        engine::ParseJson(engine::DataFolder(assets.Root()).ReadText("templates/UI/PetItem.json").text, "PetItem");
    auto& children = layout["children"];
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const nlohmann::json& n) { return n["name"] == "ATKText"; }),
                   children.end());
    // The unnamed stream closes at the end of this statement, so the whole file is written before
    // the runtime loads the template.
    std::ofstream(card) << layout.dump();
    // The capture starts before the runtime is built, because the error is logged while the menu
    // is built or in its first frames.
    engine::Debug::Capture log;
    MakeRuntime(assets.Root(), store);
    runtime->Scenes().BuildPersistent("Menu");
    Frame(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "petItem: no node named \"ATKText\""));
}

TEST_F(PetPageTest, APetWonIsTakenAtOnceAndItsVictoryCardHoldsTheRevealUntilItsButton) {
    Boot();
    engine::GameObject::Create("CurrentLevel")->AddComponent<CurrentLevel>();
    Frame();
    UILevel* hud = UIManager::init->uILevel.Get();
    hud->gameObject()->SetActive(true);
    UILevelVectory* box = hud->uILevelVectory.Get();
    ASSERT_NE(box, nullptr);
    // Frames until `node` shows; the game time it took.
    const auto until = [this](engine::GameObject* node) {
        // Gives up after 300 frames, so a node that never shows yields 5 seconds and fails the
        // time check instead of hanging the test. A node already showing yields 0.
        int frames = 0;
        for (; !node->ActiveInHierarchy() && frames < 300; ++frames) Frame();
        return frames / 60.0;
    };

    // levelID counts from 0 while the cards' unlock levels count from 1: 2 here is level 3, and 8
    // further down is level 9.
    CurrentLevel::init->levelID = 2;  // level 3's first clear wins Batty
    hud->SetSettlement(true, 130);
    EXPECT_EQ(Data::init->GetPetDataByID(1001), 1);
    EXPECT_EQ(ActivePet(), "1001") << "the first pet won goes into the levels";
    EXPECT_TRUE(Shown(Card(0)->ActiveTagObj)) << "and the pets page shows it so";
    ASSERT_NE(box->petItem, nullptr);
    EXPECT_TRUE(box->petItem->gameObject()->ActiveSelf());
    EXPECT_EQ(box->petItem->Name->text, "Batty");
    EXPECT_EQ(box->petItem->ATKText->text, "8");
    EXPECT_FALSE(Shown(box->petItem->UnacquiredTagObj)) << "the victory card shows no tags";
    EXPECT_NEAR(until(box->PetBtn.Get()), 1.0, 0.05);
    // Two more seconds without a tap show that the reveal is held by the pet card and not merely
    // late; after the tap it comes in about 0.1 s, six frames.
    Frame(120);
    EXPECT_FALSE(box->ADRewardBtn->ActiveSelf()) << "the reveal waits for the pet card";
    ASSERT_TRUE(Tap("PetBtn"));
    EXPECT_FALSE(box->petItem->gameObject()->ActiveSelf());
    EXPECT_NEAR(until(box->ADRewardBtn.Get()), 0.1, 0.05);

    CurrentLevel::init->levelID = 8;  // level 9 wins Buzz, which does not replace Batty
    hud->SetSettlement(true, 130);
    EXPECT_EQ(Data::init->GetPetDataByID(1002), 1);
    EXPECT_EQ(ActivePet(), "1001");
    EXPECT_EQ(box->petItem->Name->text, "Buzz");
}

}  // namespace
