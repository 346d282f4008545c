/*
 * Checks the parsed content tables against the rules the game relies on and collects what breaks
 * them as TableFault entries in `faults`. Each Check method walks one table, tests the lower
 * bounds and the links between rows itself, and leaves the upper bounds to Cap, which looks them
 * up in the list from Ceilings. Findings from both go through Add. Other tables come in as
 * pointers, and a null one skips the tests that need it. The methods share no state but the
 * growing fault list, so they can run in any order, and a bad row does not stop the rows after it
 * from being checked.
 */
#include "data/ContentRules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "data/BaseDefine.h"
#include "data/Letter_class.h"
#include "data/Level_class.h"
#include "data/Monster_class.h"
#include "data/Pet_class.h"
#include "data/Player_class.h"
#include "data/Prop_class.h"
#include "data/Recharge_class.h"
#include "data/UpgradeInfo_class.h"

namespace {

// These paths label the faults and are also compared as text with the file names in Ceilings(). If
// one is changed here but not there, Cap finds no entry and that table silently loses its upper
// limits.
const std::string LevelFile    = "data/Level.json";
const std::string MonsterFile  = "data/Monster.json";
const std::string PlayerFile   = "data/Player.json";
const std::string PropFile     = "data/Prop.json";
const std::string PetFile      = "data/Pet.json";
const std::string RechargeFile = "data/Recharge.json";
const std::string LetterFile   = "data/Letter.json";

// The month names the level select pages by, in page order (UIManager.Month).
constexpr std::array<std::string_view, 12> Months = {"Jan", "Feb", "Mar",  "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
// Indexed like Months. February has 29 days because the tables give no year to test a leap day
// against.
constexpr std::array<int, 12>              DaysIn = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The save keeps the first weapon, pet and letter record as "1001..." whatever the
// table says, and finds records by the ID's digits: IDs must have four digits.
constexpr int FirstItemID = 1001;

// Writes the shortest text that reads back as the same float, so 0.1f is shown as "0.1", where
// std::to_string would give "0.100000".
std::string Num(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The match is exact and case-sensitive: "Sept" gives 8, while "Sep" or "jan" gives -1. Callers
// must test for -1 before they index DaysIn.
int MonthIndex(std::string_view month) {
    for (size_t i = 0; i < Months.size(); ++i)
        if (Months[i] == month) return static_cast<int>(i);
    return -1;
}

// A day as the level card and the loading page's two digits show it: "1" ... "31".
int DayNumber(std::string_view name) {
    // A result of 0 means not a day. "07" is refused for its leading zero, and the limit of two
    // characters also keeps the sum below from overflowing. The result can be as high as 99, so
    // the caller compares it with the length of the month.
    if (name.empty() || name.size() > 2 || name[0] == '0') return 0;
    int day = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return 0;
        day = day * 10 + (c - '0');
    }
    return day;
}

std::string Levels(const Level_class& levels) {
    const size_t n = levels.Level.size();
    return LevelFile + " has " + std::to_string(n) + (n == 1 ? " level" : " levels");
}

// Searches by ID instead of testing the number against the row count, so the answer stays right
// when the level table's own IDs have gaps or are out of order.
bool LevelExists(const Level_class& levels, int id) {
    for (const Level_struct& row : levels.Level)
        if (row.ID == id) return true;
    return false;
}

// Begins with the slash because the caller puts "data" in front: 1003 becomes "data/1003.json".
std::string UpgradeFileName(int id) { return "/" + std::to_string(id) + ".json"; }

}  // namespace

// A negative count means the number of upgrade files is unknown and turns off the upgrade-file
// test in CheckProps.
ContentRules::ContentRules(int upgradeFileCount) : upgradeFileCount(upgradeFileCount) {}

// Inclusive upper limits, found by file and field together, since names such as Hp and
// AnimationSpeed occur in more than one table. Empty brackets, as in "RechargeGold[]", stand for
// every element of a list. A new Cap call needs an entry here with exactly the same field text, or
// it checks nothing. The list is built on the first call and lives as long as the program, so the
// returned reference stays valid.
const std::vector<ContentRules::Ceiling>& ContentRules::Ceilings() {
    constexpr double                  Coins    = BaseDefine::Max_Money_Value;
    static const std::vector<Ceiling> ceilings = {
        {"data/Level.json", "Time", 36000},  // seconds: ten hours
        {"data/Level.json", "MonsterNum", 10000},
        {"data/Level.json", "Monster[].WaitTime", 3600},
        {"data/Level.json", "Reward[0].Num", Coins},
        {"data/Level.json", "OfflineRevenue", 1000000},
        {"data/Level.json", "IncomeTime", 100000},  // minutes
        {"data/Level.json", "PermanentAD", 1000000},
        {"data/Level.json", "IncomeDecay", Coins},
        {"data/Level.json", "RechargeGold[]", Coins},
        {"data/Monster.json", "MovingSpeed", 50},
        {"data/Monster.json", "AnimationSpeed", 10},
        {"data/Monster.json", "AtkCd", 600},
        {"data/Monster.json", "Head", 100},
        {"data/Monster.json", "Body", 100},
        {"data/Monster.json", "Range", 100},
        {"data/Monster.json", "WaitTime", 3600},
        {"data/Monster.json", "Hp", 100000000},
        {"data/Monster.json", "Atk", 1000000},
        {"data/Player.json", "Hp", 1000000},
        {"data/Player.json", "RetreatSpeed", 50},
        {"data/Player.json", "AnimationSpeed", 10},
        {"data/Prop.json", "MotionSpeed", 100},
        {"data/Prop.json", "AtkRange", 100},
        {"data/Prop.json", "AtkFrequency", 10},
        {"data/Prop.json", "LvUp", 1000},
        {"data/Prop.json", "CdTime", 600},
        {"data/Prop.json", "NumLimit[0].BasisNum", 10000},
        {"data/Prop.json", "Price[0].Price", Coins},
        {"data/Pet.json", "AttackRateA", 100},
        {"data/Pet.json", "AttackRateB", 100},
        {"data/Pet.json", "AttackRateC", 100},
        {"data/Pet.json", "AttackDeviation", 100},
        {"data/Pet.json", "AttackCDTime", 600},
        {"data/Pet.json", "HeadShotTime", 600},
        {"data/Pet.json", "HitTime", 600},
        {"data/Recharge.json", "Price", 1000000},
    };
    return ceilings;
}

// Reports `value` if it is above the ceiling of its file and field. `field` is the key for the
// lookup, while `shown`, when not empty, is the name put in the report: the key "RechargeGold[]"
// may be shown as "RechargeGold[2]". A pair without a ceiling passes without a fault.
void ContentRules::Cap(const std::string& file, int row, std::optional<int> id, const char* field, double value,
                       const std::string& shown) {
    for (const Ceiling& ceiling : Ceilings()) {
        if (file != ceiling.file || std::string_view(field) != ceiling.field) continue;
        // Finite negative numbers pass, because lower bounds are the callers' business; a value
        // they have reported as below 0 is not reported again here. The isfinite test is needed
        // for minus infinity, which would pass the comparison alone.
        if (std::isfinite(value) && value <= ceiling.most) return;
        Add(file, row, id, shown.empty() ? field : shown,
            "is " + Num(static_cast<float>(value)) + ", above the largest value meant, " +
                Num(static_cast<float>(ceiling.most)));
        return;
    }
}

// Row numbers count from 0. A row of -1 with no id marks a fault of the table or file as a whole,
// not of one row.
void ContentRules::Add(const std::string& file, int row, std::optional<int> id, std::string field,
                       std::string message) {
    faults.push_back(TableFault{file, row, id, std::move(field), std::move(message)});
}

// Without `monsters` the wave IDs are not looked up, and without `packs` the length of
// RechargeGold is not tested. The row order matters here: the page and day tests compare a row
// with the one before it.
void ContentRules::CheckLevels(const Level_class& levels, const Monster_class* monsters, const Recharge_class* packs) {
    if (levels.Level.empty()) Add(LevelFile, -1, std::nullopt, "Level", "lists no levels");
    // Gathered once so that the lookups in the wave loop below need not scan the monster table for
    // each ID.
    std::set<int> monsterIDs;
    if (monsters)
        for (const Monster_struct& m : monsters->Monster) monsterIDs.insert(m.ID);
    std::map<int, int> rowOfID;
    int                page    = -1;  // level-select page of the current month group
    int                lastDay = 0;
    for (size_t r = 0; r < levels.Level.size(); ++r) {
        const Level_struct& level = levels.Level[r];
        const int           row   = static_cast<int>(r);

        // Ties the file, row and ID of the current level to the report, so the tests below name
        // just the field and the problem.
        auto fault = [&](std::string field, std::string message) {
            Add(LevelFile, row, level.ID, std::move(field), std::move(message));
        };

        // emplace leaves the first row in the map when the ID is taken, so a third copy is also
        // reported against the first. A duplicate skips the position test: IDs 1, 2, 2 give one
        // fault for row 2, not two.
        if (auto [at, fresh] = rowOfID.emplace(level.ID, row); !fresh)
            fault("ID", "duplicate of row " + std::to_string(at->second));
        else if (level.ID != row + 1)
            fault("ID", "must be " + std::to_string(row + 1) + ": level n is row n - 1 everywhere in the game");

        // Consecutive rows of one month form a page; pages are found by month index.
        const bool newGroup = r == 0 || level.Month != levels.Level[r - 1].Month;
        // Stays -1 for an unknown name; the day test below then has no month length to use.
        const int  month    = MonthIndex(level.Month);
        // Rows Jan, Jan, Mar open pages 0 and 1, and Mar has month index 2, so the third row is a
        // fault. The page advances even for an unknown name, which keeps the months after it
        // aligned. The test for a 13th page has to come before the last branch, which uses `page`
        // as an index into Months.
        if (newGroup) {
            ++page;
            lastDay = 0;
            if (month < 0)
                fault("Month", Quoted(level.Month) +
                                   " is not a month the level select knows (Jan, Feb, Mar, Apr, May, Jun, Jul, "
                                   "Aug, Sept, Oct, Nov, Dec)");
            else if (page >= static_cast<int>(Months.size()))
                fault("Month", Quoted(level.Month) +
                                   " opens a 13th run of months; the level select has one "
                                   "page per month, Jan to Dec");
            else if (month != page)
                fault("Month", Quoted(level.Month) + " opens page " + std::to_string(page) +
                                   " of the level select, which must be " + Quoted(Months[static_cast<size_t>(page)]) +
                                   ": months run from Jan in order, one run of rows each");
        }
        const int day = DayNumber(level.Name);
        // For February, "30" is refused while "29" passes. Days must rise within a run of rows but
        // may leave gaps: 3, 7, 12 is fine, and 3, 3 is not.
        if (day == 0 || (month >= 0 && day > DaysIn[month]))
            fault("Name", Quoted(level.Name) + " is not a day of " + (month >= 0 ? level.Month : "the month") +
                              " (the level card shows the day number, 1 to " +
                              std::to_string(month >= 0 ? DaysIn[month] : 31) + ")");
        else if (day <= lastDay)
            fault("Name", "day " + level.Name + " does not come after day " + std::to_string(lastDay) +
                              " of the level before it in the same month");
        // A name that is no number leaves lastDay alone, so the next row is still compared with
        // the last readable day.
        if (day > 0) lastDay = day;

        if (level.Time <= 0) fault("Time", "is " + std::to_string(level.Time) + ": the level clock must be above 0");
        if (level.Monster.empty()) fault("Monster", "lists no waves");
        // Counts the entries of all waves, repeats included, since one monster ID may be listed
        // several times. The sum is compared with MonsterNum below.
        size_t listed = 0;
        for (size_t w = 0; w < level.Monster.size(); ++w) {
            const Monster_&   wave = level.Monster[w];
            const std::string at   = "Monster[" + std::to_string(w) + "]";
            listed += wave.ID.size();
            if (wave.ID.empty()) fault(at + ".ID", "the wave lists no monsters");
            if (wave.WaitTime < 0) fault(at + ".WaitTime", "is " + std::to_string(wave.WaitTime) + ", below 0");
            // The tests above need just the wave itself; the lookup below would report each ID as
            // missing if it ran with an empty set.
            if (!monsters) continue;
            for (size_t k = 0; k < wave.ID.size(); ++k)
                if (!monsterIDs.contains(wave.ID[k]))
                    fault(at + ".ID[" + std::to_string(k) + "]",
                          "monster " + std::to_string(wave.ID[k]) + " has no row in " + MonsterFile);
        }
        // Waves of 3 and 4 entries need a MonsterNum of 7. Testing for 0 and below first also
        // keeps a negative number out of the conversion to size_t.
        if (level.MonsterNum <= 0)
            fault("MonsterNum", "is " + std::to_string(level.MonsterNum) + ": a level needs a monster to be won");
        else if (listed != static_cast<size_t>(level.MonsterNum))
            fault("MonsterNum", "is " + std::to_string(level.MonsterNum) + ", but the waves list " +
                                    std::to_string(listed) + " monsters");

        if (level.Reward.empty())
            fault("Reward", "is empty; entry 0 holds the coins of the first clear");
        else if (level.Reward[0].Num < 0)
            fault("Reward[0].Num", "is " + std::to_string(level.Reward[0].Num) + ", below 0");
        // The names serve both as the field in the report and as the key for Cap further down, so
        // they must match the texts in Ceilings().
        const std::pair<const char*, int> amounts[] = {{"OfflineRevenue", level.OfflineRevenue},
                                                       {"IncomeTime", level.IncomeTime},
                                                       {"PermanentAD", level.PermanentAD},
                                                       {"IncomeDecay", level.IncomeDecay}};
        for (const auto& [field, value] : amounts)
            if (value < 0) fault(field, "is " + std::to_string(value) + ", below 0");
        // A pack without an entry would pay nothing, since CoinPackGold gives 0 for it. Extra
        // entries are allowed, as no pack refers to them.
        if (packs && level.RechargeGold.size() < packs->Recharge.size())
            fault("RechargeGold", "has " + std::to_string(level.RechargeGold.size()) + " entries, but " + RechargeFile +
                                      " has " + std::to_string(packs->Recharge.size()) +
                                      " coin packs (one entry per pack)");
        // An element gets at most one fault: below 0 is reported here, and the rest go to Cap
        // under the shared key, with the real index for the report.
        for (size_t i = 0; i < level.RechargeGold.size(); ++i)
            if (level.RechargeGold[i] < 0)
                fault("RechargeGold[" + std::to_string(i) + "]",
                      "is " + std::to_string(level.RechargeGold[i]) + ", below 0");
            else
                Cap(LevelFile, row, level.ID, "RechargeGold[]", level.RechargeGold[i],
                    "RechargeGold[" + std::to_string(i) + "]");
        Cap(LevelFile, row, level.ID, "Time", level.Time);
        Cap(LevelFile, row, level.ID, "MonsterNum", level.MonsterNum);
        for (size_t w = 0; w < level.Monster.size(); ++w)
            Cap(LevelFile, row, level.ID, "Monster[].WaitTime", level.Monster[w].WaitTime,
                "Monster[" + std::to_string(w) + "].WaitTime");
        // Guarded because an empty Reward is reported above without leaving the row, and entry 0
        // must not be read then.
        if (!level.Reward.empty()) Cap(LevelFile, row, level.ID, "Reward[0].Num", level.Reward[0].Num);
        for (const auto& [field, value] : amounts) Cap(LevelFile, row, level.ID, field, value);
    }
}

// Needs no other table. The links from waves to monsters are tested from the level side, in
// CheckLevels.
void ContentRules::CheckMonsters(const Monster_class& monsters) {
    if (monsters.Monster.empty()) Add(MonsterFile, -1, std::nullopt, "Monster", "lists no monsters");
    std::map<int, int> rowOfID;
    for (size_t r = 0; r < monsters.Monster.size(); ++r) {
        const Monster_struct& m   = monsters.Monster[r];
        const int             row = static_cast<int>(r);

        auto fault = [&](std::string field, std::string message) {
            Add(MonsterFile, row, m.ID, std::move(field), std::move(message));
        };
        if (auto [at, fresh] = rowOfID.emplace(m.ID, row); !fresh)
            fault("ID", "duplicate of row " + std::to_string(at->second) + "; waves always get the first");
        // A range test is enough because the kinds run from 1 to 5 without a gap. If a kind is
        // added after Shield or before Normal, these bounds must move with it.
        if (m.Type < static_cast<int>(BaseDefine::EnemyType::Normal) ||
            m.Type > static_cast<int>(BaseDefine::EnemyType::Shield))
            fault("Type", "is " + std::to_string(m.Type) +
                              "; the kinds are 1 (Normal) to 5 (Shield), and there is "
                              "no template Zombie/200" +
                              std::to_string(m.Type));
        if (m.Hp <= 0) fault("Hp", "is " + std::to_string(m.Hp) + ": the monster would be dead at its spawn");
        // Values for which 0 is a fault as well as anything below it. WaitTime and Atk are kept
        // out of the list because 0 is allowed for them.
        const std::pair<const char*, float> positive[] = {{"MovingSpeed", m.MovingSpeed},
                                                          {"AnimationSpeed", m.AnimationSpeed},
                                                          {"AtkCd", m.AtkCd},
                                                          {"Head", m.Head},
                                                          {"Body", m.Body},
                                                          {"Range", m.Range}};
        // Written as a negated comparison so that NaN is caught too; `value <= 0` would be false
        // for it. Infinity passes here and is stopped by Cap.
        for (const auto& [field, value] : positive)
            if (!(value > 0)) fault(field, "is " + Num(value) + ", but must be above 0");
        if (m.WaitTime < 0) fault("WaitTime", "is " + Num(m.WaitTime) + ", below 0");
        if (m.Atk < 0) fault("Atk", "is " + std::to_string(m.Atk) + ", below 0");
        for (const auto& [field, value] : positive) Cap(MonsterFile, row, m.ID, field, value);
        Cap(MonsterFile, row, m.ID, "WaitTime", m.WaitTime);
        Cap(MonsterFile, row, m.ID, "Hp", m.Hp);
        Cap(MonsterFile, row, m.ID, "Atk", m.Atk);
    }
}

// Tests row 0 and ignores further rows. An empty table has to return early, because the reads
// below take the first element without another check.
void ContentRules::CheckPlayer(const Player_class& player) {
    if (player.Player.empty()) {
        Add(PlayerFile, -1, std::nullopt, "Player", "lists no rows; the game reads row 0");
        return;
    }
    const Player_struct& p = player.Player[0];
    if (p.Hp <= 0) Add(PlayerFile, 0, p.ID, "Hp", "is " + std::to_string(p.Hp) + ", but must be above 0");
    if (!(p.RetreatSpeed > 0))
        Add(PlayerFile, 0, p.ID, "RetreatSpeed", "is " + Num(p.RetreatSpeed) + ", but must be above 0");
    if (!(p.AnimationSpeed > 0))
        Add(PlayerFile, 0, p.ID, "AnimationSpeed", "is " + Num(p.AnimationSpeed) + ", but must be above 0");
    Cap(PlayerFile, 0, p.ID, "Hp", p.Hp);
    Cap(PlayerFile, 0, p.ID, "RetreatSpeed", p.RetreatSpeed);
    Cap(PlayerFile, 0, p.ID, "AnimationSpeed", p.AnimationSpeed);
}

// `levels` may be null; an unlock level is then not looked up, but two weapons sharing one are
// still reported.
void ContentRules::CheckProps(const Prop_class& props, const Level_class* levels) {
    if (props.Prop.empty()) Add(PropFile, -1, std::nullopt, "Prop", "lists no weapons");
    std::map<int, int> rowOfID;
    // Holds the latest row seen for an unlock level, unlike rowOfID, which keeps the first.
    std::map<int, int> rowOfUnlock;
    for (size_t r = 0; r < props.Prop.size(); ++r) {
        const Prop_struct& p   = props.Prop[r];
        const int          row = static_cast<int>(r);

        auto fault = [&](std::string field, std::string message) {
            Add(PropFile, row, p.ID, std::move(field), std::move(message));
        };
        // Stricter than the rule for pets and letters, where just row 0 has a fixed ID: here row 4
        // must have ID 1005, so a weapon cannot be inserted or removed in the middle without
        // renumbering the rows after it.
        if (auto [at, fresh] = rowOfID.emplace(p.ID, row); !fresh)
            fault("ID", "duplicate of row " + std::to_string(at->second));
        else if (p.ID != FirstItemID + row)
            fault("ID",
                  "must be " + std::to_string(FirstItemID + row) + ": the game takes ID - 1001 as the weapon's row");
        // With 8 files the loader reaches 1008.json, which belongs to row 7, so row 8 is the first
        // to be reported.
        if (upgradeFileCount >= 0 && row >= upgradeFileCount)
            fault("ID", "has no upgrade file: the loader reads only " + std::to_string(FirstItemID) + ".json to " +
                            std::to_string(FirstItemID + upgradeFileCount - 1) + ".json, so its attack is 0");

        if (p.LocusType != static_cast<int>(BaseDefine::WeaponLocusType::Parabola) &&
            p.LocusType != static_cast<int>(BaseDefine::WeaponLocusType::HorizontalLine))
            fault("LocusType", "is " + std::to_string(p.LocusType) + "; 0 (parabola) and 1 (horizontal line) exist");
        if (!(p.MotionSpeed > 0)) fault("MotionSpeed", "is " + Num(p.MotionSpeed) + ": a thrown weapon would not move");
        if (p.AtkFrequency < 1)
            fault("AtkFrequency", "is " + std::to_string(p.AtkFrequency) + ", but must be at least 1");
        if (p.LvUp < 1) fault("LvUp", "is " + std::to_string(p.LvUp) + ", but must be at least 1");
        if (p.AtkRange < 0) fault("AtkRange", "is " + std::to_string(p.AtkRange) + ", below 0");
        // The order of the branches matters: entry 0 may be read once the list is known not to be
        // empty. -1 and 20 pass, while 0 and -2 are faults. Price below follows the same pattern.
        if (p.NumLimit.empty())
            fault("NumLimit", "is empty; entry 0 holds the throws per level");
        else if (p.NumLimit[0].BasisNum == 0 || p.NumLimit[0].BasisNum < -1)
            fault("NumLimit[0].BasisNum", "is " + std::to_string(p.NumLimit[0].BasisNum) +
                                              "; it must be -1 (unlimited) or a number of throws above 0");
        if (p.Price.empty())
            fault("Price", "is empty; entry 0 holds the unlock price");
        else if (p.Price[0].Price < 0)
            fault("Price[0].Price", "is " + std::to_string(p.Price[0].Price) + ", below 0");
        if (p.Icon.empty()) fault("Icon", "names no picture");
        Cap(PropFile, row, p.ID, "MotionSpeed", p.MotionSpeed);
        Cap(PropFile, row, p.ID, "AtkRange", p.AtkRange);
        Cap(PropFile, row, p.ID, "AtkFrequency", p.AtkFrequency);
        Cap(PropFile, row, p.ID, "LvUp", p.LvUp);
        // For most weapons CdTime has this upper limit and no lower one; a value above 0 is
        // required just for the gravity weapons below.
        Cap(PropFile, row, p.ID, "CdTime", p.CdTime);
        if (!p.NumLimit.empty()) Cap(PropFile, row, p.ID, "NumLimit[0].BasisNum", p.NumLimit[0].BasisNum);
        if (!p.Price.empty()) Cap(PropFile, row, p.ID, "Price[0].Price", p.Price[0].Price);

        // Chosen by the text "Gravity" anywhere in the name, in exactly this case, so renaming a
        // weapon can switch these tests on or off. Elsewhere an AtkRange of 0 is allowed, but here
        // it is a fault.
        if (p.Name.find("Gravity") != std::string::npos) {
            if (!(p.CdTime > 0))
                fault("CdTime", "is " + Num(p.CdTime) + ": a gravity well lasts CdTime seconds, so it must be above 0");
            if (p.AtkRange <= 0)
                fault("AtkRange", "is " + std::to_string(p.AtkRange) + ": a gravity well needs a radius");
        }

        // An Unlock of 0 is required in row 0 and allowed in later rows, where it names no level
        // and so is neither looked up nor compared with other weapons.
        if (row == 0 && p.Unlock != 0)
            fault("Unlock", "is " + std::to_string(p.Unlock) +
                                ", but the first weapon is owned and equipped from the start, so it must be 0");
        else if (p.Unlock < 0)
            fault("Unlock", "is " + std::to_string(p.Unlock) + ", below 0");
        else if (p.Unlock > 0 && levels && !LevelExists(*levels, p.Unlock))
            fault("Unlock", "level " + std::to_string(p.Unlock) + " does not exist (" + Levels(*levels) + ")");
        if (p.Unlock > 0) {
            if (auto [at, fresh] = rowOfUnlock.emplace(p.Unlock, row); !fresh) {
                fault("Unlock", "level " + std::to_string(p.Unlock) + " also unlocks row " +
                                    std::to_string(at->second) +
                                    "; the victory screen hands over only the last of them");
                // Moves on to this row, after the message has used the old one. If rows 2, 5 and 6
                // share a level, row 5 is reported against 2 and row 6 against 5.
                at->second = row;
            }
        }
    }
}

// Checks the content of one upgrade file, so it is called once per file. `fileID` is the number in
// the file's name, and `props` may be null, which skips the comparisons with the weapon's LvUp.
void ContentRules::CheckUpgradeRecord(const UpgradeInfo_struct& record, int fileID, const Prop_class* props) {
    const std::string shown = "data" + UpgradeFileName(fileID);
    auto              fault = [&](std::string field, std::string message) {
        Add(shown, -1, std::nullopt, std::move(field), std::move(message));
    };
    if (record.ID != fileID)
        fault("ID", "is " + std::to_string(record.ID) + ", but the file is named for weapon " + std::to_string(fileID));

    // Looked up by the record's own ID, not by fileID, so a wrong ID also changes which LvUp is
    // used below. Stays null when the ID has no row. It points into `props` and is used just
    // within this call.
    const Prop_struct* weapon = nullptr;
    if (props) {
        const int row = props->Get(record.ID);
        if (row >= 0) weapon = &props->Prop[static_cast<size_t>(row)];
    }
    const std::vector<Levels_>& levels = record.Levels;
    // Must return here: the last test of the method calls levels.back(), which is undefined on an
    // empty vector.
    if (levels.empty()) {
        fault("Levels", "lists no levels: the weapon's attack would be 0");
        return;
    }
    for (size_t k = 0; k < levels.size(); ++k) {
        const Levels_&    entry = levels[k];
        const std::string at    = "Levels[" + std::to_string(k) + "]";
        // Entry 0 must be level 1, entry 1 level 2, and so on. A list 1, 2, 4 is reported at entry
        // 2, which must be 3.
        if (entry.Level != static_cast<int>(k) + 1)
            fault(at + ".Level", "is " + std::to_string(entry.Level) + ", but must be " + std::to_string(k + 1) +
                                     ": levels run 1, 2, 3, ... and a missing level has attack 0");
        // An attack equal to the level before passes; a drop is a fault. The test k > 0 protects
        // the read of the entry before, which entry 0 does not have.
        if (entry.Attack <= 0)
            fault(at + ".Attack", "is " + std::to_string(entry.Attack) + ", but must be above 0");
        else if (k > 0 && entry.Attack < levels[k - 1].Attack)
            fault(at + ".Attack", "is " + std::to_string(entry.Attack) + ", lower than the level before (" +
                                      std::to_string(levels[k - 1].Attack) + "): an upgrade would weaken the weapon");
        // With an LvUp of 10, a cost of 0 is a fault on levels 1 to 9 but allowed on level 10,
        // from which the weapon rises no further.
        if (entry.UpgradeMoney < 0)
            fault(at + ".UpgradeMoney", "is " + std::to_string(entry.UpgradeMoney) + ", below 0");
        else if (weapon && entry.UpgradeMoney == 0 && entry.Level < weapon->LvUp)
            fault(at + ".UpgradeMoney",
                  "is 0 below the weapon's top level " + std::to_string(weapon->LvUp) + ": that upgrade would be free");
    }
    // Looks at the last entry alone, relying on the loop above to report gaps. An LvUp of 10 with
    // a last level of 8 is a fault; levels beyond LvUp are accepted.
    if (weapon && levels.back().Level < weapon->LvUp)
        fault("Levels", "stops at level " + std::to_string(levels.back().Level) + ", but " + PropFile +
                            " lets the weapon rise to LvUp " + std::to_string(weapon->LvUp));
}

// An empty pet table is no fault, unlike the level, monster, player and weapon tables. `levels`
// may be null, as in CheckProps.
void ContentRules::CheckPets(const Pet_class& pets, const Level_class* levels) {
    std::map<int, int> rowOfID;
    std::map<int, int> rowOfUnlock;
    for (size_t r = 0; r < pets.Pet.size(); ++r) {
        const Pet_struct& p   = pets.Pet[r];
        const int         row = static_cast<int>(r);

        auto fault = [&](std::string field, std::string message) {
            Add(PetFile, row, p.ID, std::move(field), std::move(message));
        };
        // One fault at most for an ID, the most specific first. Rows after the first may use any
        // free number from 1000 to 9999, so gaps such as 1001, 1005 are accepted.
        if (auto [at, fresh] = rowOfID.emplace(p.ID, row); !fresh)
            fault("ID", "duplicate of row " + std::to_string(at->second));
        else if (row == 0 && p.ID != FirstItemID)
            fault("ID", "must be 1001: the save's pet list always starts with the record of pet 1001");
        else if (p.ID < 1000 || p.ID > 9999)
            fault("ID", "must have four digits, like every pet ID: the save finds a pet's record by its digits");

        // This range and the one for PassiveType follow the first and last member of their
        // enumerations. A kind added at the end has to replace the upper bound here, or its rows
        // are reported.
        if (p.ActiveType < static_cast<int>(BaseDefine::ActiveEffect::None) ||
            p.ActiveType > static_cast<int>(BaseDefine::ActiveEffect::MultiBullet))
            fault("ActiveType", "is " + std::to_string(p.ActiveType) + "; the attack kinds are 0 to 3");
        if (p.PassiveType < static_cast<int>(BaseDefine::PassiveEffect::None) ||
            p.PassiveType > static_cast<int>(BaseDefine::PassiveEffect::SummonBomb))
            fault("PassiveType", "is " + std::to_string(p.PassiveType) + "; the passive kinds are 0 to 7");
        // ActiveType 0 means no attack, so such a pet may leave its cooldown at 0. The upper limit
        // further down applies to it all the same.
        if (p.ActiveType != 0 && !(p.AttackCDTime > 0))
            fault("AttackCDTime", "is " + Num(p.AttackCDTime) + ": an attacking pet needs a cooldown above 0");
        const std::pair<const char*, float> notNegative[] = {
            {"AttackRateA", p.AttackRateA},         {"AttackRateB", p.AttackRateB},   {"AttackRateC", p.AttackRateC},
            {"AttackDeviation", p.AttackDeviation}, {"HeadShotTime", p.HeadShotTime}, {"HitTime", p.HitTime}};
        // NaN is not below 0, so it takes the else branch, where Cap refuses it as not finite.
        for (const auto& [field, value] : notNegative)
            if (value < 0)
                fault(field, "is " + Num(value) + ", below 0");
            else
                Cap(PetFile, row, p.ID, field, value);
        Cap(PetFile, row, p.ID, "AttackCDTime", p.AttackCDTime);
        if (p.PosIndex < 0) fault("PosIndex", "is " + std::to_string(p.PosIndex) + ", below 0");
        if (p.PrefabName.empty())
            fault("PrefabName", "names no template (the pet is created from \"Pet/\" + PrefabName)");

        // Unlike a weapon, a pet has no exemption for an Unlock of 0: the number must be the ID of
        // a level. A missing level ends the chain, so two pets on the same missing level are each
        // reported for that and not as sharing it.
        if (levels && !LevelExists(*levels, p.Unlock))
            fault("Unlock", "level " + std::to_string(p.Unlock) + " does not exist (" + Levels(*levels) + ")");
        else if (auto [at, fresh] = rowOfUnlock.emplace(p.Unlock, row); !fresh) {
            fault("Unlock", "level " + std::to_string(p.Unlock) + " also unlocks row " + std::to_string(at->second) +
                                "; the victory screen hands over only the last of them");
            // Set after the message above is built, since that still needs the earlier row.
            at->second = row;
        }
    }
}

// A pack is known by its row, as in CoinPackProductId, so IDs are not tested for order or
// duplicates and just label the faults. Moving a row changes which store product it belongs to. An
// empty table is accepted.
void ContentRules::CheckRecharge(const Recharge_class& packs) {
    for (size_t r = 0; r < packs.Recharge.size(); ++r) {
        const Recharge_struct& p   = packs.Recharge[r];
        const int              row = static_cast<int>(r);
        // CoinPackPriceLabel returns an empty text for other types, so the pack would be shown
        // without a price.
        if (p.Type != 0 && p.Type != 1)
            Add(RechargeFile, row, p.ID, "Type",
                "is " + std::to_string(p.Type) + ": only 0 (\"￥\") and 1 (\"$\") show a price");
        // A price of 0 is allowed. NaN passes this comparison and is caught by Cap on the next
        // line.
        if (p.Price < 0) Add(RechargeFile, row, p.ID, "Price", "is " + Num(p.Price) + ", below 0");
        Cap(RechargeFile, row, p.ID, "Price", p.Price);
        if (p.Icon.empty()) Add(RechargeFile, row, p.ID, "Icon", "names no picture");
    }
}

// An empty letter table is accepted. Without `levels` the LevelID is not looked up, but letters
// sharing a level are still found.
void ContentRules::CheckLetters(const Letter_class& letters, const Level_class* levels) {
    std::map<int, int> rowOfID;
    std::map<int, int> rowOfLevel;
    for (size_t r = 0; r < letters.Letter.size(); ++r) {
        const Letter_struct& l   = letters.Letter[r];
        const int            row = static_cast<int>(r);

        auto fault = [&](std::string field, std::string message) {
            Add(LetterFile, row, l.ID, std::move(field), std::move(message));
        };
        // Same rule as for pets: row 0 must be 1001, and later rows need a free four-digit number
        // in any order.
        if (auto [at, fresh] = rowOfID.emplace(l.ID, row); !fresh)
            fault("ID", "duplicate of row " + std::to_string(at->second));
        else if (row == 0 && l.ID != FirstItemID)
            fault("ID", "must be 1001: the save's letter list always starts with the record of letter 1001");
        else if (l.ID < 1000 || l.ID > 9999)
            fault("ID", "must have four digits, like every letter ID: the save finds a letter's record by its digits");
        if (l.Title.empty()) fault("Title", "is empty");
        if (l.RewardCurrency < 0) fault("RewardCurrency", "is " + std::to_string(l.RewardCurrency) + ", below 0");
        // LevelID must name a real level, 0 included in the test. Letters that pass are then
        // compared with earlier ones, as one level can hand over a single letter.
        if (levels && !LevelExists(*levels, l.LevelID))
            fault("LevelID", "level " + std::to_string(l.LevelID) + " does not exist (" + Levels(*levels) + ")");
        else if (auto [at, fresh] = rowOfLevel.emplace(l.LevelID, row); !fresh) {
            fault("LevelID", "level " + std::to_string(l.LevelID) + " also unlocks row " + std::to_string(at->second) +
                                 "; the victory screen unlocks only the last of them");
            // Keeps the latest row, so a third letter on this level is reported against the
            // second, not the first.
            at->second = row;
        }
    }
}
