#pragma once
// A whole file read as text, or the reason it could not be read.
//
//   TextFile file = TextFile::Read(path);
//   if (!file.Ok()) Debug::LogError(file.error);   // "cannot read /x/Level.json: No such file or directory"
//
// A UTF-8 byte order mark at the start is dropped (tables saved by Windows editors
// carry one); every other byte is returned as stored. A file longer than its
// reader's cap is refused before it is read into memory ("cannot read
// /x/Level.json: it is 20971520 bytes long, past the limit of 16777216 bytes").
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// The cap of a text file read without a cap of its own.
inline constexpr std::uintmax_t MaxTextFileBytes = 64u << 20;

// False, with the error above in `error`, when the file is a regular file
// longer than `maxBytes` (binary assets check their size so before loading).
bool FitsSizeCap(const std::filesystem::path& path, std::uintmax_t maxBytes, const std::string& shownName,
                 std::string& error);
// The same error for a file whose size the reader already has; empty when it fits.
std::string SizeCapError(const std::string& shownName, std::uintmax_t size, std::uintmax_t maxBytes);

// Replaces `file` with `text` so that a crash or a power cut leaves either the old
// file or the whole new one: written beside it, synced, renamed over it, and the
// folder synced. False, with the reason in `error`, when any step fails (the old
// file is then as it was).
bool ReplaceFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& error);

struct TextFile {
    std::string text;
    std::string error;  // empty on success; otherwise names the file and the reason

    bool Ok() const { return error.empty(); }

    // `shownName` is how the file is named in the error; the path itself when empty.
    static TextFile Read(const std::filesystem::path& path, const std::string& shownName = {},
                         std::uintmax_t maxBytes = MaxTextFileBytes);
};

}  // namespace engine
