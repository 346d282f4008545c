// What the controller does around the boot: screen adaptation at the 1.6 aspect
// boundary, the letters switch, the free-coin offer at its limit, the daily-reward
// refresh period, and the coin format every page uses.
#include <cmath>
#include <vector>

#include "BootFixture.h"
#include "flow/AudioHolder.h"
#include "flow/UILoadingPage.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "ui/level/UILevel.h"
#include "ui/menu/UIADRewardTip.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UIFreeCoin.h"
#include "ui/menu/UILetter.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIOfflineMsgBox.h"
#include "ui/menu/UIShop.h"

namespace boot_test {
namespace {

using engine::Vector3;

// --- Screen adaptation -------------------------------------------------------------

struct ScreenCase {
    const char* name;
    int         width, height;
    // True where the aspect is 1.6 or less; it selects every expected value in the test: scale,
    // canvas match, fog height and camera size.
    bool        adapted;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScreenAdaptationTest : public BootTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenAdaptationTest, AppliesOnlyUpToAspectOnePointSix) {
    const ScreenCase& c = GetParam();
    // The size is set ahead of the boot, so the canvas and the first frame both work with this
    // case's aspect.
    engine::Screen::Configure(c.width, c.height);
    BootCanvas();
    // Nothing passes this camera to the manager, so it has to exist under its tag before the first
    // frame, when the adaptation runs.
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag                = "MainCamera";
    auto*              camera        = cameraObject->AddComponent<engine::Camera>();
    UIManager*         manager       = UIManager::init;
    UILoadingPage*     page          = manager->uILoading_Page.Get();
    // The expected fog shift is relative, so the heights are recorded before the first frame can
    // move the strips.
    std::vector<float> fogBefore;
    for (const auto& fog : page->Fogs) fogBefore.push_back(fog->transform()->localPosition.y);
    ASSERT_FALSE(fogBefore.empty());

    Frame();                        // Start adapts the menu scene
    // Adaptation has now been asked for twice, yet the checks below allow one result: a backdrop
    // scale of 1.5, not 2.25, and a fog shift of 202, not 404. Repeating the call must therefore
    // not add up.
    manager->InitMainSceneScale();  // what every level load does

    const Vector3 scale = c.adapted ? Vector3{1.5f, 1.5f, 1} : Vector3{1, 1, 1};
    EXPECT_EQ(manager->uIMain->BG0->transform()->localScale, scale);
    EXPECT_EQ(page->BG0->transform()->localScale, scale);
    EXPECT_EQ(manager->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.adapted ? 0.0f : 1.0f);
    for (size_t i = 0; i < page->Fogs.size(); ++i)
        EXPECT_FLOAT_EQ(page->Fogs[i]->transform()->localPosition.y, fogBefore[i] + (c.adapted ? 202.0f : 0.0f))
            << "fog strip " << i << ": 2.02 world units are 202 canvas units";
    // The camera view grows by a third (5.4 x 4/3 = 7.2), which is less than the backdrops' factor
    // of 1.5.
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.adapted ? 7.2f : 5.4f);
}

// 1920/1080 is about 1.78 and stays unadapted, 1920/1200 is exactly 1.6 and shows that the
// boundary itself is included, and 1440/1080 is about 1.33, well inside.
INSTANTIATE_TEST_SUITE_P(Aspects, ScreenAdaptationTest,
                         ::testing::Values(ScreenCase{"Wide16by9", 1920, 1080, false},
                                           ScreenCase{"Exactly16by10", 1920, 1200, true},
                                           ScreenCase{"Classic4by3", 1440, 1080, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Pages initialised at boot -------------------------------------------------------

using BootPagesTest = BootTest;

// The coin label serves as evidence of building: a page that was built shows the starting balance
// of 1000, one that was not keeps the text it had before.
TEST_F(BootPagesTest, TheLettersPageIsBuiltOnlyWhenTheFeatureIsOn) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "letters on" : "letters off");
        // Both rounds share one store, so it is emptied to give the second boot the same starting
        // balance as the first.
        store.DeleteAll();
        BootCanvas();
        // The order matters: booting the canvas resets this switch, and the pages are built on the
        // way to the menu, so it is set between the two.
        UIManager::init->IsOpenLetter = open;  // creation switched it off
        const std::string before      = UIManager::init->uILetter->letter_coinBar_Text->text;
        ReportLevelTable();
        ReportPropTable();
        ASSERT_TRUE(RunUntilMenu());
        EXPECT_EQ(UIManager::init->uIShop->coinValue->text, "1000") << "the shop is always built";
        EXPECT_EQ(UIManager::init->uILetter->letter_coinBar_Text->text, open ? "1000" : before);
    }
}

// The values go into the store before the boot because the menu is expected to show them as soon
// as it opens. 123456 reads 123.4K since the format cuts digits off and does not round up to
// 123.5K.
TEST_F(BootPagesTest, TheMenuShowsTheSavedCoinsLevelAndToggles) {
    store.SetInt("Money", 123456);
    store.SetInt("CurrentLevel", 7);
    store.SetInt("Sound", 0);
    BootCanvas();
    ReportLevelTable();
    ReportPropTable();
    ASSERT_TRUE(RunUntilMenu());
    UIMain* menu = UIManager::init->uIMain.Get();
    EXPECT_EQ(menu->main_CoinBar_textText->text, "123.4K");
    EXPECT_EQ(menu->startBtnText->text, "7");
    EXPECT_FALSE(menu->soundBtn->gameObject()->ActiveSelf());
    EXPECT_TRUE(menu->soundOffBtn->gameObject()->ActiveSelf());
    EXPECT_TRUE(menu->musicBtn->gameObject()->ActiveSelf()) << "music 1 keeps the layout's toggle";

    // A stored level beyond the table plays the last row.
    store.SetInt("CurrentLevel", 999);
    menu->UpdateStadgeText();
    // The expected level is taken from the table itself, so adding rows to the content does not
    // break this check.
    EXPECT_EQ(menu->startBtnText->text, std::to_string(ReadLevel::init->Level.back().ID));
}

TEST_F(BootPagesTest, TheMenuMusicStartsWithTheMenuMutedAsStored) {
    for (int music : {1, 0}) {
        SCOPED_TRACE("music switch " + std::to_string(music));
        store.DeleteAll();
        store.SetInt("Music", music);
        // This test boots the whole scene on the shipped content, because it needs the AudioHolder
        // and its music sources.
        BootScene(ShippedAssets(), store);
        ASSERT_TRUE(RunUntilMenu());
        ASSERT_NE(AudioHolder::init, nullptr);
        engine::AudioSource* level = AudioHolder::init->musicManager.at(0).Get();
        engine::AudioSource* menu  = AudioHolder::init->musicManager.at(1).Get();
        // The menu music has to be playing in both rounds: a stored 0 mutes the source but does
        // not stop it.
        EXPECT_TRUE(menu->IsPlaying());
        EXPECT_FALSE(level->IsPlaying());
        EXPECT_EQ(menu->Mute(), music == 0);
        EXPECT_EQ(UIManager::init->uIMain->musicOffBtn->gameObject()->ActiveSelf(), music == 0);

        // The toggle flips the stored switch and the music's mute together.
        engine::Button* toggle =
            music == 0 ? UIManager::init->uIMain->musicOffBtn.Get() : UIManager::init->uIMain->musicBtn.Get();
        // Only the button that matches the stored switch is showing, so that one is clicked. From
        // 1 the store goes to 0 and the music is muted; from 0 it goes to 1 and is heard.
        ASSERT_TRUE(toggle->Click());
        EXPECT_EQ(store.GetInt("Music"), music == 0 ? 1 : 0);
        EXPECT_EQ(menu->Mute(), music != 0);
    }
}

struct OfferCase {
    int  secondsSinceCollection;
    int  reward;
    bool offered;
};

// This suite has no name generator, so the cases are numbered and this text tells them apart in
// the output.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.secondsSinceCollection << " s away"; }

class FreeCoinOfferTest : public BootTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(FreeCoinOfferTest, OpensAtBootOnlyFromTheLimit) {
    const OfferCase& c = GetParam();
    // Level 1 pays 1 coin per 5 s into the bank.
    store.SetString("DateTime", clock.Now().AddSeconds(-c.secondsSinceCollection).ToString());
    // The collection time above must be stored before this point, since the reward is worked out
    // from it during the boot.
    BootCanvas();
    ReportLevelTable();
    ReportPropTable();
    ASSERT_TRUE(RunUntilMenu());
    UIADRewardTip* tip = UIManager::init->uIADRewardTip.Get();
    EXPECT_EQ(UIManager::init->uIFreeCoin->FreeCoin_Value_Text->text, std::to_string(c.reward));
    EXPECT_EQ(tip->gameObject()->ActiveSelf(), c.offered);
    // Below the limit the welcome-back box opens instead, with a pending amount of its own.
    EXPECT_EQ(UIManager::init->uIOfflineMsgBox->gameObject()->ActiveSelf(), !c.offered);
    // The remaining steps concern the offer, so the case below the limit ends here.
    if (!c.offered) return;
    EXPECT_EQ(UIManager::init->reward, c.reward);
    EXPECT_EQ(tip->FreeCoin_Value_Text->text, "+" + std::to_string(c.reward));
    EXPECT_FALSE(tip->FreeCoin_Claim_Btn->gameObject()->ActiveSelf()) << "the plain claim waits 2 s";
    // 110 frames are about 1.83 s, just short of the 2 s wait; the 15 after them bring it to about
    // 2.08 s, just past it.
    Frame(110);
    EXPECT_FALSE(tip->FreeCoin_Claim_Btn->gameObject()->ActiveSelf());
    Frame(15);
    EXPECT_TRUE(tip->FreeCoin_Claim_Btn->gameObject()->ActiveSelf());

