// Every page of the game, built headless at the shapes of the screens it ships
// to, checked with the layout rules (LayoutRules.h). Each aspect boots the game
// on a save far enough in to show every kind of card, tours the menu pages and
// their pop-ups, then plays a level to its HUD, pause, relive, each victory box
// and the defeat, and ends on the video page. A fault names the page, the
// aspect, the nodes and their rectangles.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/ReadLetter.h"
#include "data/ReadLevel.h"
#include "data/ReadPet.h"
#include "data/ReadProp.h"
#include "flow/UILoadErrorPage.h"
#include "flow/UIManager.h"
#include "flow/UISaveNotice.h"
#include "game/flow/BootFixture.h"
#include "layout/LayoutRules.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScript.h"
#include "support/MetMonsters.h"
#include "ui/level/UILevel.h"
#include "ui/level/UILevelVectory.h"
#include "ui/menu/UIADRewardTip.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UILetter.h"
#include "ui/menu/UILevelPage.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIOfflineMsgBox.h"
#include "world/CurrentLevel.h"

namespace {

struct Aspect {
    const char* name;
    int         width;  // at a height of 1080
};

const Aspect kAspects[] = {{"4:3", 1440}, {"16:10", 1728}, {"16:9", 1920}, {"19.5:9", 2340}, {"21:9", 2520}};

// Every page in every language the game speaks: a longer word must fit too.
const char* const kLanguages[] = {"en", "de", "es"};

struct LayoutCase {
    Aspect      aspect;
    const char* language;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.aspect.name << " " << c.language; }  // "16:9 de"

std::vector<LayoutCase> AllCases() {
    std::vector<LayoutCase> cases;
    for (const char* language : kLanguages)
        for (const Aspect& aspect : kAspects) cases.push_back({aspect, language});
    return cases;
}

class LayoutCheckTest : public boot_test::BootTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    void Boot() {
        test::MeetEveryMonster(store);
        store.SetInt("CurrentLevel", 20);  // every slot open, cards of every kind, pets to pick
        store.SetString("EquipList", "0:True:1001,1:True:1002,2:false:0");  // two slots filled, one empty
        store.SetString("Language", GetParam().language);                   // as the settings page stores it
        runtime.Build({.assets       = boot_test::ShippedAssets(),
                       .windowWidth  = GetParam().aspect.width,
                       .windowHeight = 1080,
                       .store        = &store,
                       .clock        = &clock});
        ASSERT_EQ(runtime->Scenes().BuildPersistent("Menu"), "");
        ASSERT_TRUE(RunUntilMenu());
        Wait(1);
    }
    void Wait(double seconds) { Frame(static_cast<int>(seconds * 60 + 0.5)); }
    // The aspect the exceptions are listed by; a fault's text also names the language.
    static const char* Where() { return GetParam().aspect.name; }
    void               Tap(const std::string& node) {
                      std::string error;
                      ASSERT_TRUE(engine::UiScript::TapNode(node, error)) << error;
                      Frame();
    }
    // The screen as it stands now, under `page`.
    void Check(const std::string& page) {
        for (const layout_check::Fault& f : layout_check::CheckScreen()) {
            if (layout_check::Excused(f, page, Where())) continue;
            if (layout_check::KnownOpen(f, page, Where())) {
                ++stillOpen;
                continue;
            }
            faults.push_back(layout_check::Describe(f, page + " [" + GetParam().language + "]", Where()));
        }
        ++pages;
    }
    static UIManager& Game() { return *UIManager::init; }
    static int        FirstLevelUnlocking(int (*index)(int levelID)) {
               for (int n = 1; n <= static_cast<int>(ReadLevel::init->Level.size()); ++n)
            if (index(n) != -1) return n;
        return -1;
    }
    // The victory box as a won level `n` opens it, once its reveal has run.
    void Victory(const std::string& page, int n) {
        ASSERT_NE(n, -1) << page << ": no level unlocks it";
        CurrentLevel::init->levelID = n - 1;
        Game().uILevel->SetSettlement(true, ReadLevel::init->Level[static_cast<size_t>(n - 1)].Reward[0].Num);
        Wait(0.5);
        Check(page + " (reveal)");
        Wait(3.5);
        if (engine::GameObject* petBtn = Game().uILevel->uILevelVectory->PetBtn.Get();
            petBtn && petBtn->ActiveInHierarchy()) {
            Check(page + " (pet card)");
            Tap(petBtn->Path());
            Wait(3);
        }
        Check(page);
    }

    std::vector<std::string> faults;
    int                      pages     = 0;
    int                      stillOpen = 0;  // known faults not yet mended
};

