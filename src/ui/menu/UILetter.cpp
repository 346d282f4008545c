/*
 * Builds one card per letter row from a JSON description, draws each card in its stored state and
 * shows the title, text and reward of one letter. InitLetter builds the cards once; later calls go
 * to UpdataLetter. Both finish alike: DrawCards picks a row, SetLetterInfo fills in its texts and
 * FollowMenuButton hands the row to the main menu. The position of a card in LetterBtn is its row
 * in ReadLetter, and drawing depends on that match.
 */
#include "ui/menu/UILetter.h"

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLetter.h"
#include "data/Strings.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "platform/ui/FindNode.h"
#include "ui/menu/LetterItem.h"
#include "ui/menu/UICoinManager.h"
#include "ui/menu/UIMain.h"

using engine::Debug;
using engine::GameObject;

namespace {

// The main menu's letters button and its badge follow letter row `row`. The
// menu's UpdataLetterBtn does that where the menu has it; until then the button
// is shown here by the same rule (shown once the letter is not locked, the badge
// exactly while it is unread).
template <class Menu>
void UpdataMenuLetterBtn(Menu& menu, int row) {
    // Decided at compile time. The function has to be a template for this: only there may the test
    // name a member that Menu lacks, and the branch not taken is dropped without being compiled
    // for that type.
    if constexpr (requires { menu.UpdataLetterBtn(row); }) {
        menu.UpdataLetterBtn(row);
    } else {
        if (!ReadLetter::init || !Data::init || row < 0 || static_cast<size_t>(row) >= ReadLetter::init->Letter.size())
            return;
        // The status is stored under the letter's ID, not its row, so the row is translated first.
        const int   status = Data::init->GetLetterDataByID(ReadLetter::init->Letter[static_cast<size_t>(row)].ID);
        GameObject* button = engine::FindOptionalNode<GameObject>(&menu, "LetterBtn");
        GameObject* badge  = engine::FindOptionalNode<GameObject>(&menu, "LetterIsNewOBJ");
        // The button is only ever switched on here; a locked letter leaves it as it is. The badge
        // below is set both ways.
        if (button && status != static_cast<int>(BaseDefine::LetterStatus::Locked)) button->SetActive(true);
        if (badge) badge->SetActive(status == static_cast<int>(BaseDefine::LetterStatus::UnLocked));
    }
}

}  // namespace

void UILetter::Register() { engine::ComponentRegistry::Add<UILetter>("UILetter"); }

void UILetter::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    // Kept as written: InitLetter builds one card from it per letter row.
    bind.Custom("letterItem", [this](const engine::FieldValue& value) {
        if (!value.Json().is_object()) value.Fail("an object description");
        letterItem      = value.Json();
        // Kept with the description so that errors met later, while building cards, can still name
        // the place in the layout.
        letterItemWhere = value.Where();
    });
    bind.Finish();
}

void UILetter::BindNodes() {
    letter_ContentText  = engine::FindNode<engine::Text>(this, "letter_ContentText");
    letter_ContentTitle = engine::FindNode<engine::Text>(this, "letter_ContentTitle");
    letter_rewardText   = engine::FindNode<engine::Text>(this, "letter_rewardText");
    letter_coinBar_Text = engine::FindNode<engine::Text>(this, "letter_coinBar_Text");
    itemViewContent     = engine::FindNode<GameObject>(this, "itemViewContent");
    CloseBtn            = engine::FindNode<engine::Button>(this, "CloseBtn");
    // Optional, unlike the nodes above: a layout may leave the coin effect out.
    coinFly             = engine::FindOptionalNode<UICoinManager>(this, "CoinFly");
    CloseBtn->onClick.AddListener([this] { SetActive(false); });
}

void UILetter::SetActive(bool value) {
    // The page can be shown before its nodes are bound, hence the test of the text. The balance is
    // read at showing time only and does not follow later changes while the page stays open.
    if (value && letter_coinBar_Text && Data::init)
        letter_coinBar_Text->text = UIManager::Convert(Data::init->GetMoney());
    gameObject()->SetActive(value);
}

