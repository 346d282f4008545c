/*
 * Checks which months, day cards and arrows the level page shows for a given save. A test writes
 * the current level to the store, boots the real menu on it and reads the page through small
 * helpers; wins are replayed on the save and the page is then refreshed. Saved levels count from 1
 * while cards and pages count from 0, and with 48 cards on 12 pages a month has four days: level 6
 * is card 5 on page 1. The last test boots on a damaged card template to check the load error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../flow/BootFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"
#include "ui/menu/UILevelPage.h"
#include "ui/menu/UILevelViewWidget.h"
#include "ui/menu/UILevelWidget.h"
#include "world/CurrentLevel.h"

namespace {

using namespace boot_test;

class UILevelPageTest : public BootTest {
protected:
    // The menu on a save whose current level is `currentLevel` (1-based).
    void BootAt(int currentLevel, const fs::path& assets = ShippedAssets()) {
        // Has to be stored before the boot, because the page picks its month and highlight from
        // the save while the menu loads.
        store.SetInt("CurrentLevel", currentLevel);
        BootScene(assets, store);
        ASSERT_TRUE(RunUntilMenu());
        page = UIManager::init->uILevelPage.Get();
        ASSERT_NE(page, nullptr);
    }
    // The pages shown, by index.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (size_t i = 0; i < page->levelPage.size(); ++i)
            if (page->levelPage[i]->gameObject()->ActiveSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    std::vector<int> Highlighted() const {
        std::vector<int> lit;
        for (size_t i = 0; i < page->level.size(); ++i)
            if (page->level[i].widget->SelectObj->ActiveSelf()) lit.push_back(static_cast<int>(i));
        return lit;
    }
    // Takes the card's row counted from 0, one less than the level number in the save.
    bool Open(int row) const { return page->level[static_cast<size_t>(row)].rootButton->interactable; }
    bool UpShown() const { return page->pageUp->ActiveSelf(); }
    bool DownShown() const { return page->pageDown->ActiveSelf(); }
    // As the victory handling does once level row `row` is won for the first time.
    void Win(int row) {
        // Order matters here: the save is brought up to date before UnlockLevel and
        // RefreshLevelPage, so that the page is redrawn from the new state.
        CurrentLevel* level = engine::GameObject::Create("LevelRecord")->AddComponent<CurrentLevel>();
        level->levelID      = row;
        // `row` counts from 0 and the save from 1, so the level after the won one is row + 2.
        // Winning row 3 is winning level 4: the current level becomes 5 and level 4 gets its
        // record.
        Data::init->SetCurrentLevel(row + 2);
        Data::init->UpdateLevelInfo(row + 1, 1);
        UIManager::init->UnlockLevel();
        page->RefreshLevelPage();
        engine::Destroy(level->gameObject());
    }

    // Set by BootAt and null until then; the scene owns the page.
    UILevelPage* page = nullptr;
};

TEST_F(UILevelPageTest, TheMonthsArePagesAndTheArrowsPageUpToTheCurrentLevelsMonth) {
    // Level 6 is card 5, and 5 / 4 gives page 1. Card 6 is still closed, and so is the way to
    // March.
    BootAt(6);  // the second day of February
    ASSERT_EQ(page->level.size(), 48u);
    ASSERT_EQ(page->levelPage.size(), 12u);
    EXPECT_EQ(page->levelPage[1]->Viewport_TextText->text, "Feb");
    EXPECT_EQ(page->levelPage[8]->Viewport_TextText->text, "Sept");
    EXPECT_EQ(page->level[5].gameObject->transform()->parent(), page->levelPage[1]->content->transform());
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_EQ(Highlighted(), std::vector<int>{5});
    EXPECT_TRUE(UpShown());
    EXPECT_FALSE(DownShown()) << "no month after the current level's can be reached";
    EXPECT_TRUE(Open(5));
    EXPECT_FALSE(Open(6));

    // The argument 1 turns forward and 0 turns back. At either end the call must leave the page
    // where it is.
    UIManager::init->NextOrLast(1);  // already at the last reachable month
    EXPECT_EQ(Shown(), std::vector<int>{1});
    UIManager::init->NextOrLast(0);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_FALSE(UpShown());
    EXPECT_TRUE(DownShown());
    UIManager::init->NextOrLast(0);  // nothing before January
    EXPECT_EQ(page->currentPage, 0);
    page->SetActive(true);  // the level button of the main menu shows it
    // Goes through the button itself, so its wiring to the page turn is checked as well.
    ASSERT_TRUE(engine::FindNode<engine::Button>(page, "pageDown")->Click());
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_TRUE(UpShown());
    EXPECT_FALSE(DownShown());
}

TEST_F(UILevelPageTest, WinningTheLastDayOfAMonthTurnsToTheNextMonthAndMovesTheHighlight) {
    // Level 4 is card 3, the last day of January. Winning it makes level 5 current, card 4, the
    // first on page 1; February is then the furthest month, so the down arrow stays hidden.
    BootAt(4);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_FALSE(Open(4));
    Win(3);
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_EQ(Highlighted(), std::vector<int>{4});
    EXPECT_TRUE(Open(4));
    EXPECT_TRUE(page->level[3].widget->clearedObj->ActiveSelf()) << "the won day shows the cleared look";
    EXPECT_FALSE(page->level[4].widget->clearedObj->ActiveSelf());
    EXPECT_TRUE(UpShown());
    EXPECT_FALSE(DownShown());
}

TEST_F(UILevelPageTest, TheLastLevelGetsItsHighlightAndItsCard) {
    BootAt(47);
    // Sets the current level to 48, which is card 47 on page 11.
    Win(46);  // the current level is now the last one
    EXPECT_EQ(Highlighted(), std::vector<int>{47});
    EXPECT_TRUE(Open(47));
    EXPECT_EQ(Shown(), std::vector<int>{11});
    // Stores a current level of 49, one past the last card. The highlight and the page must stay
    // on the last valid ones and not index beyond the 48 cards.
    Win(47);  // nothing after it: the page stays
    EXPECT_EQ(Shown(), std::vector<int>{11});
    EXPECT_EQ(Highlighted(), std::vector<int>{47});
}

TEST_F(UILevelPageTest, ACardTemplateWithoutItsHighlightIsALoadErrorNamingTheNode) {
    ScratchAssets  assets("levelcard");
    const fs::path card = assets.Root() / "templates" / "UI" / "UILevelWidget.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(card));
    auto&          kids = json["children"];
    kids.erase(
        std::remove_if(kids.begin(), kids.end(), [](const nlohmann::json& c) { return c["name"] == "SelectObj"; }),
        kids.end());
    std::ofstream(card) << json.dump();
    // Must exist before the boot, since the error is logged while the page builds its cards.
    engine::Debug::Capture log;
    // The menu must still come up although the card template is faulty; BootAt checks that itself.
    BootAt(1, assets.Root());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UILevelPage.InitLevel: level row 0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"SelectObj\"")) << "the missing node is named";
    EXPECT_TRUE(page->level.empty());
    UIManager::init->NextOrLast(1);  // a page without cards still pages safely
}

}  // namespace
