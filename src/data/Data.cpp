#include "data/Data.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// Null until an instance awakes. It does not own the instance; OnDestroy clears it again.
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
constexpr std::string_view kLedger           = "Ledger";
constexpr std::string_view kGiftClockSeen    = "GiftClockSeen";
constexpr std::string_view kGiftSecondsSeen  = "GiftSecondsSeen";

// Counters (a level's wins, a weapon's upgrades) stop here: far past any play,
// and one more never wraps.
constexpr int kMaxCount = BaseDefine::Max_Money_Value;

// Records a list may hold beyond its table's rows before it counts as damaged.
constexpr size_t kSpareRecords = 1000;

// Each record reads slot:flag:ID, and ID 0 means an empty slot. A new save therefore starts with
// weapon 1001 in slot 0 and nothing in slots 1 and 2. Record n must begin with n, because GetSlot
// picks by position while UpdateSlot matches the first field.
constexpr std::string_view kEquipListDefault = "0:false:1001,1:false:0,2:false:0";
constexpr std::string_view kEquipPetDefault  = "0:false:0,1:false:0,2:false:0";

// The first-meeting guide of each EnemyType, 1 to 5.
const char* MonsterGuideKey(int type) {
    static const char* const keys[] = {"PutongGuai", "DaxingGuai", "FeixingGuai", "PaodanGuai", "JudunGuai"};
    // Null marks a type without a guide. SaveKeys also relies on it to end its loop, so the bound
    // 5 and the array must grow together.
    return type >= 1 && type <= 5 ? keys[type - 1] : nullptr;
}

std::string Decimal(int value) { return std::to_string(value); }

// Only the lower-case words count, so a level record with "True" in its second field is treated as
// malformed.
bool IsTrueOrFalse(std::string_view word) { return word == "true" || word == "false"; }

// An UpgradeList record is well formed when it is not upgraded (no "true": the
// fields after it are never read) or when every field from the third on is a
// number. `values` receives those numbers.
bool ReadUpgradeRecord(std::string_view record, std::vector<float>& values) {
    // The vector is reused from record to record, so old numbers must go first. On a false return
    // it may hold the numbers read before the bad field; use it only after true.
    values.clear();
    if (!RecordList::Contains(record, "true")) return true;
    std::vector<std::string> fields = RecordList::Fields(record);
    // An upgraded record needs at least one value behind its ID and flag: "1002:true" has two
    // fields and is rejected.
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
    keys.emplace_back(kLedger);
    keys.emplace_back(kGiftClockSeen);
    keys.emplace_back(kGiftSecondsSeen);
    return keys;
}

// How one record list is made from the table's IDs.
struct Data::ListShape {
    // The store key of the list. The three views own no text, so they must refer to strings that
    // outlive the InitList call; the callers pass constants and literals.
    std::string_view key;
    std::string_view firstRecord;  // stands for the table's first row, whatever its ID
    std::string_view suffix;       // behind the ID of every other row
};

void Data::Register() { engine::ComponentRegistry::Add<Data>("Data"); }

void Data::Awake() {
    init = this;
    GetGameStartTime();  // the first launch's moment is recorded at once
    // The ledger opens with the balance the save holds now (a save made before it).
    if (!Store().HasKey(kLedger)) WriteLedger(GetLedger());
}

void Data::OnDestroy() {
    // The comparison keeps an older instance, destroyed late, from clearing the pointer of a newer
    // one that has already awoken.
    if (init == this) init = nullptr;
}

// A missing store is a setup error and throws, rather than letting the game run with progress that
// is silently not kept.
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

// A stored value as the log shows it: quoted, and cut short when it is long (a
// list of ten thousand records).
std::string Shown(std::string_view text) {
    constexpr size_t kShown = 80;
    return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

// The whole number a stored value that is not an int still says: a number kept
// as text, a real without a fraction, an integer past 32 bits. Nothing for
// anything else (a word, an empty text, NULL, 2.5).
std::optional<std::int64_t> WholeNumberIn(std::string_view text) {
    if (text.empty() || text.size() > 40) return std::nullopt;
    const std::string copy(text);
    char*             end   = nullptr;
    errno                   = 0;
    const long double value = std::strtold(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE || std::isnan(value) || value != std::floor(value))
        return std::nullopt;
    if (value <= static_cast<long double>(INT64_MIN)) return INT64_MIN;
    if (value >= static_cast<long double>(INT64_MAX)) return INT64_MAX;
    return static_cast<std::int64_t>(value);
}

}  // namespace

