#pragma once
// The main menu's weapon panel on the shipped canvas and tables, with a save the
// test shapes: which weapons are owned, their upgrade counts, the equip list, the
// current level and the coins.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../flow/BootFixture.h"
#include "data/Data.h"
#include "data/ReadUpgradeInfo.h"
#include "data/UpgradeInfo_class.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIMainWeapons.h"

namespace menu_test {

class WeaponPanelTest : public boot_test::BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        store.DeleteAll();  // a case of a table starts on a fresh save too
        BootCanvas();
        engine::DataFolder folder(boot_test::ShippedAssets() / "data");
        auto               upgrades = std::make_shared<UpgradeInfo_class>();
        std::vector<int>   weaponIds;
        for (const Prop_struct& row : ReadProp::init->Prop) {
            weaponIds.push_back(row.ID);
            const std::string  file = std::to_string(row.ID) + ".json";
            UpgradeInfo_struct record =
                UpgradeInfo_class::RecordFromJson(engine::ParseJson(folder.ReadText(file).text, file), file);
            upgrades->UpgradeInfo[record.ID] = record;
        }
        ReadUpgradeInfo::instance = upgrades;
        std::vector<int> levelIds;
        for (const Level_struct& row : ReadLevel::init->Level) levelIds.push_back(row.ID);
        data = Data::init;
        data->InitLevelList(levelIds);
        data->InitGarageList(weaponIds);
        data->InitUpgradeList(weaponIds);
        menu = UIManager::init->uIMain.Get();
        ASSERT_NE(menu, nullptr);
        menu->SetActive(true);
        menu->InitMainUI();
        panel = menu->uiMainWeapons.Get();
        ASSERT_NE(panel, nullptr) << "the main menu carries the weapon panel";
        ASSERT_TRUE(panel->IsInitialised());
    }

    // Owns `id`, with `upgrades` bought when given (a record), else no record.
    void Own(int id, std::optional<int> upgrades = std::nullopt) {
        data->WeaponBuy(id);
        if (upgrades) data->WeaponUpgrade(id, static_cast<float>(*upgrades), 0, 0, 0);
    }
    std::optional<int> Upgrades(int id) {
        if (!data->GetIsUpgrade(id)) return std::nullopt;
        return static_cast<int>(data->GetUpgradeInfo(id).value().at(0));
    }
    void Reach(int level) { data->SetCurrentLevel(level); }
    void Coins(int coins) { data->SetMoney(coins); }
    // What the panel shows for tab `type` once the save changed.
    void        Show(int type) { panel->SelectWeapon(type); }
    std::string Tip() const {
        engine::GameObject* box = UIManager::init->uITips.Get();
        return box && box->ActiveSelf() ? box->GetComponentInChildren<engine::Text>(true)->text : "";
    }
    static bool Shown(engine::GameObject* obj) { return obj->ActiveSelf(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& ref) {
        return ref->gameObject()->ActiveSelf();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& ref) { return ref->ActiveSelf(); }

    static int Price(int id, int level) { return ReadUpgradeInfo::instance->GetPrice(id, level); }
    static int Attack(int id, int level) { return ReadUpgradeInfo::instance->GetAttack(id, level); }

    Data*          data  = nullptr;
    UIMain*        menu  = nullptr;
    UIMainWeapons* panel = nullptr;
};

}  // namespace menu_test