    // Claiming pays the bank, restarts it from now and closes the offer.
    ASSERT_TRUE(tip->FreeCoin_Claim_Btn->Click());
    EXPECT_EQ(store.GetInt("Money"), 1000 + c.reward);
    // The strings match only if the clock gives the same time at the click and here, so no frame
    // may be run in between.
    EXPECT_EQ(store.GetString("DateTime"), clock.Now().ToString());
    EXPECT_EQ(UIManager::init->reward, 0);
    EXPECT_FALSE(tip->gameObject()->ActiveSelf());

    // The coin labels count up to the new balance in at most about a hundred ticks.
    engine::Text* coins = UIManager::init->uIMain->main_CoinBar_textText.Get();
    Frame(30);
    // The label holds text, so it is parsed back to a number. These balances stay far below
    // 100000, where Convert starts to shorten, so no digits are lost.
    const int midway = UIManager::DeConvert(coins->text);
    EXPECT_GT(midway, 1000);
    EXPECT_LT(midway, 1000 + c.reward);
    // With the 30 frames before, this makes 110, enough for a count of about a hundred ticks to
    // finish.
    Frame(80);
    EXPECT_EQ(coins->text, std::to_string(1000 + c.reward));
    EXPECT_EQ(UIManager::init->uIShop->coinValue->text, coins->text);
}

// 1495 s / 5 gives 299, one coin below the limit, and 1500 s / 5 gives exactly 300. A full day
// would give 17280 but is held at 360.
INSTANTIATE_TEST_SUITE_P(Limit, FreeCoinOfferTest,
                         ::testing::Values(OfferCase{1495, 299, false}, OfferCase{1500, 300, true},
                                           OfferCase{24 * 3600, 360, true}));  // the bank stops at 30 min x 12

TEST_F(BootPagesTest, TheLogoFadesOutFiveSecondsAfterTheMenuOpens) {
    BootCanvas();
    ReportLevelTable();
    ReportPropTable();
    ASSERT_TRUE(RunUntilMenu());
    engine::UiImage* logo = UIManager::init->uIMain->logoObj.Get();
    EXPECT_EQ(logo->color.a, 1);
    Frame(300);  // 5.0 s
    EXPECT_EQ(logo->color.a, 1);
    Frame(1);  // 5.017 s: the wait is over
    EXPECT_NEAR(logo->color.a, 0.98f, 1e-6);
    Frame(1);
    EXPECT_NEAR(logo->color.a, 0.96f, 1e-6) << "0.02 a tick";
    // Fading from 1 at 0.02 a tick takes about 50 ticks and two are done, so 60 more are ample.
    // The next check accepts values below 0 because the last float step may not land exactly on
    // it.
    Frame(60);
    EXPECT_LE(logo->color.a, 0);
    EXPECT_EQ(logo->color.r, 1) << "only the alpha changes";
}

// The method is to change the stored claim time and watch for the status to follow, which happens
// only at a refresh. Each change of status therefore marks one refresh, and the stored time is
// flipped again to make the next one visible.
TEST_F(BootPagesTest, DailyRewardIsRefreshedEveryThirtyOneFixedSteps) {
    BootCanvas();
    ReportLevelTable();
    ReportPropTable();
    ASSERT_TRUE(RunUntilMenu());
    UIDailyReward* daily = UIManager::init->uIDailyReward.Get();
    ASSERT_EQ(daily->currentDayStatus, BaseDefine::DailyRewardDayStatus::Active) << "never claimed";

    // Flip the stored claim time after each refresh and time the refreshes by the
    // fixed-step clock (at 60 frames a second a frame holds at most one step).
    std::vector<double> refreshedAt;
    auto                expected = BaseDefine::DailyRewardDayStatus::NotReady;
    Data::init->SetDailyRewardTime(clock.Now());
    // One period is 31 x 0.02 = 0.62 s, about 37 frames, so 200 frames leave ample room for three
    // refreshes.
    for (int frame = 0; frame < 200 && refreshedAt.size() < 3; ++frame) {
        Frame();
        if (daily->currentDayStatus != expected) continue;
        // Fixed time is recorded instead of the frame number because a period is not a whole
        // number of frames.
        refreshedAt.push_back(runtime->Timing().fixedTime);
        const bool nowActive = expected == BaseDefine::DailyRewardDayStatus::Active;
        // A claim made now leads to NotReady, while the minimum date lies so far back that the
        // reward becomes Active.
        Data::init->SetDailyRewardTime(nowActive ? clock.Now() : engine::DateTime::MinValue());
        expected = nowActive ? BaseDefine::DailyRewardDayStatus::NotReady : BaseDefine::DailyRewardDayStatus::Active;
    }
    ASSERT_EQ(refreshedAt.size(), 3u);
    // Only the gaps between refreshes are checked; the first one depends on how far the period had
    // run when the loop began.
    EXPECT_NEAR(refreshedAt[1] - refreshedAt[0], 31 * 0.02, 1e-6);
    EXPECT_NEAR(refreshedAt[2] - refreshedAt[1], 31 * 0.02, 1e-6);
}

// Screens are switched on one after another and none is switched off, so each check also fixes the
// precedence: the main menu wins over the level-loading page, that over the settlement, and that
// over the level.
TEST_F(BootPagesTest, TheCurrentScreenIsNamedForAnalyticsAndScripts) {
    BootCanvas();
    UIManager* manager = UIManager::init;
    EXPECT_EQ(manager->GetCurrentUI(), "Other") << "the loading bar";
    manager->uILevel->SetActive(true);
    EXPECT_EQ(manager->GetCurrentUI(), "LevelUI");
    manager->uILevel->level_SettlementGB->SetActive(true);
    EXPECT_EQ(manager->GetCurrentUI(), "LevelSettlement");
    manager->uILoading_Page->SetActive(true);
    EXPECT_EQ(manager->GetCurrentUI(), "LoadingLevel") << "the level-loading page covers the HUD";
    manager->uIMain->SetActive(true);
    EXPECT_EQ(manager->GetCurrentUI(), "MainUI");
}

TEST_F(BootPagesTest, TipsShowTheMessageForTwoSeconds) {
    BootCanvas();
    engine::GameObject* box = UIManager::init->uITips.Get();
    UIManager::init->Tips("AD not ready yet!");
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_EQ(box->GetComponentInChildren<engine::Text>(true)->text, "AD not ready yet!");
    // 115 frames are about 1.92 s, so the box still shows; ten more make about 2.08 s, past the
    // two seconds.
    Frame(115);
    EXPECT_TRUE(box->ActiveSelf());
    Frame(10);
    EXPECT_FALSE(box->ActiveSelf());
}

// --- The coin format ---------------------------------------------------------------

struct ConvertCase {
    int         num;
    // Expected from Convert, which keeps all digits below 100000.
    const char* shown;
    // Expected from Convert_Normal, which already shortens from 1000.
    const char* shownNormal;
};

void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.num; }

class ConvertTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertTest, ShortensFromTheirThresholdAndReadsBack) {
    const ConvertCase& c = GetParam();
    EXPECT_EQ(UIManager::Convert(c.num), c.shown);
    EXPECT_EQ(UIManager::Convert_Normal(c.num), c.shownNormal);
}

// The cases sit on both sides of each threshold. The single decimal is cut off, so 99999 gives
// 99.9K and 999999 gives 999.9K, not 1000.0K; zero and negative amounts pass unchanged.
INSTANTIATE_TEST_SUITE_P(Amounts, ConvertTest,
                         ::testing::Values(ConvertCase{0, "0", "0"}, ConvertCase{-25, "-25", "-25"},
                                           ConvertCase{999, "999", "999"}, ConvertCase{1000, "1000", "1.0K"},
                                           ConvertCase{1500, "1500", "1.5K"}, ConvertCase{99999, "99999", "99.9K"},
                                           ConvertCase{100000, "100.0K", "100.0K"},
                                           ConvertCase{123456, "123.4K", "123.4K"},
                                           ConvertCase{999999, "999.9K", "999.9K"},
                                           ConvertCase{1000000, "1.0M", "1.0M"}, ConvertCase{1234567, "1.2M", "1.2M"},
                                           // The cap does not fit a 32-bit float: it rounds to a billion first.
                                           ConvertCase{999999999, "1000.0M", "1000.0M"}));

// The suffix multiplies the number, so 123.4K becomes 123400. An amount such as 123456 does not
// survive the trip through Convert and back: its last digits are gone.
TEST(DeConvertTest, ReadsShortAmountsBack) {
    EXPECT_EQ(UIManager::DeConvert("1.5K"), 1500);
    EXPECT_EQ(UIManager::DeConvert("123.4K"), 123400);
    EXPECT_EQ(UIManager::DeConvert("2.0M"), 2000000);
    EXPECT_EQ(UIManager::DeConvert("250"), 250);
    // The capture starts before the bad input is read, so that the warning it causes is recorded.
    // Text that is no amount yields 0.
    engine::Debug::Capture log;
    EXPECT_EQ(UIManager::DeConvert("12 coins"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"12 coins\" is not a coin amount"));
}

}  // namespace
}  // namespace boot_test
