#include "flow/BackKey.h"

#include <string_view>

#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/UiScript.h"

namespace {

using engine::GameObject;

// What back does on each screen of the canvas, by the screen's node name. A
// screen not listed here (the tips, the fade mask) is looked through.
enum class OnBack { Close, Stop, Special };
struct ScreenRule {
    std::string_view screen;
    OnBack           action;
    std::string_view closeButton;  // for Close: a node below the screen
};
constexpr ScreenRule kScreens[] = {
    {"UISaveNotice", OnBack::Close, "OkBtn"},
    {"UILoadErrorPage", OnBack::Stop, ""},
    {"UIADLoading", OnBack::Stop, ""},
    {"UIGuidePause", OnBack::Close, "ContinueBtn"},
    {"UILoading", OnBack::Stop, ""},
    {"UISettings", OnBack::Close, "CloseBtn"},
    {"UIADRewardTip", OnBack::Stop, ""},  // the free-coin offer: answered by its claim buttons
    {"UIADMsgBox", OnBack::Close, "CloseBtn"},
    {"UIOfflineMsgBox", OnBack::Stop, ""},  // the offline box: answered by its claim buttons
    {"UIDailyReward", OnBack::Special, ""},
    {"UILoadingPage", OnBack::Stop, ""},
    {"UILevel", OnBack::Special, ""},
    {"UIPet", OnBack::Close, "CloseBtn"},
    {"UILetter", OnBack::Close, "CloseBtn"},
    {"UIShop", OnBack::Close, "closeBtn"},
    {"UILevelPage", OnBack::Close, "CloseBtn"},
    {"UIMain", OnBack::Special, ""},
};

const ScreenRule* RuleOf(std::string_view name) {
    for (const ScreenRule& rule : kScreens)
        if (rule.screen == name) return &rule;
    return nullptr;
}

bool Shown(const GameObject* object) { return object && engine::UiScript::IsShown(object); }

GameObject* Below(const GameObject* screen, std::string_view name) {
    try {
        return engine::FindNodeObject(screen, name);
    } catch (const engine::TemplateError&) {
        return nullptr;
    }
}

// Clicks the button `name` below `screen` when it is up; true when it was clicked.
bool ClickIfShown(const GameObject* screen, std::string_view name) {
    GameObject* node = Below(screen, name);
    if (!Shown(node)) return false;
    auto* button = node->GetComponent<engine::Button>();
    return button && button->Click();
}

// The daily reward closes with its OK button, which it shows only when no claim waits.
bool DailyReward(const GameObject* screen) { return ClickIfShown(screen, "OK_Btn"); }

// In a level: the pause page closes again; a level in play pauses. The relive
// panel and the result boxes must be answered on screen.
bool Level(const GameObject* hud) {
    if (ClickIfShown(hud, "level_ContinueBtn")) return true;
    if (Shown(Below(hud, "level_SettlementGB")) || Shown(Below(hud, "level_ReliveGB"))) return false;
    const UIManager* flow = UIManager::init;
    if (!flow || !flow->isPlay) return false;
    return ClickIfShown(hud, "level_PauseBtn");
}

// The main menu's own pop-ups close first; with nothing over it back leaves the app.
bool MainMenu(const GameObject* menu) {
    if (Shown(Below(menu, "GPTipsBox"))) return ClickIfShown(menu, "LaterBtn");
    if (Shown(Below(menu, "shopItems"))) return ClickIfShown(menu, "shopItemsCloseBtn");
    engine::Input::System().RequestLeaveApp();
    return true;
}

}  // namespace

void BackKey::Update() {
    if (engine::Input::GetKeyDown(engine::KeyEscape)) Press();
}

bool BackKey::Press() {
    // A rewarded video (or anything else in front of the game) has the key, not us.
    if (engine::Runtime::Current().IsApplicationPaused()) return false;
    const engine::Transform* canvas = transform();
    // The last child is drawn on top: look from there down.
    for (int i = canvas->childCount() - 1; i >= 0; --i) {
        const GameObject* screen = canvas->GetChild(i)->gameObject();
        const ScreenRule* rule   = RuleOf(screen->name);
        if (!rule || !Shown(screen)) continue;
        switch (rule->action) {
            case OnBack::Stop: return false;
            case OnBack::Close: return ClickIfShown(screen, rule->closeButton);
            case OnBack::Special:
                if (rule->screen == "UIDailyReward") return DailyReward(screen);
                if (rule->screen == "UILevel") return Level(screen);
                return MainMenu(screen);
        }
    }
    return false;
}

void BackKey::Register() { engine::ComponentRegistry::Add<BackKey>("BackKey"); }
