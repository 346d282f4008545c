/*
 * Joins relative paths to the root after checking them as text; Exists and ReadText both go
 * through PathOf, so they refuse the same paths.
 */
#include "platform/io/DataFolder.h"

#include <system_error>

namespace engine {

DataFolder::DataFolder(std::filesystem::path root) : root(std::move(root)) {}

std::filesystem::path DataFolder::PathOf(std::string_view relativePath) const {
    const std::filesystem::path relative{std::string(relativePath)};
    if (relative.empty() || relative.has_root_path()) return {};
    // Steps are compared whole: "a/../b" is refused although it stays inside, while a file named
    // "a..b" passes.
    for (const std::filesystem::path& step : relative)
        if (step == "..") return {};
    return root / relative;
}

bool DataFolder::Exists(std::string_view relativePath) const {
    const std::filesystem::path path = PathOf(relativePath);
    // With an error code a failed lookup answers false instead of throwing.
    std::error_code             error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

TextFile DataFolder::ReadText(std::string_view relativePath) const {
    // Errors show the path as the caller wrote it, plus the root.
    const std::string           shown = std::string(relativePath) + " in the data folder " + root.string();
    const std::filesystem::path path  = PathOf(relativePath);
    if (path.empty()) {
        TextFile refused;
        refused.error = "cannot read \"" + std::string(relativePath) + "\": only paths inside the data folder " +
                        root.string() + " can be read";
        return refused;
    }
    return TextFile::Read(path, shown);
}

}  // namespace engine
