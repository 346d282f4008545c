// The weapon panel's rules on the shipped chains and upgrade curves: chain
// lookups, the shared chain level, prices against coins, the top level, the
// next-weapon box, the tab arrows, equipping and the free weapons a won level
// gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "WeaponPanelFixture.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "ui/level/UILevel.h"
#include "world/CurrentLevel.h"

namespace {

using menu_test::WeaponPanelTest;

// Drives the main menu's weapon panel through a shaped save and checks what it shows, charges and
// stores. A test usually sets level, weapons, slots and coins first, then calls Show so that the
// panel picks them up, and only then presses a button or reads a field. Tabs, equip slots and
// weapon chains share the numbers 0 to 2; the chains start at 1001, 1002 and 1003 and their IDs
// run three apart. Many tables call SetUp again for each row, which wipes the save. Slot gives the
// stored weapon ID as text, "0" when empty.
std::string Slot(int slot) { return Data::init->GetEquipList(slot)[1]; }

TEST_F(WeaponPanelTest, ChainLookupsFollowTheStoredSlot) {
    struct Case {
        const char* name;
        int         slot;
        int         stored;
        int         current;
        int         next;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"the fresh first slot", 0, 1001, 1001, 1004, "1001"},
        {"an empty slot shows its chain's first weapon, not stored", 1, 0, 1002, 1005, "0"},
        {"a weapon inside the chain", 1, 1014, 1014, 1017, "1014"},
        {"the chain's last weapon has no next", 1, 1020, 1020, 0, "1020"},
        {"a weapon the table lacks reads as an empty slot", 2, 1099, 1003, 1006, "0"},
        {"a weapon of another chain has no next here", 2, 1004, 1004, 0, "1004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one save, but each overwrites the slot it reads, so their order does not
        // matter.
        data->UpdateEquipInfo(c.slot, "true", c.stored);
        EXPECT_EQ(panel->GetCurrentWeaponPropID(c.slot), c.current);
        EXPECT_EQ(panel->GetNextWeaponPropID(c.slot), c.next);
        // Looking up can change the save. Slot 2 holding 1099, which the table lacks, reads as
        // 1003 and is stored back as 0, while an empty slot 1 reads as 1002 and stays 0.
        EXPECT_EQ(Slot(c.slot), c.storedAfter);
    }
    EXPECT_EQ(panel->GetBaseWeaponPropID(1), 1002);
    EXPECT_EQ(panel->GetMaxWeaponPropID(2), 1021);
    // Outside tabs 0 to 2 the base and last lookups give -1 but the current and next ones give 0,
    // so callers cannot test all four for the same value.
    for (int type : {-1, 3}) {
        EXPECT_EQ(panel->GetBaseWeaponPropID(type), -1);
        EXPECT_EQ(panel->GetMaxWeaponPropID(type), -1);
        EXPECT_EQ(panel->GetCurrentWeaponPropID(type), 0);
        EXPECT_EQ(panel->GetNextWeaponPropID(type), 0);
    }
}

TEST_F(WeaponPanelTest, OwnedWeaponsOfAChainShareTheHighestUpgradeCount) {
    struct Case {
        const char*                       name;
        std::map<int, std::optional<int>> owned;  // rocket -> upgrades bought (none: no record)
        // The least count to bring the chain to; 0 asks for no more than the chain already has.
        int                               lv;
        std::map<int, int>                after;
    };
    const std::vector<Case> cases = {
        {"a rocket without a record takes the upgraded one's count",
         {{1002, 3}, {1005, std::nullopt}},
         0,
         {{1002, 3}, {1005, 3}}},
        {"the lower count is raised", {{1002, 1}, {1005, 4}}, 0, {{1002, 4}, {1005, 4}}},
        {"the level asked for, when higher", {{1002, std::nullopt}}, 2, {{1002, 2}}},
        {"a count is never lowered", {{1002, 5}}, 2, {{1002, 5}}},
        {"a lone weapon without a record gets a record of 0", {{1002, std::nullopt}}, 0, {{1002, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rockets owned in the previous row would raise this row's counts, so the save starts
        // afresh.
        SetUp();
        for (const auto& [id, upgrades] : c.owned) Own(id, upgrades);
        // Owned weapons end at the larger of the asked count and the chain's highest: counts 1 and
        // 4 with 0 asked become 4 and 4, a missing record with 2 asked becomes 2, and 5 with 2
        // asked stays 5.
        panel->SynchronizeWeaponLV(1, c.lv);
        for (const auto& [id, upgrades] : c.after) EXPECT_EQ(Upgrades(id), upgrades) << id;
        EXPECT_EQ(Upgrades(1008), std::nullopt) << "a rocket not owned is left alone";
        EXPECT_EQ(Upgrades(1001), std::nullopt) << "other chains are left alone";
    }
}

TEST_F(WeaponPanelTest, UpgradingChargesThePriceOfTheShownLevel) {
    // The shown level is the upgrades bought plus one, so the top level is reached with one
    // upgrade fewer than LvUp.
    const int maxUpgrades = ReadProp::init->Prop[0].LvUp - 1;  // the syringe's top level
    struct Case {
        const char*        name;
        std::optional<int> upgrades;  // of the syringe
        int                coins;
        std::optional<int> upgradesAfter;
        int                coinsAfter;
        std::string        tip;
    };
    // An upgrade is priced at the count already bought plus one, hence level 1 for the first and
    // level maxUpgrades for the last.
    const int  first   = Price(1001, 1);
    const Case cases[] = {
        {"coins exactly equal to the price are enough", 0, first, 1, 0, ""},
        {"one coin short is refused", 0, first - 1, 0, first - 1, "Still need 1"},
        {"without a record the first upgrade costs the level-1 price", std::nullopt, first, 1, 0, ""},
        {"the last upgrade", maxUpgrades - 1, 100000, maxUpgrades, 100000 - Price(1001, maxUpgrades), ""},
        {"nothing is sold beyond the top level", maxUpgrades, 100000, maxUpgrades, 100000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Without a count no record is written. The new save already has the syringe in slot 0, so
        // tab 0 shows it either way.
        if (c.upgrades) Own(1001, c.upgrades);
        Coins(c.coins);
        Show(0);
        // Button 0 buys or upgrades the tab's own weapon; button 1 buys the one in the next-weapon
        // box.
        panel->BtnAction(0);
        EXPECT_EQ(Upgrades(1001), c.upgradesAfter);
        EXPECT_EQ(data->GetMoney(), c.coinsAfter);
        EXPECT_EQ(Tip(), c.tip);
        // After the first upgrade the count is 1 and the label reads LV.2. At maxUpgrades the
        // level equals LvUp and the label turns to LV.MAX, while the attack is still read at that
        // level.
        const int level = c.upgradesAfter.value_or(0) + 1;
        EXPECT_EQ(panel->SelectWeaponLevelText->text,
                  level >= maxUpgrades + 1 ? std::string("LV.MAX") : "LV." + std::to_string(level));
        EXPECT_EQ(panel->SelectWeaponAttackText->text, std::to_string(Attack(1001, level)));
    }
}

TEST_F(WeaponPanelTest, TheTopLevelHidesTheButtonTheLockAndTheArrow) {
    Own(1001, ReadProp::init->Prop[0].LvUp - 1);
    // With plenty of coins, a hidden arrow or button can only come from the top level, not from a
    // price out of reach.
    Coins(100000);
    // Arrows point at purchases on other tabs, so the syringe's arrow is checked while tab 1 is
    // selected.
    Show(1);
    EXPECT_FALSE(Shown(panel->WeaponUpgradeArrows[0])) << "nothing left to buy on the syringe's tab";
    Show(0);
    EXPECT_EQ(panel->SelectWeaponLevelText->text, "LV.MAX");
    EXPECT_FALSE(Shown(panel->SelectWeaponUpgradeBtn));
    EXPECT_FALSE(Shown(panel->SelectWeaponLockObj));
}

TEST_F(WeaponPanelTest, UpgradingOneWeaponRaisesItsWholeChainAndTheNextOneBoughtStartsThere) {
    Reach(9);  // the Flare Rocket (unlocked after level 8) is for sale
    Own(1002, 3);
    data->UpdateEquipInfo(1, "true", 1002);
    // Exactly enough for both presses: the fourth upgrade of 1002, then 650 for rocket 1005.
    // Charging either one wrongly would leave a balance other than 0 or block the second purchase.
    Coins(Price(1002, 4) + 650);
    Show(1);
    panel->BtnAction(0);
    EXPECT_EQ(Upgrades(1002), 4);
    EXPECT_EQ(panel->SelectWeaponLevelText->text, "LV.5");
    panel->BtnAction(1);  // the next rocket, with exactly its price left
    EXPECT_EQ(data->GetMoney(), 0);
    EXPECT_TRUE(data->GetWeaponIsBuy(1005));
    EXPECT_TRUE(data->GetWeaponIsBuy(1002)) << "the rocket it replaced stays owned";
    EXPECT_EQ(Slot(1), "1005") << "the new rocket takes the slot";
    EXPECT_EQ(Upgrades(1005), 4) << "bought at the chain's count";
    EXPECT_EQ(panel->SelectWeaponLevelText->text, "LV.5");
    EXPECT_EQ(panel->SelectWeaponAttackText->text, std::to_string(Attack(1005, 5)));
    // The next weapon follows from the slot, so once 1005 is stored there the box moves on to
    // 1008.
    EXPECT_EQ(panel->GetNextWeaponPropID(1), 1008);
}

TEST_F(WeaponPanelTest, BuyingTheWeaponOfTheTab) {
    struct Case {
        const char* name;
        int         level;
        int         slot, stored;  // the slot of the tab and what it stores
        int         coins;
        bool        bought;
        int         coinsAfter;
        std::string tip;
    };
    const Case cases[] = {
        {"a free weapon whose level is cleared", 3, 1, 0, 0, true, 0, ""},
        {"a weapon still locked is not for sale", 1, 1, 0, 5000, false, 5000, ""},
        {"a priced weapon with exactly its price", 11, 2, 1006, 800, true, 0, ""},
        {"a priced weapon one coin short", 11, 2, 1006, 799, false, 799, "You don't have enough coins! Still need 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Reach(c.level);
        // Storing 1006 without owning it puts a priced weapon on the tab, still for sale.
        data->UpdateEquipInfo(c.slot, "true", c.stored);
        Coins(c.coins);
        Show(c.slot);
        // With 0 stored the tab stands for the chain's first weapon, 1002, and that ID is what a
        // purchase must write to the slot.
        const int id = panel->GetCurrentWeaponPropID(c.slot);
        panel->BtnAction(0);
        EXPECT_EQ(data->GetWeaponIsBuy(id), c.bought);
        EXPECT_EQ(data->GetMoney(), c.coinsAfter);
        EXPECT_EQ(Tip(), c.tip);
        // A refused purchase leaves the slot as it was, even though the tab shows a weapon for an
        // empty one.
        EXPECT_EQ(Slot(c.slot), c.bought ? std::to_string(id) : std::to_string(c.stored));
        if (c.bought) {
            EXPECT_EQ(Upgrades(id), 0) << "a bought weapon gets its record at the chain's count";
        }
    }
}

TEST_F(WeaponPanelTest, TheLockedWeaponOfATabShowsTheLevelToClear) {
    Show(1);  // a new player: the first rocket comes with level 2
    EXPECT_TRUE(Shown(panel->SelectWeaponLockObj));
    EXPECT_EQ(panel->SelectWeaponLockLevelText->text, "2");
    EXPECT_FALSE(Shown(panel->SelectWeaponUpgradeBtn));
    // The next weapon is not offered while the tab's own is locked, although 1005 follows 1002 in
    // the chain.
    EXPECT_FALSE(Shown(panel->BuyNextWeaponObj));
    EXPECT_TRUE(Shown(panel->SelectWeaponThroughObj)) << "rockets show their pierce";
    EXPECT_EQ(panel->SelectWeaponThroughText->text, "x3");
}

TEST_F(WeaponPanelTest, TheNextWeaponBox) {
    struct Case {
        const char* name;
        int         level, slot, current;
        bool        box, locked;
        std::string lockText, price;
        bool        bomb2, bomb3, multiple;
        std::string pierce;  // "" when the pierce badge is hidden
    };
    const Case cases[] = {
        {"the next injector, locked for a new player", 1, 0, 1001, true, true, "6", "", false, false, false, ""},
        {"the next injector on sale", 7, 0, 1001, true, false, "", "300", false, false, false, ""},
        {"two bombs", 11, 2, 1003, true, false, "", "800", true, false, true, ""},
        {"three bombs", 17, 2, 1006, true, false, "", "1150", false, true, true, ""},
        {"the second rocket pierces four", 9, 1, 1002, true, false, "", "650", false, false, false, "x4"},
        {"nothing after the last rocket", 48, 1, 1020, false, false, "", "", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Reach(c.level);
        Own(c.current, 0);
        data->UpdateEquipInfo(c.slot, "true", c.current);
        // More coins than any price in the table of cases, so whether the box shows a lock or a
        // price depends on the level alone.
        Coins(100000);
        Show(c.slot);
        ASSERT_EQ(Shown(panel->BuyNextWeaponObj), c.box);
        // After the last rocket the next ID is 0, and 0 minus 1001 would be no valid index into
        // the names below.
        if (!c.box) continue;
        const int next = panel->GetNextWeaponPropID(c.slot);
        // Names are indexed by weapon ID minus 1001, so 1004 reads entry 3.
        EXPECT_EQ(panel->NextWeaponNameText->text, panel->weaponDes.at(static_cast<size_t>(next - 1001)));
        EXPECT_EQ(Shown(panel->NextWeaponLockObj), c.locked);
        EXPECT_EQ(Shown(panel->NextWeaponBuyBtn), !c.locked);
        // The lock level and the price exclude each other, so only the text that is on show is
        // compared: "6" for the locked injector, "300" once it is on sale.
        EXPECT_EQ(c.locked ? panel->NextWeaponLockLevelText->text : panel->NextWeaponPriceText->text,
                  c.locked ? c.lockText : c.price);
        EXPECT_EQ(Shown(panel->NextWeaponBomb2), c.bomb2);
        EXPECT_EQ(Shown(panel->NextWeaponBomb3), c.bomb3);
        EXPECT_EQ(Shown(panel->NextWeaponMultipleObj), c.multiple);
        EXPECT_EQ(Shown(panel->NextWeaponThroughObj), !c.pierce.empty());
        if (!c.pierce.empty()) {
            EXPECT_EQ(panel->NextWeaponThroughText->text, c.pierce);
        }
    }
}

TEST_F(WeaponPanelTest, AffordabilityLooksFollowTheCoins) {
    Reach(7);
    // The affordable picture comes first and the other second; the checks compare pointers, so the
    // button must use these very sprites.
    const auto* affordable = panel->UpgradeBtnRes.at(0);
    const auto* tooDear    = panel->UpgradeBtnRes.at(1);
    Coins(299);
    Show(0);
    EXPECT_FALSE(panel->NextWeaponBuyBtn->interactable);
    EXPECT_EQ(panel->NextWeaponBuyBtn->gameObject()->GetComponent<engine::UiImage>()->sprite, tooDear);
    EXPECT_EQ(panel->NextWeaponPriceText->color, *engine::HtmlColor::Parse("#FF0000"));
    // Going from 299 to 300 on the same panel also proves that the red price and the disabled
    // button are undone, not just set.
    Coins(300);
    Show(0);
    EXPECT_TRUE(panel->NextWeaponBuyBtn->interactable);
    EXPECT_EQ(panel->NextWeaponBuyBtn->gameObject()->GetComponent<engine::UiImage>()->sprite, affordable);
    EXPECT_EQ(panel->NextWeaponPriceText->color, engine::Color::White());
}

TEST_F(WeaponPanelTest, RocketsPastTheSixthKeepThePierceTextShownBefore) {
    Reach(48);
    // 1017 is the sixth rocket and must be shown before 1020, the seventh: the second check
    // expects the x8 that the first left on the label.
    Own(1017, 0);
    data->UpdateEquipInfo(1, "true", 1017);
    Show(1);
    EXPECT_EQ(panel->SelectWeaponThroughText->text, "x8");
    Own(1020, 0);
    data->UpdateEquipInfo(1, "true", 1020);
    Show(1);
    EXPECT_EQ(panel->SelectWeaponThroughText->text, "x8");
}

TEST_F(WeaponPanelTest, AForceIsShownWithTwoDecimals) {
    Reach(48);
    Own(1021, 2);
    data->UpdateEquipInfo(2, "true", 1021);
    Show(2);
    char expected[32];
    // Two upgrades mean level 3. The attack is a whole number, and the cast gives "%.2f" the
    // double it needs, so an attack of 7 would read 7.00.
    std::snprintf(expected, sizeof expected, "%.2f", static_cast<double>(Attack(1021, 3)));
    EXPECT_EQ(panel->SelectWeaponAttackText->text, expected);
}

TEST_F(WeaponPanelTest, TabArrowsMarkWhatCanBeBoughtElsewhere) {
    struct Case {
        const char*        name;
        int                level, coins, selected;
        std::optional<int> syringeUpgrades;
        // Indexed by tab, as the panel's own arrows are.
        bool               arrows[3];
    };
    const int  first   = Price(1001, 1);
    // The middle rows meet at the price: with exactly the level 1 price the syringe's arrow shows
    // from tab 1, and with one coin less it does not. The last row has coins to spare but nothing
    // left to buy.
    const Case cases[] = {
        {"a new player: the selected tab and two locked weapons", 1, 1000, 0, std::nullopt, {false, false, false}},
        {"the free rocket and bomb once their levels are cleared", 5, 1000, 0, std::nullopt, {false, true, true}},
        {"the syringe's upgrade seen from another tab", 1, first, 1, std::nullopt, {true, false, false}},
        {"one coin short of it", 1, first - 1, 1, std::nullopt, {false, false, false}},
        {"the syringe at its top level", 1, 100000, 1, ReadProp::init->Prop[0].LvUp - 1, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Reach(c.level);
        Coins(c.coins);
        if (c.syringeUpgrades) Own(1001, c.syringeUpgrades);
        Show(c.selected);
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(Shown(panel->WeaponUpgradeArrows[static_cast<size_t>(t)]), c.arrows[t]) << t;
        for (int t = 0; t < 3; ++t)
            EXPECT_FLOAT_EQ(panel->WeaponIcon[static_cast<size_t>(t)]->color.a, t == c.selected ? 1.0f : 0.3f) << t;
    }
}

TEST_F(WeaponPanelTest, EquippingRefusesWhatIsNotOwnedOrAlreadyInTheBar) {
    panel->SelectWeapon(1);
    // EquipWeapon takes a table row, the weapon ID minus 1001: row 4 is 1005 and row 0 is 1001.
    panel->EquipWeapon(4);  // the Flare Rocket, not owned
    EXPECT_EQ(Tip(), "Not purchased!");
    EXPECT_EQ(Slot(1), "0");
    // The whole bar is searched, not just the selected tab's slot: tab 1 is open, yet the syringe
    // in slot 0 is found.
    panel->EquipWeapon(0);  // the syringe, in slot 0
    EXPECT_EQ(Tip(), "Already equipped");
    EXPECT_TRUE(panel->HasEquiped(1001));
    EXPECT_FALSE(panel->HasEquiped(1002));
    // Owning the rocket is the only change from the first refusal, and now the same call fills
    // slot 1.
    Own(1005);
    panel->EquipWeapon(4);
    EXPECT_EQ(Slot(1), "1005");
    EXPECT_TRUE(panel->HasEquiped(1005));
}

TEST_F(WeaponPanelTest, AutoEquipGivesAFreeChainHeadToItsEmptySlot) {
    struct Case {
        const char* name;
        int         row;
        int         slot1;  // what slot 1 stores first
        bool        equipped;
    };
    // Row 1 is rocket 1002, free and first in its chain. Row 4 is 1005, which has a price and is
    // refused although the slot is empty.
    const Case cases[] = {
        {"the first rocket into the empty rocket slot", 1, 0, true},
        {"the rocket slot is taken", 1, 1005, false},
        {"a weapon with a price", 4, 0, false},
        {"a row outside the table", 99, 0, false},
        {"a negative row", -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        data->UpdateEquipInfo(1, "true", c.slot1);
        EXPECT_EQ(panel->AutoEquipWeapon(c.row), c.equipped);
        EXPECT_EQ(Slot(1), c.equipped ? "1002" : std::to_string(c.slot1));
        // Equipping also makes the rocket owned; a refusal must leave it unowned.
        EXPECT_EQ(data->GetWeaponIsBuy(1002), c.equipped);
    }
}

TEST_F(WeaponPanelTest, WinningLevelTwoEquipsTheFirstRocket) {
    engine::GameObject::Create("CurrentLevel")->AddComponent<CurrentLevel>();
    // A frame runs before the pointer is checked, and the check has to come before the write to
    // levelID below.
    Frame();
    ASSERT_NE(CurrentLevel::init, nullptr);
    CurrentLevel::init->levelID = 1;
    // The settlement of a won level has to equip the rocket itself; nothing here calls the panel.
    UIManager::init->uILevel->SetSettlement(true, 50);
    EXPECT_EQ(Slot(1), "1002");
    EXPECT_TRUE(data->GetWeaponIsBuy(1002));
}

TEST_F(WeaponPanelTest, TheMenuShownAgainShowsTheSaveAsItIsNow) {
    Show(1);
    ASSERT_TRUE(Shown(panel->SelectWeaponLockObj)) << "the first rocket is locked for a new player";
    menu->SetActive(false);  // a level is played: level 2 won, its rocket equipped
    Reach(3);
    panel->AutoEquipWeapon(1);
    // There is no Show after this, so the panel must reread the level, slot and ownership when the
    // menu becomes active again.
    menu->SetActive(true);
    EXPECT_FALSE(Shown(panel->SelectWeaponLockObj));
    EXPECT_TRUE(Shown(panel->SelectWeaponUpgradeBtn));
    // The rocket given has no upgrades bought, so the price shown is that of level 1.
    EXPECT_EQ(panel->SelectWeaponPriceText->text, std::to_string(Price(1002, 1)));
}

TEST_F(WeaponPanelTest, CoinsEarnedWhileTheMenuIsUpChangeTheLooksAtOnce) {
    Reach(7);
    Coins(0);
    Show(0);
    ASSERT_FALSE(panel->NextWeaponBuyBtn->interactable);
    data->AddMoney(300, BaseDefine::CoinReceivedPosition::Sign);  // the daily reward, over the menu
    // Show is not called again: refreshing the money must by itself bring the panel up to date.
    // 300 coins are exactly the price of the next injector.
    UIManager::init->RefreshMoney();
    EXPECT_TRUE(panel->NextWeaponBuyBtn->interactable);
    EXPECT_TRUE(Shown(panel->NextWeaponBuyEffect)) << "the glow comes with the affordable look";
}

TEST_F(WeaponPanelTest, AnEmptyChainLeavesThePanelUninitialisedWithAnError) {
    // A second panel is made from the template so that the fixture's own keeps its chains.
    engine::GameObject* copy  = runtime->Templates().Instantiate("UI/UIMainWeapons");
    auto*               other = copy->GetComponent<UIMainWeapons>();
    // One empty chain is enough to stop the set-up, even with the other two filled.
    other->listBombID.clear();
    engine::Debug::Capture log;
    other->InitMainWeapons();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "严重Bug！没有给主界面的武器界面配置道具数据。"));
    EXPECT_FALSE(other->IsInitialised());
    other->BtnAction(1);  // refused quietly
    // 1000 is the balance of a new save, so the press bought nothing.
    EXPECT_EQ(data->GetMoney(), 1000);
    // A chain naming a weapon the table lacks is reported, and the panel still works.
    other->listBombID = {1003, 1099};
    // Set-up can be run again on the same panel after a failure. An unknown ID beside a known one
    // is logged but, unlike an empty chain, does not stop it.
    other->InitMainWeapons();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "UIMainWeapons: the listBombID chain names weapon 1099, which the weapon table lacks"));
    EXPECT_TRUE(other->IsInitialised());
}

TEST_F(WeaponPanelTest, LayoutFaultsNameTheField) {
    struct Case {
        const char*    name;
        nlohmann::json fields;
        std::string    error;
    };
    const Case cases[] = {
        {"not a weapon ID",
         {{"listRocketID", {1002, 0}}},
         "P: UIMainWeapons.listRocketID[1]: expected a weapon ID, found 0"},
        {"a weapon twice", {{"listBombID", {1003, 1003}}}, "P: UIMainWeapons.listBombID[1]: weapon 1003 twice"},
        {"one button picture",
         {{"UpgradeBtnRes", {"art/ui/panel.svg"}}},
         "P: UIMainWeapons.UpgradeBtnRes: expected two picture paths (affordable, not affordable)"},
        {"a missing picture",
         {{"SelectBtnRes", {"art/ui/none.svg"}}},
         "P: UIMainWeapons.SelectBtnRes[0]: no picture at \"art/ui/none.svg\""},
        {"a misspelt field", {{"listInjectorIDs", {1001}}}, "P: UIMainWeapons: unknown field \"listInjectorIDs\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* holder = engine::GameObject::Create("P");
        holder->SetActive(false);  // a page binds its nodes when it wakes; this one has none
        // Each row gets its own component, so fields set by one faulty layout cannot affect the
        // next.
        auto* fresh = holder->AddComponent<UIMainWeapons>();
        try {
            // The second argument opens each message, followed by the field and, for a bad
            // element, its index from 0: the 0 in {1002, 0} is reported at [1].
            fresh->Configure(c.fields, "P: UIMainWeapons");
            // Reached only if Configure did not throw. It records a failure without ending the
            // test, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::TemplateError& error) {
            // The whole message is compared, so a change to its wording must be made in the table
            // too. An exception of another type is not caught here and fails the test.
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

}  // namespace
