// A content file that is missing or malformed: the game shows the load-error page
// with the fault (file, row, field) and logs it, instead of waiting on the
// loading bar for ever; the player's save is not written.
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "BootFixture.h"
#include "flow/UILoadErrorPage.h"
#include "flow/UILoading.h"
#include "platform/log/Debug.h"

namespace boot_test {
namespace {

struct BrokenCase {
    const char*                               name;
    std::function<void(const ScratchAssets&)> breakIt;
    const char*                               fault;  // what the page and the log must say
};

void EditJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json document;
    std::ifstream(file) >> document;
    edit(document);
    std::ofstream(file) << document.dump(1);
}

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class LoadErrorTest : public BootTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(LoadErrorTest, ShowsTheFaultAndLeavesTheSaveAlone) {
    const BrokenCase& c = GetParam();
    ScratchAssets     assets(c.name);
    CountingStore     save;

    // A player with progress: a full boot on good content first.
    BootScene(assets.Root(), save);
    ASSERT_TRUE(RunUntilMenu());
    save.inner.SetInt("Money", 4321);
    runtime.reset();
    ForgetTables();

    c.breakIt(assets);
    engine::Debug::Capture log;
    save.writes = 0;
    BootScene(assets.Root(), save);
    Frame(300);  // far beyond the bar's climb

    UIManager*       manager = UIManager::init;
    UILoadErrorPage* page    = manager->uILoadErrorPage.Get();
    ASSERT_TRUE(page->gameObject()->ActiveInHierarchy()) << "the load-error page is not shown";
    EXPECT_NE(page->errorMessageText->text.find(c.fault), std::string::npos) << page->errorMessageText->text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("The game cannot start: ") + c.fault));
    EXPECT_FALSE(manager->uILoading->gameObject()->ActiveSelf()) << "the loading bar gave way";
    EXPECT_NE(manager->GetCurrentUI(), "MainUI");
    EXPECT_FALSE(log.Contains("加载成功"));
    EXPECT_EQ(save.writes, 0) << "the save was written while the content was broken";
    EXPECT_EQ(save.inner.GetInt("Money"), 4321);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadErrorTest,
    ::testing::Values(
        BrokenCase{"LevelFieldOfTheWrongType",
                   [](const ScratchAssets& a) {
                       EditJson(a.Data("Level.json"),
                                [](nlohmann::json& d) { d["Level"][3]["MonsterNum"] = "eleven"; });
                   },
                   "data/Level.json: row 3 (ID 4), field MonsterNum: expected an integer, found a string"},
        BrokenCase{"WeaponTableMissing", [](const ScratchAssets& a) { fs::remove(a.Data("Prop.json")); },
                   "data/Prop.json: cannot read"},
        // Not a gating table: the bar would finish, but the pets page would meet no table.
        BrokenCase{"PetTableNotJson",
                   [](const ScratchAssets& a) { std::ofstream(a.Data("Pet.json")) << "{ \"Pet\": [ {\"ID\": 1001,"; },
                   "data/Pet.json: parse error at line"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace boot_test