int Data::GetIntCreating(std::string_view key, int fallback) { return GetIntInRange(key, fallback, INT_MIN, INT_MAX); }

// A missing key is created with `fallback`. A stored value that is not what the
// key holds (a tampered or damaged save: a number outside what the game ever
// writes, a text, NULL, a real) is read as its safe value, written back so, and
// named once in the log with the key and the value: a number the value still
// says, clamped to the range, or else `fallback`.
int Data::GetIntInRange(std::string_view key, int fallback, int low, int high) {
    KeyValueStore& store = Store();
    std::int64_t   found = 0;
    std::string    shown;
    if (std::optional<int> stored = store.TryGetInt(key)) {
        if (*stored >= low && *stored <= high) return *stored;
        found = *stored;
        shown = Decimal(*stored);
    } else {
        std::optional<std::string> text = store.StoredText(key);
        if (!text) {
            store.SetInt(key, fallback);
            return fallback;
        }
        std::optional<std::int64_t> number = WholeNumberIn(*text);
        found                              = number.value_or(fallback);
        shown = Shown(*text) + (number ? ", a number not stored as one" : ", which is not a whole number");
    }
    const int repaired = static_cast<int>(std::clamp<std::int64_t>(found, low, high));
    Debug::LogWarning("Data: \"" + std::string(key) + "\" holds " + shown + " (allowed " + Decimal(low) + " to " +
                      Decimal(high) + "); it is read as " + Decimal(repaired) + " and written back so");
    store.SetInt(key, repaired);
    return repaired;
}

// The text of a record list. A key that holds something else (an int, NULL) is
// named once and read as missing; its Init, or the writer, stores it anew.
std::optional<std::string> Data::ReadListText(std::string_view key) {
    KeyValueStore& store = Store();
    if (std::optional<std::string> text = store.TryGetString(key)) return text;
    std::optional<std::string> other = store.StoredText(key);
    if (!other) return std::nullopt;
    WarnOnce(key, *other,
             "Data: \"" + std::string(key) + "\" holds " + Shown(*other) +
                 ", which is not a record list; it is read as missing and made anew");
    return std::nullopt;
}

std::optional<DateTime> Data::ReadDateTime(std::string_view key) {
    KeyValueStore&                   store  = Store();
    const std::optional<std::string> stored = store.StoredText(key);
    if (!stored) return std::nullopt;
    const std::string text = *stored;
    std::string       error;
    if (std::optional<DateTime> parsed = DateTime::TryParse(text, &error)) return parsed;
    WarnOnce(key, text,
             "Data: \"" + std::string(key) + "\" holds \"" + text + "\", which is not a date-time (" + error +
                 "); it is written again as if it were missing");
    return std::nullopt;
}

// ---- Scalars ------------------------------------------------------------------------------

DateTime Data::GetGameStartTime() {
    // The stored moment wins, so the start time stays that of the first launch. Only a missing or
    // unreadable value is replaced by the current time.
    if (std::optional<DateTime> stored = ReadDateTime(kGameStartTime)) return *stored;
    const DateTime now = Now();
    Store().SetString(kGameStartTime, now.ToString());
    return now;
}

std::int64_t Data::SecondsSeenSinceFirstLaunch(DateTime now) {
    const DateTime seen    = ReadDateTime(kGiftClockSeen).value_or(GetGameStartTime());
    const int      counted = GetIntInRange(kGiftSecondsSeen, 0, 0, kMaxCount);
    if (now == seen || (now < seen && counted > 0)) return counted;
    const std::int64_t added = now > seen ? DateTime::TotalSeconds(seen, now) : 0;
    const int          total = static_cast<int>(std::min<std::int64_t>(counted + added, kMaxCount));
    WriteTogether([&] {
        Store().SetString(kGiftClockSeen, now.ToString());
        Store().SetInt(kGiftSecondsSeen, total);
    });
    return total;
}

