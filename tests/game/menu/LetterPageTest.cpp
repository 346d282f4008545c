// The letters page on the shipped start-up scene with the letters switch on:
// which cards go to the top, which letter the reading pane shows, how the main
// menu's button and badge follow, and a card layout that lacks a node.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../flow/BootFixture.h"
#include "data/ReadLetter.h"
#include "platform/log/Debug.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/RectTransform.h"
#include "ui/menu/LetterItem.h"
#include "ui/menu/UICoinItem.h"
#include "ui/menu/UICoinManager.h"
#include "ui/menu/UILetter.h"
#include "ui/menu/UIMain.h"

namespace {

using boot_test::BootTest;
using Status = BaseDefine::LetterStatus;

// Sets letter statuses in the save by table row, has the letters page redraw itself, and reads the
// result from the cards, the reading pane and the main menu. A status written through Data reaches
// the page only with the next InitLetter or UpdataLetter, so each test changes statuses first and
// redraws after. Cards change places in the list, so they are told apart by their letterIndex and
// not by their position. Opening a card pays its reward and can launch the coins.
class LetterPageTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        BootScene(boot_test::ShippedAssets(), store);
        ASSERT_TRUE(RunUntilMenu());
        page = UIManager::init->uILetter.Get();
        // The cases below name rows 0 to 3, so a table with fewer than four letters stops the
        // setup.
        ASSERT_TRUE(ReadLetter::init && ReadLetter::init->Letter.size() >= 4);
    }
    int  ID(int row) const { return ReadLetter::init->Letter[static_cast<size_t>(row)].ID; }
    void SetStatus(int row, Status s) { Data::init->UpdataLetterDataByID(ID(row), static_cast<int>(s)); }
    // The rows of the first `n` cards, top to bottom.
    std::vector<int> TopRows(size_t n) const {
        std::vector<int>   rows;
        engine::Transform* list = page->itemViewContent->transform();
        // A list shorter than n yields fewer rows, so the comparison fails without reading past
        // the last child. Each child visited must carry a LetterItem, as the result is used
        // unchecked.
        for (int i = 0; i < list->childCount() && rows.size() < n; ++i)
            rows.push_back(list->GetChild(i)->gameObject()->GetComponent<LetterItem>()->letterIndex);
        return rows;
    }
    bool Shown(const char* menuNode) const {
        return engine::FindNode<engine::GameObject>(UIManager::init->uIMain.Get(), menuNode)->ActiveSelf();
    }
    const std::string& Title(int row) const { return ReadLetter::init->Letter[static_cast<size_t>(row)].Title; }

    // Belongs to the booted scene, so it must be fetched again after each BootScene.
    UILetter* page = nullptr;
};

