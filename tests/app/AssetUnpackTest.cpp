// The Android build's assets: packed by scripts/android-pack-assets.sh, unpacked
// by the game at launch. The round trips run the real script on a small folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "app/AssetUnpack.h"

namespace {

namespace fs = std::filesystem;

// The pack script is found from the repository root, one level above the test sources, whatever
// folder the tests run in.
const fs::path kRepo = fs::path(UV_TEST_SOURCE_DIR).parent_path();

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps line ends and zero bytes as they are. The unnamed stream closes at the end
    // of the statement, so the file is complete before the next step reads it.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string Read(const fs::path& file) {
    std::ifstream      in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Plays the part of the package reader with a plain folder; a missing file or a directory gives no
// value rather than empty text.
app::PackedFileReader FolderReader(const fs::path& folder) {
    return [folder](const std::string& path) -> std::optional<std::string> {
        if (!fs::is_regular_file(folder / path)) return std::nullopt;
        return Read(folder / path);
    };
}

class AssetUnpackTest : public ::testing::Test {
protected:
    fs::path root;
    fs::path source;
    fs::path packed;
    fs::path target;

    void SetUp() override {
        // The test's name in the path keeps the tests of this fixture out of each other's folders;
        // clearing it first drops leftovers of a run that never reached TearDown.
        root = fs::temp_directory_path() /
               ("uv-unpack-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        source = root / "assets";
        packed = root / "apk";
        target = root / "storage" / "assets";
        Write(source / "scenes" / "Menu.json", "{\"objects\": []}\n");
        Write(source / "art" / "ui" / "logo.svg", "<svg/>");
        // The explicit length of 8 keeps the two zero bytes; without it the text would end after
        // RIFF and binary content would go untested.
        Write(source / "sounds" / "click.wav", std::string("RIFF\0\0\x01\x02", 8));
        Pack();
    }
    void TearDown() override { fs::remove_all(root); }

    void Pack() {
        const std::string command = (kRepo / "scripts" / "android-pack-assets.sh").string() + " --from '" +
                                    source.string() + "' --to '" + packed.string() + "' > /dev/null";
        // A failed assertion leaves only Pack, not its caller, though the test is still marked as
        // failed.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
};

TEST_F(AssetUnpackTest, PackedAssetsArriveWholeOnceAndAgainAfterAnUpdate) {
    app::UnpackResult first = app::UnpackAssets(FolderReader(packed), target);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_TRUE(first.copied);
    for (const char* file : {"scenes/Menu.json", "art/ui/logo.svg", "sounds/click.wav"})
        EXPECT_EQ(Read(target / file), Read(source / file)) << file;

    EXPECT_FALSE(app::UnpackAssets(FolderReader(packed), target).copied) << "a current copy is kept";

    // Only one file changes, and packing again must be enough for the unpacker to notice.
    Write(source / "art" / "ui" / "logo.svg", "<svg width=\"2\"/>");
    Pack();
    app::UnpackResult updated = app::UnpackAssets(FolderReader(packed), target);
    ASSERT_TRUE(updated.ok) << updated.error;
    EXPECT_TRUE(updated.copied);
    EXPECT_EQ(Read(target / "art/ui/logo.svg"), "<svg width=\"2\"/>");
}

TEST_F(AssetUnpackTest, ACopyCutShortIsMadeAgainAtTheNextLaunch) {
    // A file that cannot be read stops the copy before the stamp is written.
    app::PackedFileReader failing = [this](const std::string& path) -> std::optional<std::string> {
        // Only this file fails; the index and the other files still come from the packed folder.
        if (path == "sounds/click.wav") return std::nullopt;
        return FolderReader(packed)(path);
    };
    app::UnpackResult cut = app::UnpackAssets(failing, target);
    EXPECT_FALSE(cut.ok);
    EXPECT_NE(cut.error.find("sounds/click.wav"), std::string::npos) << cut.error;

    app::UnpackResult next = app::UnpackAssets(FolderReader(packed), target);
    ASSERT_TRUE(next.ok) << next.error;
    // Had the failed run left a valid stamp, this launch would take the partial copy as current
    // and report nothing copied.
    EXPECT_TRUE(next.copied);
    EXPECT_EQ(Read(target / "sounds/click.wav"), Read(source / "sounds/click.wav"));
}

TEST(AssetIndexTest, BrokenIndexesNameTheirLine) {
    const std::map<std::string, std::string> cases = {
        {"", "empty"},
        {"some-other-file 1\n", "assets.index:1"},
        {"undead-volley-assets abc\n12 scenes/Menu.json\nx y\n", "assets.index:3"},
        {"undead-volley-assets abc\n12\n", "assets.index:2"},
        {"undead-volley-assets abc\n5 ../../etc/passwd\n", "leaves the assets folder"},
        {"undead-volley-assets abc\n5 /etc/passwd\n", "leaves the assets folder"},
        {"undead-volley-assets abc\n5 art//x.svg\n", "leaves the assets folder"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(app::ParseAssetIndex(text, error).has_value()) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
    std::string                    error;
    // Windows line ends must be accepted: the stamp and the path are compared below without a
    // trailing carriage return.
    std::optional<app::AssetIndex> good = app::ParseAssetIndex("undead-volley-assets s1\r\n3 a/b.json\r\n", error);
    ASSERT_TRUE(good.has_value()) << error;
    EXPECT_EQ(good->stamp, "s1");
    ASSERT_EQ(good->files.size(), 1u);
    EXPECT_EQ(good->files[0].size, 3u);
    EXPECT_EQ(good->files[0].path, "a/b.json");
}

}  // namespace
