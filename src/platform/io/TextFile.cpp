/*
 * Reads whole files under a size cap and replaces files by way of a temporary one. Failures are
 * reported as text for the caller to show. Read applies the cap twice, first to the size the open
 * file reports and then to the bytes that arrive, while FitsSizeCap only asks about a path. Both
 * take the wording for an oversized file from SizeCapError.
 */
#include "platform/io/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace engine {

std::string SizeCapError(const std::string& shownName, std::uintmax_t size, std::uintmax_t maxBytes) {
    // A size equal to the limit fits: with maxBytes 100, 100 gives an empty string and 101 the
    // message.
    if (size <= maxBytes) return {};
    return "cannot read " + shownName + ": it is " + std::to_string(size) + " bytes long, past the limit of " +
           std::to_string(maxBytes) + " bytes";
}

bool FitsSizeCap(const std::filesystem::path& path, std::uintmax_t maxBytes, const std::string& shownName,
                 std::string& error) {
    std::error_code      ec;
    const std::uintmax_t size = std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    // A missing path, a folder or a failed size query also returns true, so a caller must still
    // handle a failed open.
    if (ec || size <= maxBytes) return true;
    error = SizeCapError(shownName.empty() ? path.string() : shownName, size, maxBytes);
    return false;
}

TextFile TextFile::Read(const std::filesystem::path& path, const std::string& shownName, std::uintmax_t maxBytes) {
    const std::string name = shownName.empty() ? path.string() : shownName;
    TextFile          file;
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // The unique_ptr closes the file on every return below, the early ones included.
    std::unique_ptr<std::FILE, Closer> in(std::fopen(path.c_str(), "rb"));
    if (!in) {
        file.error = "cannot read " + name + ": " + std::strerror(errno);
        return file;
    }
    // What the open file is, asked of the file itself: one call, and no window
    // in which the path could change between the check and the read.
    struct stat status {};
    if (fstat(fileno(in.get()), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            file.error = "cannot read " + name + ": it is a folder, not a file";
            return file;
        }
        // st_size is a length to rely on for regular files only; pipes and devices go on to the
        // check in the read loop.
        if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
            file.error = SizeCapError(name, static_cast<std::uintmax_t>(status.st_size), maxBytes);
            return file;
        }
    }
    // The cap holds while reading too: a file may grow, or be a device that never ends.
    char buffer[16384];
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
        file.text.append(buffer, n);
        // Checked after each block, so text never grows past maxBytes by more than one buffer,
        // 16384 bytes.
        if (file.text.size() > maxBytes) {
            file.error =
                "cannot read " + name + ": it is longer than the limit of " + std::to_string(maxBytes) + " bytes";
            file.text.clear();
            return file;
        }
        // A short count means the end or a read error, which ferror tells apart below. A file of
        // exactly 16384 bytes takes a second pass that reads 0.
        if (n < sizeof buffer) break;
    }
    if (std::ferror(in.get())) {
        file.error = "cannot read " + name + ": " + std::strerror(errno);
        // A partial text is dropped, so text is empty whenever error is set.
        file.text.clear();
        return file;
    }
    if (file.text.starts_with("\xEF\xBB\xBF")) file.text.erase(0, 3);
    return file;
}

bool ReplaceFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // The temporary stays in the target's folder because rename cannot cross file systems:
    // "a.json" is written as "a.json.tmp".
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Synced before the rename; otherwise a power cut could leave the final name on contents that
    // never reached the disk.
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
    if (!written) error = std::strerror(errno);
    close(fd);
    if (written) {
        std::error_code renameError;
        std::filesystem::rename(temporary, file, renameError);
        if (!renameError) {
            // The new name is an entry in the folder, so the folder needs its own sync for the
            // rename to last.
            if (const int dir = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
                fsync(dir);
                close(dir);
            }
            return true;
        }
        error = renameError.message();
    }
    // Reached after a failed write or rename, when the target has not been touched.
    std::filesystem::remove(temporary, ignored);
    return false;
}

}  // namespace engine
