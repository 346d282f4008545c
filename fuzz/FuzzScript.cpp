// Automation scripts: parsed as the host parses --script files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/AutomationScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string       text(reinterpret_cast<const char*>(data), size);
    const app::ParsedScript parsed = app::ParseScript(text, "fuzz.txt");
    // Only "until" and "expect" commands are handed to ConditionOf; the other verbs are just
    // parsed.
    for (const app::ScriptCommand& c : parsed.commands)
        if (c.verb == "until" || c.verb == "expect") (void)app::ConditionOf(c);
    std::string error;
    // Both operands come from the input, which takes at least two commands.
    if (parsed.commands.size() >= 2) (void)app::Compare(parsed.commands[0].text, "<", parsed.commands[1].text, error);
    return 0;
}
