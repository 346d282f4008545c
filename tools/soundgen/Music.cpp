/*
 * Builds two looping songs out of text: chords and step patterns become timed notes, an
 * Arrangement renders each note with an instrument and adds it to its buses, and the loop is
 * returned as one stereo mix. BassLine, BlockChords and Arpeggio turn the same chord list into
 * three parts, so these change harmony on the same bar. An Arrangement takes its Play calls first
 * and Finish once at the end, since Finish moves the dry bus out. The parts that use noise share
 * one generator per song, so the order of the Play calls decides which random numbers each of them
 * gets.
 */
#include "Music.h"

#include <functional>
#include <string>
#include <vector>

#include "Instruments.h"
#include "Reverb.h"
#include "Score.h"

namespace soundgen {
namespace {

using instrument::Sound;

// One bar of harmony. The names must be ones Score::Midi accepts. The voicing is free of the bass:
// G is played as B3 D4 G4 over G2.
struct Chord {
    const char*              bass;   // the root in the bass register
    std::vector<const char*> tones;  // the voicing the pads and arpeggios use
};

// A song under construction: a dry stereo bus and a mono reverb send, both loops.
class Arrangement {
public:
    // A bar is four beats. 16 bars at 120 BPM give a beat of 0.5 s and 16 * 4 * 0.5 = 32 s of
    // frames.
    Arrangement(double bpm, int bars, uint64_t seed)
        : beat(60.0 / bpm), frames(Mix::Frames(bars * 4 * beat)), dry(frames, 2, Mix::Wrap::Around),
          send(frames, 1, Mix::Wrap::Around), noise(seed) {}

    double Beat() const { return beat; }
    double Bar() const { return 4 * beat; }
    Noise& Rng() { return noise; }

    // Calls render exactly once per note and in order, which callbacks with state, such as the
    // falling toms, depend on. Velocity scales both buses, so a soft hit is softer in the reverb
    // too. The send is mono, so pan acts on the dry signal alone.
    void Play(const std::vector<Note>& notes, const std::function<Sound(const Note&)>& render, float gain, float pan,
              float reverbSend) {
        for (const Note& n : notes) {
            const Sound sound = render(n);
            const long  at    = Mix::Frames(n.start);
            dry.Add(at, sound, gain * n.velocity, pan);
            // A send of 0 keeps a part wholly dry, as with the bass and the kick.
            if (reverbSend > 0) send.Add(at, sound, gain * n.velocity * reverbSend);
        }
    }

