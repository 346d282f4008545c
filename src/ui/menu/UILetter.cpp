#include "ui/menu/UILetter.h"

#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

void UILetter::Register() { engine::ComponentRegistry::Add<UILetter>("UILetter"); }

void UILetter::BindNodes() { letter_coinBar_Text = engine::FindNode<engine::Text>(this, "letter_coinBar_Text"); }

void UILetter::InitLetter() {
    Bind();
    // The page shows no letter cards: only its coin counter is filled in.
    if (engine::Expect(Data::init, "Data")) letter_coinBar_Text->text = UIManager::Convert(Data::init->GetMoney());
}
