// The one operation that buys a weapon or its next upgrade: the coins, the
// ledger and the weapon's record move together, once per purchase, also for a
// second press of the same button.
#include "ui/menu/MenuWeapons.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/Data.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceId.h"
#include "platform/device/FixedClock.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"

namespace {

using menu_weapons::PayForWeapon;
using menu_weapons::WeaponPurchase;

// The services are declared before the runtime that holds pointers to them. Members are destroyed
// in reverse order, so the runtime goes first and never outlives a service it points to.
class WeaponPurchaseTest : public testing::Test {
protected:
    WeaponPurchaseTest() {
        runtime.Provide<engine::KeyValueStore>(&store);
        runtime.Provide<engine::Clock>(&clock);
        runtime.Provide<engine::DeviceId>(&deviceId);
        // Data is created only after the store, clock and device id are provided, so whatever it
        // asks the runtime for is already there.
        data = engine::GameObject::Create("Data")->AddComponent<Data>();
        data->InitGarageList({1001, 1002, 1003});
        data->InitUpgradeList({1001, 1002, 1003});
    }
    engine::MemoryKeyValueStore store;
    engine::FixedClock          clock{engine::DateTime(2027, 1, 4, 12, 0, 0)};
    engine::DeviceId            deviceId{std::filesystem::temp_directory_path()};
    engine::Runtime             runtime;
    Data*                       data = nullptr;
};

TEST_F(WeaponPurchaseTest, APurchaseIsPaidOnceWithItsRecord) {
    EXPECT_TRUE(PayForWeapon(1002, WeaponPurchase::Buy, 300));
    EXPECT_FALSE(PayForWeapon(1002, WeaponPurchase::Buy, 300)) << "a second press buys nothing";
    EXPECT_TRUE(data->GetWeaponIsBuy(1002));
    EXPECT_EQ(data->GetMoney(), 700);

    // Upgrades are bought by number: 1 succeeds once, then 2 follows it. The coins go from 700 to
    // 630 to 550.
    EXPECT_TRUE(PayForWeapon(1002, WeaponPurchase::Upgrade, 70, 1));
    EXPECT_FALSE(PayForWeapon(1002, WeaponPurchase::Upgrade, 70, 1)) << "that upgrade is made already";
    EXPECT_TRUE(PayForWeapon(1002, WeaponPurchase::Upgrade, 80, 2));
    EXPECT_EQ((*data->GetUpgradeInfo(1002))[0], 2.0f);
    EXPECT_EQ(data->GetMoney(), 550);

    // The price is one coin more than the 550 left, which tests the exact edge of what can be
    // paid.
    EXPECT_FALSE(PayForWeapon(1003, WeaponPurchase::Buy, 551)) << "short of the price: nothing taken";
    EXPECT_FALSE(data->GetWeaponIsBuy(1003));
    // Entries of one kind are merged as kind, count and sum, so the upgrades of 70 and 80 read 2
    // and -150. The refused presses leave no entry.
    EXPECT_EQ(store.GetString("Ledger"), "opening:1:1000,buy:1:-300,upgrade:2:-150");
    EXPECT_EQ(data->LedgerSum(), data->GetMoney());
}

}  // namespace
