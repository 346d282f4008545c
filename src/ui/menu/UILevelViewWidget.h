#pragma once
// One month page of the level select: the month's tab and the row of its day
// cards (UILevelWidget) below "Viewport/Content".
//
//   page->SetLevelViewInfo(firstRow, pageIndex);   // tab = the month of firstRow
//
// Layout (templates/UI/UILevelViewWidget.json): children "Viewport_TextText"
// (Text) and "Viewport/Content" (the cards' parent).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UILevelViewWidget : public engine::Component {
public:
    engine::Ref<engine::Text>       Viewport_TextText;  // the month name
    engine::Ref<engine::GameObject> content;            // "Viewport/Content"

    // Names the page "Month<page>" and writes the month of row `month` on its tab.
    // Throws TemplateError when the layout lacks a node.
    void SetLevelViewInfo(int month, int page);

    void Bind();

    static void Register();

private:
    bool bound = false;
};
