/*
 * Checks an address before handing it to the virtual Launch, so a subclass only has to start the
 * program. A refused address is logged and never reaches Launch.
 */
#include "platform/device/UrlOpener.h"

#include "platform/log/Debug.h"

namespace engine {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty when the address may be opened, else the reason it may not.
std::string Refusal(std::string_view url) {
    // Comes first because the checks below read the first character.
    if (url.empty()) return "the address is empty";
    if (url.front() == '-') return "an address may not start with '-'";
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative and being
    // refused.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the address holds a control character";
    size_t i = 0;
    if (!IsLetter(url[0])) return "the address has no scheme such as \"https:\"";
    while (i < url.size() && (IsLetter(url[i]) || IsDigit(url[i]) || url[i] == '+' || url[i] == '-' || url[i] == '.'))
        ++i;
    // The scan must stop on a colon: "mailto:x" stops at index 6 and passes, while "mailto" runs
    // to the end and is refused.
    if (i == url.size() || url[i] != ':') return "the address has no scheme such as \"https:\"";
    return {};
}

}  // namespace

bool UrlOpener::Open(std::string_view url) {
    const std::string refusal = Refusal(url);
    if (!refusal.empty()) {
        Debug::LogError("open URL: refused \"" + std::string(url) + "\": " + refusal);
        return false;
    }
    return Launch({program, std::string(url)});
}

}  // namespace engine
