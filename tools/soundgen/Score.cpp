/*
 * Reads step notation into notes timed in seconds. Melody splits its text into tokens and looks
 * names up through Midi, while Hits reads single characters; both advance one step per symbol, so
 * a rest takes time without producing a note. Midi reports a bad name as -1, which Melody and
 * Hertz turn into an exception.
 */
#include "Score.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

bool Separator(char c) { return c == '|' || std::isspace(static_cast<unsigned char>(c)); }

// Tokens between spaces and bar lines.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t                        i = 0;
    while (i < text.size()) {
        while (i < text.size() && Separator(text[i])) ++i;
        size_t j = i;
        while (j < text.size() && !Separator(text[j])) ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

int Score::Midi(std::string_view name) {
    static constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int    semitone = kLetterSemitone[name[0] - 'A'];
    size_t at       = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    // Exactly one octave digit must remain, so "C10" is refused, and "C#" is refused before
    // anything past its end is read.
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
    // A4 is 12 * (4 + 1) + 9 = 69. An accidental may cross the octave: Cb4 is 60 - 1 = 59, the
    // same as B3.
    return 12 * (name[at] - '0' + 1) + semitone;
}

// Twelve numbers up doubles the frequency: 69 is 440 Hz, 81 is 880 Hz.
double Score::Hertz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double Score::Hertz(std::string_view name) {
    const int midi = Midi(name);
    if (midi < 0) throw std::invalid_argument("not a note name: \"" + std::string(name) + "\"");
    return Hertz(midi);
}

std::vector<Note> Score::Melody(std::string_view steps, double stepSeconds, double offset) {
    std::vector<Note> notes;
    bool              holding = false;  // whether "-" may extend the last note
    int               step    = 0;
    for (std::string_view token : Tokens(steps)) {
        if (token == "-") {
            if (!holding) throw std::invalid_argument("\"-\" at step " + std::to_string(step) + " holds no note");
            // With 0.25 s steps, "E5 - G5" gives an E5 of 0.5 s and a G5 starting at 0.5 s.
            notes.back().length += stepSeconds;
        } else if (token == ".") {
            // After a rest there is nothing to extend, so a "-" that follows throws.
            holding = false;
        } else {
            const int midi = Midi(token);
            if (midi < 0)
                throw std::invalid_argument("step " + std::to_string(step) + ": not a note: \"" + std::string(token) +
                                            "\"");
            notes.push_back({offset + step * stepSeconds, stepSeconds, Hertz(midi), 1.0f});
            holding = true;
        }
        ++step;
    }
    return notes;
}

std::vector<Note> Score::Hits(std::string_view steps, double stepSeconds, double offset) {
    std::vector<Note> hits;
    int               step = 0;
    for (char c : steps) {
        if (Separator(c)) continue;
        float velocity;
        switch (c) {
            case 'X': velocity = 1.0f; break;
            case 'x': velocity = 0.7f; break;
            case 'o': velocity = 0.4f; break;
            case '.': velocity = 0; break;
            default:
                throw std::invalid_argument("step " + std::to_string(step) + ": not a drum step: '" +
                                            std::string(1, c) + "'");
        }
        // A rest adds no hit but still counts as a step, so later hits keep their place.
        if (velocity > 0) hits.push_back({offset + step * stepSeconds, stepSeconds, 0, velocity});
        ++step;
    }
    return hits;
}

}  // namespace soundgen
