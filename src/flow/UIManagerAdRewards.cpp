// What the ad manager's video outcomes do on the pages (AdRewardListener).
#include "data/BaseDefine.h"
#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/level/UILevel.h"
#include "ui/menu/UIADMsgBox.h"
#include "ui/menu/UIOfflineMsgBox.h"

// Turns rewarded-video outcomes into page changes and money; each page is looked up through its
// reference first, so an outcome that finds no page leaves it alone.
void UIManager::AdTip(const std::string& text) { Tips(text); }

void UIManager::LevelRewardTripled() {
    if (UILevel* hud = uILevel.Get()) {
        // The tripled reward is taken before the level page hands over to the main page.
        hud->GetTripleLevelReward();
        hud->UILevelToUIMain();
    }
}

void UIManager::LevelRewardVideoClosed() {
    if (UILevel* hud = uILevel.Get())
        if (engine::Button* triple = hud->level_settlement_promptBox_victory_ADReward_Btn.Get())
            triple->gameObject()->SetActive(false);
}

void UIManager::OfflineRewardTripled() {
    // A reward of 100 adds 300. The refreshes follow the payment, and run even when Data::init is
    // null.
    if (Data::init)
        Data::init->AddMoney(reward * 3, BaseDefine::CoinReceivedPosition::Level_VideoAD, Data::Reason::Offline);
    RefreshMoney();
    RefreshShop();
}

void UIManager::CloseOfflineBox() {
    if (UIOfflineMsgBox* page = uIOfflineMsgBox.Get()) page->gameObject()->SetActive(false);
}

void UIManager::RefreshGiftPrompt() {
    if (UIADMsgBox* box = uIADMsgBox.Get()) box->RefreshMsgBox();
}
