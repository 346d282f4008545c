/*
 * Builds the month pages and day cards from the level table and keeps its lists in step: level and
 * pageOfRow gain one element per card, levelPage one per run of rows with the same month.
 * InitLevel has to come first, as paging, highlighting and unlocking return early or find nothing
 * while those lists are empty. Rows count from 0, while the saved record of a level is asked for
 * by row + 1. What is open and how far paging goes both follow the controller's current level row,
 * which is clamped to the built cards wherever it is used as an index.
 */
#include "ui/menu/UILevelPage.h"

#include <charconv>

#include "data/Data.h"
#include "data/ReadLevel.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Shown.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"
#include "ui/menu/UILevelViewWidget.h"
#include "ui/menu/UILevelWidget.h"
#include "world/CurrentLevel.h"
#include "world/LevelInfo.h"

using namespace engine;

namespace {

int CurrentRow() { return engine::Expect(UIManager::init, "UIManager") ? UIManager::init->GetCurrentLevelIndex() : 0; }

// A level counts as cleared once its record holds a win.
bool Cleared(int levelId) {
    // Missing data, a record with fewer than two fields and a win count that doesn't parse all
    // mean not cleared. The count is field 1 of the record, kept as text: "3" parses to 3 and
    // counts as cleared, "0" doesn't.
    if (!Data::init) return false;
    const auto fields = Data::init->GetLevelInfo(levelId);
    if (!fields || fields->size() < 2) return false;
    const std::string& wins  = (*fields)[1];
    int                count = 0;
    auto [end, ec]           = std::from_chars(wins.data(), wins.data() + wins.size(), count);
    return ec == std::errc() && count > 0;
}

}  // namespace

void UILevelPage::Register() { ComponentRegistry::Add<UILevelPage>("UILevelPage"); }

void UILevelPage::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Name("levelViewTemplate", levelViewTemplate);
    bind.Name("levelWidgetTemplate", levelWidgetTemplate);
    bind.Finish();
}

void UILevelPage::BindNodes() {
    view     = FindNode<GameObject>(this, "view");
    pageUp   = FindNode<GameObject>(this, "pageUp");
    pageDown = FindNode<GameObject>(this, "pageDown");
    // The arrow nodes themselves are required, but their Button components are looked up as
    // optional, so an arrow without one is shown and hidden yet reacts to no press. The listeners
    // pass 0 and 1, the same direction values PageUpAndDown takes.
    if (Button* up = FindOptionalNode<Button>(this, "pageUp"))
        up->onClick.AddListener([] {
            if (UIManager::init) UIManager::init->NextOrLast(0);
        });
    if (Button* down = FindOptionalNode<Button>(this, "pageDown"))
        down->onClick.AddListener([] {
            if (UIManager::init) UIManager::init->NextOrLast(1);
        });
    // Closing normally goes through the controller. Without one the page hides itself, reached
    // through a Ref so that the listener can check that it still exists.
    if (Button* close = FindOptionalNode<Button>(this, "CloseBtn"))
        close->onClick.AddListener([self = Ref<UILevelPage>(this)] {
            if (UIManager::init)
                UIManager::init->Back();
            else if (UILevelPage* page = self.Get())
                page->SetActive(false);
        });
}

int UILevelPage::PageOfRow(int row) const {
    return row >= 0 && row < static_cast<int>(pageOfRow.size()) ? pageOfRow[static_cast<size_t>(row)] : -1;
}

// The current row can lie past the last built card, so it is clamped first: with 30 cards, row 30
// is looked up as row 29. Before any card exists the answer is page 0.
int UILevelPage::CurrentLevelPage() const {
    if (pageOfRow.empty()) return 0;
    return PageOfRow(std::min(CurrentRow(), static_cast<int>(pageOfRow.size()) - 1));
}

void UILevelPage::ShowPage(int page, bool shown) {
    if (page >= 0 && page < static_cast<int>(levelPage.size()))
        if (UILevelViewWidget* month = levelPage[static_cast<size_t>(page)].Get())
            month->gameObject()->SetActive(shown);
}

void UILevelPage::ShowArrows() {
    SetShown(pageUp, currentPage > 0);
    SetShown(pageDown, currentPage < CurrentLevelPage());
}

// The old highlight goes off before highlightCache is replaced, because the cache is the sole
// record of which frame is lit. A row outside the table leaves the present highlight alone.
void UILevelPage::Highlight(int row) {
    if (row < 0 || row >= static_cast<int>(level.size())) return;
    SetShown(highlightCache, false);
    if (UILevelWidget* card = level[static_cast<size_t>(row)].widget.Get()) highlightCache = card->SelectObj;
    SetShown(highlightCache, true);
}

