#pragma once
// Simple sequencing: lines of steps, one token per step, read into timed notes.
//
//   Score::Melody("E5 - G5 . | C6 - - -", 0.25)   // E5 for two steps, G5, a rest, C6 for four
//   Score::Hits("X...x...|X.x.x...", 0.125)          // drum hits: X accent, x normal, o ghost
//
// A note name is a letter, an optional # or b and an octave (A4 = 440 Hz); "-"
// holds the previous note one step longer, "." is a rest; "|" marks a bar, takes
// no time and separates tokens like a space. A token that is none of these throws std::invalid_argument
// naming it and its step.
#include <string_view>
#include <vector>

namespace soundgen {

struct Note {
    double start;     // seconds
    double length;    // seconds
    double hertz;     // 0 for a drum hit
    float  velocity;  // 0..1
};

class Score {
public:
    static std::vector<Note> Melody(std::string_view steps, double stepSeconds, double offset = 0);
    static std::vector<Note> Hits(std::string_view steps, double stepSeconds, double offset = 0);
    static double            Hertz(std::string_view noteName);
    static double            Hertz(int midiNote);
    static int               Midi(std::string_view noteName);  // -1 when it is not a note name
};

}  // namespace soundgen
