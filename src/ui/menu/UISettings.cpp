/*
 * Ties the settings page's sliders and buttons to the save. A change runs from a widget's listener
 * into Data, then on to the audio, the camera or the vibrator where one of them has to react.
 * Refresh runs the other way, from Data to the widgets, and raises `refreshing` meanwhile so that
 * the slider handlers write nothing back. It runs when the page is shown and again after a
 * language change, because the page writes its toggle, percent and language texts from code.
 */
#include "ui/menu/UISettings.h"

#include <cmath>
#include <string>

#include "data/Data.h"
#include "data/Strings.h"
#include "flow/AudioHolder.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/device/Vibrator.h"
#include "platform/time/Runtime.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/UiImage.h"
#include "ui/menu/UIMain.h"
#include "world/CameraShack.h"

using engine::Button;
using engine::FindNode;

namespace {

// Slider position to whole percent, rounded to nearest: 0.426 gives 43. Anything that rounds to 0,
// such as 0.004, counts as off in VolumeChanged.
int Percent(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 100)); }

// Null covers three cases: no runtime, no vibrator service, or a device that reports none
// available. Callers therefore test just the pointer.
engine::Vibrator* DeviceVibrator() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    engine::Vibrator* vibrator = engine::Runtime::Current().Service<engine::Vibrator>();
    return vibrator && vibrator->Available() ? vibrator : nullptr;
}

// Passes on the stored volumes without looking at the on/off switches. A group that is off is
// silenced by its mute call, not by a volume of 0 sent from here.
void ApplyVolumes(Data& data) {
    if (AudioHolder* audio = AudioHolder::init)
        audio->SetVolumes(data.GetSoundVolume() / 100.0f, data.GetMusicVolume() / 100.0f);
}

// A volume slider moved: 0 switches the group off and keeps `atPress`, the
// volume before the slide, for the switch to bring back; any other value is the
// group's volume and switches it on.
void VolumeChanged(float value, bool music, int atPress) {
    Data* data = engine::Expect(Data::init, "Data");
    if (!data) return;
    AudioHolder* audio   = AudioHolder::init;
    const int    percent = Percent(value);
    const bool   wasOn   = (music ? data->GetMusic() : data->GetSound()) == 1;
    // A slide from 80 down to 0 stores the values on its way, say 40 and 10. Writing `atPress` at
    // the end puts the 80 back.
    const int    stored  = percent > 0 ? percent : atPress;
    music ? data->SetMusicVolume(stored) : data->SetSoundVolume(stored);
    // Mute calls and switch changes happen just when the slide crosses between 0 and above. Moving
    // from 40 to 60 changes the volume alone.
    if ((percent > 0) != wasOn) {
        music ? data->SetMusic(percent > 0 ? 1 : 0) : data->SetSound(percent > 0 ? 1 : 0);
        if (audio && music) percent > 0 ? audio->UnMusicMute() : audio->MusicMute();
        if (audio && !music) percent > 0 ? audio->UnSoundMute() : audio->SoundMute();
        if (UIManager::init && UIManager::init->uIMain) UIManager::init->uIMain->ShowAudioSwitches();
    }
    ApplyVolumes(*data);
}

}  // namespace

void UISettings::Register() { engine::ComponentRegistry::Add<UISettings>("UISettings"); }

void UISettings::BindNodes() {
    MusicVolumeSlider   = FindNode<engine::Slider>(this, "MusicVolumeSlider");
    SoundVolumeSlider   = FindNode<engine::Slider>(this, "SoundVolumeSlider");
    MusicVolumeText     = FindNode<engine::Text>(this, "MusicVolumeText");
    SoundVolumeText     = FindNode<engine::Text>(this, "SoundVolumeText");
    VibrationToggle     = FindNode<Button>(this, "VibrationToggle");
    ReducedShakeToggle  = FindNode<Button>(this, "ReducedShakeToggle");
    DamageNumbersToggle = FindNode<Button>(this, "DamageNumbersToggle");
    HitMarksToggle      = FindNode<Button>(this, "HitMarksToggle");
    // Optional, unlike the other nodes: a layout may leave the note out, and Refresh checks for it
    // before use.
    VibrationNote       = engine::FindOptionalNode<engine::GameObject>(this, "VibrationNote");
    LanguageToggle      = FindNode<Button>(this, "LanguageToggle");

    MusicVolumeSlider->onValueChanged.AddListener([this](float v) { MusicVolumeChanged(v); });
    SoundVolumeSlider->onValueChanged.AddListener([this](float v) { SoundVolumeChanged(v); });
    // Must run before the slide's first value change, which overwrites the stored volume. With the
    // group off the slider stands at 0, yet this still picks up the stored volume, say 70.
    MusicVolumeSlider->onPressed.AddListener([this] {
        if (Data::init) musicAtPress = Data::init->GetMusicVolume();
    });
    SoundVolumeSlider->onPressed.AddListener([this] {
        if (Data::init) soundAtPress = Data::init->GetSoundVolume();
    });
    // Each toggle flips its stored switch, shows it and applies it.
    const auto toggles = [this](Button* toggle, bool (Data::*get)(), void (Data::*set)(bool), auto apply) {
        // The getter and setter are member pointers, so one body serves all four switches; `apply`
        // holds what differs. The new value is stored before `apply` runs, because ApplySettings
        // is handed no value of its own.
        toggle->onClick.AddListener([this, toggle, get, set, apply] {
            Data* data = engine::Expect(Data::init, "Data");
            if (!data) return;
            const bool on = !(data->*get)();
            (data->*set)(on);
            ShowToggle(toggle, on);
            apply(on);
            if (AudioHolder* audio = AudioHolder::init) audio->ClickSound();
        });
    };
    toggles(VibrationToggle.Get(), &Data::GetVibration, &Data::SetVibration, [](bool on) {
        // A short buzz, so the player feels what was switched on.
        if (engine::Vibrator* vibrator = DeviceVibrator(); vibrator && on) vibrator->Vibrate(0.5f, 120);
    });
    toggles(ReducedShakeToggle.Get(), &Data::GetReducedShake, &Data::SetReducedShake, [](bool) {
        if (CameraShack* shaker = CameraShack::instance) shaker->ApplySettings();
    });
    toggles(DamageNumbersToggle.Get(), &Data::GetDamageNumbers, &Data::SetDamageNumbers, [](bool) {});
    toggles(HitMarksToggle.Get(), &Data::GetHitMarks, &Data::SetHitMarks, [](bool) {});
    LanguageToggle->onClick.AddListener([this] {
        if (AudioHolder* audio = AudioHolder::init) audio->ClickSound();
        NextLanguage();
    });
    FindNode<Button>(this, "CloseBtn")->onClick.AddListener([this] {
        if (AudioHolder* audio = AudioHolder::init) audio->ClickSound();
        SetActive(false);
    });
}

