/*
 * Shows a coin amount with two ways to collect it and holds back the plain claim until kClaimDelay
 * has passed. Both buttons hand the work to the UIFreeCoin page reached through UIManager; no
 * money is added here. OpenUI starts the display and its timer, and RefreshCoinValue then keeps
 * the amount current.
 */
#include "ui/menu/UIADRewardTip.h"

#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"
#include "ui/menu/UIFreeCoin.h"

void UIADRewardTip::Register() { engine::ComponentRegistry::Add<UIADRewardTip>("UIADRewardTip"); }

void UIADRewardTip::BindNodes() {
    FreeCoin_Value_Text = engine::FindNode<engine::Text>(this, "FreeCoin_Value_Text");
    FreeCoin_Claim_Btn  = engine::FindNode<engine::Button>(this, "FreeCoin_Claim_Btn");
    engine::FindNode<engine::Button>(this, "DoubleBtn")->onClick.AddListener([] {
        if (engine::Expect(UIManager::init, "UIManager") && UIManager::init->uIFreeCoin)
            UIManager::init->uIFreeCoin->RequestADDouble();
    });
    FreeCoin_Claim_Btn->onClick.AddListener([this] {
        if (engine::Expect(UIManager::init, "UIManager") && UIManager::init->uIFreeCoin)
            UIManager::init->uIFreeCoin->Claim();
        // The tip closes even when there was no bank to claim from.
        SetActive(false);
    });
}

void UIADRewardTip::OpenUI(int coinValue) {
    Bind();
    FreeCoin_Value_Text->text = "+" + UIManager::Convert(coinValue);
    SetActive(true);
    // An earlier showing may have left the button visible, so it is hidden before the delay
    // starts.
    FreeCoin_Claim_Btn->gameObject()->SetActive(false);
    StartCoroutine("ShowClaimLater", ShowClaimLater());
}

engine::Routine UIADRewardTip::ShowClaimLater() {
    co_await engine::WaitForSeconds(kClaimDelay);
    FreeCoin_Claim_Btn->gameObject()->SetActive(true);
}

void UIADRewardTip::RefreshCoinValue(int coinValue) {
    if (!gameObject()->ActiveInHierarchy()) return;
    FreeCoin_Value_Text->text = "+" + UIManager::Convert(coinValue);
}
