#pragma once
// The single gateway to the player's saved progress. A component of the start-up
// scene that publishes itself in `Data::init`; every caller goes through it:
//
//   Data::init->AddMoney(120, BaseDefine::CoinReceivedPosition::Level);
//   if (Data::init->GetWeaponIsBuy(1003)) ...
//   auto info = Data::init->GetLevelInfo(2);        // {"true", "1"}, or nothing
//
// Everything lives in the runtime's engine::KeyValueStore (the host provides it,
// with an engine::Clock for "now" and an engine::DeviceId for analytics). Nothing
// is cached: every read goes to the store and every write is visible to the next
// read. Most getters create their key with its default when it is missing.
//
// Keys and their defaults:
//   "Money" 1000, "CurrentLevel" 1, "CurrentWeapon" -1, "Sound" 1, "Music" 1,
//   "FirstTime" 0, "Purchase" 0, "DayGiftCount" 0, "GiftPackageFlags" 0,
//   "GPGuide" 0, "AttackGuide" 0, "MoveGuide" 0, "SwitchWeapon" 0, the five
//   monster guides "PutongGuai", "DaxingGuai", "FeixingGuai", "PaodanGuai",
//   "JudunGuai" 0; the date-times "GameStartTime" (now), "DailyRewardTime"
//   (0001-01-01 00:00:00), "DateTime" (now) as DateTime::ToString texts; the
//   record lists "LevelList", "GarageList", "UpgradeList", "LetterList",
//   "PetList" (made by the Init operations from the table IDs), "EquipList"
//   "0:false:1001,1:false:0,2:false:0" and "EquipPet" "0:false:0,1:false:0,2:false:0";
//   "PurchaseCredited" "" (see CreditPurchase); "Ledger" (see Reason) and the
//   gift packages' clock "GiftClockSeen" and "GiftSecondsSeen" (see
//   SecondsSeenSinceFirstLaunch).
//
// A stored value that is not what its key holds (a text, NULL or a real where a
// number belongs, a number outside what the game writes, a list key holding a
// number) is read as its safe value, written back so and named once in the log
// with the key and the value. Counters (a level's wins, a weapon's upgrades)
// are clamped on read and on write.
//
// Record grammars (see RecordList for the separators):
//   LevelList    levelID:unlocked:wins, or levelID:true:wins:oldWins once a
//                locked level was first updated; readers use fields 2 and 3 only
//   GarageList   weaponID:bought
//   UpgradeList  weaponID:false, or weaponID:true:bought:v2:v3:v4 (the first
//                weapon's first upgrade keeps the old zeros behind the new values)
//   EquipList    slot:flag:weaponID for slots 0, 1, 2; weaponID 0 = empty slot;
//                flag is true/false/True/False and nobody reads it
//   LetterList   letterID:LetterStatus number;  PetList  petID:PetSaveData number
//   EquipPet     slot:flag:petID, as EquipList
//
// A malformed record (a bad number, too few fields) never crashes a reader: it
// is skipped with a warning naming the key and the record, and rewriting
// operations keep it as it is. A date-time that does not parse counts as missing.
// The operations that rewrite a list made from a table expect the table's Init
// to have run; before that they log a warning and change nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseDefine.h"
#include "platform/core/Component.h"
#include "platform/device/DateTime.h"

namespace engine {
class KeyValueStore;
}

class Data : public engine::Component {
public:
    static Data* init;

    static void Register();  // the type name "Data" for scene descriptions
    // Every key of the save this class reads or writes (for tools that show the save).
    static std::vector<std::string> SaveKeys();

    void Awake() override;
    void OnDestroy() override;

    // The time since the first launch that the game has seen the clock move
    // forward, in seconds, with `now` as the clock's reading: only readings past
    // the latest one seen add ("GiftClockSeen", "GiftSecondsSeen"), so a clock set
    // back and then right again adds nothing; while nothing has been counted yet,
    // a clock earlier than the first launch's is taken as the right one, so a
    // first launch under a clock far ahead keeps nothing shut once it is right.
    std::int64_t SecondsSeenSinceFirstLaunch(engine::DateTime now);

    // Scalars.
    engine::DateTime GetGameStartTime();
    bool             GetAttackGuide();
    void             CloseAttackGuide();
    bool             GetMoveGuide();
    void             CloseMoveGuide();
    bool             GetQiehuanwuqi();
    void             CloseQiehuanwuqi();
    bool             GetMonsterGuideData(int type);  // types 1..5; any other: false, store untouched
    void             CloseMonsterGuide(int type);
    int              GetGPGuide();
    void             SetGPGuide(int value);
    // The seven-day reward's count of claimed days, 0 to 6.
    int  GetDayGift();
    void SetDayGift(int count);
    // The gift packages' received flags, BaseDefine::DayGift bits ORed together.
    int              GetGiftPackageFlags();
    void             SetGiftPackageFlags(int flags);
    engine::DateTime GetDailyRewardTime();
    void             SetDailyRewardTime(engine::DateTime dateTime);
    int              GetPurchase();
    void             AddPurchase();  // once per completed coin purchase
    int              GetSound();
    void             SetSound(int mode);
    int              GetMusic();
    void             SetMusic(int mode);
    int              GetFirstTime();
    void             SetFirstTime(int first);

