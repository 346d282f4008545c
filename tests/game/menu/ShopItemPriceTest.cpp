// The price rules of the weapon cards over the shipped weapon and upgrade
// tables: which upgrade level an owned weapon is priced at, what its card reads
// (level, price, MAX at the top) and that money equal to the price buys.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/menu/MenuFixture.h"
#include "platform/core/HtmlColor.h"
#include "platform/io/DataFolder.h"
#include "platform/io/JsonCursor.h"

namespace {

using menu_test::MenuTest;

// Boots the menu on a shaped save and compares what the weapon cards show and charge with the
// upgrade tables. A test passes BootToMenu a function that edits the save, then reads the cards in
// the shop and main menu lists; some tests also press a card and check coins, mode and tip. A
// card's row is the weapon ID minus 1001, so row 3 is weapon 1004. One test also boots from a
// scratch copy of the assets whose price it has changed.
struct PriceCase {
    const char*        name;
    int                row;
    std::optional<int> bought;       // upgrades bought (u); none: no upgrade record
    int                pricedLevel;  // the upgrade level whose money is asked; 0: nothing is asked
};

class CalculateItemPriceTest : public MenuTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(CalculateItemPriceTest, AsksForTheLevelAfterTheUpgradesBought) {
    const PriceCase& c = GetParam();
    BootToMenu([&](Data& data) {
        // The row check keeps the out-of-range cases from writing a record for an ID outside 1001
        // to 1021. A count of 0 still writes a record, which is what sets RecordWithNoUpgrade
        // apart from NoRecord.
        if (c.bought && c.row >= 0 && c.row < 21)
            data.WeaponUpgrade(1001 + c.row, static_cast<float>(*c.bought), 0, 0, 0);
    });
    // Three upgrades bought means the price of level 4 is asked, so ThreeUpgrades expects
    // Price(1001, 4). The manager and the shop must give the same answer.
    const int expected = c.pricedLevel == 0 ? 0 : Price(1001 + c.row, c.pricedLevel);
    EXPECT_EQ(UIManager::init->CalculateItemPrice(c.row), expected);
    EXPECT_EQ(Shop()->CalculateItemPrice(c.row), expected);
}

// The last argument turns a row's name into the test's suffix. Googletest wants that unique and
// without spaces or punctuation, so new names must keep to letters and digits.
INSTANTIATE_TEST_SUITE_P(Rules, CalculateItemPriceTest,
                         ::testing::Values(PriceCase{"NoRecord", 0, std::nullopt, 1},
                                           PriceCase{"RecordWithNoUpgrade", 0, 0, 1},
                                           PriceCase{"ThreeUpgrades", 0, 3, 4}, PriceCase{"AnotherWeapon", 3, 2, 3},
                                           PriceCase{"TopLevel", 3, 11, 12},
                                           PriceCase{"RowPastTheTable", 21, std::nullopt, 0},
                                           PriceCase{"NegativeRow", -1, std::nullopt, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

struct CardCase {
    const char* name;
    int         bought;  // upgrades bought on the steel needle (row 3, LvUp 12); -1: no record
    // Upgrades bought plus one: four upgrades read Lv.5, and a weapon without a record reads Lv.1.
    const char* level;
    bool        atTop;  // the card reads MAX and has no buy/upgrade area
};

class CardFiguresTest : public MenuTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardFiguresTest, ShowLevelPriceAndTheTop) {
    const CardCase& c = GetParam();
    BootToMenu([&](Data& data) {
        data.SetCurrentLevel(8);
        data.WeaponBuy(1004);
        if (c.bought >= 0) data.WeaponUpgrade(1004, static_cast<float>(c.bought), 0, 0, 0);
    });
    for (ShopItem* card : {ShopCard(3), MenuCard(3)}) {
        SCOPED_TRACE(card == ShopCard(3) ? "shop" : "main menu");
        // Mode 1 goes with an owned weapon; one still for sale has mode 0.
        EXPECT_EQ(card->mode, 1);
        EXPECT_EQ(card->valueText->text, c.level);
        if (c.atTop) {
            EXPECT_EQ(card->priceText->text, "MAX");
        } else {
            // A missing record (-1) is priced like zero upgrades, at level 1; four bought ask for
            // the price of level 5.
            const int next = c.bought < 0 ? 1 : c.bought + 1;
            EXPECT_EQ(card->priceText->text, std::to_string(Price(1004, next)));
        }
    }
    EXPECT_EQ(ShopCard(3)->action->ActiveSelf(), !c.atTop);
}

INSTANTIATE_TEST_SUITE_P(Levels, CardFiguresTest,
                         ::testing::Values(CardCase{"NoRecord", -1, "Lv.1", false},
                                           CardCase{"FourUpgrades", 4, "Lv.5", false},
                                           CardCase{"OneBelowTheTop", 8, "Lv.9", false},
                                           CardCase{"Top", 9, "Lv.10", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MenuTest, MoneyEqualToThePriceBuysAndOneCoinLessDoesNot) {
    // The steel needle unlocks at level 6 and costs 300.
    for (const int money : {300, 299}) {
        SCOPED_TRACE(money);
        BootToMenu([&](Data& data) {
            data.SetCurrentLevel(8);
            // Spending the whole balance before adding coins gives the exact sum, whatever a new
            // save starts with.
            data.TakeMoney(data.GetMoney(), BaseDefine::CoinSpendPosition::System);
            data.AddMoney(money, BaseDefine::CoinReceivedPosition::System);
        });
        ShopItem* card = ShopCard(3);
        ASSERT_EQ(card->priceText->text, "300");
        card->Action();
        // 300 coins leave 0 and turn both cards to owned; 299 leave everything as it was.
        const bool bought = money >= 300;
        EXPECT_EQ(Data::init->GetWeaponIsBuy(1004), bought);
        EXPECT_EQ(Data::init->GetMoney(), bought ? 0 : money);
        EXPECT_EQ(card->mode, bought ? 1 : 0);
        EXPECT_EQ(MenuCard(3)->mode, bought ? 1 : 0);  // the other list follows
        if (!bought) {
            EXPECT_EQ(UIManager::init->uITips->GetComponentInChildren<engine::Text>(true)->text, "Still need 1");
        }
        // The second pass needs a save in which weapon 1004 is not yet owned, so the runtime is
        // dropped and the store wiped before booting again.
        runtime.reset();
        store.DeleteAll();
    }
}

TEST_F(MenuTest, AnUpgradeInTheShopShowsInTheMainMenusListAndSlot) {
    BootToMenu([](Data& data) {
        data.SetCurrentLevel(8);
        data.WeaponBuy(1004);
        data.UpdateEquipInfo(1, "true", 1004);
    });
    // Equipping the weapon in slot 1 gives a third card for it, beside those in the two lists.
    ShopItem* slotCard = Menu()->equippedWeapons[1]->equippedItem.Get();
    ASSERT_EQ(slotCard->valueText->text, "Lv.1");
    ShopCard(3)->Action();
    // A new save holds 1000 coins. Without an upgrade record the first upgrade costs the level 1
    // price, and the cards then ask for level 2.
    EXPECT_EQ(Data::init->GetMoney(), 1000 - Price(1004, 1));
    for (ShopItem* card : {ShopCard(3), MenuCard(3), slotCard}) {
        EXPECT_EQ(card->valueText->text, "Lv.2");
        EXPECT_EQ(card->priceText->text, std::to_string(Price(1004, 2)));
    }
}

struct DearCase {
    const char* name;
    int         price;    // the steel needle's second upgrade, over 1000 coins in hand
    bool        enabled;  // the shop keeps the button of an upgrade of 10000 or more
};

class DearUpgradeTest : public MenuTest, public ::testing::WithParamInterface<DearCase> {};

TEST_P(DearUpgradeTest, ShortUpgradesAreRedAndOnlyTheCheapOnesLoseTheirButton) {
    const DearCase&          c = GetParam();
    boot_test::ScratchAssets scratch(c.name);
    nlohmann::json           curve =
        engine::ParseJson(engine::DataFolder(scratch.Root() / "data").ReadText("1004.json").text, "1004.json");
    // Index 1 is level 2, the next price for a weapon with one upgrade bought.
    curve["Levels"][1]["UpgradeMoney"] = c.price;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the menu boots from it.
    std::ofstream(scratch.Data("1004.json")) << curve.dump();
    BootToMenu(
        [](Data& data) {
            data.SetCurrentLevel(8);
            data.WeaponBuy(1004);
            data.WeaponUpgrade(1004, 1, 0, 0, 0);
        },
        scratch.Root());
    ShopItem* card = ShopCard(3);
    EXPECT_EQ(card->priceText->color, engine::HtmlColor::Parse(ShopItem::kShortColor));
    EXPECT_EQ(card->actionBtn->interactable, c.enabled);
    // Action is called directly, so the refusal is checked even where the button is not
    // interactable. The tip names 8999 or 9000 missing coins.
    card->Action();
    EXPECT_EQ(Data::init->GetMoney(), 1000);
    EXPECT_EQ(UIManager::init->uITips->GetComponentInChildren<engine::Text>(true)->text,
              "Still need " + std::to_string(c.price - 1000));
}

INSTANTIATE_TEST_SUITE_P(Prices, DearUpgradeTest,
                         ::testing::Values(DearCase{"Cheap", 9999, false}, DearCase{"Dear", 10000, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MenuTest, TheLastWeaponCannotBeRemoved) {
    BootToMenu();
    EquippedWeapon* slot = Menu()->equippedWeapons[0].Get();
    ASSERT_EQ(slot->shopWeapon, 0);
    slot->Remove();
    // Element 1 of a slot's list is the weapon ID as text. A new save has only 1001 equipped, so
    // removing it would empty the bar.
    EXPECT_EQ(Data::init->GetEquipList(0)[1], "1001");
    EXPECT_EQ(Data::init->GetEquipCount(), 1);
    EXPECT_TRUE(Menu()->equippedWeapons[0]->equippedItem->gameObject()->ActiveSelf());
}

}  // namespace
