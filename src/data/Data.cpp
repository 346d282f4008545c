#include "data/Data.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <stdexcept>

#include "data/EventReport.h"
#include "data/ReadLevel.h"
#include "data/ReadProp.h"
#include "data/RecordList.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/device/Clock.h"
#include "platform/device/DeviceId.h"
#include "platform/log/Debug.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Runtime.h"

using engine::DateTime;
using engine::Debug;
using engine::KeyValueStore;

Data* Data::init = nullptr;

namespace {

constexpr std::string_view kMoney            = "Money";
constexpr std::string_view kCurrentLevel     = "CurrentLevel";
constexpr std::string_view kCurrentWeapon    = "CurrentWeapon";
constexpr std::string_view kSound            = "Sound";
constexpr std::string_view kMusic            = "Music";
constexpr std::string_view kSoundVolume      = "SoundVolume";
constexpr std::string_view kMusicVolume      = "MusicVolume";
constexpr std::string_view kVibration        = "Vibration";
constexpr std::string_view kReducedShake     = "ReducedShake";
constexpr std::string_view kDamageNumbers    = "DamageNumbers";
constexpr std::string_view kHitMarks         = "HitMarks";
constexpr std::string_view kLanguage         = "Language";
constexpr std::string_view kFirstTime        = "FirstTime";
constexpr std::string_view kPurchase         = "Purchase";
constexpr std::string_view kDayGiftCount     = "DayGiftCount";
constexpr std::string_view kGiftPackageFlags = "GiftPackageFlags";
constexpr std::string_view kGPGuide          = "GPGuide";
constexpr std::string_view kAttackGuide      = "AttackGuide";
constexpr std::string_view kMoveGuide        = "MoveGuide";
constexpr std::string_view kSwitchWeapon     = "SwitchWeapon";
constexpr std::string_view kGameStartTime    = "GameStartTime";
constexpr std::string_view kDailyRewardTime  = "DailyRewardTime";
constexpr std::string_view kDateTime         = "DateTime";
constexpr std::string_view kLevelList        = "LevelList";
constexpr std::string_view kGarageList       = "GarageList";
constexpr std::string_view kUpgradeList      = "UpgradeList";
constexpr std::string_view kEquipList        = "EquipList";
constexpr std::string_view kLetterList       = "LetterList";
constexpr std::string_view kPetList          = "PetList";
constexpr std::string_view kEquipPet         = "EquipPet";

constexpr std::string_view kPurchaseCredited = "PurchaseCredited";

constexpr std::string_view kEquipListDefault = "0:false:1001,1:false:0,2:false:0";
constexpr std::string_view kEquipPetDefault  = "0:false:0,1:false:0,2:false:0";

// The first-meeting guide of each EnemyType, 1 to 5.
const char* MonsterGuideKey(int type) {
    static const char* const keys[] = {"PutongGuai", "DaxingGuai", "FeixingGuai", "PaodanGuai", "JudunGuai"};
    return type >= 1 && type <= 5 ? keys[type - 1] : nullptr;
}

std::string Decimal(int value) { return std::to_string(value); }

bool IsTrueOrFalse(std::string_view word) { return word == "true" || word == "false"; }

// An UpgradeList record is well formed when it is not upgraded (no "true": the
// fields after it are never read) or when every field from the third on is a
// number. `values` receives those numbers.
bool ReadUpgradeRecord(std::string_view record, std::vector<float>& values) {
    values.clear();
    if (!RecordList::Contains(record, "true")) return true;
    std::vector<std::string> fields = RecordList::Fields(record);
    if (fields.size() < 3) return false;
    for (size_t i = 2; i < fields.size(); ++i) {
        std::optional<float> value = RecordList::ParseFloat(fields[i]);
        if (!value) return false;
        values.push_back(*value);
    }
    return true;
}

}  // namespace

