// The headless host end to end: a script reads the save across a relaunch,
// and a failing check ends the run with a message and a non-zero exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AutomationScript.h"
#include "app/GameHost.h"
#include "app/SaveNotice.h"
#include "data/TableLoadReport.h"
#include "platform/log/Debug.h"
#include "platform/store/SqliteKeyValueStore.h"

using namespace app;

namespace {

class GameHostTest : public ::testing::Test {
protected:
    GameHostTest() {
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(assets);
    }
    ~GameHostTest() override { std::filesystem::remove_all(root); }

    // A headless run on this test's data folder over `assetsDir` (this test's own by default).
    Options Headless(const std::filesystem::path& assetsDir = {}) const {
        Options o;
        o.headless  = true;
        o.dataDir   = data;
        o.assetsDir = assetsDir.empty() ? assets : assetsDir;
        return o;
    }

    int RunScript(const std::string& text) {
        std::ofstream(root / "script.txt") << text;
        Options o   = Headless();
        o.script    = root / "script.txt";
        o.stateJson = root / "state.json";
        o.now       = "2024-02-28 23:59:00";
        GameHost host(o);
        return host.Run();
    }

    // Has to stay declared above data and assets: members are initialised in order of declaration,
    // and both paths are built from this one. The test's name in the path keeps the fixture's
    // tests out of each other's folders.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("uv-host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::path data   = root / "data";
    std::filesystem::path assets = root / "assets";
};

TEST_F(GameHostTest, ScriptReadsTheSaveAcrossARelaunch) {
    {
        // The inner block closes the store before the host opens the same data folder.
        engine::SqliteKeyValueStore store(data);
        store.SetInt("Money", 1200);
        store.SetString("Name", "僵尸");
    }
    // The time in "seconds" starts again at a relaunch: at least 0.5 after the wait, below 0.1
    // right after the restart. The name is read after the restart to show that the save outlives
    // it.
    int code = RunScript(
        "expect pref.Money == 1200\n"
        "wait 0.5\n"
        "expect seconds >= 0.5\n"
        "restart\n"
        "expect seconds < 0.1\n"
        "expect pref.Name == 僵尸\n"
        "touch 0 down 100 100\n"
        "touch 0 up 100 100\n"
        "wait 0.25\n");
    EXPECT_EQ(code, 0);
    std::ifstream state(root / "state.json");
    std::string   text((std::istreambuf_iterator<char>(state)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"launches\": 2"), std::string::npos) << text;
}

TEST_F(GameHostTest, FailingCheckEndsTheRunNamingTheLine) {
    engine::Debug::Capture capture;
    int                    code = RunScript("wait 0.1\nexpect pref.Missing == 3\nwait 100\n");
    EXPECT_EQ(code, 1);
    // A key the save lacks is reported as missing, not compared as an empty value.
    EXPECT_TRUE(capture.Contains("script.txt:2: expect pref.Missing == 3: the save has no key \"Missing\""));
}

// The figures' size depends on the machine; their shape and consistency do not.
TEST_F(GameHostTest, StatsGiveOrderedFiguresForEveryPhaseOfEveryFrame) {
    Options o   = Headless();
    o.seconds   = 1;
    o.stats     = root / "stats.json";
    o.stateJson = root / "state.json";
    ASSERT_EQ(GameHost(o).Run(), 0);

    const nlohmann::json stats = nlohmann::json::parse(std::ifstream(root / "stats.json"));
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(root / "state.json"));
    EXPECT_EQ(state["frames"], 60) << "one second of 1/60 s frames";
    EXPECT_EQ(stats["frames"], state["frames"]);
    EXPECT_EQ(stats["unit"], "microseconds");
    std::vector<std::string> names;
    for (const auto& [name, phase] : stats["phases"].items()) {
        SCOPED_TRACE(name);
        names.push_back(name);
        EXPECT_EQ(phase["frames"], state["frames"]);
        const double median = phase["median"], p95 = phase["p95"], p99 = phase["p99"], worst = phase["worst"];
        EXPECT_GE(median, 0);
        EXPECT_LE(median, p95);
        EXPECT_LE(p95, p99);
        EXPECT_LE(p99, worst);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"animation", "fixedSteps", "frame", "lateUpdate", "present",
                                               "renderSubmission", "routines", "update"}));
    // A frame holds its phases, so the worst frame took at least as long as any phase's worst.
    for (const auto& [name, phase] : stats["phases"].items())
        EXPECT_LE(phase["worst"].get<double>(), stats["phases"]["frame"]["worst"].get<double>()) << name;
}

