/*
 * Copies the packed assets to a folder on disk, driven by an index that gives a stamp and then the
 * size and path of each file. UnpackAssets reads the index through the caller's reader, has
 * ParseAssetIndex check all of it, and stops early when the stamp on disk already matches.
 * Otherwise it removes the old stamp, copies file by file and writes the new stamp last. A stamp
 * on disk therefore means that a whole copy was finished, and that order must be kept.
 */
#include "app/AssetUnpack.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

namespace {

// Accepts only relative paths with '/' between the parts. Each part is checked, so "ui/../x" and
// "ui//x" are both refused, and a leading '/' is refused because joining it to the target would
// replace the target.
bool SafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::stringstream parts(path);
    std::string       part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

bool WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the state is tested brings out errors that would otherwise appear only when
    // the stream closes, such as a full disk. A file that could not be opened fails here too.
    return static_cast<bool>(out.flush());
}

// A missing or unreadable file gives an empty stamp, which matches no index because the parser
// refuses an empty one.
std::string ReadStamp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string   stamp;
    std::getline(in, stamp);
    return stamp;
}

}  // namespace

// Returns the index only if every line is valid; the first bad line sets error, with its line
// number, and nothing is returned.
std::optional<AssetIndex> ParseAssetIndex(const std::string& text, std::string& error) {
    std::stringstream lines(text);
    std::string       line;
    AssetIndex        index;
    int               number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Accepts an index with CRLF line ends; a '\r' left in place would become part of the
        // stamp or path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = std::string(kAssetIndexName) + ":" + std::to_string(number) + ": ";
        if (number == 1) {
            const std::string title = std::string(kAssetIndexTitle) + " ";
            if (line.rfind(title, 0) != 0 || line.size() == title.size()) {
                error = where + "expected \"" + kAssetIndexTitle + " <stamp>\"";
                return std::nullopt;
            }
            index.stamp = line.substr(title.size());
            continue;
        }
        if (line.empty()) continue;
        const size_t    space = line.find(' ');
        AssetIndexEntry entry;
        const auto [end, failed] =
            std::from_chars(line.data(), line.data() + (space == std::string::npos ? line.size() : space), entry.size);
        // The number must fill everything before the first space: "12 ui/a.png" gives size 12,
        // while "12x ui/a.png" stops at the x and is refused, as is a size too large for the
        // field. The missing space is tested first because the last comparison needs a valid
        // position.
        if (space == std::string::npos || failed != std::errc() || end != line.data() + space) {
            error = where + "expected \"<size> <path>\"";
            return std::nullopt;
        }
        // Everything after the first space is the path, so file names may contain spaces.
        entry.path = line.substr(space + 1);
        if (!SafeRelative(entry.path)) {
            error = where + "the path \"" + entry.path.substr(0, 200) + "\" leaves the assets folder";
            return std::nullopt;
        }
        index.files.push_back(std::move(entry));
    }
    // Reached with no line read only when the text is empty, so a valid index always has a stamp.
    if (number == 0) {
        error = std::string(kAssetIndexName) + ": empty";
        return std::nullopt;
    }
    return index;
}

UnpackResult UnpackAssets(const PackedFileReader& read, const std::filesystem::path& target) {
    UnpackResult                     result;
    const std::optional<std::string> indexText = read(kAssetIndexName);
    if (!indexText) {
        result.error = std::string("the app carries no ") + kAssetIndexName;
        return result;
    }
    std::optional<AssetIndex> index = ParseAssetIndex(*indexText, result.error);
    if (!index) return result;
    const std::filesystem::path stampFile = target / kAssetStampName;
    // A matching stamp is enough to return; the files themselves are not examined again.
    if (ReadStamp(stampFile) == index->stamp) {
        result.ok = true;
        return result;
    }
    // The stamp goes first, so a copy cut short is made again at the next launch.
    std::error_code error;
    std::filesystem::remove(stampFile, error);
    for (const AssetIndexEntry& entry : index->files) {
        const std::optional<std::string> bytes = read(entry.path);
        // The size check catches a short read: ReadFromApk on Android returns empty bytes for one,
        // which differ from any nonzero size in the index.
        if (!bytes || bytes->size() != entry.size) {
            result.error = entry.path + (bytes ? ": " + std::to_string(bytes->size()) + " bytes, the index says " +
                                                     std::to_string(entry.size)
                                               : std::string(": cannot be read"));
            return result;
        }
        if (!WriteWhole(target / entry.path, *bytes)) {
            result.error = (target / entry.path).string() + ": cannot be written";
            return result;
        }
    }
    // Written only after every file has succeeded. The early returns above leave no new stamp
    // behind.
    if (!WriteWhole(stampFile, index->stamp + "\n")) {
        result.error = stampFile.string() + ": cannot be written";
        return result;
    }
    result.ok     = true;
    result.copied = true;
    return result;
}

}  // namespace app
