/*
 * Fills in and shows the save notice; its OK button only deactivates the page object, so a later
 * Show can reuse it with new texts.
 */
#include "flow/UISaveNotice.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"

void UISaveNotice::Register() { engine::ComponentRegistry::Add<UISaveNotice>("UISaveNotice"); }

void UISaveNotice::BindNodes() {
    titleText   = engine::FindNode<engine::Text>(this, "titleText");
    messageText = engine::FindNode<engine::Text>(this, "messageText");
    engine::FindNode<engine::Button>(this, "OkBtn")->onClick.AddListener([this] { Close(); });
}

void UISaveNotice::Show(const std::string& title, const std::string& message) {
    // Bind comes first because the text references used below are assigned in BindNodes.
    Bind();
    titleText->text   = title;
    messageText->text = message;
    gameObject()->SetActive(true);
}

void UISaveNotice::Close() { gameObject()->SetActive(false); }