    Mix Finish(float reverbGain, float roomSize) {
        Reverb room(roomSize, 0.35f);
        // The reverb joins the dry bus before the soft clip, so the saturation works on the full
        // sum. The peak is set last because both earlier steps change it.
        room.RunLoop(send.Channel(0), dry, reverbGain);
        dry.SoftClip(1.2f);
        dry.NormalizePeak(0.89f);  // -1 dBFS
        return std::move(dry);
    }

private:
    // Declaration order matters here: the constructor computes frames from beat and sizes both
    // buses from frames.
    double beat;
    long   frames;
    Mix    dry;
    Mix    send;
    Noise  noise;
};

// Bar lines take no time in Score::Hits, so the closing bar can be appended directly: Repeat(p, 3)
// + q makes four bars.
std::string Repeat(const std::string& pattern, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += pattern + " | ";
    return out;
}

// One bar of bass per chord from a pattern of degrees: R the root, 5 the fifth
// above, 8 the octave, "-" hold, "." rest.
std::string BassLine(const std::vector<Chord>& chords, const std::vector<std::string>& pattern) {
    std::string line;
    for (const Chord& chord : chords) {
        const int root = Score::Midi(chord.bass);
        for (const std::string& step : pattern) {
            int midi = -1;
            if (step == "R")
                midi = root;
            else if (step == "5")
                midi = root + 7;
            else if (step == "8")
                midi = root + 12;
            // Holds and rests are copied as they stand, for Score::Melody to read.
            if (midi < 0) {
                line += step + " ";
                continue;
            }
            // Turns the number back into a name that Score::Midi reads as the same number. Over a
            // G2 bass (43) the fifth is 50: 50 % 12 = 2 is D and 50 / 12 - 1 = 3 is the octave, so
            // D3.
            static const char* kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
            line += std::string(kNames[midi % 12]) + std::to_string(midi / 12 - 1) + " ";
        }
        line += "| ";
    }
    return line;
}

// Every chord tone held for the whole bar.
std::vector<Note> BlockChords(const std::vector<Chord>& chords, double bar) {
    std::vector<Note> notes;
    // A note length of 95% of the bar, 1.9 s out of 2 s at 120 BPM, ends each chord just before
    // the next begins.
    for (size_t b = 0; b < chords.size(); ++b)
        for (const char* tone : chords[b].tones) notes.push_back({b * bar, bar * 0.95, Score::Hertz(tone), 1.0f});
    return notes;
}

// The chord's tones in an order given by indices (into tones, raised an octave from
// tones.size() on), one per step.
std::vector<Note> Arpeggio(const std::vector<Chord>& chords, const std::vector<int>& order, double step, double bar,
                           int octaveShift, double held) {
    std::vector<Note> notes;
    for (size_t b = 0; b < chords.size(); ++b) {
        const auto& tones = chords[b].tones;
        for (size_t s = 0; s < order.size(); ++s) {
            // With three tones, order 4 means tone 4 % 3 = 1, raised by 4 / 3 = 1 octave. Orders
            // must not be negative, and a chord must have at least one tone.
            const int index = order[s] % static_cast<int>(tones.size());
            const int up    = order[s] / static_cast<int>(tones.size()) + octaveShift;
            // Steps 0, 2, 4 and so on are louder than those between, which gives the run a pulse.
            notes.push_back({b * bar + s * step, held, Score::Hertz(Score::Midi(tones[index]) + 12 * up),
                             s % 2 == 0 ? 1.0f : 0.75f});
        }
    }
    return notes;
}

}  // namespace

// Nothing checks the parts against each other: chords, melody and drums must each add up to the 16
// bars given to the Arrangement, or a part falls silent early or wraps onto the start.
Mix MenuMusic() {
    Arrangement  song(120, 16, 0x4D454E55);  // "MENU"
    const double eighth = song.Beat() / 2, sixteenth = song.Beat() / 4;

    const Chord C{"C3", {"C4", "E4", "G4"}}, G{"G2", {"B3", "D4", "G4"}}, Am{"A2", {"C4", "E4", "A4"}},
        F{"F2", {"C4", "F4", "A4"}};
    const std::vector<Chord> chords = {C, G, Am, F, C, G, F, G, Am, F, C, G, Am, F, G, G};

    // Eight tokens a bar make 128 eighths of 0.25 s, exactly 32 s. The string pieces are joined
    // without a space, so the bar line ending each row keeps its last token apart from the next.
    const std::string melody =
        "E5 - - G5 A5 G5 E5 -  | D5 - - E5 D5 B4 G4 -  | C5 - E5 - A5 - G5 -  | F5 - E5 - C5 - - .  |"
        "E5 - - G5 A5 G5 E5 C5 | D5 - G5 - B5 - A5 G5  | A5 - G5 - F5 E5 D5 - | B4 - D5 - G5 - - .  |"
        "C6 - B5 - A5 - E5 -   | F5 - A5 - C6 - A5 -   | G5 - E5 - G5 - C6 -  | B5 - - A5 G5 - D5 - |"
        "C6 - B5 - A5 - E5 -   | F5 - G5 - A5 - C6 -   | B5 - - - D6 - - -    | G5 - F5 - E5 - D5 - |";
    song.Play(
        Score::Melody(melody, eighth), [](const Note& n) { return instrument::Pluck(n.hertz, n.length); }, 0.32f,
        -0.15f, 0.3f);

    // The pattern needs eight steps to fill a bar of eighths. Over C it plays C3 for two steps, a
    // rest, C3, G3 for two steps, C4 and a rest.
    song.Play(
        Score::Melody(BassLine(chords, {"R", "-", ".", "R", "5", "-", "8", "."}), eighth),
        [](const Note& n) { return instrument::RoundBass(n.hertz, n.length); }, 0.42f, 0, 0);

    song.Play(
        BlockChords(chords, song.Bar()), [](const Note& n) { return instrument::Pad(n.hertz, n.length, 0.35f); }, 0.07f,
        0, 0.4f);

    // The shift of 1 lifts the whole part an octave, and order 3 is the first tone one octave
    // higher still: over C the bar climbs C5 E5 G5 C6 and then descends.
    song.Play(
        Arpeggio(chords, {0, 1, 2, 3, 2, 1, 0, 1}, eighth, song.Bar(), 1, eighth),
        [](const Note& n) { return instrument::Mallet(n.hertz, n.length); }, 0.10f, 0.35f, 0.45f);

    // Drums in sixteenths; every fourth bar turns round with a small fill.
    const std::string kick = Repeat("X.......X.x.....", 3) + "X.......X.x...x.";
    const std::string clap = Repeat("....X.......X...", 3) + "....X.......X.xx";
    const std::string hats = Repeat("x.o.x.o.x.o.x.o.", 3) + "x.o.x.o.x.o.....";
    // The open hat sounds at step 12 of the fourth bar, counted from 0, where the closed hats have
    // already stopped.
    const std::string open = Repeat("................", 3) + "............X...";
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Each pass covers four bars, so the passes start at 0, 8, 16 and 24 s.
        const double at = quarter * 4 * song.Bar();
        song.Play(
            Score::Hits(kick, sixteenth, at), [](const Note& n) { return instrument::Kick(n.velocity, 0.6f); }, 0.55f,
            0, 0);
        song.Play(
            Score::Hits(clap, sixteenth, at), [&](const Note& n) { return instrument::Clap(song.Rng(), n.velocity); },
            0.22f, 0.1f, 0.3f);
        song.Play(
            Score::Hits(hats, sixteenth, at),
            [&](const Note& n) { return instrument::HiHat(song.Rng(), n.velocity, false); }, 0.13f, 0.25f, 0);
        song.Play(
            Score::Hits(open, sixteenth, at),
            [&](const Note& n) { return instrument::HiHat(song.Rng(), n.velocity, true); }, 0.10f, 0.25f, 0.2f);
    }
    return song.Finish(0.5f, 0.78f);
}

