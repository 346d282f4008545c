/*
 * Gives the device an id that stays the same from run to run. The constructor reads the stored id
 * and keeps it if valid; otherwise it makes one from 16 random bytes and writes it back through an
 * atomic replace.
 */
#include "platform/device/DeviceId.h"

#include "platform/io/TextFile.h"
#include "platform/log/Debug.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace engine {
namespace {

constexpr size_t kHexDigits = 32;

// Uppercase digits are refused, since NewId writes lowercase only.
bool IsValidId(const std::string& text) {
    if (text.size() != kHexDigits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string Trimmed(std::string text) {
    const char* space = " \t\r\n";
    // For text that is all blanks the search gives npos and everything is erased; below, npos + 1
    // wraps to 0, which is harmless on the empty string.
    text.erase(0, text.find_first_not_of(space));
    text.erase(text.find_last_not_of(space) + 1);
    return text;
}

std::string NewId() {
    unsigned char bytes[kHexDigits / 2];
    bool          filled = false;
    const int     fd     = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // A short read counts as a failure, so no byte is left unset.
        filled = read(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
        close(fd);
    }
    if (!filled) {
        Debug::LogWarning("device id: cannot read /dev/urandom; using the system's random device instead");
        std::random_device device;
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
    }
    static const char* digits = "0123456789abcdef";
    std::string        id;
    for (unsigned char b : bytes) {
        // High half first: byte 0xa7 becomes "a7".
        id += digits[b >> 4];
        id += digits[b & 15];
    }
    return id;
}

}  // namespace

DeviceId::DeviceId(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / FileName;
    // With an error code, exists does not throw; a failed lookup counts as no file.
    std::error_code             missing;
    if (std::filesystem::exists(file, missing)) {
        std::ifstream in(file, std::ios::binary);
        std::string   stored = Trimmed({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        if (IsValidId(stored)) {
            value = stored;
            return;
        }
        // The quoted text is cut to 64 characters to keep the log readable when the file is large.
        Debug::LogWarning("device id: " + file.string() + " does not hold 32 lowercase hex digits (found \"" +
                          stored.substr(0, 64) + "\"); replacing it with a new id");
    }
    // Set before writing, so the id is usable even if the write fails. The newline added below is
    // trimmed at the next read.
    value = NewId();
    std::string error;
    if (!ReplaceFileAtomically(file, value + "\n", error))
        Debug::LogError("device id: cannot write " + file.string() + " (" + error + "); the id " + value +
                        " lasts for this run only");
}

}  // namespace engine
