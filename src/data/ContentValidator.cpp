/*
 * Loads seven content tables and the numbered upgrade files, and gathers everything wrong with
 * them into one list, which is then printed with a summary. A table that fails to load leaves one
 * fault and an empty optional, so the checks that need it are skipped or get a null pointer while
 * the rest go on. Rule faults collect in the ContentRules member first and are moved over at set
 * points, which keeps the final list in table order.
 */
#include "data/ContentValidator.h"

#include <map>

#include "data/Letter_class.h"
#include "data/Level_class.h"
#include "data/Monster_class.h"
#include "data/Pet_class.h"
#include "data/Player_class.h"
#include "data/Prop_class.h"
#include "data/Recharge_class.h"
#include "data/Strings.h"
#include "data/UpgradeInfo_class.h"
#include "platform/io/TextFile.h"

namespace {

// The first weapon's ID and its upgrade file: weapon 1000 + n has data/<1000 + n>.json.
constexpr int FirstItemID = 1001;

// The leading slash lets callers form "data/1001.json" by plain joining; Load strips it again
// before building the path.
std::string UpgradeFileName(int id) { return "/" + std::to_string(id) + ".json"; }

}  // namespace

// The rules get the same count that bounds the loop in CheckUpgradeFiles, so both work from one
// number of weapons.
ContentValidator::ContentValidator(std::filesystem::path assetsDir, int upgradeFileCount)
    : assetsDir(std::move(assetsDir)), upgradeFileCount(upgradeFileCount), rules(upgradeFileCount) {}

void ContentValidator::Add(const std::string& file, int row, std::optional<int> id, std::string field,
                           std::string message) {
    faults.push_back(TableFault{file, row, id, std::move(field), std::move(message)});
}

void ContentValidator::TakeRuleFaults() {
    for (TableFault& fault : rules.faults) faults.push_back(std::move(fault));
    // Without this, the next call would append the moved-from faults a second time.
    rules.faults.clear();
}

template <class Table>
std::optional<Table> ContentValidator::Load(const std::string& fileName, std::string_view rowsKey,
                                            TableJson::Mapper<Table> mapper) {
    const std::string      shown = "data" + fileName;
    // The slash has to go: joining a std::filesystem path with one that starts at the root would
    // drop the assets folder.
    const engine::TextFile file  = engine::TextFile::Read(assetsDir / "data" / fileName.substr(1));
    if (!file.Ok()) {
        Add(shown, -1, std::nullopt, {}, file.error);
        return std::nullopt;
    }
    TableFault           fault;
    std::optional<Table> table = TableJson::Map(file.text, shown, rowsKey, mapper, fault);
    if (!table) faults.push_back(std::move(fault));
    return table;
}

std::vector<TableFault> ContentValidator::Run() {
    // Both lists start empty, so a second Run does not repeat the faults of the first.
    faults.clear();
    rules.faults.clear();
    const auto levels   = Load<Level_class>("/Level.json", "Level", &Level_class::FromJson);
    const auto monsters = Load<Monster_class>("/Monster.json", "Monster", &Monster_class::FromJson);
    const auto player   = Load<Player_class>("/Player.json", "Player", &Player_class::FromJson);
    const auto props    = Load<Prop_class>("/Prop.json", "Prop", &Prop_class::FromJson);
    const auto pets     = Load<Pet_class>("/Pet.json", "Pet", &Pet_class::FromJson);
    const auto packs    = Load<Recharge_class>("/Recharge.json", "Recharge", &Recharge_class::FromJson);
    const auto letters  = Load<Letter_class>("/Letter.json", "Letter", &Letter_class::FromJson);

    // These pointers look into the optionals above, which live until Run returns.
    const Level_class*    levelTable = levels ? &*levels : nullptr;
    const Recharge_class* packTable  = packs ? &*packs : nullptr;
    if (levels) rules.CheckLevels(*levels, monsters ? &*monsters : nullptr, packTable);
    if (monsters) rules.CheckMonsters(*monsters);
    if (player) rules.CheckPlayer(*player);
    if (props) rules.CheckProps(*props, levelTable);
    // Moved now because CheckUpgradeFiles adds load faults straight to the list; they would
    // otherwise come before those of Level to Prop.
    TakeRuleFaults();
    CheckUpgradeFiles(props ? &*props : nullptr);
    if (pets) rules.CheckPets(*pets, levelTable);
    if (packs) rules.CheckRecharge(*packs);
    if (letters) rules.CheckLetters(*letters, levelTable);
    TakeRuleFaults();
    for (TableFault& fault : Strings::Check(assetsDir)) faults.push_back(std::move(fault));
    return faults;
}

void ContentValidator::CheckUpgradeFiles(const Prop_class* props) {
    // Maps each weapon ID to the first file that claimed it. If 1001.json and 1002.json both hold
    // ID 1001, the fault is put on 1002.json and names data/1001.json, and the second curve is not
    // checked.
    std::map<int, std::string> fileOfID;
    for (int i = 0; i < upgradeFileCount; ++i) {
        const int         fileID   = FirstItemID + i;
        const std::string fileName = UpgradeFileName(fileID);
        const std::string shown    = "data" + fileName;
        const auto        record   = Load<UpgradeInfo_struct>(fileName, "", &UpgradeInfo_class::RecordFromJson);
        if (!record) continue;

        if (auto [at, fresh] = fileOfID.emplace(record->ID, shown); !fresh) {
            Add(shown, -1, std::nullopt, "ID",
                "weapon " + std::to_string(record->ID) + " already has an upgrade curve in " + at->second +
                    "; the loader stops at this file");
            continue;
        }
        rules.CheckUpgradeRecord(*record, fileID, props);
        // Taken after each file, so that its rule faults stay ahead of a load or duplicate fault
        // of the next one.
        TakeRuleFaults();
    }
}

int RunContentValidation(const std::filesystem::path& assetsDir, std::ostream& out) {
    ContentValidator              validator(assetsDir);
    const std::vector<TableFault> faults = validator.Run();
    for (const TableFault& fault : faults) out << fault.Text() << '\n';
    if (faults.empty())
        out << "content check passed: " << (assetsDir / "data").string() << " (7 tables, "
            << ReadUpgradeInfo::DefaultMaxCount << " upgrade files)\n";
    else
        out << "content check failed: " << faults.size() << (faults.size() == 1 ? " fault" : " faults") << " in "
            << (assetsDir / "data").string() << '\n';
    return static_cast<int>(faults.size());
}
