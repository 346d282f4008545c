/*
 * Holds started requests in a process-wide list until the next pump, which reads each file in one
 * go. Start adds to the list, PumpFrame empties it and calls Complete on every request that still
 * has an owner. Complete turns the address into a path, reads it and marks the request done,
 * whether or not that worked.
 */
#include "platform/io/FileRequest.h"

#include "platform/io/TextFile.h"

#include <optional>
#include <vector>

namespace engine {
namespace {

// Weak pointers, so that the list keeps no request alive; an abandoned one still counts in
// PendingCount until the next pump.
std::vector<std::weak_ptr<FileRequest>>& Pending() {
    static std::vector<std::weak_ptr<FileRequest>> pending;
    return pending;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "file:///a%20b/c.json" -> "/a b/c.json"; a plain path is taken as it is (a file
// name may hold a '%'). Any other scheme is refused: the game only reads files.
std::optional<std::string> PathOfUrl(std::string_view url, std::string& error) {
    constexpr std::string_view scheme = "file://";
    if (!url.starts_with(scheme)) {
        if (url.find("://") != std::string_view::npos) {
            error = "cannot request " + std::string(url) + ": only file paths and file:// addresses are supported";
            return std::nullopt;
        }
        return std::string(url);
    }
    std::string_view rest = url.substr(scheme.size());
    // Drops the host but keeps the slash: "localhost/a" becomes "/a".
    if (rest.starts_with("localhost/")) rest.remove_prefix(std::string_view("localhost").size());
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both digits must lie inside the text, so a trailing "%2" is an error and not a read past
        // the end.
        const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
        const int low  = i + 2 < rest.size() ? HexDigit(rest[i + 2]) : -1;
        if (high < 0 || low < 0) {
            error = "cannot request " + std::string(url) + ": broken percent-escape at character " +
                    std::to_string(url.size() - rest.size() + i + 1);
            return std::nullopt;
        }
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (path.empty()) {
        error = "cannot request " + std::string(url) + ": the address names no file";
        return std::nullopt;
    }
    return path;
}

}  // namespace

FileRequest::FileRequest(std::string url) : url(std::move(url)) {}

std::shared_ptr<FileRequest> FileRequest::Start(std::string_view urlOrPath) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<FileRequest> request(new FileRequest(std::string(urlOrPath)));
    Pending().push_back(request);
    return request;
}

void FileRequest::PumpFrame() {
    // Take the list first: a request started while this pump runs waits for the next one.
    std::vector<std::weak_ptr<FileRequest>> due;
    due.swap(Pending());
    for (const std::weak_ptr<FileRequest>& entry : due)
        if (std::shared_ptr<FileRequest> request = entry.lock()) request->Complete();
}

size_t FileRequest::PendingCount() { return Pending().size(); }

void FileRequest::Complete() {
    // On refusal PathOfUrl has already filled error, and text stays empty.
    std::optional<std::string> path = PathOfUrl(url, error);
    if (path) {
        TextFile file = TextFile::Read(*path);
        text          = std::move(file.text);
        error         = std::move(file.error);
    }
    // Set on failure too, so an awaiting routine resumes and can look at error.
    done = true;
}

}  // namespace engine
