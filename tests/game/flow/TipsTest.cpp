// The message box and the coin counter, on the real canvas: how long a tip
// stays, what a second tip does, and how the coin labels count to the balance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootFixture.h"
#include "platform/ui/Text.h"
#include "ui/level/UILevel.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIShop.h"

namespace boot_test {
namespace {

class TipsTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        BootCanvas();
        box = UIManager::init->uITips.Get();
        ASSERT_NE(box, nullptr);
        box->SetActive(false);
        Frame();
    }
    engine::Text* Label() const { return box->GetComponentInChildren<engine::Text>(true); }

    engine::GameObject* box = nullptr;
};

// Times in frames of 1/60 s: the box hides 2 s after the first tip of a burst.
TEST_F(TipsTest, TheBoxShowsTheLatestTextAndHidesTwoSecondsAfterTheFirst) {
    struct Step {
        int         frame;  // when the tip is given
        const char* text;
    };
    struct Case {
        const char*       name;
        std::vector<Step> tips;
        int               hiddenBy;  // the first frame the box is hidden again
    };
    const Case cases[] = {
        {"one tip", {{0, "AD not ready yet!"}}, 121},
        {"a second tip a second later", {{0, "Already equipped"}, {60, "Still need 300"}}, 121},
        {"a tip after the box hid", {{0, "Already equipped"}, {150, "Still need 300"}}, 271},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int         hiddenAt = -1;
        std::string lastShown;
        for (int frame = 0; frame < 300; ++frame) {
            for (const Step& tip : c.tips)
                if (tip.frame == frame) {
                    UIManager::init->Tips(tip.text);
                    EXPECT_TRUE(box->ActiveSelf());
                    EXPECT_EQ(Label()->text, tip.text);
                }
            Frame();
            if (box->ActiveSelf()) lastShown = Label()->text;
            if (!box->ActiveSelf() && hiddenAt < 0 && frame >= c.tips.back().frame) hiddenAt = frame;
        }
        EXPECT_NEAR(hiddenAt, c.hiddenBy, 2) << "frame the box went";
        EXPECT_EQ(lastShown, c.tips.back().text);
        box->SetActive(false);
    }
}

TEST_F(TipsTest, ABoxWithoutATextShowsNothing) {
    engine::Destroy(Label()->gameObject());
    Frame();
    ASSERT_EQ(Label(), nullptr);
    UIManager::init->Tips("AD not ready yet!");
    EXPECT_FALSE(box->ActiveSelf());
}

// The counter starts from what the menu shows, steps at most about a hundred
// times and ends on the stored amount in every coin label.
TEST_F(TipsTest, TheCoinLabelsCountToTheBalance) {
    struct Case {
        int from, to;
    };
    for (const Case c : {Case{100, 160}, Case{5000, 250000}, Case{1200000, 300}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Data::init->SetMoney(c.from);
        UIManager::init->uIMain->main_CoinBar_textText->text = UIManager::Convert(c.from);
        Data::init->SetMoney(c.to);
        UIManager::init->RefreshMoney();
        std::vector<std::string> shown;
        for (int i = 0; i < 300 && shown.size() < 200; ++i) {
            Frame();
            const std::string now = UIManager::init->uIMain->main_CoinBar_textText->text;
            if (shown.empty() || shown.back() != now) shown.push_back(now);
        }
        EXPECT_EQ(shown.back(), UIManager::Convert(c.to));
        EXPECT_LE(shown.size(), 102u) << "about a hundred steps at most";
        EXPECT_GE(shown.size(), 2u) << "it counts, it does not jump";
        EXPECT_EQ(UIManager::init->uIShop->coinValue->text, UIManager::Convert(c.to));
        EXPECT_EQ(UIManager::init->uILevel->level_coinBar_textText->text, UIManager::Convert(c.to));
    }
}

TEST(MonthTest, ShortNamesGiveTheirMonthAndAnythingElseJanuary) {
    const std::pair<const char*, int> cases[] = {{"Jan", 0}, {"Feb", 1},  {"Aug", 7}, {"Sept", 8}, {"Sep", 0},
                                                 {"Oct", 9}, {"Dec", 11}, {"dec", 0}, {"", 0}};
    for (const auto& [name, month] : cases) EXPECT_EQ(UIManager::Month(name), month) << name;
}

}  // namespace
}  // namespace boot_test