// The stored number is a "closed" mark, so the getter returns true while the guide is still to be
// shown. A new save has 0 and gets the guide.
bool Data::GetAttackGuide() { return GetIntCreating(kAttackGuide, 0) == 0; }
void Data::CloseAttackGuide() { Store().SetInt(kAttackGuide, 1); }

// This guide has to be closed twice: counts 0 and 1 still show it, 2 and above do not.
bool Data::GetMoveGuide() { return GetIntCreating(kMoveGuide, 0) < 2; }
void Data::CloseMoveGuide() {
    const int closed = Store().GetInt(kMoveGuide, 0);  // a missing key counts as 0
    // The count stops at INT_MAX because adding one more would overflow a signed int, which is
    // undefined.
    Store().SetInt(kMoveGuide, closed < INT_MAX ? closed + 1 : closed);
}

bool Data::GetQiehuanwuqi() { return GetIntCreating(kSwitchWeapon, 0) == 0; }
void Data::CloseQiehuanwuqi() { Store().SetInt(kSwitchWeapon, 1); }

// A type outside 1 to 5 has no key: it reads as "no guide to show", and CloseMonsterGuide ignores
// it.
bool Data::GetMonsterGuideData(int type) {
    const char* key = MonsterGuideKey(type);
    return key && GetIntCreating(key, 0) == 0;
}

void Data::CloseMonsterGuide(int type) {
    if (const char* key = MonsterGuideKey(type)) Store().SetInt(key, 1);
}

// The setter stores its argument unchecked; a value outside 0 to 3 is corrected, with a warning,
// by the next read. The day count and the package flags below work the same way.
int  Data::GetGPGuide() { return GetIntInRange(kGPGuide, 0, 0, 3); }
void Data::SetGPGuide(int value) { Store().SetInt(kGPGuide, value); }

// The daily reward counts its days 0 to 6 in "DayGiftCount", and the gift
// packages keep their DayGift bits 1, 2 and 4 in a key of their own. Sharing one
// int would not work: a count of 3 reads as the first two packages taken, and
// taking a package would move the sign-in day on.
int  Data::GetDayGift() { return GetIntInRange(kDayGiftCount, 0, 0, 6); }
void Data::SetDayGift(int count) { Store().SetInt(kDayGiftCount, count); }
// The upper limit 7 is all three package bits together: 1 + 2 + 4.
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
// Counts up by one and stays at INT_MAX instead of overflowing. CreditPurchase calls it inside its
// combined write, so the count moves together with the balance.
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

int Data::GetMoney() { return GetIntInRange(kMoney, BaseDefine::InitMoney, 0, BaseDefine::Max_Money_Value); }

void Data::SetMoney(int money) {
    WriteTogether([&] { Book(std::int64_t{money} - GetMoney(), Reason::Development); });
}

bool Data::WriteTogether(const std::function<void()>& writes) { return Store().WriteTogether(writes); }

const char* Data::ReasonName(Reason reason) {
    static const char* const names[Reasons] = {"opening", "level",  "triple", "daily", "bank",    "offline",
                                               "gift",    "letter", "pack",   "buy",   "upgrade", "dev"};
    const int                index          = static_cast<int>(reason);
    return index >= 0 && index < Reasons ? names[index] : "dev";
}

