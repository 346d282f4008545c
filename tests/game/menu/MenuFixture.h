#pragma once
// The whole start-up scene on a memory save, booted to the main menu, for the
// tests of the weapon cards, the shop and the main menu. A test shapes the save
// first (Prepare) and then boots, as a relaunch would read it.
#include <functional>
#include <vector>

#include "game/flow/BootFixture.h"
#include "ui/menu/EquippedWeapon.h"
#include "ui/menu/ShopItem.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIShop.h"

namespace menu_test {

class MenuTest : public boot_test::BootTest {
protected:
    // Boots over `assets` with the save as `prepare` leaves it (run on a Data over the same store).
    void BootToMenu(const std::function<void(Data&)>& prepare = {},
                    const boot_test::fs::path&        assets  = boot_test::ShippedAssets()) {
        if (prepare) {
            MakeRuntime(assets, store);
            Data* data = engine::GameObject::Create("Save")->AddComponent<Data>();
            // The weapon records the weapon loader makes at boot, so that purchases and upgrades have a row.
            std::vector<int> weapons;
            for (int id = 1001; id <= 1021; ++id) weapons.push_back(id);
            data->InitGarageList(weapons);
            data->InitUpgradeList(weapons);
            prepare(*data);
            runtime.reset();
        }
        BootScene(assets, store);
        ASSERT_TRUE(RunUntilMenu());
        Frame();
    }
    static UIShop*   Shop() { return UIManager::init->uIShop.Get(); }
    static UIMain*   Menu() { return UIManager::init->uIMain.Get(); }
    static ShopItem* ShopCard(int row) { return Shop()->shopWeapon.at(static_cast<size_t>(row)).Get(); }
    static ShopItem* MenuCard(int row) { return Menu()->shopWeapon.at(static_cast<size_t>(row)).Get(); }
    static int       Price(int weaponID, int level) { return ReadUpgradeInfo::instance->GetPrice(weaponID, level); }
};

}  // namespace menu_test
