#include "ui/menu/UIOfflineMsgBox.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

void UIOfflineMsgBox::Register() { engine::ComponentRegistry::Add<UIOfflineMsgBox>("UIOfflineMsgBox"); }

void UIOfflineMsgBox::BindNodes() {
    promptBox_Image_Coin = engine::FindNode<engine::Text>(this, "promptBox_Image_Coin");
}

void UIOfflineMsgBox::InitOfflineMsgBox() {
    // No offline reward is computed, so the box never opens.
}
