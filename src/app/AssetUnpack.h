#pragma once
// Android keeps the game's assets inside the APK, where only SDL's file calls
// reach them; the game reads plain files. At launch the packed assets are copied
// once to the app's own storage and read from there:
//
//   app::UnpackResult r = app::UnpackAssets(ReadFromApk, internal / "assets");
//   if (!r.ok) ... r.error names the file ...
//
// The APK carries "assets.index" beside the files: a first line
// "undead-volley-assets <stamp>" and then one line "<size> <relative path>" per
// file (written by scripts/android-pack-assets.sh). The copy is made again when
// the stamp differs from the one written after the last complete copy, so an
// update of the app brings its new assets and a copy cut short by a kill is
// made again at the next launch.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AssetIndexEntry {
    std::uintmax_t size = 0;
    std::string    path;  // relative, '/' separated
};

struct AssetIndex {
    std::string                  stamp;
    std::vector<AssetIndexEntry> files;
};

// Reads an index text. A line that is not "<size> <path>", a path that is
// absolute or climbs out with "..", or a missing header gives nullopt and
// `error` names the line.
std::optional<AssetIndex> ParseAssetIndex(const std::string& text, std::string& error);

// The contents of one packed file by its relative path ("assets.index" too);
// nullopt when it cannot be read.
using PackedFileReader = std::function<std::optional<std::string>(const std::string& path)>;

struct UnpackResult {
    bool        ok     = false;
    bool        copied = false;  // false: the copy in `target` was already current
    std::string error;
};

UnpackResult UnpackAssets(const PackedFileReader& read, const std::filesystem::path& target);

inline constexpr const char* kAssetIndexName  = "assets.index";
inline constexpr const char* kAssetStampName  = ".unpacked";
inline constexpr const char* kAssetIndexTitle = "undead-volley-assets";

}  // namespace app
