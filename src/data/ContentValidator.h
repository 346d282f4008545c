#pragma once
// Checks the content tables of an assets folder before they ship: every table of
// <assets>/data and every weapon upgrade file, mapped exactly as the loaders map
// them, then the rules of ContentRules (the ones the loaders apply to each table,
// and those that compare tables), and missing or duplicate upgrade files; last,
// the strings tables of <assets>/strings (Strings::Check).
//
//   ContentValidator validator(assetsDir);
//   for (const TableFault& fault : validator.Run()) std::cout << fault.Text() << '\n';
//
//   int faults = RunContentValidation(assetsDir, std::cout);   // undead-volley --validate-content
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentRules.h"
#include "data/ReadUpgradeInfo.h"
#include "data/TableFault.h"
#include "data/TableJson.h"

class Level_class;
class Monster_class;
class Player_class;
class Prop_class;
class Pet_class;
class Recharge_class;
class Letter_class;

class ContentValidator {
public:
    // `upgradeFileCount` is ReadUpgradeInfo's MaxCount: the loader reads upgrade
    // files 1001.json ... (1000 + count).json.
    explicit ContentValidator(std::filesystem::path assetsDir, int upgradeFileCount = ReadUpgradeInfo::DefaultMaxCount);

    // Every fault found: first the tables that cannot be read or mapped, then the
    // rules, table by table (Level, Monster, Player, Prop, the upgrade files, Pet,
    // Recharge, Letter). A rule that needs another table is skipped when that table
    // did not load; its own fault is listed instead.
    std::vector<TableFault> Run();

private:
    template <class Table>
    std::optional<Table> Load(const std::string& fileName, std::string_view rowsKey, TableJson::Mapper<Table> mapper);
    void Add(const std::string& file, int row, std::optional<int> id, std::string field, std::string message);

    void CheckUpgradeFiles(const Prop_class* props);
    void TakeRuleFaults();  // moves the rules' faults to the end of `faults`

    std::filesystem::path   assetsDir;
    int                     upgradeFileCount;
    std::vector<TableFault> faults;
    ContentRules            rules;
};

// Validates `assetsDir`, writes one line per fault and then a summary line to
// `out`, and returns the number of faults (0: the content may ship).
int RunContentValidation(const std::filesystem::path& assetsDir, std::ostream& out);
