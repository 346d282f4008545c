// The analytics stand-ins: how each service call becomes a record, the JSON
// lines file, and failures that must stay inside the sink.
#include "platform/analytics/AnalyticsRecorder.h"
#include "platform/analytics/JsonLinesAnalyticsSink.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own: the process id keeps test processes running side by side
// apart, and the counter keeps folders within one process apart.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path =
            fs::temp_directory_path() / ("uv-analytics-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A process id can be reused, so a folder left by an earlier run is emptied first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Parsing throws on a line that is not whole JSON, so a damaged file fails the test that reads it.
// A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream               in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AnalyticsSinkTest, EachServiceCallBecomesItsRecord) {
    AnalyticsRecorder recorder;
    // Reached through the interfaces, as the game reaches the runtime's services.
    EventAnalytics& events = recorder;
    LevelAnalytics& levels = recorder;
    SocialSdk&      social = recorder;

    struct Case {
        std::function<void()> call;
        AnalyticsRecord       expected;
    };
    // Attribute values are expected as text whatever the argument's type was: true becomes "true"
    // and 1 becomes "1". The value -9000000000 does not fit in 32 bits, so it would show a
    // narrowing on the way.
    const Case cases[] = {
        {[&] { events.Start("0123456789abcdef01234567", "local"); },
         {"EventAnalytics", "session.start", {{"appKey", "0123456789abcdef01234567"}, {"channel", "local"}}}},
        {[&] { events.SetLogEnabled(true); }, {"EventAnalytics", "log.enabled", {{"enabled", "true"}}}},
        {[&] { events.SendEvent("Show_Video"); }, {"EventAnalytics", "Show_Video", {}}},
        {[&] {
             events.SendEvent("Coin_Received", {{"count", "100"}, {"position", "Bank"}});
         },
         {"EventAnalytics", "Coin_Received", {{"count", "100"}, {"position", "Bank"}}}},
        {[&] { events.StartLevel("3"); }, {"EventAnalytics", "level.start", {{"level", "3"}}}},
        {[&] { events.FinishLevel("3"); }, {"EventAnalytics", "level.finish", {{"level", "3"}}}},
        {[&] { events.FailLevel("4"); }, {"EventAnalytics", "level.fail", {{"level", "4"}}}},
        {[&] { levels.LogEvent(LevelAnalytics::EventLevelEnd, "3", 1); },
         {"LevelAnalytics", "level_end", {{"3", "1"}}}},
        {[&] { levels.LogEvent("big", "n", -9000000000); }, {"LevelAnalytics", "big", {{"n", "-9000000000"}}}},
        {[&] { social.Initialize(); }, {"SocialSdk", "initialize", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.event);
        // Clearing before each call lets the count show that one call makes exactly one record,
        // and the assertion guards the index after it.
        recorder.Clear();
        c.call();
        ASSERT_EQ(recorder.records.size(), 1u);
        EXPECT_EQ(recorder.records[0], c.expected);
    }
}

TEST(AnalyticsSinkTest, DependencyCheckAnswersWithTheStatusAndSurvivesAThrowingCallback) {
    AnalyticsRecorder recorder;
    recorder.dependencyStatus = LevelAnalytics::DependencyStatus::UnavailableMissing;
    std::vector<LevelAnalytics::DependencyStatus> answers;
    recorder.CheckAndFixDependencies([&](LevelAnalytics::DependencyStatus s) { answers.push_back(s); });
    // Compared right after the call, so the callback must have run before CheckAndFixDependencies
    // returns.
    EXPECT_EQ(answers, std::vector{LevelAnalytics::DependencyStatus::UnavailableMissing});
    EXPECT_EQ(recorder.records.back(),
              (AnalyticsRecord{"LevelAnalytics", "dependencies.check", {{"status", "UnavailableMissing"}}}));

    // Capturing starts only here, so the warning looked for comes from the throwing callback and
    // not from the first check.
    Debug::Capture log;
    EXPECT_NO_THROW(recorder.CheckAndFixDependencies([](auto) { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "boom"));
}

TEST(AnalyticsSinkTest, AFailingSinkIsSilentAfterItsFirstWarning) {
    AnalyticsRecorder recorder;
    recorder.failing = true;
    Debug::Capture log;
    // The three calls go through three different services, yet they share one failure count and
    // one warning. The count must still reach 3 although only the first failure, the one naming
    // Game_Start, is logged.
    EXPECT_NO_THROW(recorder.SendEvent("Game_Start", {{"LevelID", "1"}}));
    EXPECT_NO_THROW(recorder.LogEvent("level_start", "1", 0));
    EXPECT_NO_THROW(recorder.Initialize());
    EXPECT_EQ(recorder.FailureCount(), 3);
    EXPECT_TRUE(recorder.records.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("\"Game_Start\""), std::string::npos) << log.Lines()[0].text;

    // Failing is not a lasting state: the next call after the cause is gone is recorded again.
    recorder.failing = false;
    recorder.SendEvent("Game_Win");
    EXPECT_EQ(recorder.records.size(), 1u);
}

TEST(AnalyticsSinkTest, JsonLinesAppendTimeServiceEventAndAttributes) {
    // Declared before the sinks, so it is destroyed after them and the folder is removed only when
    // they are done with it.
    TempFolder folder;
    // The temporary stream closes at the end of this statement, so the line is on disk before a
    // sink opens the file.
    std::ofstream(folder.path / JsonLinesAnalyticsSink::FileName) << R"({"earlier":"line"})" << '\n';
    int tick = 0;
    {
        // The clock advances with every call, so the expected seconds 30 and 31 also show that it
        // is read once per record. The inner scope ends this sink before another one opens the
        // same file, as a new session would.
        JsonLinesAnalyticsSink sink(folder.path, [&] { return "2024-02-29 23:59:" + std::to_string(30 + tick++); });
        sink.SendEvent("Coin_Spend", {{"count", "250"}, {"position", "Weapon_Update"}});
        sink.LogEvent(LevelAnalytics::EventLevelStart, "7", 0);
        // The byte 0xff cannot occur in valid UTF-8, and the JSON library's default way of writing
        // strings throws on it, so this record tests that bad text does not cost the line.
        sink.SendEvent("名字", {{"bad", std::string("\xff")}});
    }
    JsonLinesAnalyticsSink reopened(folder.path, [] { return "2024-03-01 00:00:00"; });
    reopened.Initialize();

    std::vector<nlohmann::json> lines = ReadLines(folder.path / JsonLinesAnalyticsSink::FileName);
    // One line from before, three from the first sink and one from the second.
    ASSERT_EQ(lines.size(), 5u) << "the earlier line is kept and every call appends one line";
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"earlier":"line"})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time":"2024-02-29 23:59:30","service":"EventAnalytics",
        "event":"Coin_Spend","attributes":{"count":"250","position":"Weapon_Update"}})"));
    EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"time":"2024-02-29 23:59:31","service":"LevelAnalytics",
        "event":"level_start","attributes":{"7":"0"}})"));
    EXPECT_EQ(lines[3]["event"], "名字");
    EXPECT_EQ(lines[3]["attributes"]["bad"], "\xEF\xBF\xBD") << "invalid UTF-8 becomes a replacement character";
    EXPECT_EQ(lines[4]["service"], "SocialSdk");
    // A call without attributes still writes an empty object, so a reader finds the key on every
    // record.
    EXPECT_EQ(lines[4]["attributes"], nlohmann::json::object());
}

