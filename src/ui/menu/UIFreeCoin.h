#pragma once
// The free-coin bank on the main menu. It fills with time, also while the game
// is closed: one tick every BaseDefine::FreeCoin_RewardSecond seconds since the
// last collection adds the current level's OfflineRevenue, up to IncomeTime
// minutes' worth. The amount is always recomputed from the stored collection
// time (Data::GetDateTime) and published as UIManager::reward.
//
//   uIFreeCoin->InitFreeCoin();   // recompute; UIManager::init->reward is the pending amount
//
// A clock set back before the last collection restarts the bank from now with
// nothing pending. Tapping the bank collects it, or opens the doubling offer
// from BaseDefine::FreeCoin_Double_limit on.
//
// Layout: the bank object carries this component and a Button; below it
// "FreeCoin_Value_Text" and "FreeCoin_CDFill_Image" (a Filled image: the
// progress of the current tick).
#include "data/BaseDefine.h"
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class UIFreeCoin : public Page {
public:
    engine::Ref<engine::Text>    FreeCoin_Value_Text;
    engine::Ref<engine::UiImage> FreeCoin_CDFill_Image;
    float                        CDTime      = 0;  // seconds into the current tick
    int                          MoneyPerMin = 0;  // coins per tick (the level's OfflineRevenue)
    bool                         bFull       = false;

    void InitFreeCoin();
    // The bank button.
    void Action();
    // Collects the pending coins and restarts the bank from now.
    void Claim();
    // The doubling offer's video button: asks for the video that pays ADDouble.
    void RequestADDouble();
    // The video was watched: collects twice the pending coins and closes the offer.
    // True when it paid.
    bool ADDouble();
    // Pays `coins` from the bank and restarts it from now, in one write; false
    // when the bank was collected meanwhile (nothing paid).
    bool Collect(int coins, BaseDefine::CoinReceivedPosition position);

    // Advances the current tick; a completed tick recomputes the bank.
    void FixedUpdate() override;

    static void Register();

private:
    void BindNodes() override;
};
