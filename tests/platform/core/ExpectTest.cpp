// Guards for services that must exist: the pointer back, and one error per place.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Expect.h"
#include "platform/log/Debug.h"

using namespace engine;

namespace {

struct Service {
    int value = 7;
};

// Counts the captured lines of level Error; each comparison adds 0 or 1, and other levels are
// passed over.
int Missing(const Debug::Capture& capture) {
    int n = 0;
    for (const LogLine& line : capture.Lines()) n += line.level == LogLevel::Error;
    return n;
}

}  // namespace

// Both a raw and a shared pointer come back as the same raw address, with nothing logged.
TEST(ExpectTest, HandsBackThePointerAndStaysQuietWhileItExists) {
    Service        service;
    const auto     shared = std::make_shared<const Service>();
    Debug::Capture capture;
    EXPECT_EQ(Expect(&service, "the service"), &service);
    EXPECT_EQ(Expect(shared, "the table"), shared.get());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(ExpectTest, LogsOncePerPlaceWithFileLineAndWhatIsMissing) {
    Debug::Capture capture;
    Service*       none = nullptr;
    // The call to Expect stands two lines below this one. Adding or removing a line in between
    // breaks the expected text.
    const int      line = __LINE__ + 2;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Expect(none, "UIManager"), nullptr);
    }
    ASSERT_EQ(Missing(capture), 1) << "the same place reports once";
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the message begins with this text.
    EXPECT_EQ(capture.Lines()[0].text.rfind(
                  "tests/platform/core/ExpectTest.cpp:" + std::to_string(line) + ": UIManager is missing (in ", 0),
              0u)
        << capture.Lines()[0].text;
    EXPECT_NE(capture.Lines()[0].text.find("LogsOncePerPlaceWithFileLineAndWhatIsMissing"), std::string::npos)
        << "names the function";

    // Another place reports on its own, a shared table as well.
    std::shared_ptr<const Service> table;
    // Same pointer and name as in the loop, but on another source line, so it counts as a new
    // place: 1 + 2 = 3 errors.
    EXPECT_EQ(Expect(none, "UIManager"), nullptr);
    EXPECT_EQ(Expect(table, "the level table"), nullptr);
    ASSERT_EQ(Missing(capture), 3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, ": the level table is missing"));
}
