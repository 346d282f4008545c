/*
 * Binds a card to its nodes on first use, fills it from one level-table row and switches its
 * clickable and cleared looks, while a press goes straight to the card's own LevelInfo, which
 * starts the level.
 */
#include "ui/menu/UILevelWidget.h"

#include "data/ReadLevel.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"
#include "world/LevelInfo.h"

using namespace engine;

void UILevelWidget::Register() { ComponentRegistry::Add<UILevelWidget>("UILevelWidget"); }

void UILevelWidget::Bind() {
    if (bound) return;
    rootButton = gameObject()->GetComponent<Button>();
    levelInfo  = gameObject()->GetComponent<LevelInfo>();
    if (!rootButton || !levelInfo)
        throw TemplateError(gameObject()->Path() + ": a level card needs a Button and a LevelInfo on its root");
    TextText   = FindNode<Text>(this, "TextText");
    SelectObj  = FindNode<GameObject>(this, "SelectObj");
    clearedObj = FindOptionalNode<GameObject>(this, "Cleared");
    // Added once, thanks to the bound check; a second listener would start the level twice per
    // press. The Ref is resolved at press time, so a vanished LevelInfo is skipped.
    rootButton->onClick.AddListener([info = levelInfo] {
        if (LevelInfo* card = info.Get()) card->StartGame();
    });
    bound = true;
}

void UILevelWidget::SetLevelWighetInfo(int i) {
    Bind();
    const Level_struct& row = ReadLevel::init->Level.at(static_cast<size_t>(i));
    gameObject()->name      = "Level" + std::to_string(row.ID);
    TextText->text          = row.Name;
    levelInfo->SetLevelInfo(row);
}

void UILevelWidget::SetLevelActive(bool value) {
    Bind();
    rootButton->interactable = value;
    TextText->color          = value ? Color::FromBytes(0xC0, 0xC0, 0xC0) : Color::FromBytes(0x3A, 0x09, 0x07);
}

// Does not bind: before the first Bind it does nothing, just as with a layout that lacks the node.
void UILevelWidget::SetLevelCleared(bool value) {
    if (GameObject* cleared = clearedObj.Get()) cleared->SetActive(value);
}