std::vector<std::string> Data::SaveKeys() {
    std::vector<std::string> keys;
    for (std::string_view key :
         {kMoney,        kCurrentLevel,  kCurrentWeapon,    kSound,         kMusic,       kFirstTime,
          kPurchase,     kDayGiftCount,  kGiftPackageFlags, kGPGuide,       kAttackGuide, kMoveGuide,
          kSwitchWeapon, kGameStartTime, kDailyRewardTime,  kDateTime,      kLevelList,   kGarageList,
          kUpgradeList,  kEquipList,     kLetterList,       kPetList,       kEquipPet,    kSoundVolume,
          kMusicVolume,  kVibration,     kReducedShake,     kDamageNumbers, kHitMarks,    kLanguage})
        keys.emplace_back(key);
    for (int type = 1; MonsterGuideKey(type); ++type) keys.emplace_back(MonsterGuideKey(type));
    keys.emplace_back(kPurchaseCredited);
    return keys;
}

// How one record list is made from the table's IDs.
struct Data::ListShape {
    std::string_view key;
    std::string_view firstRecord;  // stands for the table's first row, whatever its ID
    std::string_view suffix;       // behind the ID of every other row
};

void Data::Register() { engine::ComponentRegistry::Add<Data>("Data"); }

void Data::Awake() {
    init = this;
    GetGameStartTime();  // the first launch's moment is recorded at once
}

void Data::OnDestroy() {
    if (init == this) init = nullptr;
}

KeyValueStore& Data::Store() {
    KeyValueStore* store = engine::Runtime::Current().Service<KeyValueStore>();
    if (!store) throw std::logic_error("Data: the runtime provides no engine::KeyValueStore");
    return *store;
}

DateTime Data::Now() {
    engine::Clock* clock = engine::Runtime::Current().Service<engine::Clock>();
    if (!clock) throw std::logic_error("Data: the runtime provides no engine::Clock");
    return clock->Now();
}

namespace {

// A damaged record is named once for as long as the game runs: the menus read
// the lists on every refresh.
void WarnOnce(std::string_view key, std::string_view record, const std::string& message) {
    Debug::LogWarningOnce("save record " + std::string(key) + '\n' + std::string(record), message);
}

void WarnMalformed(const char* operation, std::string_view key, std::string_view record) {
    WarnOnce(key, record,
             std::string("Data.") + operation + ": skipped the malformed record \"" + std::string(record) + "\" in \"" +
                 std::string(key) + "\"");
}

}  // namespace

int Data::GetIntCreating(std::string_view key, int fallback) {
    KeyValueStore& store = Store();
    if (!store.HasKey(key)) store.SetInt(key, fallback);
    return store.GetInt(key, fallback);
}

// A stored number outside what the game ever writes (a tampered or damaged save) is
// read as the nearest allowed value, written back so, with one warning.
int Data::GetIntInRange(std::string_view key, int fallback, int low, int high) {
    const int stored = GetIntCreating(key, fallback);
    if (stored >= low && stored <= high) return stored;
    const int clamped = std::clamp(stored, low, high);
    Debug::LogWarning("Data: \"" + std::string(key) + "\" holds " + Decimal(stored) + ", outside " + Decimal(low) +
                      " to " + Decimal(high) + "; it is read as " + Decimal(clamped));
    Store().SetInt(key, clamped);
    return clamped;
}

std::optional<DateTime> Data::ReadDateTime(std::string_view key) {
    KeyValueStore& store = Store();
    if (!store.HasKey(key)) return std::nullopt;
    const std::string text = store.GetString(key, "");
    std::string       error;
    if (std::optional<DateTime> parsed = DateTime::TryParse(text, &error)) return parsed;
    WarnOnce(key, text,
             "Data: \"" + std::string(key) + "\" holds \"" + text + "\", which is not a date-time (" + error +
                 "); it is written again as if it were missing");
    return std::nullopt;
}

// ---- Scalars ------------------------------------------------------------------------------

DateTime Data::GetGameStartTime() {
    if (std::optional<DateTime> stored = ReadDateTime(kGameStartTime)) return *stored;
    const DateTime now = Now();
    Store().SetString(kGameStartTime, now.ToString());
    return now;
}