// Built like MenuMusic on a faster beat: an eighth lasts 60 / 140 / 2 = 0.214 s, and the melody's
// 128 of them fill the 27.4 s.
Mix LevelMusic() {
    Arrangement  song(140, 16, 0x4C4556454C);  // "LEVEL"
    const double eighth = song.Beat() / 2, sixteenth = song.Beat() / 4;

    const Chord Am{"A2", {"A3", "C4", "E4"}}, F{"F2", {"A3", "C4", "F4"}}, E{"E2", {"G#3", "B3", "E4"}},
        Dm{"D2", {"A3", "D4", "F4"}}, G{"G2", {"G3", "B3", "D4"}};
    const std::vector<Chord> chords = {Am, Am, F, E, Am, Am, Dm, E, F, G, Am, Am, F, E, Am, E};

    const std::string melody =
        "A4 . C5 . E5 . D5 C5  | B4 . C5 . B4 . A4 .  | A4 . C5 . F5 . E5 .  | G#4 - - - B4 - E5 - |"
        "A5 . E5 . C5 . E5 .   | A5 . B5 . C6 - B5 .  | A5 . F5 . D5 . F5 .  | G#5 - - - E5 - - -  |"
        "C6 - - - A5 - - -     | B5 - - - G5 - D5 -   | E5 - - - - - - -     | A5 . G5 . E5 . C5 . |"
        "F5 . E5 . F5 . A5 .   | G#5 - - - B5 - - -   | A5 . E5 . C5 . A4 .  | B4 - G#4 - E4 - - - |";
    song.Play(
        Score::Melody(melody, eighth), [](const Note& n) { return instrument::SawLead(n.hertz, n.length); }, 0.22f,
        -0.1f, 0.25f);

    // Playing each note for 70% of its length leaves a gap between the repeated roots, so they are
    // heard as separate strokes.
    song.Play(
        Score::Melody(BassLine(chords, {"R", "R", "R", "R", "R", "R", "8", "R"}), eighth),
        [](const Note& n) { return instrument::DriveBass(n.hertz, n.length * 0.7); }, 0.40f, 0, 0);

    // A restless staccato pulse of chord tones in sixteenths.
    song.Play(
        Arpeggio(chords, {0, 2, 3, 2, 1, 2, 3, 2, 0, 2, 3, 2, 1, 2, 4, 2}, sixteenth, song.Bar(), 0, 0.05),
        [](const Note& n) { return instrument::Pluck(n.hertz, n.length); }, 0.09f, 0.4f, 0.2f);

    song.Play(
        BlockChords(chords, song.Bar()), [](const Note& n) { return instrument::Pad(n.hertz, n.length, 0.15f); }, 0.06f,
        -0.3f, 0.4f);

    const std::string kick  = Repeat("X...X...X...X...", 3) + "X...X...X...X.x.";
    const std::string snare = Repeat("....X.......X...", 3) + "....X.......XoXX";
    const std::string hats  = Repeat("xoxoxoxoxoxoxoxo", 4);
    const std::string toms  = Repeat("................", 3) + "........X.x.x.x.";
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double at = quarter * 4 * song.Bar();
        song.Play(
            Score::Hits(kick, sixteenth, at), [](const Note& n) { return instrument::Kick(n.velocity, 0.8f); }, 0.6f, 0,
            0);
        song.Play(
            Score::Hits(snare, sixteenth, at), [&](const Note& n) { return instrument::Snare(song.Rng(), n.velocity); },
            0.3f, 0.05f, 0.25f);
        song.Play(
            Score::Hits(hats, sixteenth, at),
            [&](const Note& n) { return instrument::HiHat(song.Rng(), n.velocity, false); }, 0.11f, 0.3f, 0);
        // The fill walks down the toms.
        int tom = 0;
        // Each fill has four hits, and tom counts them as Play renders them: 180, 150, 120 and 90
        // Hz. Declaring tom inside the loop starts every fill at the top again.
        song.Play(
            Score::Hits(toms, sixteenth, at),
            [&](const Note& n) { return instrument::Tom(180.0 - 30.0 * (tom++ % 4), song.Rng(), n.velocity); }, 0.35f,
            -0.2f, 0.2f);
    }
    // A crash opens each half.
    song.Play(
        {{0, 0, 0, 1.0f}, {8 * song.Bar(), 0, 0, 0.8f}},
        [&](const Note& n) { return instrument::Crash(song.Rng(), n.velocity); }, 0.16f, 0.2f, 0.3f);
    return song.Finish(0.4f, 0.7f);
}

}  // namespace soundgen
