#pragma once
// The read-only folder of files shipped with the game (tables, layouts, art).
// Paths are relative to its root, with "/" between folders:
//
//   DataFolder data(assetsRoot);
//   TextFile level = data.ReadText("data/Level.json");
//   if (!level.Ok()) Debug::LogError(level.error);  // names "data/Level.json" and the root
//
// Absolute paths and ".." steps are refused, so nothing outside the root is read.
#include "platform/io/TextFile.h"

#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root; }
    // The file's full path, for a FileRequest; empty when the path is refused.
    std::filesystem::path PathOf(std::string_view relativePath) const;

    bool     Exists(std::string_view relativePath) const;  // a regular file, not a folder
    TextFile ReadText(std::string_view relativePath) const;

private:
    std::filesystem::path root;
};

}  // namespace engine
