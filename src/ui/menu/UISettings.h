#pragma once
// The settings page, over the main menu: music and sound volumes as sliders,
// vibration on blows and explosions, reduced camera shake, damage numbers on or
// off and head-shot marks (head-shot numbers larger and starred, so they do not
// read by colour alone). Everything is stored in the save at once and applied at
// once; the main menu's sound and music switches stay and mean volume 0 or the
// last volume, so a slider moved to 0 switches its group off and a slider moved
// up switches it on again.
//
//   UIManager::init->uISettings->SetActive(true);   // the main menu's settingsBtn
//
// Layout: below the page object "MusicVolumeSlider", "SoundVolumeSlider"
// (Sliders) with "MusicVolumeText" and "SoundVolumeText"; the toggles
// "VibrationToggle", "ReducedShakeToggle", "DamageNumbersToggle" and
// "HitMarksToggle" (Buttons with a Text "State" and an Image); "VibrationNote"
// (shown when the device cannot vibrate) and "CloseBtn". "LanguageToggle" (a
// Button with a Text "State") names the language and moves to the next one on a
// tap: the choice is stored and every open page speaks it at once.
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class UISettings : public Page {
public:
    engine::Ref<engine::Slider>     MusicVolumeSlider;
    engine::Ref<engine::Slider>     SoundVolumeSlider;
    engine::Ref<engine::Text>       MusicVolumeText;
    engine::Ref<engine::Text>       SoundVolumeText;
    engine::Ref<engine::Button>     VibrationToggle;
    engine::Ref<engine::Button>     ReducedShakeToggle;
    engine::Ref<engine::Button>     DamageNumbersToggle;
    engine::Ref<engine::Button>     HitMarksToggle;
    engine::Ref<engine::GameObject> VibrationNote;
    engine::Ref<engine::Button>     LanguageToggle;

    // Shows the stored settings (on every SetActive(true)).
    void Refresh();
    void SetActive(bool value) override;

    // The looks of a toggle.
    static constexpr const char* kOnSprite  = "art/ui/button_green_normal.svg";
    static constexpr const char* kOffSprite = "art/ui/button_orange_normal.svg";

    static void Register();

private:
    void BindNodes() override;
    void MusicVolumeChanged(float value);
    void SoundVolumeChanged(float value);
    void ShowToggle(engine::Button* toggle, bool on);
    void ShowLanguage();
    void NextLanguage();
    bool refreshing = false;  // sliders set by Refresh do not write
    // The stored volumes when a finger went down on a slider: a slide that ends at
    // 0 leaves them as they were, for the switch to bring back.
    int musicAtPress = 100;
    int soundAtPress = 100;
};
