#pragma once
// The letters page: one card (LetterItem) per row of the letter table and a
// reading pane with the title, text and reward of the selected letter. The
// page exists only while the controller's letters switch (UIManager::IsOpenLetter)
// is on; then the boot calls InitLetter and a won level that unlocks a letter
// calls UpdataLetter. Its coin counter follows the balance through
// UIManager::RefreshMoney.
//
//   page->InitLetter();    // once, after the tables are loaded: builds the cards
//   page->UpdataLetter();  // after a letter was unlocked: redraws every card
//
// Unread letters go to the top of the list, the last unread row first; the pane
// shows the last unread row, or row 0 when none is unread (even while row 0 is
// still locked).
//
// Layout: below the page object the Texts "letter_ContentText",
// "letter_ContentTitle", "letter_rewardText" and "letter_coinBar_Text", the
// cards' container "itemViewContent", the Button "CloseBtn" and, optionally, the
// coin fly-in "CoinFly" (a UICoinManager). Value:
// "letterItem", the object description each card is built from (a Button and a
// LetterItem on its root, see LetterItem.h).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class LetterItem;
class UICoinManager;

class UILetter : public Page {
public:
    engine::Ref<engine::Text>            letter_ContentText;
    engine::Ref<engine::Text>            letter_ContentTitle;
    engine::Ref<engine::Text>            letter_rewardText;
    engine::Ref<engine::Text>            letter_coinBar_Text;
    engine::Ref<engine::GameObject>      itemViewContent;
    std::vector<engine::Ref<LetterItem>> LetterBtn;  // card i shows letter row i
    int                                  hideCount = 0;
    // Coins fly from the reading pane's reward to the counter when a letter pays (may be left out).
    engine::Ref<UICoinManager> coinFly;

    // Builds the cards once; later calls only redraw them (UpdataLetter).
    void InitLetter();
    void UpdataLetter();
    void SetLetterInfo(int i);
    // Showing the page refreshes its coin counter.
    void SetActive(bool value) override;

    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();

private:
    void BindNodes() override;
    // Redraws every card, unread ones moved to the top; returns the row the pane shows.
    int  DrawCards();
    void FollowMenuButton(int row);

    nlohmann::json              letterItem;       // the card's object description
    std::string                 letterItemWhere;  // where it was written, for errors
    engine::Ref<engine::Button> CloseBtn;
};
