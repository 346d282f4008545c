/*
 * Checks how an address is handed to an outside program: as one unchanged argument, without a
 * shell in between. A recording opener shows the argument list without starting anything, and a
 * small script stands in for the program when a real process is needed. Refused addresses start
 * nothing and leave the reason in the log.
 */
#include "platform/device/RecordingUrlOpener.h"
#include "platform/device/SystemUrlOpener.h"

#include "../store/ScratchFolder.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

using test::ScratchFolder;

// Spaces, quotes, substitutions, pipes and non-ASCII letters would be split or changed if a shell
// read them.
const std::string kTricky[] = {
    "https://play.google.com/store/apps/details?id=com.studio.undeadvolley&hl=en",
    "https://example.com/a b?q=1;rm -rf ~ && echo $(id) `id` | cat > /tmp/x 'quoted' \"double\"",
    "market://details?id=com.studio.undeadvolley",
    "https://例子.测试/关卡?名字=僵尸",
};

TEST(UrlOpenerTest, TheProgramGetsTheAddressAsOneArgument) {
    RecordingUrlOpener opener;
    for (const std::string& url : kTricky) EXPECT_TRUE(opener.Open(url));
    ASSERT_EQ(opener.Launched().size(), std::size(kTricky));
    for (size_t i = 0; i < std::size(kTricky); ++i)
        EXPECT_EQ(opener.Launched()[i], (std::vector<std::string>{"xdg-open", kTricky[i]}));
}

TEST(UrlOpenerTest, RefusesAddressesThatAreNotSafeToHandOn) {
    const struct {
        const char* url;
        const char* reason;
    } cases[] = {
        {"", "the address is empty"},
        {"--help", "an address may not start with '-'"},
        {"-https://x.com", "an address may not start with '-'"},
        {"www.example.com", "the address has no scheme such as \"https:\""},
        {"1http://x.com", "the address has no scheme such as \"https:\""},
        {"https://x.com/\nsecond", "the address holds a control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        RecordingUrlOpener opener;
        Debug::Capture     log;
        EXPECT_FALSE(opener.Open(c.url));
        EXPECT_TRUE(opener.Launched().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused \"" + std::string(c.url) + "\": " + c.reason));
    }
}

// Runs real processes on scripts in a scratch folder and reads back what they received.
class SystemUrlOpenerTest : public testing::Test {
protected:
    // A stand-in for xdg-open that writes the arguments it got, one a line, and
    // exits with the status given in its name ("open-0", "open-3").
    std::string Script(int status) {
        // The script writes to its own path plus ".args", and it truncates that file on each run,
        // so a test sees the latest call only.
        const std::filesystem::path path =
            folder.Write("open-" + std::to_string(status),
                         "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexit " + std::to_string(status) + "\n");
        // The written file needs the execute permission before it can be started as a program.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    }
    ScratchFolder folder;
};

TEST_F(SystemUrlOpenerTest, RunsTheProgramWithoutAShell) {
    const std::string program = Script(0);
    SystemUrlOpener   opener(program);
    Debug::Capture    log;
    for (const std::string& url : kTricky) {
        SCOPED_TRACE(url);
        ASSERT_TRUE(opener.Open(url));
        // The program runs on its own after Open returns, so its output may be read only after
        // this wait.
        opener.WaitForAll();
        EXPECT_EQ(ScratchFolder::Read(program + ".args"), url + "\n");
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SystemUrlOpenerTest, ReportsAProgramThatFailsOrIsMissing) {
    Debug::Capture log;
    {
        SystemUrlOpener failing(Script(3));
        // Open returns true because the program did start. Its exit status 3 is known only after
        // the wait and arrives as a warning.
        EXPECT_TRUE(failing.Open("https://example.com"));
        failing.WaitForAll();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "exited with status 3"));
    }
    SystemUrlOpener missing((folder.Path() / "no-such-opener").string());
    // Here no process could be started at all, so Open itself reports the failure.
    EXPECT_FALSE(missing.Open("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot start " + (folder.Path() / "no-such-opener").string() +
                                                  " for https://example.com: No such file or directory"));
}

}  // namespace
}  // namespace engine
