/*
 * Wires the two buttons of the rating box to handlers that play a click, if audio is present, and
 * then hide the box.
 */
#include "ui/menu/GPTipsBox.h"

#include "flow/AudioHolder.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"

void GPTipsBox::Register() { engine::ComponentRegistry::Add<GPTipsBox>("GPTipsBox"); }

void GPTipsBox::ResolveReferences(engine::GameObject*) { Bind(); }
void GPTipsBox::Awake() { Bind(); }

void GPTipsBox::Bind() {
    // Both ResolveReferences and Awake come through here. Without the flag each button would get a
    // second listener and one tap would run its handler twice.
    if (bound) return;
    engine::FindNode<engine::Button>(this, "RateBtn")->onClick.AddListener([this] { Rate(); });
    engine::FindNode<engine::Button>(this, "LaterBtn")->onClick.AddListener([this] { Later(); });
    bound = true;
}

void GPTipsBox::Rate() {
    if (AudioHolder* audio = AudioHolder::init) audio->ClickSound();
    if (UIManager* ui = engine::Expect(UIManager::init, "UIManager")) ui->TurnToGooglePlay();
    // Runs even without a UIManager, so the box can still be closed.
    gameObject()->SetActive(false);
}

void GPTipsBox::Later() {
    if (AudioHolder* audio = AudioHolder::init) audio->ClickSound();
    gameObject()->SetActive(false);
}