// A session killed in the middle of a line: the next session's first record is whole.
TEST(AnalyticsSinkTest, JsonLinesEndALineCutShortBeforeAppending) {
    TempFolder folder;
    // There is no newline at the end, as if the process had stopped while writing.
    std::ofstream(folder.path / JsonLinesAnalyticsSink::FileName) << R"({"time":"x","service":"Even)";
    JsonLinesAnalyticsSink sink(folder.path, [] { return "2024-03-01 00:00:00"; });
    sink.SendEvent("Game_Start");
    // Read as plain text because ReadLines would throw on the cut line. The sink is still alive
    // here, so the record must have reached the file by the time SendEvent returns.
    std::ifstream            in(folder.path / JsonLinesAnalyticsSink::FileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Without a newline put in first, the new record would join the cut line and the file would
    // hold a single unreadable line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"time":"x","service":"Even)") << "the cut line is kept as it was";
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "Game_Start");
}

TEST(AnalyticsSinkTest, JsonLinesDropRecordsWhileTheFolderIsMissingAndResumeOnceItExists) {
    TempFolder             folder;
    const fs::path         missing = folder.path / "not-yet";
    // Neither the constructor nor a send may create the folder, or the failure expected below
    // would not occur. No clock is given, so this sink uses its default one.
    JsonLinesAnalyticsSink sink(missing);
    Debug::Capture         log;
    EXPECT_NO_THROW(sink.SendEvent("Game_Start"));
    EXPECT_EQ(sink.FailureCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot open"));

    fs::create_directories(missing);
    // The same sink is used again, so it must try to open the file anew after a failure.
    sink.SendEvent("Game_Win");
    std::vector<nlohmann::json> lines = ReadLines(sink.FilePath());
    // Game_Start was dropped and not queued, so only the later event is in the file.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "Game_Win");
    // The default clock's time cannot be known in advance, so only its length is compared, 24
    // characters.
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), std::string("2024-02-29T23:59:30.000Z").size());
}

}  // namespace
}  // namespace engine
