// The main menu's rating box on the shipped start-up scene: the controller opens
// it after a win, its stars fill up to the one tapped, and its rate button opens the game's
// store page through the URL opener (one argument, no shell) and closes the box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../flow/BootFixture.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/UiImage.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIRate.h"

namespace {

using boot_test::BootTest;

class RatingBoxTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        BootScene(boot_test::ShippedAssets(), store);
        runtime->Provide<engine::UrlOpener>(&opener);
        ASSERT_TRUE(RunUntilMenu());
        box = engine::FindNode<engine::GameObject>(UIManager::init->uIMain.Get(), "GPTipsBox");
    }
    engine::RecordingUrlOpener opener;
    engine::GameObject*        box = nullptr;
};

TEST_F(RatingBoxTest, TheRateButtonOpensTheStorePageOnceAndClosesTheBox) {
    EXPECT_FALSE(box->ActiveSelf()) << "the box waits for the controller";
    box->SetActive(true);  // as the controller opens it after a win
    ASSERT_TRUE(box->ActiveInHierarchy());
    engine::FindNode<engine::Button>(box, "RateBtn")->onClick.Invoke();
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_EQ(Data::init->GetGPGuide(), 3) << "the box is not offered again";
    ASSERT_EQ(opener.Launched().size(), 1u);
    EXPECT_EQ(opener.Launched()[0], (std::vector<std::string>{"xdg-open", UIManager::StorePageUrl()}));
}

TEST_F(RatingBoxTest, LaterClosesTheBoxWithoutOpeningAnything) {
    box->SetActive(true);  // as the controller opens it after a win
    engine::FindNode<engine::Button>(box, "LaterBtn")->onClick.Invoke();
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_TRUE(opener.Launched().empty());
    EXPECT_EQ(Data::init->GetGPGuide(), 0);
}

TEST_F(RatingBoxTest, AStarFillsItselfAndEveryStarBeforeIt) {
    UIRate* rate = engine::FindNode<UIRate>(box, "Stars");
    ASSERT_EQ(rate->starBtn.size(), 5u);
    const auto filled = [&] {
        std::string picture;
        for (const auto& star : rate->starBtn)
            picture +=
                star->GetComponent<engine::UiImage>()->sprite == engine::FindNode<engine::UiImage>(box, "Star1")->sprite
                    ? '*'
                    : '.';
        return picture;
    };
    struct Case {
        int         tapped;
        std::string picture;
    };
    // Star1 is compared with itself: it is filled after every tap.
    for (const Case& c : {Case{2, "***.."}, Case{2, "***.."}, Case{0, "*...."}, Case{4, "*****"}, Case{1, "**..."}}) {
        rate->starBtn[static_cast<size_t>(c.tapped)]->onClick.Invoke();
        EXPECT_EQ(filled(), c.picture) << "after star " << c.tapped + 1;
    }
}

}  // namespace
