#pragma once
// What the ad manager tells the game when a video (or the offline triple) has
// an outcome the pages show. The ad manager sits below the pages and the
// game-flow controller, so it cannot name them; the controller (UIManager)
// implements this and connects itself while it exists. With nothing connected
// the outcome is only logged: nothing is paid.
//
//   class UIManager : public engine::Component, public AdRewardListener {
//       void Awake() override { AdRewardListener::Connect(this); ... }
//       void OnDestroy() override { AdRewardListener::Disconnect(this); }
//   };
//
//   if (AdRewardListener* game = AdRewardListener::Connected()) game->LevelRewardTripled();
#include <string>

class AdRewardListener {
public:
    virtual ~AdRewardListener() = default;

    // The message box, for 2 s ("AD not ready yet!", "Load AD fail!").
    virtual void AdTip(const std::string& text) = 0;
    // The victory box's triple video paid: the level reward is taken three times
    // and the level gives way to the main menu.
    virtual void LevelRewardTripled() = 0;
    // The victory box's triple video was closed early: its button goes.
    virtual void LevelRewardVideoClosed() = 0;
    // The offline reward is paid three times; the coin labels and the shop follow.
    virtual void OfflineRewardTripled() = 0;
    // The offline box of the interface canvas closes.
    virtual void CloseOfflineBox() = 0;
    // The gift box recomputes its watch prompt.
    virtual void RefreshGiftPrompt() = 0;

    // One listener at a time: a later Connect replaces an earlier one; Disconnect
    // forgets `listener` only when it is the connected one.
    static void              Connect(AdRewardListener* listener);
    static void              Disconnect(AdRewardListener* listener);
    static AdRewardListener* Connected();
};
