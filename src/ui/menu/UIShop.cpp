#include "ui/menu/UIShop.h"

#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

void UIShop::Register() { engine::ComponentRegistry::Add<UIShop>("UIShop"); }

void UIShop::BindNodes() { coinValue = engine::FindNode<engine::Text>(this, "coinValue"); }

void UIShop::InitShop() {
    Bind();
    // The shop shows no weapon cards or coin packs: only its coin counter is filled in.
    if (engine::Expect(Data::init, "Data")) coinValue->text = UIManager::Convert(Data::init->GetMoney());
}
