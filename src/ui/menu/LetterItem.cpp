/*
 * Draws one letter card and handles its tap. The stored status drives both: InitLetterItem turns
 * it into title, flag and button state, and Action moves an unread letter to Received while paying
 * it, then opens it in the page's reading pane. InitLetterItem has to run first, since it binds
 * the nodes and sets the row that Action works on.
 */
#include "ui/menu/LetterItem.h"

#include "data/Data.h"
#include "data/ReadLetter.h"
#include "data/Strings.h"
#include "flow/AudioHolder.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"
#include "ui/menu/UICoinManager.h"
#include "ui/menu/UILetter.h"

void LetterItem::Register() { engine::ComponentRegistry::Add<LetterItem>("LetterItem"); }

void LetterItem::BindCard() {
    // InitLetterItem calls this on every redraw; a second listener would make one tap run Action
    // twice.
    if (bound) return;
    TitleText       = engine::FindNode<engine::Text>(this, "TitleText");
    LetterIsNewFlag = engine::FindNode<engine::UiImage>(this, "LetterIsNewFlag");
    ActionBtn       = GetComponent<engine::Button>();
    if (!ActionBtn) throw engine::TemplateError(gameObject()->Path() + ": a letter card needs a Button on its root");
    ActionBtn->onClick.AddListener([this] { Action(); });
    bound = true;
}

BaseDefine::LetterStatus LetterItem::InitLetterItem(int i) {
    BindCard();
    letterIndex = i;
    // With a table missing or the row out of range, the card's look stays untouched and the caller
    // is told Locked, so it does not count as unread.
    if (!engine::Expect(ReadLetter::init, "ReadLetter") || !engine::Expect(Data::init, "Data") || i < 0 ||
        static_cast<size_t>(i) >= ReadLetter::init->Letter.size())
        return BaseDefine::LetterStatus::Locked;
    const Letter_struct& row    = ReadLetter::init->Letter[static_cast<size_t>(i)];
    const auto           status = static_cast<BaseDefine::LetterStatus>(Data::init->GetLetterDataByID(row.ID));
    if (status != BaseDefine::LetterStatus::Locked) {
        TitleText->text  = Strings::Content("Letter", row.ID, "Title", row.Title);
        TitleText->color = BaseDefine::Color_LetterUnlock;
    } else {
        TitleText->text  = "???";
        TitleText->color = BaseDefine::Color_LetterLock;
    }
    // Only UnLocked shows the flag: a Received letter keeps its title and button but loses the
    // flag.
    LetterIsNewFlag->gameObject()->SetActive(status == BaseDefine::LetterStatus::UnLocked);
    // Action opens its letter whatever the status, so this switch is what keeps a locked one
    // closed.
    ActionBtn->interactable = status != BaseDefine::LetterStatus::Locked;
    return status;
}

void LetterItem::Action() {
    if (AudioHolder* audio = AudioHolder::init) audio->ClickSound();
    if (!engine::Expect(ReadLetter::init, "ReadLetter") || !engine::Expect(Data::init, "Data") || letterIndex < 0 ||
        static_cast<size_t>(letterIndex) >= ReadLetter::init->Letter.size())
        return;
    const Letter_struct& row = ReadLetter::init->Letter[static_cast<size_t>(letterIndex)];
    // The status and the coins are one write: a kill can neither pay a letter
    // twice nor mark it read unpaid.
    const bool paid =
        Data::init->AddMoney(row.RewardCurrency, BaseDefine::CoinReceivedPosition::System, Data::Reason::Letter, [&] {
            // The status is read inside the write, not before it. A first tap finds UnLocked and
            // is paid; a second finds Received, returns false and only reopens the letter.
            if (Data::init->GetLetterDataByID(row.ID) != static_cast<int>(BaseDefine::LetterStatus::UnLocked))
                return false;
            Data::init->UpdataLetterDataByID(row.ID, static_cast<int>(BaseDefine::LetterStatus::Received));
            return true;
        });
    if (paid) {
        if (UIManager::init) UIManager::init->RefreshMoney();
        LetterIsNewFlag->gameObject()->SetActive(false);
    }
    UIManager* ui   = engine::Expect(UIManager::init, "UIManager");
    UILetter*  page = ui ? ui->uILetter.Get() : nullptr;
    if (!page) return;
    page->SetLetterInfo(letterIndex);
    // The coins of a letter that just paid fly from its reward to the counter.
    if (paid)
        if (UICoinManager* fly = page->coinFly.Get()) fly->Test();
}