// A missing ledger (a new player, or a save made before it) opens with the
// balance. A damaged one (a record that does not read) is named once and opened
// again from the balance: its totals could not be trusted to sum to it.
std::array<Data::LedgerEntry, Data::Reasons> Data::GetLedger() {
    std::array<LedgerEntry, Reasons> ledger{};
    const std::optional<std::string> text   = ReadListText(kLedger);
    bool                             opened = false, sound = true;
    for (const std::string& record : RecordList::Split(text.value_or(""))) {
        const std::vector<std::string> fields = RecordList::Fields(record);
        int                            index  = -1;
        for (int r = 0; r < Reasons && fields.size() == 3; ++r)
            if (fields[0] == ReasonName(static_cast<Reason>(r))) index = r;
        const std::optional<std::int64_t> count = index >= 0 ? WholeNumberIn(fields[1]) : std::nullopt;
        const std::optional<std::int64_t> total = index >= 0 ? WholeNumberIn(fields[2]) : std::nullopt;
        if (!count || !total || *count < 0) {
            sound = false;
            break;
        }
        ledger[index] = {*count, *total};
        opened |= index == 0;
    }
    if (text && (!sound || !opened))
        WarnOnce(kLedger, *text,
                 "Data: \"" + std::string(kLedger) + "\" holds " + Shown(*text) +
                     ", which is not a ledger; it opens again with the balance");
    if (!text || !sound || !opened)
        ledger = {LedgerEntry{1, Store().HasKey(kMoney) ? GetMoney() : BaseDefine::InitMoney}};
    return ledger;
}

std::int64_t Data::LedgerSum() {
    std::int64_t sum = 0;
    for (const LedgerEntry& entry : GetLedger()) sum += entry.total;
    return sum;
}

void Data::WriteLedger(const std::array<LedgerEntry, Reasons>& ledger) {
    std::vector<std::string> records;
    for (int r = 0; r < Reasons; ++r)
        if (r == 0 || ledger[r].count != 0)
            records.push_back(std::string(ReasonName(static_cast<Reason>(r))) + ":" + std::to_string(ledger[r].count) +
                              ":" + std::to_string(ledger[r].total));
    Store().SetString(kLedger, RecordList::Join(records));
}

std::int64_t Data::Book(std::int64_t change, Reason reason) {
    std::array<LedgerEntry, Reasons> ledger = GetLedger();  // opened from the balance before it moves
    const int                        before = GetMoney();
    const int    after = static_cast<int>(std::clamp<std::int64_t>(before + change, 0, BaseDefine::Max_Money_Value));
    LedgerEntry& entry = ledger[static_cast<int>(reason)];
    entry.count += 1;
    entry.total += after - before;
    Store().SetInt(kMoney, after);
    WriteLedger(ledger);
    return after - before;
}

bool Data::Move(std::int64_t change, Reason reason, const std::function<bool()>& record, std::int64_t& moved) {
    bool       paid = false;
    const bool kept = WriteTogether([&] {
        if (record && !record()) return;
        moved = Book(change, reason);
        paid  = true;
    });
    return kept && paid;
}

namespace {

Data::Reason ReasonOf(BaseDefine::CoinReceivedPosition position) {
    using Position = BaseDefine::CoinReceivedPosition;
    switch (position) {
        case Position::Sign:
        case Position::Sign_VideoAD: return Data::Reason::Daily;
        case Position::Bank:
        case Position::Bank_VideoAD: return Data::Reason::Bank;
        case Position::Level: return Data::Reason::Level;
        case Position::Level_VideoAD: return Data::Reason::LevelTriple;
        default: return Data::Reason::Development;
    }
}

Data::Reason ReasonOf(BaseDefine::CoinSpendPosition position) {
    using Position = BaseDefine::CoinSpendPosition;
    switch (position) {
        case Position::Weapon_Unlock: return Data::Reason::WeaponBuy;
        case Position::Weapon_Update: return Data::Reason::Upgrade;
        default: return Data::Reason::Development;
    }
}

}  // namespace

bool Data::AddMoney(int addValue, BaseDefine::CoinReceivedPosition position) {
    return AddMoney(addValue, position, ReasonOf(position));
}

// A balance that was never stored is a new player's: InitMoney, whichever coin
// operation comes first, so that a first gain does not drop the starting coins.
bool Data::AddMoney(int addValue, BaseDefine::CoinReceivedPosition position, Reason reason,
                    const std::function<bool()>& record) {
    std::int64_t moved = 0;
    if (!Move(addValue, reason, record, moved)) return false;
    Report("EarnCurrency", BaseDefine::GA_EVENT_CoinReceived, addValue, BaseDefine::ToString(position));
    return true;
}

