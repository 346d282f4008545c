#pragma once
// The offline-reward box: "welcome back" with the coins earned while the game was
// closed, from the same collection time as the free-coin bank (Data::GetDateTime):
// the current level's OfflineRevenue for each minute away after the first, up to
// its IncomeTime minutes. It opens only after two minutes away; the controller
// offers it at launch and on the return to the main menu when the bank's own
// doubling offer does not open.
//
//   box->InitOfflineMsgBox();   // shows the box when the player was away long enough
//   box->Claim(0);              // the claim button: the amount once
//   box->Claim(1);              // the triple button: three times the amount, no video
//
// The box pays the amount it shows, once: UIManager::reward is shared with the
// bank, which recomputes it every few seconds, so the box keeps its own. Either
// claim restarts the bank from now, since the bank fills from the same time away
// (the same minutes are never paid twice). A clock earlier than the collection
// time shows no box.
//
// Layout: below the page object a Text "promptBox_Image_Coin" (the amount) and
// the Buttons "ClaimBtn" and "TripleBtn".
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UIOfflineMsgBox : public Page {
public:
    engine::Ref<engine::Text> promptBox_Image_Coin;

    static constexpr int kMinimumSeconds = 120;  // time away before the box opens

    void InitOfflineMsgBox();
    // 0 pays the amount, 1 three times the amount (ADManager::Triple); others do nothing.
    void Claim(int mode);
    // The amount the box shows, 0 once claimed.
    int OfflineReward() const { return offlineReward; }

    static void Register();

private:
    void BindNodes() override;
    // After a claim: nothing left here, and the bank starts again from now.
    void Collected();

    int offlineReward = 0;
};
