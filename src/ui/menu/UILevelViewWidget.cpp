/*
 * Binds a month page's nodes once and fills in its name and translated month title.
 */
#include "ui/menu/UILevelViewWidget.h"

#include "data/ReadLevel.h"
#include "data/Strings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"

using namespace engine;

void UILevelViewWidget::Register() { ComponentRegistry::Add<UILevelViewWidget>("UILevelViewWidget"); }

void UILevelViewWidget::Bind() {
    if (bound) return;
    Viewport_TextText = FindNode<Text>(this, "Viewport_TextText");
    content           = FindNode<GameObject>(this, "Viewport/Content");
    bound             = true;
}

// Despite its name, month is a level-table row, not a calendar number. The table must be loaded,
// and a row outside it makes at() throw std::out_of_range.
void UILevelViewWidget::SetLevelViewInfo(int month, int page) {
    Bind();
    gameObject()->name      = "Month" + std::to_string(page);
    const Level_struct& row = ReadLevel::init->Level.at(static_cast<size_t>(month));
    Viewport_TextText->text = Strings::Content("Level", row.ID, "Month", row.Month);
}