bool Data::TakeMoney(int takeValue, BaseDefine::CoinSpendPosition position, const std::function<bool()>& record) {
    std::int64_t moved = 0;
    if (!Move(-std::int64_t{takeValue}, ReasonOf(position), record, moved)) return false;
    Report("SpendCurrency", BaseDefine::GA_EVENT_CoinSpend, takeValue, BaseDefine::ToString(position));
    return true;
}

// ---- Coin purchases -------------------------------------------------------------------------

namespace {

// Empty pieces are dropped, so "a,,b" gives a and b, and an empty text gives no ids. A last id
// without a comma behind it is taken up to the end of the text.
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

// The inverse of SplitIds for ids that are not empty and contain no comma, which CreditPurchase
// makes sure of before it stores one.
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
        Book(gold, Reason::Pack);
        AddPurchase();
        store.SetString(kPurchaseCredited, JoinIds(ids));
        credited = true;
    });
    if (!kept || !credited) return false;
    Report("EarnCurrency", BaseDefine::GA_EVENT_CoinReceived, gold,
           BaseDefine::ToString(BaseDefine::CoinReceivedPosition::System));
    return true;
}

// Drops each id for which `finished` returns true. A forgotten id is no longer recognised, so
// CreditPurchase would pay for it again; the callback may say true only for transactions that will
// not be delivered any more. The store is written only when something was removed.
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
    // Until the level table is loaded there is no upper limit, since clamping against an absent
    // table would wipe out real progress. The check for an empty table matters too: its size 0
    // would put the upper limit below the lower limit 1.
    const int levels =
        ReadLevel::init && !ReadLevel::init->Level.empty() ? static_cast<int>(ReadLevel::init->Level.size()) : INT_MAX;
    return GetIntInRange(kCurrentLevel, 1, 1, levels);
}
void Data::SetCurrentLevel(int level) {
    // The level only ever rises here: with 7 stored, replaying level 3 changes nothing.
    if (level > GetIntCreating(kCurrentLevel, 1)) Store().SetInt(kCurrentLevel, level);
}

// -1 is the default as well as the lowest accepted value, so a new save reads as -1 without a
// warning.
int  Data::GetCurrentWeapon() { return GetIntInRange(kCurrentWeapon, -1, -1, 2); }
void Data::SetCurrentWeapon(int level) { Store().SetInt(kCurrentWeapon, level); }

// ---- Record lists -------------------------------------------------------------------------

// A list is made when it is missing, and also when it is stored empty: growing
// an empty list from position 0 would append the first row locked ("1:false:0"),
// leaving the player nothing to play.
void Data::InitList(const ListShape& shape, const std::vector<int>& ids) {
    KeyValueStore&           store   = Store();
    std::vector<std::string> records = RecordList::Split(ReadListText(shape.key).value_or(""));
    if (records.size() > ids.size() + kSpareRecords) {
        // Far more records than the table has rows (a hand-made list of thousands):
        // no save the game made holds them, the rows past the table name nothing
        // the game has, and every reader would walk them on each refresh. A few
        // more than the table (a newer version's rows) are kept.
        Debug::LogWarning("Data: \"" + std::string(shape.key) + "\" holds " +
                          Decimal(static_cast<int>(records.size())) + " records for a table of " +
                          Decimal(static_cast<int>(ids.size())) + " rows; the records past the table are dropped");
        records.resize(std::max<size_t>(ids.size(), 1));
        store.SetString(shape.key, RecordList::Join(records));
        return;
    }
    if (records.empty())
        records.emplace_back(shape.firstRecord);
    else if (records.size() == ids.size())
        return;
    for (size_t i = records.size(); i < ids.size(); ++i) records.push_back(Decimal(ids[i]) + std::string(shape.suffix));
    store.SetString(shape.key, RecordList::Join(records));
}

