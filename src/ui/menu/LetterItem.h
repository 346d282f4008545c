#pragma once
// One card of the letters page, built by UILetter from its "letterItem"
// description: the letter's title, the new-letter flag and the button that
// opens the letter in the page's reading pane.
//
//   LetterItem* card = object->GetComponent<LetterItem>();
//   if (card->InitLetterItem(i) == BaseDefine::LetterStatus::UnLocked) ...  // an unread letter
//
// A locked letter reads "???" in grey and cannot be opened. Opening an unread
// letter marks it read and pays its coins, once: the stored status is what
// keeps it from paying again, so a restart between two taps pays nothing more.
//
// Layout: below the card's root (which carries the Button) a Text "TitleText"
// and an Image "LetterIsNewFlag".
#include "data/BaseDefine.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class LetterItem : public engine::Component {
public:
    engine::Ref<engine::Text>    TitleText;
    engine::Ref<engine::UiImage> LetterIsNewFlag;
    engine::Ref<engine::Button>  ActionBtn;
    int                          letterIndex = 0;  // row of the letter table

    // Draws the card for letter row `i` and returns that letter's stored status.
    BaseDefine::LetterStatus InitLetterItem(int i);
    // The card's button: pays an unread letter once, then shows it in the reading pane.
    void Action();

    // Looks up the card's nodes and wires its button; throws TemplateError when
    // the description lacks one of them.
    void BindCard();

    static void Register();

private:
    bool bound = false;
};
