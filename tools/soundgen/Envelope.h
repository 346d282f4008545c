#pragma once
// Attack, decay, sustain, release: the loudness shape of a note held for `held`
// seconds. Attack rises linearly, decay and release fall exponentially, and the
// release reaches exactly 0 at its end, so a rendered note never ends in a click.
namespace soundgen {

class Envelope {
public:
    Envelope(float attack, float decay, float sustain, float release);

    float At(float t, float held) const;  // 0..1
    float Length(float held) const { return held + release; }

private:
    float LevelWhileHeld(float t) const;

    float attack, decay, sustain, release;
};

}  // namespace soundgen