std::vector<std::string> Data::ReadList(std::string_view key, std::string_view defaultText) {
    std::optional<std::string> text = ReadListText(key);
    if (!text || text->empty()) {
        Store().SetString(key, defaultText);
        text = std::string(defaultText);
    }
    return RecordList::Split(*text);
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

// Returns the first record that contains the ID. Split hands back a copy of the stored text, so
// moving the record out of it does not touch the save.
std::optional<std::string> Data::FindByContainment(std::string_view key, int id) {
    for (std::string& record : RecordList::Split(Store().GetString(key, "")))
        if (RecordList::Contains(record, id)) return std::move(record);
    return std::nullopt;
}

void Data::InitLevelList(const std::vector<int>& levelID) { InitList({kLevelList, "1:true:0", ":false:0"}, levelID); }

// A win count outside 0 to kMaxCount (a hand-edited save, one past 32 bits) is
// read clamped and written back so: the victory adds one to it.
std::optional<std::vector<std::string>> Data::GetLevelInfo(int id) {
    std::vector<std::string> records = RecordList::Split(ReadListText(kLevelList).value_or(""));
    for (std::string& record : records) {
        if (!RecordList::MatchesFirstField(record, id)) continue;
        std::vector<std::string>          fields = RecordList::Fields(record);
        const std::optional<std::int64_t> wins =
            fields.size() >= 3 ? WholeNumberIn(fields[2]) : std::optional<std::int64_t>{};
        if (!wins || !IsTrueOrFalse(fields[1])) {
            WarnMalformed("GetLevelInfo", kLevelList, record);
            continue;
        }
        if (*wins < 0 || *wins > kMaxCount || !RecordList::ParseInt(fields[2])) {
            const std::string was = record;
            fields[2]             = Decimal(static_cast<int>(std::clamp<std::int64_t>(*wins, 0, kMaxCount)));
            record.clear();
            for (const std::string& field : fields) record += (record.empty() ? "" : ":") + field;
            Debug::LogWarning("Data.GetLevelInfo: the record " + Shown(was) + " of \"" + std::string(kLevelList) +
                              "\" counts wins outside 0 to " + Decimal(kMaxCount) +
                              "; it is read and written back as " + Shown(record));
            Store().SetString(kLevelList, RecordList::Join(records));
        }
        return std::vector<std::string>(fields.begin() + 1, fields.end());
    }
    return std::nullopt;
}

void Data::UpdateLevelInfo(int id, int v1) {
    v1 = std::clamp(v1, 0, kMaxCount);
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

// Returns true on every path, even when the list does not exist and nothing was bought, so the
// result does not prove ownership; GetWeaponIsBuy does.
bool Data::WeaponBuy(int id) {
    std::vector<std::string> records;
    if (!ReadExistingList(kGarageList, "WeaponBuy", records)) return true;
    // The first weapon is owned from the start, so its record is always written so.
    std::vector<std::string> rebuilt{"1001:true"};
    // Starts at 1 because the first record has just been written anew. A weapon already owned has
    // no "false" left to replace and stays as it is.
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
    // The numbers are read only to check that the record is usable; they are then discarded.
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
        // The upgrades bought are a count from 0 to one below the highest top level
        // of the weapon table (a chain shares one count, so a weapon may hold its
        // chain's, above its own top): a count of -5 would show "LV.-4" and price
        // the next upgrade at nothing. Read clamped, written back so.
        int top = ReadProp::init && !ReadProp::init->Prop.empty() ? 0 : kMaxCount;
        if (ReadProp::init)
            for (const Prop_struct& weapon : ReadProp::init->Prop) top = std::max(top, weapon.LvUp - 1);
        const float count = std::clamp(values[0], 0.0f, static_cast<float>(top));
        if (!(count == values[0])) {
            std::vector<std::string> fields = RecordList::Fields(record);
            fields[2]                       = RecordList::FormatFloat(count);
            std::string repaired;
            for (const std::string& field : fields) repaired += (repaired.empty() ? "" : ":") + field;
            Debug::LogWarning("Data.GetUpgradeInfo: the record " + Shown(record) + " of \"" +
                              std::string(kUpgradeList) + "\" counts upgrades outside 0 to " + Decimal(top) +
                              "; it is read and written back as " + Shown(repaired));
            std::vector<std::string> records = RecordList::Split(Store().GetString(kUpgradeList, ""));
            for (std::string& each : records)
                if (each == record) each = repaired;
            Store().SetString(kUpgradeList, RecordList::Join(records));
            values[0] = count;
        }
        return values;
    }
    return std::nullopt;
}

bool Data::WeaponUpgrade(int id, float v1, float v2, float v3, float v4) {
    std::vector<std::string> records;
    if (!ReadExistingList(kUpgradeList, "WeaponUpgrade", records)) return true;
    v1                       = std::clamp(std::isfinite(v1) ? v1 : 0.0f, 0.0f, static_cast<float>(kMaxCount));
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

// The ID is compared as text with the third field. ID 0 therefore matches an empty slot, and a
// caller should not ask for it when it means "none".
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

// An index without a record changes nothing and does not throw, unlike GetSlot. The flag must
// contain neither a colon nor a comma, as either would shift the fields or split the record.
// Passing 0 as `v2` empties the slot.
void Data::UpdateSlot(std::string_view key, std::string_view defaultText, int index, std::string_view v1, int v2) {
    std::vector<std::string> records = ReadList(key, defaultText);
    for (std::string& record : records)
        if (RecordList::MatchesFirstField(record, index))
            record = Decimal(index) + ":" + std::string(v1) + ":" + Decimal(v2);
    Store().SetString(key, RecordList::Join(records));
}

// A slot naming a weapon the weapon table does not list (once the table is in),
// or a weapon an earlier slot already holds, is emptied and written back so, with
// one warning: every reader then sees the same bar (an emptied slot neither
// counts as filled nor offers its weapon).
void Data::RepairEquipList() {
    std::vector<std::string> records = ReadList(kEquipList, kEquipListDefault);
    std::vector<std::string> held;
    bool                     changed = false;
    for (std::string& record : records) {
        std::vector<std::string> fields = RecordList::Fields(record);
        if (fields.size() < 3 || fields[2] == "0") continue;
        const std::optional<int> weapon  = RecordList::ParseInt(fields[2]);
        const bool               unknown = weapon && ReadProp::init && ReadProp::init->Get(*weapon) < 0;
        const bool               twice   = std::find(held.begin(), held.end(), fields[2]) != held.end();
        held.push_back(fields[2]);
        if (!unknown && !twice) continue;
        Debug::LogWarning("Data: slot " + fields[0] + " of \"" + std::string(kEquipList) + "\" holds weapon " +
                          fields[2] +
                          (unknown ? ", which the weapon table does not list" : ", which an earlier slot holds") +
                          "; the slot is emptied and written back so");
        record  = fields[0] + ":false:0";
        changed = true;
    }
    if (changed) Store().SetString(kEquipList, RecordList::Join(records));
}

std::array<std::string, 2> Data::GetEquipList(int equipIndex) {
    RepairEquipList();
    return GetSlot("GetEquipList", kEquipList, kEquipListDefault, equipIndex);
}

bool Data::GetEquip(int id) {
    RepairEquipList();
    return AnySlotHolds("GetEquip", kEquipList, kEquipListDefault, id);
}

int Data::GetEquipCount() {
    RepairEquipList();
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
    // The list is not created here, and 0 is the same status that a newly appended record would
    // get.
    if (!store.HasKey(key)) return 0;
    std::vector<std::string> records = RecordList::Split(store.GetString(key, ""));
    for (const std::string& record : records) {
        if (!RecordList::MatchesFirstField(record, id)) continue;
        std::vector<std::string> fields = RecordList::Fields(record);
        if (fields.size() >= 2)
            if (std::optional<int> status = RecordList::ParseInt(fields[1])) return *status;
        // The search goes on after a malformed record. If no other record matches, "1002:x" stays
        // in place and "1002:0" is appended behind it; later reads warn about the first and return
        // the status of the second.
        WarnMalformed(operation, key, record);
    }
    records.push_back(Decimal(id) + ":0");
    store.SetString(key, RecordList::Join(records));
    return 0;
}

// Unlike GetStatusByID, this does not append: an ID without a record leaves the list as it was. A
// matching record is rebuilt entirely, which also repairs a malformed one.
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
    AddMoney(1000000, BaseDefine::CoinReceivedPosition::System, Reason::Development);
    if (refreshInterface) refreshInterface();
}

// Goes through AddMoney, so the upper limit applies and the gain is reported like any other.
void Data::ShowMeMoney() { AddMoney(9600, BaseDefine::CoinReceivedPosition::System); }
