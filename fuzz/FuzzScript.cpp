// Automation scripts: parsed as the host parses --script files. The input's
// second half is the file "part.txt" beside it, so that "include part.txt"
// reads more of the input, a part that includes itself or "fuzz.txt" is a
// cycle, and any other name is a file that cannot be read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/AutomationScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string       text(reinterpret_cast<const char*>(data), size);
    const std::string       part = text.substr(text.size() / 2);
    const app::ScriptReader read = [&](const std::string& path, std::string& error) -> std::optional<std::string> {
        if (path == "part.txt") return part;
        if (path == "fuzz.txt") return text;
        error = "cannot read " + path;
        return std::nullopt;
    };
    const app::ParsedScript parsed = app::ParseScript(text, "fuzz.txt", read);
    for (const app::ScriptCommand& c : parsed.commands)
        if (c.verb == "until" || c.verb == "expect") (void)app::ConditionOf(c);
    std::string error;
    if (parsed.commands.size() >= 2) (void)app::Compare(parsed.commands[0].text, "<", parsed.commands[1].text, error);
    return 0;
}