    // The settings page. Volumes are percent, 1..100: the last volume the slider
    // gave, which the sound and music switches bring back when switched on (a
    // switch that is off means volume 0). The switches default to today's
    // game: vibration off, full camera shake, damage numbers shown, no head-shot marks.
    int  GetSoundVolume();
    void SetSoundVolume(int percent);
    int  GetMusicVolume();
    void SetMusicVolume(int percent);
    bool GetVibration();
    void SetVibration(bool on);
    bool GetReducedShake();
    void SetReducedShake(bool on);
    bool GetDamageNumbers();
    void SetDamageNumbers(bool on);
    bool GetHitMarks();
    void SetHitMarks(bool on);
    // The language chosen on the settings page ("de"); empty until the player
    // chooses, and the game follows the system's locale. StoredLanguage reads
    // it before the save store's component exists (the start-up scene's texts).
    std::string        GetLanguage();
    void               SetLanguage(const std::string& code);
    static std::string StoredLanguage(engine::KeyValueStore& store);
    engine::DateTime   GetDateTime();
    void               SetDateTime(engine::DateTime date);
    int                GetMoney();
    // A development and test operation: the difference is booked as a
    // development action, so the ledger still sums to the balance.
    void SetMoney(int money);

    // The ledger: why the balance is what it is. Every change of the balance is
    // booked under its reason, in the same transaction as the balance (and as the
    // payment's own record, see AddMoney), as a count and a total per reason in
    // "Ledger" (reason:count:total records; a fixed set, so it never grows). The
    // opening entry is the balance the ledger started from: a new player's
    // InitMoney, or the balance of a save made before the ledger. The totals are
    // what the balance really moved (a gain capped at Max_Money_Value books only
    // what fitted), so the opening plus the totals is always the balance.
    enum class Reason {
        Opening,
        Level,        // a level's reward, claimed
        LevelTriple,  // the level's reward tripled by a video
        Daily,        // the seven-day reward, plain or doubled
        Bank,         // the free-coin bank, plain or doubled (also through the gift box's video)
        Offline,      // the offline box, plain or tripled
        Gift,         // a gift package
        Letter,       // a letter read for the first time
        Pack,         // a coin pack bought in the app store
        WeaponBuy,
        Upgrade,
        Development,  // development actions and tools
    };
    static constexpr int Reasons = static_cast<int>(Reason::Development) + 1;
    // "opening", "level", "triple", "daily", "bank", "offline", "gift", "letter",
    // "pack", "buy", "upgrade", "dev": the names in the save and in scripts.
    static const char* ReasonName(Reason reason);
    struct LedgerEntry {
        std::int64_t count = 0;  // payments booked
        std::int64_t total = 0;  // coins they moved (negative for spending)
    };
    std::array<LedgerEntry, Reasons> GetLedger();
    std::int64_t                     LedgerSum();  // the opening plus every total

    // Adds to the balance, capped at BaseDefine::Max_Money_Value, booked under
    // `reason` (by default the position's: Sign* daily, Bank* bank, Level level,
    // Level_VideoAD triple, System development), then reports "EarnCurrency"
    // (valued), "EarnCurrency" {UserID, Currency} and "Coin_Received" {count,
    // position} through SDKFuc; reporting failures are swallowed.
    //
    // `record` writes the payment's own record (the day claimed, the letter read)
    // and may refuse: it runs inside the same transaction first, and when it
    // answers false nothing at all is written. So a kill at any instant leaves
    // either the coins, the ledger and the record, or none of them:
    //
    //   data->AddMoney(50, Position::System, Data::Reason::Letter,
    //                  [&] { return data->GetLetterDataByID(id) == 1 && (data->UpdataLetterDataByID(id, 2), true); });
    //
    // True when the payment was kept.
    bool AddMoney(int addValue, BaseDefine::CoinReceivedPosition position);
    bool AddMoney(int addValue, BaseDefine::CoinReceivedPosition position, Reason reason,
                  const std::function<bool()>& record = nullptr);
    // Takes from the balance, never below 0 (callers check the price first),
    // booked as a weapon buy (Weapon_Unlock), an upgrade (Weapon_Update) or a
    // development action, with `record` as in AddMoney; then reports
    // "SpendCurrency" twice and "Coin_Spend" likewise.
    bool TakeMoney(int takeValue, BaseDefine::CoinSpendPosition position,
                   const std::function<bool()>& record = nullptr);
    // Writes that belong together (a level's win and its unlocks) as one transaction.
    bool WriteTogether(const std::function<void()>& writes);
    int  GetCurrentLevel();
    void SetCurrentLevel(int level);  // stored only when above the stored level
    int  GetCurrentWeapon();
    void SetCurrentWeapon(int level);  // a weapon-bar slot 0..2, or -1, despite the name

