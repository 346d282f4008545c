#include "ui/menu/UIADMsgBox.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

void UIADMsgBox::Register() { engine::ComponentRegistry::Add<UIADMsgBox>("UIADMsgBox"); }

void UIADMsgBox::BindNodes() { PromptBox_Image_Coin = engine::FindNode<engine::Text>(this, "PromptBox_Image_Coin"); }

void UIADMsgBox::InitOfflineMsgBox() {
    // Fills the watch prompt from the current level and opens the box after three minutes away.
}