void UILevelPage::InitLevel() {
    Bind();
    // The old pages are destroyed before the lists are cleared, since levelPage holds the
    // references needed to find them.
    for (const Ref<UILevelViewWidget>& page : levelPage)
        if (UILevelViewWidget* month = page.Get()) Destroy(month->gameObject());
    levelPage.clear();
    level.clear();
    pageOfRow.clear();
    highlightCache = nullptr;
    currentPage    = 0;
    if (!ReadLevel::init) {
        Debug::LogError("UILevelPage.InitLevel: the level table is not loaded");
        return;
    }
    const auto& rows  = ReadLevel::init->Level;
    Resources&  built = Runtime::Current().Templates();
    level.reserve(rows.size());
    UILevelViewWidget* month = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        try {
            // A page starts wherever the month differs from the row before. Months A, A, B give
            // pageOfRow 0, 0, 1 and two pages; an A further down would start a third page and not
            // rejoin the first.
            if (i == 0 || rows[i].Month != rows[i - 1].Month) {
                GameObject* object = built.Instantiate(levelViewTemplate, view->transform());
                if (!object) throw TemplateError("no month page from template \"" + levelViewTemplate + "\"");
                month = object->GetComponent<UILevelViewWidget>();
                if (!month) {
                    Destroy(object);
                    throw TemplateError("templates/" + levelViewTemplate + ".json: the root has no UILevelViewWidget");
                }
                levelPage.push_back(month);
                // This call also binds the page's content node, so it must run before the first
                // card is instantiated under month->content. The page index is the size after the
                // push minus one.
                month->SetLevelViewInfo(static_cast<int>(i), static_cast<int>(levelPage.size()) - 1);
                object->SetActive(false);
            }
            GameObject* object = built.Instantiate(levelWidgetTemplate, month->content->transform());
            if (!object) throw TemplateError("no level card from template \"" + levelWidgetTemplate + "\"");
            UILevelWidget* card = object->GetComponent<UILevelWidget>();
            if (!card) {
                Destroy(object);
                throw TemplateError("templates/" + levelWidgetTemplate + ".json: the root has no UILevelWidget");
            }
            card->SetLevelWighetInfo(static_cast<int>(i));
            // Both lists grow together and only after the card was filled, so level[i] and
            // pageOfRow[i] describe table row i.
            level.push_back({object, card, card->TextText, card->rootButton, card->levelInfo});
            pageOfRow.push_back(static_cast<int>(levelPage.size()) - 1);
        } catch (const TemplateError& error) {
            Debug::LogError(std::string("UILevelPage.InitLevel: level row ") + std::to_string(i) + ": " + error.what());
            // Stopping, and not skipping the row, keeps card indices equal to table rows; a
            // skipped row would shift every later card by one.
            break;
        }
    }
    if (level.empty()) return;
    // Cards open up to the current level from the start: a save that is further
    // on than the template's locked cards must not be stuck.
    RefreshAll();
    const int row = std::min(CurrentRow(), static_cast<int>(level.size()) - 1);
    Highlight(row);
    currentPage = PageOfRow(row);
    ShowPage(currentPage, true);
    ShowArrows();
}

// The target is checked before anything is hidden. On page 0, direction 0 gives -1 and nothing
// changes; when the current level is on page 2, a step to page 3 is refused likewise.
void UILevelPage::PageUpAndDown(int dir) {
    if (levelPage.empty()) return;
    const int next = dir == 0 ? currentPage - 1 : currentPage + 1;
    if (next < 0 || next > CurrentLevelPage()) return;
    ShowPage(currentPage, false);
    currentPage = next;
    ShowPage(currentPage, true);
    ShowArrows();
}

// levelID is used here as the row just played. If row 4 is on page 0 and row 5 on page 1, playing
// row 4 turns to page 1. After the last row there is no next card, so the page stays.
void UILevelPage::RefreshLevelPage() {
    const int k = CurrentLevel::init ? CurrentLevel::init->levelID : -1;
    if (k < 0 || k + 1 >= static_cast<int>(level.size())) return;
    if (PageOfRow(k + 1) != PageOfRow(k)) {
        ShowPage(currentPage, false);
        currentPage = PageOfRow(k + 1);
        ShowPage(currentPage, true);
    }
    ShowArrows();
}

// Relies on the controller's current level having moved on already, as the highlight is placed on
// that row. The card just won is marked cleared directly, without reading its saved record.
void UILevelPage::UnlockLevel() {
    if (level.empty()) return;
    // The current level is clamped to the table, so the last level gets its
    // highlight and its card too.
    const int row = std::min(CurrentRow(), static_cast<int>(level.size()) - 1);
    Highlight(row);
    if (UILevelWidget* card = level[static_cast<size_t>(row)].widget.Get()) card->SetLevelActive(true);
    const int k = CurrentLevel::init ? CurrentLevel::init->levelID : -1;
    if (k >= 0 && k < static_cast<int>(level.size()))
        if (UILevelWidget* won = level[static_cast<size_t>(k)].widget.Get()) won->SetLevelCleared(true);
    ShowArrows();
}

// Cards up to the current row are opened, but later ones are not locked again here. Row i reads
// the record of level i + 1.
void UILevelPage::RefreshAll() {
    const int current = CurrentRow();
    for (size_t i = 0; i < level.size(); ++i)
        if (UILevelWidget* card = level[i].widget.Get()) {
            if (static_cast<int>(i) <= current) card->SetLevelActive(true);
            card->SetLevelCleared(Cleared(static_cast<int>(i) + 1));
        }
    ShowArrows();
}

// Repeats InitLevel's month grouping to find each page's first row, and stops at the number of
// pages built, which may be smaller than the table calls for.
void UILevelPage::ShowMonthTitles() {
    if (!ReadLevel::init) return;
    const auto& rows = ReadLevel::init->Level;
    size_t      page = 0;
    for (size_t i = 0; i < rows.size() && page < levelPage.size(); ++i)
        if (i == 0 || rows[i].Month != rows[i - 1].Month) {
            if (UILevelViewWidget* month = levelPage[page].Get())
                month->SetLevelViewInfo(static_cast<int>(i), static_cast<int>(page));
            ++page;
        }
}

void UILevelPage::SetActive(bool value) {
    // Cards are refreshed before the page appears, so progress made while it was hidden is already
    // visible.
    if (value) RefreshAll();
    gameObject()->SetActive(value);
}