// Hiding needs no saving step, since the listeners have stored each change as it was made.
void UISettings::SetActive(bool value) {
    Page::SetActive(value);
    if (value) Refresh();
}

void UISettings::Refresh() {
    // Called on each showing, so the page relies on Bind reaching BindNodes once: a second run
    // would add the listeners again and a tap would flip a toggle twice.
    Bind();
    Data* data = engine::Expect(Data::init, "Data");
    if (!data) return;
    // Raised after the check for Data, so the early return above cannot leave it set and the
    // sliders dead.
    refreshing      = true;
    // A group that is off shows as 0 while its volume stays in the save: switch 0 with volume 70
    // reads "0%", and the 70 is untouched.
    const int music = data->GetMusic() == 1 ? data->GetMusicVolume() : 0;
    const int sound = data->GetSound() == 1 ? data->GetSoundVolume() : 0;
    MusicVolumeSlider->SetValueWithoutNotify(music / 100.0f);
    SoundVolumeSlider->SetValueWithoutNotify(sound / 100.0f);
    MusicVolumeText->text = std::to_string(music) + "%";
    SoundVolumeText->text = std::to_string(sound) + "%";
    ShowToggle(VibrationToggle.Get(), data->GetVibration());
    ShowToggle(ReducedShakeToggle.Get(), data->GetReducedShake());
    ShowToggle(DamageNumbersToggle.Get(), data->GetDamageNumbers());
    ShowToggle(HitMarksToggle.Get(), data->GetHitMarks());
    // The note follows the device, not the toggle, which can still be switched and stored without
    // a vibrator.
    if (engine::GameObject* note = VibrationNote.Get()) note->SetActive(DeviceVibrator() == nullptr);
    ShowLanguage();
    refreshing = false;
}

// The label is taken from the slider, not from the save: after a slide to 0 it reads "0%" while
// the save holds the volume from before the slide.
void UISettings::MusicVolumeChanged(float value) {
    if (refreshing) return;
    VolumeChanged(value, true, musicAtPress);
    MusicVolumeText->text = std::to_string(Percent(value)) + "%";
}

void UISettings::SoundVolumeChanged(float value) {
    if (refreshing) return;
    VolumeChanged(value, false, soundAtPress);
    SoundVolumeText->text = std::to_string(Percent(value)) + "%";
}

// The image and the "State" label are each optional; a toggle lacking one still shows the other.
void UISettings::ShowToggle(Button* toggle, bool on) {
    if (!toggle) return;
    if (auto* image = toggle->GetComponent<engine::UiImage>()) image->SetSprite(on ? kOnSprite : kOffSprite);
    if (auto* state = toggle->gameObject()->transform()->Find("State"))
        if (auto* label = state->gameObject()->GetComponent<engine::Text>())
            label->text = on ? Strings::Text("settings.on", "ON") : Strings::Text("settings.off", "OFF");
}

void UISettings::ShowLanguage() {
    Strings* strings = engine::Runtime::HasCurrent() ? engine::Runtime::Current().Service<Strings>() : nullptr;
    auto*    state   = LanguageToggle->gameObject()->transform()->Find("State");
    auto*    label   = state ? state->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (strings && label) label->text = strings->LanguageName();
}

// The next language in the tables' order, stored, then shown by every open
// page: the layout texts change with the language, the texts the pages write
// are written again.
void UISettings::NextLanguage() {
    Strings* strings = engine::Runtime::HasCurrent() ? engine::Runtime::Current().Service<Strings>() : nullptr;
    Data*    data    = engine::Expect(Data::init, "Data");
    if (!strings || !data) return;
    const auto languages = strings->Languages();
    if (languages.empty()) return;
    // Stays 0 when the current language is not in the list, so the first one is chosen. Of three
    // languages, index 2 leads to (2 + 1) % 3 = 0, back to the start.
    size_t next = 0;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == strings->Language()) next = (i + 1) % languages.size();
    // Leaving here keeps the save on the language it had, so a table that fails to load is not
    // stored as the choice.
    if (!strings->SetLanguage(languages[next])) return;  // a broken table, logged
    data->SetLanguage(languages[next]);
    if (UIManager* manager = UIManager::init) manager->RefreshTexts();
    Refresh();
}