void UILetter::InitLetter() {
    Bind();
    // A filled list means the cards exist, and building again would double them. If not even the
    // first card could be built, the list is still empty and the next call tries again.
    if (!LetterBtn.empty()) {
        UpdataLetter();
        return;
    }
    if (Data::init) letter_coinBar_Text->text = UIManager::Convert(Data::init->GetMoney());
    if (!engine::Expect(ReadLetter::init, "ReadLetter")) return;
    if (letterItem.is_null()) {
        Debug::LogError("UILetter.InitLetter: the layout has no \"letterItem\"");
        return;
    }
    const auto& rows = ReadLetter::init->Letter;
    hideCount        = 0;
    LetterBtn.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        try {
            GameObject* object = engine::Runtime::Current().Templates().Build(letterItem, letterItemWhere,
                                                                              itemViewContent->transform(), nullptr);
            LetterItem* card   = object->GetComponent<LetterItem>();
            if (!card) {
                // The object already hangs below itemViewContent, so it is removed before the
                // error is raised. The handler below then treats it like any other template error.
                engine::Destroy(object);
                throw engine::TemplateError(letterItemWhere + ": the card's root needs a LetterItem");
            }
            card->BindCard();
            object->name = "LetterItem-" + std::to_string(rows[i].ID);
            LetterBtn.emplace_back(card);
        } catch (const engine::TemplateError& error) {
            Debug::LogError("UILetter.InitLetter: letter row " + std::to_string(i) + ": " + error.what());
            // Stops instead of skipping the row: a gap would shift the later cards, and each would
            // be drawn with the data of the row before it. The cards built so far stay usable.
            break;
        }
    }
    const int sel = DrawCards();
    SetLetterInfo(sel);
    FollowMenuButton(sel);
}

void UILetter::UpdataLetter() {
    Bind();
    const int sel = DrawCards();
    SetLetterInfo(sel);
    FollowMenuButton(sel);
}

// Returns the last unread row, or 0 when there is none, which also covers an empty list.
int UILetter::DrawCards() {
    int sel = 0;
    for (size_t i = 0; i < LetterBtn.size(); ++i) {
        LetterItem* card = LetterBtn[i].Get();
        if (!card) continue;
        if (card->InitLetterItem(static_cast<int>(i)) == BaseDefine::LetterStatus::UnLocked) {
            // Each unread card moves to the front in turn, so the highest row ends on top. With
            // rows 2 and 5 unread the order becomes 5, 2, 0, 1, 3, 4 and the result is 5. Only the
            // display order changes, not LetterBtn.
            card->gameObject()->transform()->SetAsFirstSibling();
            sel = static_cast<int>(i);
        }
    }
    return sel;
}

void UILetter::SetLetterInfo(int i) {
    Bind();
    // A row outside the table keeps the texts already shown. That includes row 0 from DrawCards
    // when the table is empty.
    if (!ReadLetter::init || i < 0 || static_cast<size_t>(i) >= ReadLetter::init->Letter.size()) return;
    const Letter_struct& row  = ReadLetter::init->Letter[static_cast<size_t>(i)];
    letter_ContentTitle->text = Strings::Content("Letter", row.ID, "Title", row.Title);
    letter_ContentText->text  = Strings::Content("Letter", row.ID, "Content", row.Content);
    letter_rewardText->text   = std::to_string(row.RewardCurrency);
}

// Without a main menu this does nothing, and the letters page itself is unaffected.
void UILetter::FollowMenuButton(int row) {
    if (UIManager* ui = engine::Expect(UIManager::init, "UIManager"))
        if (UIMain* menu = ui->uIMain.Get()) UpdataMenuLetterBtn(*menu, row);  // UIMain::UpdataLetterBtn(row)
}