void Data::SetGameStartTime(DateTime dateTime) { Store().SetString(kGameStartTime, dateTime.ToString()); }

bool Data::GetAttackGuide() { return GetIntCreating(kAttackGuide, 0) == 0; }
void Data::CloseAttackGuide() { Store().SetInt(kAttackGuide, 1); }

bool Data::GetMoveGuide() { return GetIntCreating(kMoveGuide, 0) < 2; }
void Data::CloseMoveGuide() {
    const int closed = Store().GetInt(kMoveGuide, 0);  // a missing key counts as 0
    Store().SetInt(kMoveGuide, closed < INT_MAX ? closed + 1 : closed);
}

bool Data::GetQiehuanwuqi() { return GetIntCreating(kSwitchWeapon, 0) == 0; }
void Data::CloseQiehuanwuqi() { Store().SetInt(kSwitchWeapon, 1); }

bool Data::GetMonsterGuideData(int type) {
    const char* key = MonsterGuideKey(type);
    return key && GetIntCreating(key, 0) == 0;
}

void Data::CloseMonsterGuide(int type) {
    if (const char* key = MonsterGuideKey(type)) Store().SetInt(key, 1);
}

int  Data::GetGPGuide() { return GetIntInRange(kGPGuide, 0, 0, 3); }
void Data::SetGPGuide(int value) { Store().SetInt(kGPGuide, value); }

// The daily reward counts its days 0 to 6 in "DayGiftCount", and the gift
// packages keep their DayGift bits 1, 2 and 4 in a key of their own. Sharing one
// int would not work: a count of 3 reads as the first two packages taken, and
// taking a package would move the sign-in day on.
int  Data::GetDayGift() { return GetIntInRange(kDayGiftCount, 0, 0, 6); }
void Data::SetDayGift(int count) { Store().SetInt(kDayGiftCount, count); }
int  Data::GetGiftPackageFlags() { return GetIntInRange(kGiftPackageFlags, 0, 0, 7); }
void Data::SetGiftPackageFlags(int flags) { Store().SetInt(kGiftPackageFlags, flags); }

DateTime Data::GetDailyRewardTime() {
    if (std::optional<DateTime> stored = ReadDateTime(kDailyRewardTime)) return *stored;
    // Never claimed: the smallest date-time makes the first claim available at once.
    Store().SetString(kDailyRewardTime, DateTime::MinValue().ToString());
    return DateTime::MinValue();
}

void Data::SetDailyRewardTime(DateTime dateTime) { Store().SetString(kDailyRewardTime, dateTime.ToString()); }

int  Data::GetPurchase() { return GetIntInRange(kPurchase, 0, 0, INT_MAX); }
void Data::AddPurchase() {
    const int count = GetIntCreating(kPurchase, 0);
    Store().SetInt(kPurchase, count < INT_MAX ? count + 1 : count);
}

int  Data::GetSound() { return GetIntInRange(kSound, 1, 0, 1); }
void Data::SetSound(int mode) { Store().SetInt(kSound, mode); }
int  Data::GetMusic() { return GetIntInRange(kMusic, 1, 0, 1); }
void Data::SetMusic(int mode) { Store().SetInt(kMusic, mode); }