TEST_F(LetterPageTest, UnreadLettersGoOnTopTheLastFirstAndThePaneShowsIt) {
    struct Case {
        const char*         name;
        std::vector<Status> rows;  // statuses of rows 0, 1, 2, ...; the rest stay locked
        std::vector<int>    top;   // the first cards' rows
        int                 pane;  // the row in the reading pane
        // The button shows when the pane's letter is not locked, the badge only when there is an
        // unread one: a received row 0 gives the button without the badge.
        bool                button, badge;
    };
    const std::vector<Case> cases = {
        {"all locked: row 0, even locked", {}, {0, 1, 2}, 0, false, false},
        {"rows 1 and 3 unread",
         {Status::Locked, Status::UnLocked, Status::Locked, Status::UnLocked},
         {3, 1, 0},
         3,
         true,
         true},
        {"row 0 read, none unread", {Status::Received, Status::Locked}, {0, 1, 2}, 0, true, false},
        {"row 0 unread", {Status::UnLocked}, {0, 1, 2}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scene, so the card order left by the case before cannot carry over.
        BootScene(boot_test::ShippedAssets(), store);
        ASSERT_TRUE(RunUntilMenu());
        page = UIManager::init->uILetter.Get();
        // Rows the case does not list are written as locked too, because every boot here uses the
        // same store and could bring back older statuses.
        for (size_t r = 0; r < ReadLetter::init->Letter.size(); ++r)
            SetStatus(static_cast<int>(r), r < c.rows.size() ? c.rows[r] : Status::Locked);
        page->InitLetter();
        // With rows 1 and 3 unread the order is 3, 1, 0: the highest unread row comes first, and
        // the others follow in table order.
        EXPECT_EQ(TopRows(c.top.size()), c.top);
        // The pane takes the top card's letter, which is row 0 when nothing is unread, even if row
        // 0 is locked.
        EXPECT_EQ(page->letter_ContentTitle->text, Title(c.pane));
        // The button follows the pane's row.
        EXPECT_EQ(Shown("LetterBtn"), c.button);
        EXPECT_EQ(Shown("LetterIsNewOBJ"), c.badge);
    }
}

TEST_F(LetterPageTest, LockedCardsReadQuestionMarksInGreyAndCannotBeOpened) {
    SetStatus(0, Status::UnLocked);
    page->InitLetter();
    // LetterBtn is indexed by table row, whatever the order of the cards on screen.
    LetterItem* locked = page->LetterBtn[1].Get();
    LetterItem* unread = page->LetterBtn[0].Get();
    EXPECT_EQ(locked->TitleText->text, "???");
    EXPECT_EQ(locked->TitleText->color, BaseDefine::Color_LetterLock);
    EXPECT_FALSE(locked->ActionBtn->interactable);
    EXPECT_FALSE(locked->LetterIsNewFlag->gameObject()->ActiveSelf());
    EXPECT_EQ(unread->TitleText->text, Title(0));
    EXPECT_EQ(unread->TitleText->color, BaseDefine::Color_LetterUnlock);
    EXPECT_TRUE(unread->ActionBtn->interactable);
    EXPECT_TRUE(unread->LetterIsNewFlag->gameObject()->ActiveSelf());
}

TEST_F(LetterPageTest, TwoLettersUnlockedBeforeTheRedrawBothGoOnTopAndReadingKeepsTheBadgeTillThen) {
    // Draws the cards while both letters still have their old status, so that UpdataLetter has to
    // move existing cards.
    page->InitLetter();
    SetStatus(1, Status::UnLocked);
    SetStatus(2, Status::UnLocked);
    page->UpdataLetter();
    EXPECT_EQ(TopRows(3), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(page->letter_ContentTitle->text, Title(2));

    // Read after the redraw and before the first card is opened, so the difference is the rewards
    // alone.
    const int money = Data::init->GetMoney();
    page->LetterBtn[2]->Action();
    // Row 1 is opened last, so the pane ends on its title although row 2 is the top card.
    page->LetterBtn[1]->Action();
    EXPECT_EQ(Data::init->GetMoney(),
              money + ReadLetter::init->Letter[1].RewardCurrency + ReadLetter::init->Letter[2].RewardCurrency);
    EXPECT_EQ(page->letter_ContentTitle->text, Title(1));
    // The card's own flag goes out at once, unlike the menu's badge.
    EXPECT_FALSE(page->LetterBtn[1]->LetterIsNewFlag->gameObject()->ActiveSelf());
    EXPECT_TRUE(Shown("LetterIsNewOBJ")) << "the menu's badge waits for the next redraw";
    page->UpdataLetter();
    EXPECT_FALSE(Shown("LetterIsNewOBJ"));
    // Opening row 1 a second time must leave the sum at one reward for each of the two letters.
    page->LetterBtn[1]->Action();
    EXPECT_EQ(Data::init->GetMoney(),
              money + ReadLetter::init->Letter[1].RewardCurrency + ReadLetter::init->Letter[2].RewardCurrency)
        << "a read letter pays nothing more";
}

TEST_F(LetterPageTest, ACardLayoutWithoutItsTitleIsALoadErrorNamingTheNode) {
    // This layout has the LetterIsNewFlag child but no TitleText, so the card's lookup fails on
    // that one node.
    const nlohmann::json bad = nlohmann::json::parse(R"({"letterItem": {
        "name": "LetterItem", "components": [{"type": "RectTransform"}, {"type": "Button"}, {"type": "LetterItem"}],
        "children": [{"name": "LetterIsNewFlag", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}})");
    page->Configure(bad, "UILetter.json: Canvas/UILetter.components[1] (UILetter)");
    // The capture has to exist before InitLetter runs, or the errors would be logged unseen.
    engine::Debug::Capture log;
    page->InitLetter();
    // No half-built card may stay in the list, since other code would use its missing title.
    EXPECT_TRUE(page->LetterBtn.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UILetter.InitLetter: letter row 0: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TitleText")) << "the missing node is named";
}

}  // namespace

namespace {

TEST_F(LetterPageTest, APaidLettersCoinsLeaveFromItsRewardIcon) {
    SetStatus(0, Status::UnLocked);
    page->InitLetter();
    // The menu makes way for the page, so the card is opened with the letters page active, as in
    // play.
    UIManager::init->uIMain->gameObject()->SetActive(false);
    page->SetActive(true);
    LetterItem* card = nullptr;
    // Looks the card up by its letterIndex, so the test does not depend on how LetterBtn is
    // ordered.
    for (const auto& ref : page->LetterBtn)
        if (LetterItem* item = ref.Get(); item && item->letterIndex == 0) card = item;
    ASSERT_NE(card, nullptr);
    card->Action();
    UICoinManager* fly = page->coinFly.Get();
    ASSERT_NE(fly, nullptr);
    // front() on an empty list is undefined, so the test stops here if there are no coins.
    ASSERT_FALSE(fly->listCoins.empty());
    const engine::Vector3 from = fly->beginPos->transform()->Position();
    // Works out the icon's place a second way, by taking its local origin through the canvas
    // transform. Both ways must agree within one unit.
    const engine::Vector3 icon = fly->beginPos->GetComponent<engine::RectTransform>()->LocalToCanvas().Apply({0, 0});
    EXPECT_NEAR(from.x, icon.x, 1) << "the fly-in's start is where the reward icon is drawn";
    EXPECT_NEAR(fly->listCoins.front()->beginPosition.y, icon.y, 1);
    // Without this check the test could pass with a start point at the middle of the screen, if
    // the icon happened to lie there as well.
    EXPECT_GT(std::abs(icon.y - engine::Screen::DesignHeight() / 2.0f), 50) << "the icon is not at the screen's centre";
}

}  // namespace
