/*
 * Checks how text files are read from a data folder: which paths it accepts, what a refused read
 * says, and where the size cap falls. Each test gets a scratch folder with an "assets" folder
 * inside it, and the DataFolder under test is rooted at that inner one. A file next to "assets"
 * therefore exists on disk but lies outside the root. Failures come back as an error text with
 * empty content, so the tests compare the exact wording.
 */
#include "platform/io/DataFolder.h"

#include "../store/ScratchFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// scratch must be declared before data, which takes its path. The files are written later, in
// SetUp, when data already exists.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        scratch.Write("assets/data/Level.json", "[{\"ID\": 1}]");
        scratch.Write("assets/data/Letter.json", "\xEF\xBB\xBF[\"信\"]");
        scratch.Write("secret.txt", "outside");
    }
    test::ScratchFolder scratch;
    DataFolder          data{scratch.Path() / "assets"};
};

TEST_F(DataFolderTest, ReadsShippedFilesByRelativePath) {
    TextFile level = data.ReadText("data/Level.json");
    EXPECT_TRUE(level.Ok()) << level.error;
    EXPECT_EQ(level.text, "[{\"ID\": 1}]");
    EXPECT_EQ(data.ReadText("data/Letter.json").text, "[\"信\"]") << "the byte order mark is dropped";
    EXPECT_EQ(data.PathOf("data/Level.json"), scratch.Path() / "assets/data/Level.json");

    EXPECT_TRUE(data.Exists("data/Level.json"));
    EXPECT_FALSE(data.Exists("data"));
    EXPECT_FALSE(data.Exists("data/Pet.json"));
    // The file is there, one level above the root, so false here means that the path was refused.
    EXPECT_FALSE(data.Exists("../secret.txt"));
}

TEST_F(DataFolderTest, ErrorsNameTheFileAndTheFolder) {
    const std::string root = (scratch.Path() / "assets").string();
    const struct {
        const char* path;
        std::string error;
    } cases[] = {
        {"data/Pet.json", "cannot read data/Pet.json in the data folder " + root + ": No such file or directory"},
        {"data", "cannot read data in the data folder " + root + ": it is a folder, not a file"},
        {"../secret.txt", "cannot read \"../secret.txt\": only paths inside the data folder " + root + " can be read"},
        {"/etc/passwd", "cannot read \"/etc/passwd\": only paths inside the data folder " + root + " can be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TextFile file = data.ReadText(c.path);
        EXPECT_FALSE(file.Ok());
        EXPECT_EQ(file.error, c.error);
        EXPECT_EQ(file.text, "");
    }
}

// A file past its reader's cap is refused, before it is read when its size is
// known, and while it is read when it is not (a device that never ends).
TEST_F(DataFolderTest, FilesPastTheirCapAreRefused) {
    scratch.Write("big.txt", std::string(100, 'x'));
    const std::filesystem::path big = scratch.Path() / "big.txt";
    // The cap is inclusive: 100 bytes pass a limit of 100 and fail one of 99.
    EXPECT_TRUE(TextFile::Read(big, "big.txt", 100).Ok()) << "exactly the cap is read";
    const struct {
        std::filesystem::path path;
        std::uintmax_t        cap;
        std::string           error;
    } cases[] = {
        {big, 99, "cannot read big.txt: it is 100 bytes long, past the limit of 99 bytes"},
        {"/dev/zero", 40000, "cannot read big.txt: it is longer than the limit of 40000 bytes"},
    };
    // Both rows pass "big.txt" as the name, so the errors show the given name and not the path
    // that was opened.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const TextFile file = TextFile::Read(c.path, "big.txt", c.cap);
        EXPECT_EQ(file.error, c.error);
        EXPECT_EQ(file.text, "");
    }
    std::string error;
    EXPECT_TRUE(FitsSizeCap(big, 100, "big.txt", error));
    EXPECT_FALSE(FitsSizeCap(big, 10, "big.txt", error));
    EXPECT_EQ(error, "cannot read big.txt: it is 100 bytes long, past the limit of 10 bytes");
}

}  // namespace
}  // namespace engine