int         Data::GetSoundVolume() { return GetIntInRange(kSoundVolume, 100, 1, 100); }
void        Data::SetSoundVolume(int percent) { Store().SetInt(kSoundVolume, std::clamp(percent, 1, 100)); }
int         Data::GetMusicVolume() { return GetIntInRange(kMusicVolume, 100, 1, 100); }
void        Data::SetMusicVolume(int percent) { Store().SetInt(kMusicVolume, std::clamp(percent, 1, 100)); }
bool        Data::GetVibration() { return GetIntInRange(kVibration, 0, 0, 1) == 1; }
void        Data::SetVibration(bool on) { Store().SetInt(kVibration, on ? 1 : 0); }
bool        Data::GetReducedShake() { return GetIntInRange(kReducedShake, 0, 0, 1) == 1; }
void        Data::SetReducedShake(bool on) { Store().SetInt(kReducedShake, on ? 1 : 0); }
bool        Data::GetDamageNumbers() { return GetIntInRange(kDamageNumbers, 1, 0, 1) == 1; }
void        Data::SetDamageNumbers(bool on) { Store().SetInt(kDamageNumbers, on ? 1 : 0); }
bool        Data::GetHitMarks() { return GetIntInRange(kHitMarks, 0, 0, 1) == 1; }
void        Data::SetHitMarks(bool on) { Store().SetInt(kHitMarks, on ? 1 : 0); }
std::string Data::GetLanguage() { return StoredLanguage(Store()); }
void        Data::SetLanguage(const std::string& code) { Store().SetString(kLanguage, code); }
std::string Data::StoredLanguage(KeyValueStore& store) { return store.GetString(kLanguage, ""); }

int  Data::GetFirstTime() { return GetIntCreating(kFirstTime, 0); }
void Data::SetFirstTime(int first) { Store().SetInt(kFirstTime, first); }

DateTime Data::GetDateTime() {
    if (std::optional<DateTime> stored = ReadDateTime(kDateTime)) return *stored;
    const DateTime now = Now();
    Store().SetString(kDateTime, now.ToString());
    return now;
}

void Data::SetDateTime(DateTime date) { Store().SetString(kDateTime, date.ToString()); }

// ---- Coins --------------------------------------------------------------------------------

int  Data::GetMoney() { return GetIntInRange(kMoney, BaseDefine::InitMoney, 0, BaseDefine::Max_Money_Value); }
void Data::SetMoney(int money) { Store().SetInt(kMoney, money); }

// A balance that was never stored is a new player's: InitMoney, whichever coin
// operation comes first, so that a first gain does not drop the starting coins.
void Data::AddMoney(int addValue, BaseDefine::CoinReceivedPosition position) {
    const std::int64_t sum = std::int64_t{GetMoney()} + addValue;
    Store().SetInt(kMoney, static_cast<int>(std::clamp<std::int64_t>(sum, 0, BaseDefine::Max_Money_Value)));
    Report("EarnCurrency", BaseDefine::GA_EVENT_CoinReceived, addValue, BaseDefine::ToString(position));
}

void Data::TakeMoney(int takeValue, BaseDefine::CoinSpendPosition position) {
    // Callers compare the balance with the price first; a balance is never spent below 0.
    const std::int64_t rest = std::int64_t{GetMoney()} - takeValue;
    Store().SetInt(kMoney, static_cast<int>(std::clamp<std::int64_t>(rest, 0, BaseDefine::Max_Money_Value)));
    Report("SpendCurrency", BaseDefine::GA_EVENT_CoinSpend, takeValue, BaseDefine::ToString(position));
}

// ---- Coin purchases -------------------------------------------------------------------------

namespace {

std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t                   start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) ids.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

std::string JoinIds(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

}  // namespace

