#pragma once
// Writes what a session's player did as an automation script that replays it:
// every touch, tap, background and foreground, clock jump, ad answer and save
// edit, in order, with a "wait" for the game time between them, and a header
// that carries the seed, the launch time and the save the session began with.
// Only what reached the game is written (a tap that found no button is not).
//
//   SessionRecorder recorder(file, {.seed = 7, .now = "2024-03-01 12:00:00", .fresh = true});
//   recorder.Note(host.GameSeconds(), "touch 0 down 512 300");
//   recorder.Relaunched();                // after a "restart": the game clock starts again
//   recorder.Finish(host.GameSeconds());  // the last wait, so the replay ends on the same frame
//
// The replay (`--script FILE`) takes the seed, the launch time and the fresh
// start from the header lines "#! seed N", "#! now ...", "#! fresh" (flags on
// the command line win). Headless the game runs fixed 1/60 s frames, so a wait
// is written a quarter frame short and ends on the very frame it was recorded
// on; a session recorded in a window replays on the frames the script lands on.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace app::bot {

struct RecordingStart {
    uint64_t    seed = 0;
    std::string now;            // the launch time, "YYYY-MM-DD HH:MM:SS"
    bool        fresh = false;  // the session began from a new save
};

class SessionRecorder {
public:
    SessionRecorder(const std::filesystem::path& file, const RecordingStart& start);

    bool Good() const { return static_cast<bool>(out); }
    void Note(double gameSeconds, const std::string& line);
    void Relaunched();
    void Finish(double gameSeconds);

    // Reads the header lines of a recorded script; what it does not name is left as it was.
    // False, with `error` naming the line ("3: '#! seed soon' is not a seed, a whole number"),
    // when a seed line does not hold a seed.
    static bool ReadHeader(const std::string& text, std::optional<uint64_t>& seed, std::optional<std::string>& now,
                           bool& fresh, std::string& error);

private:
    void WaitUntil(double gameSeconds);

    std::ofstream out;
    double        last = 0;  // game seconds of the last line written, in this launch
};

}  // namespace app::bot
