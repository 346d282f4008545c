#include "ui/menu/UILetter.h"

#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

void UILetter::Register() { engine::ComponentRegistry::Add<UILetter>("UILetter"); }

void UILetter::BindNodes() {
    letter_coinBar_Text = engine::FindNode<engine::Text>(this, "letter_coinBar_Text");
}

void UILetter::InitLetter() {
    Bind();
    // The letter cards are built here once they exist.
    if (engine::Expect(Data::init, "Data")) letter_coinBar_Text->text = UIManager::Convert(Data::init->GetMoney());
}
