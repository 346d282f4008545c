#pragma once
// The level select, a calendar: the level rows are grouped into month pages by
// their Month (consecutive rows of one month form a page, in table order), each
// level is a day card on its month's page. Two arrows page through the months,
// from the first up to the month of the level to be played next; that level's
// card carries the highlight. At boot the controller calls InitLevel once; from
// then on level[i] is the card of row i and its levelInfo is the LevelInfo every
// way into level i + 1 hands to the controller:
//
//   page->InitLevel();                                  // once, after the tables are loaded
//   UIManager::init->StartGameWithLevelInfo(page->level[i].levelInfo.Get());
//   UIManager::init->NextOrLast(1);                     // the next-month arrow
//
// Rules:
//   1. A card is clickable once its level is open (its row is at most the
//      current level's row); it then starts its level. A won level shows the
//      cleared look.
//   2. The page of a row is its month group's index; "the current page" is that
//      of the current level's row. Paging never goes below 0 nor past it; the
//      previous arrow shows when the page is not the first, the next arrow when
//      it is before the current page.
//   3. After a win the controller calls RefreshLevelPage (the page follows the
//      next level into its month) and, on a first clear, UnlockLevel (the
//      highlight and the clickable card move on).
//
// Layout (templates/UI/UILevelPage.json): nodes "view" (the month pages'
// parent), "pageUp", "pageDown" (the arrows, with Buttons) and an optional
// Button "CloseBtn" (back to the main menu); the values "levelViewTemplate" and
// "levelWidgetTemplate" name the templates a month page (UILevelViewWidget) and
// a card (UILevelWidget) are made from.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/Page.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class LevelInfo;
class UILevelViewWidget;
class UILevelWidget;

class UILevelPage : public Page {
public:
    // One card; element i of `level` belongs to level-table row i. The refs are
    // the card's own (UILevelWidget), kept here for the callers that reach a card
    // by its row.
    struct LevelButton {
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<UILevelWidget>      widget;
        engine::Ref<engine::Text>       TextText;  // the day
        engine::Ref<engine::Button>     rootButton;
        engine::Ref<LevelInfo>          levelInfo;  // filled from row i
    };

    engine::Ref<engine::GameObject>             view;  // the month pages' parent
    engine::Ref<engine::GameObject>             pageUp;
    engine::Ref<engine::GameObject>             pageDown;
    std::vector<engine::Ref<UILevelViewWidget>> levelPage;  // month pages in table order
    std::vector<LevelButton>                    level;
    engine::Ref<engine::GameObject>             highlightCache;  // the highlight shown
    int                                         currentPage = 0;

    // Builds every month page and card (again from scratch when called twice). A
    // broken template is logged with its place and leaves the page with what was
    // built before it.
    void InitLevel();
    // 0: the previous month; any other value: the next one (within rule 2).
    void PageUpAndDown(int dir);
    void RefreshLevelPage();
    void UnlockLevel();
    // Enables every card of an open level and shows the cleared looks.
    void RefreshAll();
    // The month pages' titles again, in the player's language.
    void ShowMonthTitles();
    void SetActive(bool value) override;

    // The month page of level row `row` (-1 outside the table), and that of the current level.
    int PageOfRow(int row) const;
    int CurrentLevelPage() const;

    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();

private:
    void BindNodes() override;
    void ShowPage(int page, bool shown);
    void ShowArrows();
    void Highlight(int row);

    std::string      levelViewTemplate   = "UI/UILevelViewWidget";
    std::string      levelWidgetTemplate = "UI/UILevelWidget";
    std::vector<int> pageOfRow;  // built with the cards
};
