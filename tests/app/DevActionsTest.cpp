// The development actions: the words the script's dev command takes, and the
// keys F1, F2 and F3 on a booted menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutomationScript.h"
#include "app/DevActions.h"
#include "game/flow/BootFixture.h"
#include "platform/input/Input.h"

namespace {

// Checks the development actions from both ends: ParseDevCommand turns the words of a script line
// into an action with a coin count or an error, and the keys act on a booted game whose save is
// then read through Data. Both parts skip themselves where kDevActions is false. The steps of the
// key test build on one another in a single save, so their order matters.
TEST(DevCommandTest, TheDevCommandTakesThreeForms) {
    if (!app::kDevActions) GTEST_SKIP() << "a build without the development actions";
    struct Case {
        std::vector<std::string> args;
        bool                     ok;
        app::DevAction           action;
        int                      coins;
        std::string              error;
    };
    const Case cases[] = {
        {{"open-levels"}, true, app::DevAction::OpenLevels, 0, ""},
        {{"coins", "250"}, true, app::DevAction::AddCoins, 250, ""},
        {{"wipe"}, true, app::DevAction::Wipe, 0, ""},
        {{"coins", "0"}, false, {}, 0, "dev coins: '0' is not a whole number above 0"},
        {{"coins", "12x"}, false, {}, 0, "dev coins: '12x' is not a whole number above 0"},
        {{"coins"}, false, {}, 0, "dev expects: dev open-levels | dev coins N | dev wipe"},
        {{"wipe", "now"}, false, {}, 0, "dev expects: dev open-levels | dev coins N | dev wipe"},
        {{}, false, {}, 0, "dev expects: dev open-levels | dev coins N | dev wipe"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto  command = app::ParseDevCommand(c.args, error);
        ASSERT_EQ(command.has_value(), c.ok) << error;
        EXPECT_EQ(error, c.error);
        // Refused rows have no command to look at, so the action and coins written in them are
        // placeholders that are not compared.
        if (command) {
            EXPECT_EQ(command->action, c.action);
            EXPECT_EQ(command->coins, c.coins);
        }
    }
    // A mistyped dev line stops the script before it runs, with its line.
    const app::ParsedScript parsed = app::ParseScript("wait 1\ndev coins lots\n", "s.txt");
    EXPECT_EQ(parsed.error, "s.txt:2: dev coins: 'lots' is not a whole number above 0");
}

class DevKeysTest : public boot_test::BootTest {
protected:
    // The skip comes before the base SetUp so that no game is booted for nothing. A skip or a
    // failed assertion here also keeps the test body from running.
    void SetUp() override {
        if (!app::kDevActions) GTEST_SKIP() << "a build without the development actions";
        BootTest::SetUp();
        BootScene(boot_test::ShippedAssets(), store);
        ASSERT_TRUE(RunUntilMenu());
    }
    // A frame runs after each change, so the key is down in one frame and up in the next. The
    // release leaves the key ready for another press.
    void Press(int key) {
        engine::Input::System().KeyPressed(key);
        Frame();
        engine::Input::System().KeyReleased(key);
        Frame();
    }
};

TEST_F(DevKeysTest, F2AddsCoinsF1OpensEveryLevelF3WipesTheSave) {
    // The pointer is taken once and used after the wipe as well, so the test relies on F3
    // resetting this object, not replacing it.
    Data* data = Data::init;
    ASSERT_EQ(data->GetMoney(), 1000);
    Press(engine::KeyF2);
    EXPECT_EQ(data->GetMoney(), 1000 + app::kDevKeyCoins);
    Press(engine::KeyF1);
    EXPECT_EQ(data->GetCurrentLevel(), static_cast<int>(ReadLevel::init->Level.size()));
    // F1 adds its 1000000 coins to the balance, so the coins from F2 are still in the sum.
    EXPECT_EQ(data->GetMoney(), 1000 + app::kDevKeyCoins + 1000000);
    // Bought so that the wipe has a weapon to take away.
    data->WeaponBuy(1004);
    Press(engine::KeyF3);
    EXPECT_EQ(data->GetMoney(), 1000);
    EXPECT_EQ(data->GetCurrentLevel(), 1);
    EXPECT_FALSE(data->GetWeaponIsBuy(1004));
    EXPECT_TRUE(data->GetWeaponIsBuy(1001)) << "the lists are made again, as at a first launch";
    EXPECT_TRUE(data->GetLevelInfo(1).has_value());
    // The game goes on after the wipe: a purchase is stored again.
    EXPECT_TRUE(data->WeaponBuy(1004));
    EXPECT_TRUE(data->GetWeaponIsBuy(1004));
}

}  // namespace
