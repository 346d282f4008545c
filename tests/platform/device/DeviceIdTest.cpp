/*
 * Checks that a device id is drawn once, kept in a file of the given folder and read back by later
 * objects. A stored text that doesn't have the right form is replaced with a warning, and a folder
 * that can't be written still yields an id, with an error in the log.
 */
#include "platform/device/DeviceId.h"

#include "../store/ScratchFolder.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <regex>

namespace engine {
namespace {

using test::ScratchFolder;

// regex_match has to cover the whole text, so an id with a line end or extra characters fails.
bool LooksLikeAnId(const std::string& id) { return std::regex_match(id, std::regex("[0-9a-f]{32}")); }

TEST(DeviceIdTest, IsMadeOnceAndReadBackAfterwards) {
    ScratchFolder     folder, other;
    const std::string first = DeviceId(folder.Path()).Value();
    EXPECT_TRUE(LooksLikeAnId(first)) << first;
    EXPECT_EQ(ScratchFolder::Read(folder.Path() / "device-id"), first + "\n");
    EXPECT_EQ(DeviceId(folder.Path()).Value(), first);
    EXPECT_NE(DeviceId(other.Path()).Value(), first) << "each device draws its own";
}

TEST(DeviceIdTest, ABrokenFileIsReportedAndReplaced) {
    // The last two are near misses: 32 digits in upper case, and lower-case digits at half the
    // length.
    for (const char* stored : {"", "not an id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef"}) {
        SCOPED_TRACE(stored);
        ScratchFolder folder;
        folder.Write("device-id", stored);
        Debug::Capture    log;
        const std::string id = DeviceId(folder.Path()).Value();
        EXPECT_TRUE(LooksLikeAnId(id)) << id;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, (folder.Path() / "device-id").string()));
        // A second object gets the same id, which shows that the replacement was written to the
        // file.
        EXPECT_EQ(DeviceId(folder.Path()).Value(), id);
    }
}

TEST(DeviceIdTest, AnUnwritableFolderStillGivesAnIdForThisRun) {
    ScratchFolder     scratch;
    // The parent of this path is a regular file, so no folder can be created there.
    const auto        blocked = scratch.Write("file", "x") / "data";
    Debug::Capture    log;
    const std::string id = DeviceId(blocked).Value();
    EXPECT_TRUE(LooksLikeAnId(id)) << id;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write " + (blocked / "device-id").string()));
}

}  // namespace
}  // namespace engine