    // Record lists. The Init operations take the IDs of the table's rows in row
    // order; a missing list is made from them, a shorter one grows by the rows a
    // newer table added, stored progress is kept.
    void                                    InitLevelList(const std::vector<int>& levelID);
    std::optional<std::vector<std::string>> GetLevelInfo(int id);  // the fields after the ID
    void                                    UpdateLevelInfo(int id, int v1);
    void                                    InitGarageList(const std::vector<int>& id);
    bool                                    GetWeaponIsBuy(int id);
    bool                                    WeaponBuy(int id);
    void                                    InitUpgradeList(const std::vector<int>& id);
    bool                                    GetIsUpgrade(int id);
    std::optional<std::vector<float>>       GetUpgradeInfo(int id);  // [0] = upgrades bought
    bool                                    WeaponUpgrade(int id, float v1, float v2, float v3, float v4);

    std::array<std::string, 2> GetEquipList(int equipIndex);  // {flag, weaponID}; equipIndex 0..2
    bool                       GetEquip(int id);
    int                        GetEquipCount();
    void                       UpdateEquipInfo(int equipIndex, std::string_view v1, int v2);
    void                       ChangeEquipRemove(bool stats);

    void InitLetterData(const std::vector<int>& id);
    int  GetLetterDataByID(int id);  // appends id:0 when the letter has no record
    void UpdataLetterDataByID(int id, int status);
    void InitPetData(const std::vector<int>& id);
    int  GetPetDataByID(int id);
    void UpdataPetDataByID(int id, int status);

    std::array<std::string, 2> GetEquipPetID(int equipPetIndex);  // {flag, petID}; equipPetIndex 0..2
    bool                       IsEquipThisPet(int petID);
    void                       UpdateEquipPetInfo(int equipPetIndex, std::string_view v1, int v2);

    // Coin purchases of the app store. A purchase is credited once per
    // transaction id: the coins, the purchase count and the id in
    // "PurchaseCredited" (ids separated by ',') are one write of the save, so a
    // kill leaves either all of them or none. False when the id was credited
    // already, is not a plain id (empty, or holding ',') or the write was not kept;
    // the coins are then untouched. Reports the coin gain as AddMoney does.
    bool CreditPurchase(const std::string& transactionId, int gold);
    bool IsPurchaseCredited(const std::string& transactionId);
    // Drops the ids the store has finished with (`finished` true), so the list
    // holds only purchases the store may still hand back.
    void ForgetCreditedPurchases(const std::function<bool(const std::string&)>& finished);

    // Development operations, run from the development tools.
    void ClearSaveData();
    // Opens every level of a table of `levelRowCount` rows and adds a million
    // coins; `refreshInterface` (passed only while the controller exists) then
    // unlocks the level select's cards and refreshes the coin display, the shop
    // and the level select.
    void OpenAllLevel(int levelRowCount, const std::function<void()>& refreshInterface = nullptr);
    void ShowMeMoney();

private:
    struct ListShape;

    static engine::KeyValueStore& Store();
    static engine::DateTime       Now();

    int                             GetIntCreating(std::string_view key, int fallback);
    int                             GetIntInRange(std::string_view key, int fallback, int low, int high);
    std::optional<engine::DateTime> ReadDateTime(std::string_view key);
    std::optional<std::string>      ReadListText(std::string_view key);
    void                            RepairEquipList();
    // Books `change` under `reason` and moves the balance, inside the caller's
    // transaction; the change really made (after the cap and the floor of 0).
    std::int64_t Book(std::int64_t change, Reason reason);
    void         WriteLedger(const std::array<LedgerEntry, Reasons>& ledger);
    bool         Move(std::int64_t change, Reason reason, const std::function<bool()>& record, std::int64_t& moved);
    void         Report(std::string_view currencyEvent, const std::string& countedEvent, int value,
                        const std::string& position);

    void                     InitList(const ListShape& shape, const std::vector<int>& ids);
    std::vector<std::string> ReadList(std::string_view key, std::string_view defaultText);
    bool ReadExistingList(std::string_view key, const char* operation, std::vector<std::string>& records);
    std::optional<std::string> FindByContainment(std::string_view key, int id);
    std::array<std::string, 2> GetSlot(const char* operation, std::string_view key, std::string_view defaultText,
                                       int index);
    bool AnySlotHolds(const char* operation, std::string_view key, std::string_view defaultText, int id);
    void UpdateSlot(std::string_view key, std::string_view defaultText, int index, std::string_view v1, int v2);
    int  GetStatusByID(const char* operation, std::string_view key, int id);
    void UpdateStatusByID(const char* operation, std::string_view key, int id, int status);
};
