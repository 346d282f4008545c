#pragma once
// The in-level HUD: kill bar, weapon bar, timer, combo display, the pause page,
// the relive panel and the result panel. Hidden at boot; the level flow shows
// it. The controller reads which part is up (UIManager::GetCurrentUI) and keeps
// its coin counter with the others.
//
// Layout: below the page object "level_SettlementGB" (the result panel),
// "level_CoinBarGB" with the Text "level_coinBar_textText", "level_PausePageGB".
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UILevel : public engine::Component {
public:
    engine::Ref<engine::GameObject> level_SettlementGB;
    engine::Ref<engine::GameObject> level_CoinBarGB;
    engine::Ref<engine::GameObject> level_PausePageGB;
    engine::Ref<engine::Text>       level_coinBar_textText;

    // Resets the combo display; called at every level start, restart and return home.
    void InitiComboEffect();
    void SetActive(bool value);

    void ResolveReferences(engine::GameObject* templateRoot) override;
    void Awake() override;

    static void Register();

private:
    void Bind();
    bool bound = false;
};
