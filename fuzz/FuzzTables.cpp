// Content tables and upgrade files: mapped and checked as the loaders and the
// content validator do. The first byte picks the table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/ContentRules.h"
#include "data/Letter_class.h"
#include "data/Level_class.h"
#include "data/Monster_class.h"
#include "data/Pet_class.h"
#include "data/Player_class.h"
#include "data/Prop_class.h"
#include "data/Recharge_class.h"
#include "data/TableJson.h"
#include "data/UpgradeInfo_class.h"

namespace {

// Maps the text and, if that succeeds, runs the table's rules over the result. Text() is called
// for the mapping fault and for each rule fault, so building the messages is exercised as well.
// Callers name Table explicitly, while Check is deduced from the lambda.
template <class Table, class Check>
void MapAndCheck(std::string_view text, std::string_view key, TableJson::Mapper<Table> mapper, Check check) {
    TableFault fault;
    if (auto table = TableJson::Map<Table>(text, "data/Fuzz.json", key, mapper, fault)) {
        ContentRules rules(21);
        check(rules, *table);
        for (const TableFault& found : rules.faults) (void)found.Text();
    } else {
        (void)fault.Text();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The selector byte must exist: without this check data[0] would be read out of bounds and
    // size - 1 would wrap around.
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder gives every byte value a table, so no input is wasted. The characters '0' to
    // '7' (48 to 55) pick the cases in order: '0' gives 0, the levels, and '7' gives 7, the
    // upgrade record. Reordering the cases changes what a stored corpus input tests.
    switch (data[0] % 8) {
        case 0:
            MapAndCheck<Level_class>(text, "Level", &Level_class::FromJson,
                                     [](ContentRules& r, const Level_class& t) { r.CheckLevels(t, nullptr, nullptr); });
            break;
        case 1:
            MapAndCheck<Monster_class>(text, "Monster", &Monster_class::FromJson,
                                       [](ContentRules& r, const Monster_class& t) { r.CheckMonsters(t); });
            break;
        case 2:
            MapAndCheck<Player_class>(text, "Player", &Player_class::FromJson,
                                      [](ContentRules& r, const Player_class& t) { r.CheckPlayer(t); });
            break;
        case 3:
            MapAndCheck<Prop_class>(text, "Prop", &Prop_class::FromJson,
                                    [](ContentRules& r, const Prop_class& t) { r.CheckProps(t, nullptr); });
            break;
        case 4:
            MapAndCheck<Pet_class>(text, "Pet", &Pet_class::FromJson,
                                   [](ContentRules& r, const Pet_class& t) { r.CheckPets(t, nullptr); });
            break;
        case 5:
            MapAndCheck<Recharge_class>(text, "Recharge", &Recharge_class::FromJson,
                                        [](ContentRules& r, const Recharge_class& t) { r.CheckRecharge(t); });
            break;
        case 6:
            MapAndCheck<Letter_class>(text, "Letter", &Letter_class::FromJson,
                                      [](ContentRules& r, const Letter_class& t) { r.CheckLetters(t, nullptr); });
            break;
        // Only remainder 7 arrives here. An upgrade file is a single record, so the record type
        // itself takes the table's place.
        default:
            MapAndCheck<UpgradeInfo_struct>(
                text, "", &UpgradeInfo_class::RecordFromJson,
                [](ContentRules& r, const UpgradeInfo_struct& t) { r.CheckUpgradeRecord(t, 1001, nullptr); });
            break;
    }
    return 0;
}
