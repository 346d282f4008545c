/*
 * Checks file requests that are started at once but finish only when the frame pump runs. Starting
 * returns a shared object, and after the pump it holds either the text or an error; both outcomes
 * count as done. Plain paths and file addresses are accepted, and only the latter are unescaped.
 */
#include "platform/io/FileRequest.h"

#include "../store/ScratchFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FileRequestTest, CompletesOnlyAtAPumpAfterItsStart) {
    test::ScratchFolder folder;
    const std::string   path = folder.Write("Level.json", "[1,2,3]").string();

    auto request = FileRequest::Start(path);
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Progress(), 0.0f);
    // The file already exists, but its text must not show before the pump.
    EXPECT_TRUE(request->text.empty());

    FileRequest::PumpFrame();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(request->text, "[1,2,3]");
    EXPECT_EQ(request->error, "");

    auto later = FileRequest::Start(path);  // an earlier pump does not count for it
    EXPECT_FALSE(later->IsDone());
    FileRequest::PumpFrame();
    EXPECT_TRUE(later->IsDone());
}

TEST(FileRequestTest, AcceptsPathsAndFileAddresses) {
    test::ScratchFolder folder;
    const std::string   dir = folder.Path().string();
    folder.Write("1001.json", "{\"ID\":1001}");
    // The percent sign in the name tells the two forms apart: an address has to write it as %25,
    // while a plain path keeps it as it is.
    folder.Write("with space %.json", "spaced");

    const struct {
        std::string address, text;
    } cases[] = {
        {dir + "/1001.json", "{\"ID\":1001}"},
        {"file://" + dir + "/1001.json", "{\"ID\":1001}"},
        {"file://localhost" + dir + "/1001.json", "{\"ID\":1001}"},
        {"file://" + dir + "/with%20space%20%25.json", "spaced"},
        {dir + "/with space %.json", "spaced"},  // a plain path is not unescaped
    };
    std::vector<std::shared_ptr<FileRequest>> requests;
    for (const auto& c : cases) requests.push_back(FileRequest::Start(c.address));
    // One pump completes all the requests that were started before it.
    FileRequest::PumpFrame();
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].address);
        EXPECT_TRUE(requests[i]->IsDone());
        EXPECT_EQ(requests[i]->error, "");
        EXPECT_EQ(requests[i]->text, cases[i].text);
    }
}

TEST(FileRequestTest, FailuresNameTheFile) {
    test::ScratchFolder folder;
    const std::string   missing = (folder.Path() / "Missing.json").string();
    // Read errors name the bare path, even when the request came as a file address. Errors about
    // the address itself repeat it in full.
    const struct {
        std::string address, error;
    } cases[] = {
        {"file://" + missing, "cannot read " + missing + ": No such file or directory"},
        {missing, "cannot read " + missing + ": No such file or directory"},
        {"http://example.com/Level.json",
         "cannot request http://example.com/Level.json: only file paths and file:// addresses are supported"},
        {"file:///data/bad%2", "cannot request file:///data/bad%2: broken percent-escape at character 17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto request = FileRequest::Start(c.address);
        // In the last case the percent sign is character 17, counted from 1, and only one digit
        // follows it where two are needed.
        FileRequest::PumpFrame();
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->error, c.error);
        EXPECT_EQ(request->text, "");
    }
}

}  // namespace
}  // namespace engine
