/*
 * Binds the error text and, in Show, fills it before the page object becomes active.
 */
#include "flow/UILoadErrorPage.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

void UILoadErrorPage::Register() { engine::ComponentRegistry::Add<UILoadErrorPage>("UILoadErrorPage"); }

void UILoadErrorPage::BindNodes() { errorMessageText = engine::FindNode<engine::Text>(this, "errorMessageText"); }

void UILoadErrorPage::Show(const std::string& faults) {
    // Show may come before the page's own hooks have run, and the next line needs the text bound.
    Bind();
    errorMessageText->text = faults;
    gameObject()->SetActive(true);
}
