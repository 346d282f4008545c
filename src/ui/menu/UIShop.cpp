#include "ui/menu/UIShop.h"

#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

void UIShop::Register() { engine::ComponentRegistry::Add<UIShop>("UIShop"); }

void UIShop::BindNodes() {
    coinValue = engine::FindNode<engine::Text>(this, "coinValue");
}

void UIShop::InitShop() {
    Bind();
    // The weapon cards and coin packs are built here once they exist; the counter is right from the start.
    if (engine::Expect(Data::init, "Data")) coinValue->text = UIManager::Convert(Data::init->GetMoney());
}
