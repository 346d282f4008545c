// A first launch on the real save file: the boot makes the save's record lists
// from the shipped tables, and a second launch keeps them as they are.
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "BootFixture.h"
#include "data/RecordList.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "ui/menu/UIMain.h"

namespace boot_test {
namespace {

// The IDs of a shipped table's rows, in row order.
std::vector<int> TableIds(const std::string& file, const std::string& rowsKey) {
    // Parses the JSON directly instead of going through the game's loaders, so the expected IDs
    // don't depend on the code under test. A missing file makes the parse throw.
    nlohmann::json document;
    std::ifstream(ShippedAssets() / "data" / file) >> document;
    std::vector<int> ids;
    for (const auto& row : document[rowsKey]) ids.push_back(row["ID"].get<int>());
    return ids;
}

// The leading ID of every record of a stored list.
std::vector<int> StoredIds(const engine::KeyValueStore& save, const std::string& key) {
    std::vector<int> ids;
    // For "1:true:0" the colon is at index 1, so "1" is converted. Without a colon, find returns
    // npos and the whole record is used; an empty record makes stoi throw.
    for (const std::string& record : RecordList::Split(save.GetString(key)))
        ids.push_back(std::stoi(record.substr(0, record.find(':'))));
    return ids;
}

class BootSaveTest : public BootTest {
protected:
    // The process ID keeps test processes running at the same time out of each other's save.
    fs::path folder = fs::temp_directory_path() / ("uv_boot_save_" + std::to_string(::getpid()));
    void     SetUp() override {
        BootTest::SetUp();
        fs::remove_all(folder);
    }
    void TearDown() override {
        // The base class drops the runtime first, so the folder is deleted only after the game is
        // gone.
        BootTest::TearDown();
        fs::remove_all(folder);
    }
};

TEST_F(BootSaveTest, AFreshInstallGetsItsListsFromTheTablesAndKeepsThem) {
    const struct {
        const char*      key;
        std::vector<int> ids;
    } lists[] = {
        {"LevelList", TableIds("Level.json", "Level")}, {"GarageList", TableIds("Prop.json", "Prop")},
        {"UpgradeList", TableIds("Prop.json", "Prop")}, {"LetterList", TableIds("Letter.json", "Letter")},
        {"PetList", TableIds("Pet.json", "Pet")},
    };
    std::vector<std::string> firstTexts;
    {
        // This scope ends the first store's life before a second one opens the same folder, so the
        // second launch can only see what reached the disk.
        engine::SqliteKeyValueStore save(folder);
        BootScene(ShippedAssets(), save);
        ASSERT_TRUE(RunUntilMenu());
        for (const auto& list : lists) {
            // Whole vectors are compared, so a missing, repeated or reordered ID fails too.
            EXPECT_EQ(StoredIds(save, list.key), list.ids) << list.key;
            firstTexts.push_back(save.GetString(list.key));
        }
        EXPECT_EQ(save.GetString("LevelList").substr(0, 8), "1:true:0") << "the first level is open";
        EXPECT_EQ(save.GetInt("Money"), BaseDefine::InitMoney);
        EXPECT_TRUE(save.HasKey("DateTime"));
        EXPECT_TRUE(save.HasKey("FirstTime"));
        // The runtime holds a pointer to this local store, so it must go before the scope closes.
        runtime.reset();
    }
    // Published tables outlive the runtime; clearing them makes the second boot load its own, as a
    // new process would.
    ForgetTables();
    engine::SqliteKeyValueStore save(folder);
    BootScene(ShippedAssets(), save);
    ASSERT_TRUE(RunUntilMenu());
    for (size_t i = 0; i < std::size(lists); ++i)
        EXPECT_EQ(save.GetString(lists[i].key), firstTexts[i]) << lists[i].key << " changed on the second launch";
    EXPECT_EQ(UIManager::init->uIMain->startBtnText->text, "1");
    runtime.reset();
}

}  // namespace
}  // namespace boot_test
