#include "flow/UILoadErrorPage.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

void UILoadErrorPage::Register() { engine::ComponentRegistry::Add<UILoadErrorPage>("UILoadErrorPage"); }

void UILoadErrorPage::Bind() {
    if (bound) return;
    errorMessageText = engine::FindNode<engine::Text>(this, "errorMessageText");
    bound            = true;
}

void UILoadErrorPage::ResolveReferences(engine::GameObject*) { Bind(); }
void UILoadErrorPage::Awake() { Bind(); }

void UILoadErrorPage::Show(const std::string& faults) {
    Bind();
    errorMessageText->text = faults;
    gameObject()->SetActive(true);
}

void UILoadErrorPage::SetActive(bool value) { gameObject()->SetActive(value); }
