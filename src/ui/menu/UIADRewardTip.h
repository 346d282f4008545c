#pragma once
// The offer to double the free coins, opened when the bank holds at least
// BaseDefine::FreeCoin_Double_limit: "+amount", a video button that doubles it,
// and a plain claim button that appears after two seconds.
//
//   uIADRewardTip->OpenUI(UIManager::init->reward);
//
// The plain claim collects the bank (UIFreeCoin::Claim) and closes the tip; the
// video button "DoubleBtn" asks for the video that pays the bank twice
// (UIFreeCoin::ADDouble), which closes the tip once paid.
// Layout: below the page object "FreeCoin_Value_Text", "FreeCoin_Claim_Btn" and
// "DoubleBtn".
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UIADRewardTip : public Page {
public:
    engine::Ref<engine::Text>   FreeCoin_Value_Text;
    engine::Ref<engine::Button> FreeCoin_Claim_Btn;

    static constexpr float kClaimDelay = 2;  // seconds before the plain claim shows

    void OpenUI(int coinValue);
    // Follows the bank while the tip is shown.
    void RefreshCoinValue(int coinValue);

    static void Register();

private:
    void            BindNodes() override;
    engine::Routine ShowClaimLater();
};
