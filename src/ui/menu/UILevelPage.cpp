#include "ui/menu/UILevelPage.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

void UILevelPage::Register() { engine::ComponentRegistry::Add<UILevelPage>("UILevelPage"); }

void UILevelPage::InitLevel() {
    // The month pages and their cards are built here once the level cards exist.
}

void UILevelPage::SetActive(bool value) { gameObject()->SetActive(value); }
