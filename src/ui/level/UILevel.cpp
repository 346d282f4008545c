#include "ui/level/UILevel.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

using engine::FindNode;
using engine::GameObject;

void UILevel::Register() { engine::ComponentRegistry::Add<UILevel>("UILevel"); }

void UILevel::Bind() {
    if (bound) return;
    level_SettlementGB     = FindNode<GameObject>(this, "level_SettlementGB");
    level_CoinBarGB        = FindNode<GameObject>(this, "level_CoinBarGB");
    level_PausePageGB      = FindNode<GameObject>(this, "level_PausePageGB");
    level_coinBar_textText = FindNode<engine::Text>(this, "level_coinBar_textText");
    bound                  = true;
}

void UILevel::ResolveReferences(GameObject*) { Bind(); }
void UILevel::Awake() { Bind(); }

void UILevel::InitiComboEffect() {
    // The combo skeleton goes back to its first pose here once the HUD has it.
}

void UILevel::SetActive(bool value) { gameObject()->SetActive(value); }