TEST_P(LayoutCheckTest, EveryPageKeepsTheLayoutRules) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    UIMain& menu = *Game().uIMain;
    Check("main menu");
    for (int tab = 0; tab < 3; ++tab) {
        Tap("Canvas/UIMain/UIMainWeapons/WeaponSelector" + std::to_string(tab));
        Check("weapon panel, tab " + std::to_string(tab));
    }
    Tap("Canvas/UIMain/EquippedWeapon1");
    Wait(0.5);
    Check("choose a weapon");
    if (auto* scroll = menu.shopItems->GetComponentInChildren<engine::ScrollRect>()) {
        scroll->SetNormalizedPosition({0, 0});
        Frame();
        Check("choose a weapon, scrolled to its end");
    }
    Tap("Canvas/UIMain/shopItems/shopItemsCloseBtn");

    Tap("Canvas/UIMain/MenuButtons/shopBtn");
    Wait(0.5);
    Check("shop");
    Tap("Canvas/UIShop/Panel/closeBtn");
    Tap("Canvas/UIMain/MenuButtons/levelBtn");
    Wait(0.5);
    Check("level select");
    Game().uILevelPage->gameObject()->SetActive(false);
    menu.gameObject()->SetActive(true);
    Frame();
    Tap("Canvas/UIMain/MenuButtons/petUIBtn");
    Wait(0.5);
    Check("pets");
    Tap("Canvas/UIPet/Panel/CloseBtn");
    Tap("DailyRewardBtn");
    Wait(0.5);
    Check("daily reward");
    Game().uIDailyReward->SetActive(false);
    Game().uIADRewardTip->OpenUI(4080);
    Wait(2.5);
    Check("free coins");
    Game().uIADRewardTip->gameObject()->SetActive(false);
    Game().uIOfflineMsgBox->promptBox_Image_Coin->text = "4080";
    Game().uIOfflineMsgBox->gameObject()->SetActive(true);
    Wait(0.5);
    Check("offline box");
    Game().uIOfflineMsgBox->gameObject()->SetActive(false);
    Tap("GiftBtn");
    Wait(0.5);
    Check("gift box");
    Tap("nextBtn");
    Check("gift box, a package not yet open");
    Wait(3);
    Tap("Canvas/UIADMsgBox/Panel/CloseBtn");
    menu.GPTipsBox->SetActive(true);
    Wait(0.5);
    Check("rating");
    menu.GPTipsBox->SetActive(false);
    Tap("Canvas/UIMain/settingsBtn");
    Wait(0.5);
    Check("settings");
    Tap("Canvas/UISettings/Panel/CloseBtn");

    // Letters: switched on for this launch, every one won.
    Game().IsOpenLetter = true;
    for (const auto& letter : ReadLetter::init->Letter) Data::init->UpdataLetterDataByID(letter.ID, 1);
    Game().uILetter->InitLetter();
    Game().uILetter->UpdataLetter();
    Frame();
    Tap("Canvas/UIMain/MenuButtons/LetterBtn");
    Wait(0.5);
    Check("letters");
    Game().uILetter->SetLetterInfo(0);
    Wait(2);
    Check("letters, a letter read");
    Game().uILetter->gameObject()->SetActive(false);
    menu.gameObject()->SetActive(true);
    Frame();

    // A level: its loading page, the HUD, the pause page, the relive panel.
    Game().StartGameWithLevelInfo(Game().LevelCard(1));
    Frame(2);
    Check("loading page");
    for (int i = 0; i < 60 * 20 && !Game().isPlay; ++i) Frame();
    ASSERT_TRUE(Game().isPlay);
    Wait(0.5);
    Check("HUD");
    Tap("Canvas/UILevel/TopBar/level_PauseBtn");
    Check("pause");
    Tap("Canvas/UILevel/level_PausePageGB/Panel/level_ContinueBtn");
    Game().isPlay = false;
    Game().CanRelive();
    Wait(0.5);
    Check("relive");
    for (int i = 0; i < 60 * 12 && Game().uILevel->level_ReliveCDTimeText->text != "0"; ++i) Frame();
    Wait(0.5);
    Check("relive, time run out");
    Game().uILevel->level_ReliveGB->SetActive(false);
    Game().uILevel->SetSettlement(false, 0);
    Wait(1.5);
    Check("defeat");

    Victory("victory", 1);
    Victory("victory, a new weapon",
            FirstLevelUnlocking([](int n) { return ReadProp::init->GetPropIndexByLevelID(n); }));
    Victory("victory, a letter",
            FirstLevelUnlocking([](int n) { return ReadLetter::init->GetLetterIndexByLevelID(n); }));
    Victory("victory, a new pet", FirstLevelUnlocking([](int n) { return ReadPet::init->GetPetIndexByLevelID(n); }));
    Game().Tips("AD not ready yet!");
    Frame();
    Check("victory, no video ready");
    Wait(3);

    // The pages of the start-up's problems, over the menu.
    std::string missing;
    if (auto* notice = engine::UiScript::ResolveNode("Canvas/UISaveNotice", missing))
        if (auto* page = notice->GetComponent<UISaveNotice>()) {
            page->Show("Your save was damaged",
                       "The game carried over everything it could still read; some of your progress may be "
                       "missing. The damaged file is kept as save.db.damaged-20240301-120000.");
            Frame();
            Check("save notice");
            page->Close();
        }
    Game().uILoadErrorPage->Show(
        "Level.json: level 3: wave 2: monster 2009 is not in Monster.json\n"
        "Prop.json: row 4 (1004): Price: 3 entries for 5 levels\n"
        "templates/Weapon/1007.json: no such template");
    Frame();
    Check("load-error page");
    Game().uILoadErrorPage->gameObject()->SetActive(false);

    // The video page, in front of the game.
    Game().uILevel->level_settlement_promptBox_victory_ADReward_Btn->gameObject()->SetActive(true);
    Wait(1.5);
    Tap("level_settlement_promptBox_victory_ADReward_Btn");
    Wait(1);
    Check("video page");

    std::string all;
    for (const std::string& f : faults) all += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults on " << pages << " pages:\n" << all;
    EXPECT_GE(pages, 30);
    if (stillOpen) std::printf("%s: %d known layout faults still open\n", Where(), stillOpen);
}

INSTANTIATE_TEST_SUITE_P(Aspects, LayoutCheckTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& c) {
                             std::string name = c.param.aspect.name;
                             for (char& ch : name)
                                 if (ch == ':' || ch == '.') ch = '_';
                             return "Aspect" + name + "_" + c.param.language;
                         });

}  // namespace
