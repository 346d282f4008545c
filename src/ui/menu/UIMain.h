#pragma once
// The main menu: coin counter, sound and music toggles, the start button with
// the number of the level to play, the logo (faded out a few seconds after the
// menu opens) and the free-coin bank (UIFreeCoin, a child of this page). The
// controller shows it when loading is done and calls InitMainUI once.
//
// Layout: below the page object "BG0" (the backdrop picture), "logoObj" (an
// Image), "main_CoinBar_textText", "soundBtn", "soundOffBtn", "musicBtn",
// "musicOffBtn" (Buttons), "startBtnObj" with "startBtnText" (the level number),
// and the buttons that open the pages over the menu: "levelBtn" (level select),
// "shopBtn", "petUIBtn", "DailyRewardBtn" and "LetterBtn" (shown once a letter is
// unlocked).
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/menu/UIMainWeapons.h"

class UIMain : public Page {
public:
    engine::Ref<engine::Button>     soundBtn;     // shown while sound is on; a tap turns it off
    engine::Ref<engine::Button>     soundOffBtn;  // shown while sound is off
    engine::Ref<engine::Button>     musicBtn;
    engine::Ref<engine::Button>     musicOffBtn;
    engine::Ref<engine::Text>       main_CoinBar_textText;
    engine::Ref<engine::GameObject> startBtnObj;
    engine::Ref<engine::Text>       startBtnText;
    engine::Ref<engine::UiImage>    logoObj;
    engine::Ref<engine::UiImage>    BG0;

    // The weapon panel (a child page); InitMainUI initialises it.
    engine::Ref<UIMainWeapons> uiMainWeapons;

    // Coin counter from the save, the toggles as stored (sound or music 0 shows the
    // off toggle and mutes that group), the start button's level, then the logo is
    // made opaque and the controller's LogoFadeOut starts.
    void InitMainUI();
    // Start button label = the ID of the current level's row.
    void UpdateStadgeText();
    // The sound and music switches as stored (the settings page's sliders change them too).
    void ShowAudioSwitches();

    static void Register();

private:
    void BindNodes() override;
    void ShowSound(bool on);
    void ShowMusic(bool on);
    void SwitchSound(bool on);  // a toggle was tapped: store the switch, swap the toggles
    void SwitchMusic(bool on);
};
