#include "ui/menu/UIMain.h"

#include <string>

#include "data/Data.h"
#include "data/ReadLevel.h"
#include "flow/AudioHolder.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"
#include "ui/menu/UIADMsgBox.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UILetter.h"
#include "ui/menu/UILevelPage.h"
#include "ui/menu/UIPet.h"
#include "ui/menu/UISettings.h"
#include "ui/menu/UIShop.h"

using engine::Button;
using engine::FindNode;
using engine::GameObject;

void UIMain::Register() { engine::ComponentRegistry::Add<UIMain>("UIMain"); }

void UIMain::BindNodes() {
    soundBtn              = FindNode<Button>(this, "soundBtn");
    soundOffBtn           = FindNode<Button>(this, "soundOffBtn");
    musicBtn              = FindNode<Button>(this, "musicBtn");
    musicOffBtn           = FindNode<Button>(this, "musicOffBtn");
    main_CoinBar_textText = FindNode<engine::Text>(this, "main_CoinBar_textText");
    startBtnObj           = FindNode<engine::GameObject>(this, "startBtnObj");
    startBtnText          = FindNode<engine::Text>(this, "startBtnText");
    logoObj               = FindNode<engine::UiImage>(this, "logoObj");
    BG0                   = FindNode<engine::UiImage>(this, "BG0");
    uiMainWeapons         = engine::FindOptionalNode<UIMainWeapons>(this, "UIMainWeapons");
    // The toggles store the switch and mute or unmute the audio holder's sources.
    soundBtn->onClick.AddListener([this] { SwitchSound(false); });
    soundOffBtn->onClick.AddListener([this] { SwitchSound(true); });
    musicBtn->onClick.AddListener([this] { SwitchMusic(false); });
    musicOffBtn->onClick.AddListener([this] { SwitchMusic(true); });
    // The round buttons open the pages that sit over the menu; each page has its own way back.
    const auto opens = [this](const char* node, auto page) {
        FindNode<Button>(this, node)->onClick.AddListener([page] {
            if (!engine::Expect(UIManager::init, "UIManager") || UIManager::init->IsLevelLoading()) return;
            if (Page* target = (UIManager::init->*page).Get()) target->SetActive(true);
        });
    };
    opens("levelBtn", &UIManager::uILevelPage);
    opens("shopBtn", &UIManager::uIShop);
    opens("petUIBtn", &UIManager::uIPet);
    opens("DailyRewardBtn", &UIManager::uIDailyReward);
    opens("LetterBtn", &UIManager::uILetter);
    opens("settingsBtn", &UIManager::uISettings);
    opens("GiftBtn", &UIManager::uIADMsgBox);
    // The start button plays the highest level reached; the menu makes way for the loading page.
    if (GameObject* start = startBtnObj.Get())
        if (Button* startBtn = start->GetComponent<Button>())
            startBtn->onClick.AddListener([this] {
                if (!engine::Expect(UIManager::init, "UIManager") || UIManager::init->IsLevelLoading()) return;
                SetActive(false);
                UIManager::init->StartGameByNewLevel();
            });
}

void UIMain::ShowSound(bool on) {
    soundBtn->gameObject()->SetActive(on);
    soundOffBtn->gameObject()->SetActive(!on);
}

void UIMain::ShowMusic(bool on) {
    musicBtn->gameObject()->SetActive(on);
    musicOffBtn->gameObject()->SetActive(!on);
}

void UIMain::SwitchSound(bool on) {
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->ChangeSound(on ? 1 : 0);
    ShowSound(on);
    if (AudioHolder* audio = engine::Expect(AudioHolder::init, "AudioHolder"))
        on ? audio->UnSoundMute() : audio->SoundMute();
}

void UIMain::SwitchMusic(bool on) {
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->ChangeMusic(on ? 1 : 0);
    ShowMusic(on);
    if (AudioHolder* audio = engine::Expect(AudioHolder::init, "AudioHolder"))
        on ? audio->UnMusicMute() : audio->MusicMute();
}

void UIMain::InitMainUI() {
    Bind();
    if (Data* data = engine::Expect(Data::init, "Data")) {
        main_CoinBar_textText->text = UIManager::Convert(data->GetMoney());
        // Switched on, the toggles keep the state the layout gives them.
        AudioHolder* audio = engine::Expect(AudioHolder::init, "AudioHolder");
        if (data->GetSound() == 0) {
            ShowSound(false);
            if (audio) audio->SoundMute();
        }
        if (data->GetMusic() == 0) {
            ShowMusic(false);
            if (audio) audio->MusicMute();
        }
    }
    UpdateStadgeText();
    if (UIMainWeapons* weapons = uiMainWeapons.Get()) weapons->InitMainWeapons();
    logoObj->color.a = 1;
    if (UIManager* manager = engine::Expect(UIManager::init, "UIManager"))
        manager->StartCoroutine("LogoFadeOut", manager->LogoFadeOut());
}

void UIMain::ShowAudioSwitches() {
    Bind();
    if (Data* data = engine::Expect(Data::init, "Data")) {
        ShowSound(data->GetSound() != 0);
        ShowMusic(data->GetMusic() != 0);
    }
}

void UIMain::UpdateStadgeText() {
    if (!engine::Expect(ReadLevel::init, "ReadLevel") || ReadLevel::init->Level.empty() ||
        !engine::Expect(UIManager::init, "UIManager"))
        return;
    startBtnText->text = std::to_string(ReadLevel::init->Level[UIManager::init->GetCurrentLevelIndex()].ID);
}