TEST_F(GameHostTest, MalformedScriptStopsBeforeTheGameStarts) {
    EXPECT_EQ(RunScript("wait 1\nwiat 2\n"), 2);
    // A recorded session's header is checked too.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunScript("#! seed 12\n#! seed soon\nwait 1\n"), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("script.txt:2: '#! seed soon' is not a seed, a whole number"),
              std::string::npos);
}

// A script that cannot be read (a folder, a missing file) stops the run with exit 2.
TEST_F(GameHostTest, AScriptThatCannotBeReadStopsTheRun) {
    for (const std::filesystem::path& script : {root, root / "missing.txt"}) {
        SCOPED_TRACE(script.string());
        Options o = Headless();
        o.script  = script;
        o.seconds = 1;
        testing::internal::CaptureStderr();
        EXPECT_EQ(GameHost(o).Run(), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("error: --script: cannot read"), std::string::npos);
    }
}

// An output the run was asked for and could not write fails the run (exit 1).
TEST_F(GameHostTest, AStateThatCannotBeWrittenFailsTheRun) {
    Options o   = Headless();
    o.seconds   = 0.1;
    o.stateJson = root / "no such folder" / "state.json";
    engine::Debug::Capture log;
    EXPECT_EQ(GameHost(o).Run(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot write the state to " + o.stateJson.string()));
}

// The shipped game with its clock near the end of the calendar, then pushed past it:
// the dates clamp, the daily reward refreshes, the run ends normally.
TEST_F(GameHostTest, AClockAtTheEndOfTheCalendarKeepsTheGameRunning) {
    std::ofstream(root / "script.txt") << "wait 1\nclock +300000000000\nwait 1\nrestart\nwait 1\n";
    Options o = Headless(UV_BUILD_ASSETS);
    o.script  = root / "script.txt";
    o.now     = "9999-12-31 23:59:00";
    EXPECT_EQ(GameHost(o).Run(), 0);
}

// A damaged save is told to the player over the menu: what was kept, the copy's
// name; OK closes the notice and the game goes on. A healthy save shows nothing.
TEST_F(GameHostTest, ADamagedSaveIsToldToThePlayer) {
    std::string garbage(8192, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 7919 % 251);
    std::ofstream(data / "save.db", std::ios::binary) << garbage;
    std::ofstream(root / "script.txt") << "wait 2\n"
                                          "expect visible UISaveNotice == True\n"
                                          "expect text titleText == Your save was damaged\n"
                                          "tap OkBtn\n"
                                          "wait 0.2\n"
                                          "expect visible UISaveNotice == False\n"
                                          "restart\n"
                                          "wait 2\n"
                                          "expect visible UISaveNotice == False\n";
    Options o = Headless(UV_BUILD_ASSETS);
    o.script  = root / "script.txt";
    EXPECT_EQ(GameHost(o).Run(), 0);
}

// Shipped assets with one table cut short: the boot stops on the error page, and a
// run that nothing else judges reports that the game could not start.
TEST_F(GameHostTest, ARunWhoseGameCannotStartFails) {
    const std::filesystem::path shipped = UV_BUILD_ASSETS;
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().filename() != "data")
            std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
    std::filesystem::copy(shipped / "data", assets / "data");
    std::ofstream(assets / "data" / "Monster.json", std::ios::trunc) << R"({"Monster": [{"ID": 1,)";
    Options o = Headless();
    o.seconds = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(GameHost(o).Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("error: the game could not start"), std::string::npos);
    TableLoadReport::Clear();
}

TEST(SaveNoticeTest, TellsWhatWasKeptAndWhatWillNotBeSaved) {
    using Problem = engine::SqliteKeyValueStore::Problem;
    const struct {
        Problem     problem;
        const char* title;
        const char* says;
    } cases[] = {
        {{.kind = Problem::Kind::Damaged, .movedTo = "/d/save.db.corrupt-1", .savesToDisk = true, .keysKept = 40},
         "Your save was damaged",
         "carried over everything it could still read"},
        {{.kind = Problem::Kind::Damaged, .movedTo = "/d/save.db.corrupt-1", .savesToDisk = true},
         "Your save was damaged",
         "a new game begins. The damaged file is kept as save.db.corrupt-1."},
        {{.kind = Problem::Kind::Damaged, .savesToDisk = false}, "Your save is damaged", "will not be saved"},
        {{.kind = Problem::Kind::ReadOnly, .savesToDisk = false},
         "Your progress cannot be saved",
         "can be read but not written"},
        {{.kind = Problem::Kind::Locked, .savesToDisk = false}, "Your progress cannot be saved", "Another program"},
        {{.kind = Problem::Kind::CannotCreate, .savesToDisk = false},
         "Your progress cannot be saved",
         "cannot make its save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const SaveNoticeText text = SaveNoticeFor(c.problem);
        EXPECT_EQ(text.title, c.title);
        EXPECT_NE(text.message.find(c.says), std::string::npos) << text.message;
    }
}

// A damaged script with a huge line is named, not echoed whole.
TEST_F(GameHostTest, AHugeScriptLineIsCutInTheMessages) {
    const std::string      huge(10u << 20, 'x');
    engine::Debug::Capture capture;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunScript("expect pref.Money == " + huge + "\n"), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_LT(err.size(), 4000u);
    // The size is that of the whole command: 21 characters of "expect pref.Money == " and the 10 *
    // 1048576 = 10485760 of the value.
    EXPECT_NE(err.find("... (10485781 bytes)"), std::string::npos) << err.substr(0, 400);
    testing::internal::CaptureStderr();
    // This text stands where a coordinate belongs, so parsing fails with exit code 2, and the size
    // in the message is that of the word alone.
    EXPECT_EQ(RunScript("touch 0 down 1 " + huge + "\n"), 2);
    const std::string parseErr = testing::internal::GetCapturedStderr();
    EXPECT_LT(parseErr.size(), 4000u);
    EXPECT_NE(parseErr.find("... (10485760 bytes)' is not a number"), std::string::npos) << parseErr.substr(0, 400);
}

// A host that records what the runner asks of it, on a clock the test moves.
struct FakeHost : ScriptHost {
    double                   now = 0;
    std::vector<std::string> touches;
    double                   GameSeconds() const override { return now; }
    void                     Touch(int, const std::string& phase, engine::Vector2 p) override {
        touches.push_back(phase + " " + std::to_string(static_cast<int>(p.x)));
    }
    void                       SetBackground(bool) override {}
    void                       SetFocus(bool) override {}
    void                       PressKey(int) override {}
    void                       AdvanceClock(double) override {}
    void                       RequestRestart() override {}
    std::optional<std::string> Query(const std::string&, const std::string&, std::string&) override {
        return std::to_string(static_cast<int>(now));
    }
    bool Execute(const ScriptCommand&, std::string&) override { return true; }
};

TEST(ScriptRunnerTest, DragMovesOverItsDurationAndUntilTimesOut) {
    ParsedScript parsed = ParseScript("drag 0 0 100 0 0.5\nuntil seconds == 99 1\n", "s.txt");
    ASSERT_TRUE(parsed.ok());
    ScriptRunner runner(parsed.commands, "s.txt");
    FakeHost     host;
    // A step of 0.125 s divides the 0.5 s drag into four moves of 100 * 0.125 / 0.5 = 25, and
    // being exact in binary it adds up without rounding. The limit of 200 frames ends the loop at
    // 25 s at the latest, well short of the 99 awaited, should the timeout fail to come.
    for (int frame = 0; frame < 200 && runner.Update(host) == ScriptRunner::State::Running; ++frame) host.now += 0.125;
    ASSERT_EQ(runner.state(), ScriptRunner::State::Failed);
    EXPECT_EQ(host.touches,
              (std::vector<std::string>{"down 0", "move 25", "move 50", "move 75", "move 100", "up 100"}));
    EXPECT_NE(runner.Failure().find("s.txt:2: until seconds == 99 1: still"), std::string::npos) << runner.Failure();
}

}  // namespace
