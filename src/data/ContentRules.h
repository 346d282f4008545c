#pragma once
// The rules a content table must keep beyond its shape, in one place: the game's
// table loaders refuse a table that breaks one (the boot stops on the load-error
// page) and the content validator lists every break before the content ships.
// Rules that compare two tables take the other one as a pointer and are skipped
// when it is null: a loader sees only its own table, the validator sees them all.
//
//   ContentRules rules;
//   rules.CheckMonsters(table);
//   for (const TableFault& fault : rules.faults) Report(fault);
//
// The rules: MonsterNum against the waves, wave monsters without a monster row,
// duplicate and out-of-sequence IDs, months out of order, days a level card cannot
// show, RechargeGold shorter than the coin packs, broken upgrade curves, Unlock and
// LevelID values naming levels that do not exist, and values that would stall or
// silently break a level (a zero speed, cooldown or clock, a negative range).
#include <optional>
#include <string>
#include <vector>

#include "data/TableFault.h"

class Level_class;
class Monster_class;
class Player_class;
class Prop_class;
class Pet_class;
class Recharge_class;
class Letter_class;
struct UpgradeInfo_struct;

class ContentRules {
public:
    // The largest value a designer means for each numeric field the game reads;
    // a larger one (1e20 coins, a speed of 1e30, not a number at all) is refused
    // with the field's file, row and name. The fields' lower bounds are the rules
    // above (above 0, not below 0, ...).
    struct Ceiling {
        const char* file;   // "data/Monster.json", ...
        const char* field;  // as the fault names it: "MovingSpeed", "Price[0].Price", "Monster[].WaitTime"
        double      most;
    };
    static const std::vector<Ceiling>& Ceilings();

    // `upgradeFileCount`: the weapons that have an upgrade file (1001.json ...); -1
    // when unknown (a loader), which skips that rule.
    explicit ContentRules(int upgradeFileCount = -1);

    void CheckLevels(const Level_class& levels, const Monster_class* monsters, const Recharge_class* packs);
    void CheckMonsters(const Monster_class& monsters);
    void CheckPlayer(const Player_class& player);
    void CheckProps(const Prop_class& props, const Level_class* levels);
    // The curve of one upgrade file, data/<fileID>.json.
    void CheckUpgradeRecord(const UpgradeInfo_struct& record, int fileID, const Prop_class* props);
    void CheckPets(const Pet_class& pets, const Level_class* levels);
    void CheckRecharge(const Recharge_class& packs);
    void CheckLetters(const Letter_class& letters, const Level_class* levels);

    std::vector<TableFault> faults;  // in the order found

private:
    void Add(const std::string& file, int row, std::optional<int> id, std::string field, std::string message);
    // Adds a fault when `value` is above its field's ceiling or not a finite number;
    // `shown` names the field in the fault (an index filled in).
    void Cap(const std::string& file, int row, std::optional<int> id, const char* field, double value,
             const std::string& shown = "");

    int upgradeFileCount;
};
