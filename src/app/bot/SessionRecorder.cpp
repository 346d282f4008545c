/*
 * Appends one script line per event to a file, with the game time between events turned into
 * "wait" lines. Note and Finish both go through WaitUntil, which measures from `last`, the game
 * time already covered by waits. ReadHeader parses the "#! " lines that the constructor writes.
 */
#include "app/bot/SessionRecorder.h"

#include "app/AutomationScript.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace app::bot {
namespace {
constexpr double kFrame = 1.0 / 60;
}

SessionRecorder::SessionRecorder(const std::filesystem::path& file, const RecordingStart& start)
    : out(file, std::ios::binary) {
    out << "# A recorded session of Undead Volley. Replay it on a new data folder:\n"
        << "#   undead-volley --headless --data-dir DIR --script " << file.filename().string() << " --state-json S\n"
        << "#! seed " << start.seed << "\n";
    if (!start.now.empty()) out << "#! now " << start.now << "\n";
    if (start.fresh) out << "#! fresh\n";
    out.flush();
}

void SessionRecorder::WaitUntil(double gameSeconds) {
    const double gap = gameSeconds - last;
    // `last` stays put here, so several short gaps add up until they are worth a wait.
    if (gap < kFrame / 2) return;  // the same frame
    char text[64];
    // A gap of 0.5 s is written as "wait 0.495833". `last` then takes the full time, not the
    // shortened one, so the quarter frame does not build up over many waits.
    std::snprintf(text, sizeof text, "wait %.6f\n", gap - kFrame / 4);
    out << text;
    last = gameSeconds;
}

void SessionRecorder::Note(double gameSeconds, const std::string& line) {
    WaitUntil(gameSeconds);
    out << line << '\n';
}

void SessionRecorder::Relaunched() {
    out << "restart\n";
    // With the old time kept, every gap after the restart would be negative and its wait dropped
    // until the new clock caught up.
    last = 0;
}

void SessionRecorder::Finish(double gameSeconds) {
    WaitUntil(gameSeconds);
    out.flush();
}

bool SessionRecorder::ReadHeader(const std::string& text, std::optional<uint64_t>& seed,
                                 std::optional<std::string>& now, bool& fresh, std::string& error) {
    std::istringstream lines(text);
    std::string        line;
    int                number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("#! seed ", 0) == 0) {
            uint64_t    value = 0;
            const char* begin = line.data() + 8;
            auto [end, ec]    = std::from_chars(begin, line.data() + line.size(), value);
            // The number must fill the rest of the line: "7x" stops early and is refused, as is a
            // value too large for 64 bits. `seed` is not touched then.
            if (ec != std::errc() || end != line.data() + line.size()) {
                error = std::to_string(number) + ": '" + Echo(line) + "' is not a seed, a whole number";
                return false;
            }
            seed = value;
        } else if (line.rfind("#! now ", 0) == 0) {
            now = line.substr(7);
        } else if (line == "#! fresh") {
            fresh = true;
        } else if (!line.empty() && line[0] != '#') {
            break;  // the header is over
        }
    }
    return true;
}

}  // namespace app::bot
