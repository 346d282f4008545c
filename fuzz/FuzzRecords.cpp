// The save's record lists ("1:true:0,2:false:0"): every reader of the grammar,
// then the game's own readers and writers of the lists (Data) over a save that
// holds the input. The first byte picks the list; the rest is what the save holds.
// The run has no analytics bridge (SDKFuc), so a purchase's coin reports go nowhere.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/Data.h"
#include "data/RecordList.h"
#include "platform/core/GameObject.h"
#include "platform/device/FixedClock.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"

namespace {

struct Game {
    engine::MemoryKeyValueStore store;
    engine::FixedClock          clock{engine::DateTime(2024, 2, 29, 23, 59, 30)};
    engine::Runtime             runtime;
    Data*                       data = nullptr;

    Game() {
        runtime.Provide<engine::KeyValueStore>(&store);
        runtime.Provide<engine::Clock>(&clock);
        data = engine::GameObject::Create("Data")->AddComponent<Data>();
    }
};

Game* game = nullptr;

void Grammar(std::string_view text) {
    for (const std::string& record : RecordList::Split(text)) {
        (void)RecordList::MatchesFirstField(record, 1001);
        (void)RecordList::Contains(record, 1002);
        (void)RecordList::Contains(record, "true");
        (void)RecordList::ReplaceAll(record, "false", "true:1");
        for (const std::string& field : RecordList::Fields(record)) {
            (void)RecordList::ParseInt(field);
            if (auto value = RecordList::ParseFloat(field)) (void)RecordList::FormatFloat(*value);
        }
    }
    (void)RecordList::Join(RecordList::Split(text));
}

// Reads and rewrites one list as the game does, a few rows of it.
void PlayWith(Data& d, int list) {
    switch (list) {
        case 0:
            for (int id : {1, 2, 3}) (void)d.GetLevelInfo(id);
            d.UpdateLevelInfo(2, 1);
            d.InitLevelList({1, 2, 3, 4});
            break;
        case 1:
            for (int id : {1001, 1002, 1009}) (void)d.GetWeaponIsBuy(id);
            (void)d.WeaponBuy(1002);
            d.InitGarageList({1001, 1002, 1003});
            break;
        case 2:
            for (int id : {1001, 1002}) (void)d.GetIsUpgrade(id), (void)d.GetUpgradeInfo(id);
            (void)d.WeaponUpgrade(1001, 2.5f, 0, 0, 0);
            d.InitUpgradeList({1001, 1002, 1003});
            break;
        case 3:
            for (int slot : {0, 1, 2}) (void)d.GetEquipList(slot);
            (void)d.GetEquip(1001), (void)d.GetEquipCount();
            d.UpdateEquipInfo(1, "true", 1002);
            d.ChangeEquipRemove(true);
            break;
        case 4:
            (void)d.GetLetterDataByID(1002);
            d.UpdataLetterDataByID(1001, 2);
            d.InitLetterData({1001, 1002});
            break;
        case 5:
            (void)d.GetPetDataByID(1002);
            d.UpdataPetDataByID(1001, 1);
            d.InitPetData({1001, 1002});
            break;
        case 6:
            for (int slot : {0, 1, 2}) (void)d.GetEquipPetID(slot);
            (void)d.IsEquipThisPet(1003);
            d.UpdateEquipPetInfo(0, "true", 1003);
            break;
        default:
            (void)d.IsPurchaseCredited("t-1");
            (void)d.CreditPurchase("t-2", 100);
            d.ForgetCreditedPurchases([](const std::string& id) { return id.size() % 2 == 0; });
            (void)d.GetMoney(), (void)d.GetCurrentLevel(), (void)d.GetDateTime(), (void)d.GetDailyRewardTime();
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEchoToStderr(false);
    game = new Game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Grammar(text);
    static const char* const keys[] = {"LevelList",  "GarageList", "UpgradeList", "EquipList",
                                       "LetterList", "PetList",    "EquipPet",    "PurchaseCredited"};
    const int                list   = data[0] % 8;
    game->store.DeleteAll();
    game->store.SetString(keys[list], text);
    if (list == 7) {
        game->store.SetString("DateTime", text);
        game->store.SetString("DailyRewardTime", text);
    }
    PlayWith(*game->data, list);
    // Each input is a launch of its own: its damaged records are named again.
    engine::Debug::ForgetSubjectsNamed();
    return 0;
}