bool Data::IsPurchaseCredited(const std::string& transactionId) {
    const std::vector<std::string> ids = SplitIds(Store().GetString(kPurchaseCredited));
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

bool Data::CreditPurchase(const std::string& transactionId, int gold) {
    if (transactionId.empty() || transactionId.find(',') != std::string::npos) {
        Debug::LogError("Data.CreditPurchase: '" + transactionId + "' is not a transaction id; nothing credited");
        return false;
    }
    KeyValueStore& store    = Store();
    bool           credited = false;
    const bool     kept     = store.WriteTogether([&] {
        std::vector<std::string> ids = SplitIds(store.GetString(kPurchaseCredited));
        if (std::find(ids.begin(), ids.end(), transactionId) != ids.end()) return;
        ids.push_back(transactionId);
        const std::int64_t sum = std::int64_t{GetMoney()} + gold;
        store.SetInt(kMoney, static_cast<int>(std::clamp<std::int64_t>(sum, 0, BaseDefine::Max_Money_Value)));
        AddPurchase();
        store.SetString(kPurchaseCredited, JoinIds(ids));
        credited = true;
    });
    if (!kept || !credited) return false;
    Report("EarnCurrency", BaseDefine::GA_EVENT_CoinReceived, gold,
           BaseDefine::ToString(BaseDefine::CoinReceivedPosition::System));
    return true;
}

void Data::ForgetCreditedPurchases(const std::function<bool(const std::string&)>& finished) {
    std::vector<std::string> ids = SplitIds(Store().GetString(kPurchaseCredited));
    const size_t             was = ids.size();
    ids.erase(std::remove_if(ids.begin(), ids.end(), finished), ids.end());
    if (ids.size() != was) Store().SetString(kPurchaseCredited, JoinIds(ids));
}

// The balance is stored before this runs; whatever goes wrong here stays here.
void Data::Report(std::string_view currencyEvent, const std::string& countedEvent, int value,
                  const std::string& position) {
    try {
        EventReport* sdk = EventReport::Connected();
        if (!sdk) return;  // no bridge in this run: nothing to report to
        engine::DeviceId* device = engine::Runtime::Current().Service<engine::DeviceId>();
        if (!device) throw std::runtime_error("the runtime provides no engine::DeviceId");
        const std::string amount = Decimal(value);
        sdk->LogEvent(currencyEvent, static_cast<float>(value));
        sdk->LogEvent(currencyEvent, {{"UserID", device->Value()}, {"Currency", amount}});
        sdk->LogEvent(countedEvent, {{"count", amount}, {"position", position}});
    } catch (const std::exception& e) {
        Debug::LogWarning("Data: reporting " + countedEvent + " failed: " + e.what());
    } catch (...) {
        Debug::LogWarning("Data: reporting " + countedEvent + " failed");
    }
}

// At most the number of levels once the level table is in.
int Data::GetCurrentLevel() {
    const int levels =
        ReadLevel::init && !ReadLevel::init->Level.empty() ? static_cast<int>(ReadLevel::init->Level.size()) : INT_MAX;
    return GetIntInRange(kCurrentLevel, 1, 1, levels);
}
void Data::SetCurrentLevel(int level) {
    if (level > GetIntCreating(kCurrentLevel, 1)) Store().SetInt(kCurrentLevel, level);
}

int  Data::GetCurrentWeapon() { return GetIntInRange(kCurrentWeapon, -1, -1, 2); }
void Data::SetCurrentWeapon(int level) { Store().SetInt(kCurrentWeapon, level); }

// ---- Record lists -------------------------------------------------------------------------

// A list is made when it is missing, and also when it is stored empty: growing
// an empty list from position 0 would append the first row locked ("1:false:0"),
// leaving the player nothing to play.
void Data::InitList(const ListShape& shape, const std::vector<int>& ids) {
    KeyValueStore&           store   = Store();
    std::vector<std::string> records = RecordList::Split(store.GetString(shape.key, ""));
    if (records.empty())
        records.emplace_back(shape.firstRecord);
    else if (records.size() >= ids.size())
        return;
    for (size_t i = records.size(); i < ids.size(); ++i) records.push_back(Decimal(ids[i]) + std::string(shape.suffix));
    store.SetString(shape.key, RecordList::Join(records));
}

std::vector<std::string> Data::ReadList(std::string_view key, std::string_view defaultText) {
    KeyValueStore& store = Store();
    if (!store.HasKey(key)) store.SetString(key, defaultText);
    return RecordList::Split(store.GetString(key, defaultText));
}

// The lists made from tables are rewritten only once they exist; writing one
// before its table arrived would misalign the rows the Init operation appends.
bool Data::ReadExistingList(std::string_view key, const char* operation, std::vector<std::string>& records) {
    KeyValueStore& store = Store();
    if (!store.HasKey(key)) {
        Debug::LogWarning(std::string("Data.") + operation + ": the save has no \"" + std::string(key) +
                          "\" yet; nothing was changed");
        return false;
    }
    records = RecordList::Split(store.GetString(key, ""));
    return true;
}

std::optional<std::string> Data::FindByContainment(std::string_view key, int id) {
    for (std::string& record : RecordList::Split(Store().GetString(key, "")))
        if (RecordList::Contains(record, id)) return std::move(record);
    return std::nullopt;
}

void Data::InitLevelList(const std::vector<int>& levelID) { InitList({kLevelList, "1:true:0", ":false:0"}, levelID); }

std::optional<std::vector<std::string>> Data::GetLevelInfo(int id) {
    for (const std::string& record : RecordList::Split(Store().GetString(kLevelList, ""))) {
        if (!RecordList::MatchesFirstField(record, id)) continue;
        std::vector<std::string> fields = RecordList::Fields(record);
        if (fields.size() < 3 || !IsTrueOrFalse(fields[1]) || !RecordList::ParseInt(fields[2])) {
            WarnMalformed("GetLevelInfo", kLevelList, record);
            continue;
        }
        return std::vector<std::string>(fields.begin() + 1, fields.end());
    }
    return std::nullopt;
}

void Data::UpdateLevelInfo(int id, int v1) {
    std::vector<std::string> records;
    if (!ReadExistingList(kLevelList, "UpdateLevelInfo", records)) return;
    for (std::string& record : records) {
        if (!RecordList::MatchesFirstField(record, id)) continue;
        // A locked record keeps its old wins behind the new ones; readers use
        // the second and third fields only.
        if (RecordList::Contains(record, "false"))
            record = RecordList::ReplaceAll(record, "false", "true:" + Decimal(v1));
        else
            record = Decimal(id) + ":true:" + Decimal(v1);
    }
    Store().SetString(kLevelList, RecordList::Join(records));
}

void Data::InitGarageList(const std::vector<int>& id) { InitList({kGarageList, "1001:true", ":false"}, id); }

bool Data::GetWeaponIsBuy(int id) {
    std::optional<std::string> record = FindByContainment(kGarageList, id);
    return record && RecordList::Contains(*record, "true");
}

bool Data::WeaponBuy(int id) {
    std::vector<std::string> records;
    if (!ReadExistingList(kGarageList, "WeaponBuy", records)) return true;
    // The first weapon is owned from the start, so its record is always written so.
    std::vector<std::string> rebuilt{"1001:true"};
    for (size_t i = 1; i < records.size(); ++i)
        rebuilt.push_back(RecordList::Contains(records[i], id) ? RecordList::ReplaceAll(records[i], "false", "true")
                                                               : records[i]);
    Store().SetString(kGarageList, RecordList::Join(rebuilt));
    return true;
}

void Data::InitUpgradeList(const std::vector<int>& id) { InitList({kUpgradeList, "1001:false:0:0:0:0", ":false"}, id); }

// GetIsUpgrade and GetUpgradeInfo skip the same malformed records, so that a
// weapon reported as upgraded always has its values.
bool Data::GetIsUpgrade(int id) {
    std::vector<float> values;
    for (const std::string& record : RecordList::Split(Store().GetString(kUpgradeList, ""))) {
        if (!RecordList::Contains(record, id)) continue;
        if (!ReadUpgradeRecord(record, values)) {
            WarnMalformed("GetIsUpgrade", kUpgradeList, record);
            continue;
        }
        return RecordList::Contains(record, "true");
    }
    return false;
}

std::optional<std::vector<float>> Data::GetUpgradeInfo(int id) {
    std::vector<float> values;
    for (const std::string& record : RecordList::Split(Store().GetString(kUpgradeList, ""))) {
        if (!RecordList::Contains(record, id)) continue;
        if (!ReadUpgradeRecord(record, values)) {
            WarnMalformed("GetUpgradeInfo", kUpgradeList, record);
            continue;
        }
        if (!RecordList::Contains(record, "true")) return std::nullopt;
        return values;
    }
    return std::nullopt;
}

bool Data::WeaponUpgrade(int id, float v1, float v2, float v3, float v4) {
    std::vector<std::string> records;
    if (!ReadExistingList(kUpgradeList, "WeaponUpgrade", records)) return true;
    const std::string values = RecordList::FormatFloat(v1) + ":" + RecordList::FormatFloat(v2) + ":" +
                               RecordList::FormatFloat(v3) + ":" + RecordList::FormatFloat(v4);
    for (std::string& record : records) {
        if (!RecordList::Contains(record, id)) continue;
        if (RecordList::Contains(record, "false"))
            record = RecordList::ReplaceAll(record, "false", "true:" + values);
        else
            record = Decimal(id) + ":true:" + values;
    }
    Store().SetString(kUpgradeList, RecordList::Join(records));
    return true;
}

// ---- Weapon bar and pet slots -------------------------------------------------------------

std::array<std::string, 2> Data::GetSlot(const char* operation, std::string_view key, std::string_view defaultText,
                                         int index) {
    if (index < 0 || index > 2)
        throw std::out_of_range(std::string("Data.") + operation + ": slot " + Decimal(index) +
                                " does not exist (slots are 0, 1 and 2)");
    std::vector<std::string> records = ReadList(key, defaultText);
    if (static_cast<size_t>(index) < records.size()) {
        std::vector<std::string> fields = RecordList::Fields(records[index]);
        if (fields.size() >= 3 && RecordList::ParseInt(fields[2])) return {fields[1], fields[2]};
        WarnMalformed(operation, key, records[index]);
    } else {
        WarnOnce(key, "slot " + Decimal(index),
                 std::string("Data.") + operation + ": \"" + std::string(key) + "\" has no record for slot " +
                     Decimal(index));
    }
    return {"false", "0"};  // read as an empty slot
}

bool Data::AnySlotHolds(const char* operation, std::string_view key, std::string_view defaultText, int id) {
    const std::string wanted = Decimal(id);
    for (const std::string& record : ReadList(key, defaultText)) {
        std::vector<std::string> fields = RecordList::Fields(record);
        if (fields.size() < 3) {
            WarnMalformed(operation, key, record);
            continue;
        }
        if (fields[2] == wanted) return true;
    }
    return false;
}

void Data::UpdateSlot(std::string_view key, std::string_view defaultText, int index, std::string_view v1, int v2) {
    std::vector<std::string> records = ReadList(key, defaultText);
    for (std::string& record : records)
        if (RecordList::MatchesFirstField(record, index))
            record = Decimal(index) + ":" + std::string(v1) + ":" + Decimal(v2);
    Store().SetString(key, RecordList::Join(records));
}

// A slot naming a weapon the weapon table does not list reads as empty.
std::array<std::string, 2> Data::GetEquipList(int equipIndex) {
    std::array<std::string, 2> slot = GetSlot("GetEquipList", kEquipList, kEquipListDefault, equipIndex);
    if (!ReadProp::init || slot[1] == "0") return slot;
    const std::optional<int> weapon = RecordList::ParseInt(slot[1]);
    if (weapon && ReadProp::init->Get(*weapon) >= 0) return slot;
    WarnOnce(kEquipList, Decimal(equipIndex) + ":" + slot[0] + ":" + slot[1],
             "Data.GetEquipList: slot " + Decimal(equipIndex) + " of \"" + std::string(kEquipList) +
                 "\" holds weapon " + slot[1] + ", which the weapon table does not list; the slot is read as empty");
    return {"false", "0"};
}

bool Data::GetEquip(int id) { return AnySlotHolds("GetEquip", kEquipList, kEquipListDefault, id); }

int Data::GetEquipCount() {
    int count = 0;
    for (const std::string& record : ReadList(kEquipList, kEquipListDefault)) {
        std::vector<std::string> fields = RecordList::Fields(record);
        if (fields.size() < 3) {
            WarnMalformed("GetEquipCount", kEquipList, record);
            continue;
        }
        if (fields[2] != "0") ++count;
    }
    return count;
}

void Data::UpdateEquipInfo(int equipIndex, std::string_view v1, int v2) {
    UpdateSlot(kEquipList, kEquipListDefault, equipIndex, v1, v2);
}

// A record's "true" is replaced, or else its "false". Only the lower-case words
// are looked for, so a flag that reads "True" or "False" stays so until its slot
// is written again. No operation reads the flag back.
void Data::ChangeEquipRemove(bool stats) {
    const char*              word    = stats ? "True" : "False";
    std::vector<std::string> records = ReadList(kEquipList, kEquipListDefault);
    for (std::string& record : records) {
        if (RecordList::Contains(record, "true"))
            record = RecordList::ReplaceAll(record, "true", word);
        else if (RecordList::Contains(record, "false"))
            record = RecordList::ReplaceAll(record, "false", word);
    }
    Store().SetString(kEquipList, RecordList::Join(records));
}

std::array<std::string, 2> Data::GetEquipPetID(int equipPetIndex) {
    return GetSlot("GetEquipPetID", kEquipPet, kEquipPetDefault, equipPetIndex);
}

bool Data::IsEquipThisPet(int petID) { return AnySlotHolds("IsEquipThisPet", kEquipPet, kEquipPetDefault, petID); }

void Data::UpdateEquipPetInfo(int equipPetIndex, std::string_view v1, int v2) {
    UpdateSlot(kEquipPet, kEquipPetDefault, equipPetIndex, v1, v2);
}

// ---- Letters and pets ---------------------------------------------------------------------

// An ID without a record (a row of a newer table) is appended with status 0. A
// list that does not exist yet is left alone: a record written before the
// table's Init would take the place of the table's first row.
int Data::GetStatusByID(const char* operation, std::string_view key, int id) {
    KeyValueStore& store = Store();
    if (!store.HasKey(key)) return 0;
    std::vector<std::string> records = RecordList::Split(store.GetString(key, ""));
    for (const std::string& record : records) {
        if (!RecordList::MatchesFirstField(record, id)) continue;
        std::vector<std::string> fields = RecordList::Fields(record);
        if (fields.size() >= 2)
            if (std::optional<int> status = RecordList::ParseInt(fields[1])) return *status;
        WarnMalformed(operation, key, record);
    }
    records.push_back(Decimal(id) + ":0");
    store.SetString(key, RecordList::Join(records));
    return 0;
}

void Data::UpdateStatusByID(const char* operation, std::string_view key, int id, int status) {
    std::vector<std::string> records;
    if (!ReadExistingList(key, operation, records)) return;
    for (std::string& record : records)
        if (RecordList::Contains(record, id)) record = Decimal(id) + ":" + Decimal(status);
    Store().SetString(key, RecordList::Join(records));
}

void Data::InitLetterData(const std::vector<int>& id) { InitList({kLetterList, "1001:0", ":0"}, id); }
int  Data::GetLetterDataByID(int id) { return GetStatusByID("GetLetterDataByID", kLetterList, id); }
void Data::UpdataLetterDataByID(int id, int status) {
    UpdateStatusByID("UpdataLetterDataByID", kLetterList, id, status);
}

void Data::InitPetData(const std::vector<int>& id) { InitList({kPetList, "1001:0", ":0"}, id); }
int  Data::GetPetDataByID(int id) { return GetStatusByID("GetPetDataByID", kPetList, id); }
void Data::UpdataPetDataByID(int id, int status) { UpdateStatusByID("UpdataPetDataByID", kPetList, id, status); }

// ---- Development operations ---------------------------------------------------------------

void Data::ClearSaveData() { Store().DeleteAll(); }

void Data::OpenAllLevel(int levelRowCount, const std::function<void()>& refreshInterface) {
    SetCurrentLevel(levelRowCount);
    AddMoney(1000000, BaseDefine::CoinReceivedPosition::System);
    if (refreshInterface) refreshInterface();
}

void Data::ShowMeMoney() { AddMoney(9600, BaseDefine::CoinReceivedPosition::System); }
