#pragma once
// Opens an address (a store page, a web page) in the device's own handler. The
// address goes to the program as one argument of an argument vector, never
// through a shell, so no character in it can run a command:
//
//   SystemUrlOpener opener;                        // runs {"xdg-open", url}
//   opener.Open("https://play.google.com/store/apps/details?id=com.example&hl=en");
//
// Open refuses (logs an error and returns false) an address that has no scheme
// ("https:", "market:", "mailto:"), holds control characters, or starts with '-'
// (which the program would read as an option). Tests use RecordingUrlOpener.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    explicit UrlOpener(std::string program = "xdg-open") : program(std::move(program)) {}
    virtual ~UrlOpener() = default;

    // True when the program was started; whether it found a handler is not known then.
    bool Open(std::string_view url);

    const std::string& Program() const { return program; }

protected:
    virtual bool Launch(const std::vector<std::string>& arguments) = 0;

private:
    std::string program;
};

}  // namespace engine
