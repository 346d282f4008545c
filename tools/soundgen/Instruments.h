#pragma once
// The instruments the music and the jingles play. Each renders one note, held for
// `held` seconds, into a mono buffer that includes the note's release; drums ignore
// pitch. Levels are roughly matched (peaks near 1 at velocity 1) so that a song
// sets its balance with the gains it adds them at.
#include <vector>

#include "Noise.h"

namespace soundgen::instrument {

using Sound = std::vector<float>;

Sound Pluck(double hertz, double held);                  // bright square-and-triangle lead
Sound Mallet(double hertz, double held);                 // soft FM bell, for arpeggios and chimes
Sound Pad(double hertz, double held, float brightness);  // detuned saws, slow swell; brightness 0..1
Sound RoundBass(double hertz, double held);              // warm, round
Sound DriveBass(double hertz, double held);              // gritty, plucked filter
Sound SawLead(double hertz, double held);                // biting detuned saws
Sound Brass(double hertz, double held);                  // opening filter, late vibrato
Sound Trombone(double hertz, double held);               // muted "wah" that opens and closes

Sound Kick(float velocity, float tightness);  // tightness 0 (boomy) .. 1 (short)
Sound Snare(Noise& noise, float velocity);
Sound Clap(Noise& noise, float velocity);
Sound HiHat(Noise& noise, float velocity, bool open);
Sound Tom(double hertz, Noise& noise, float velocity);
Sound Crash(Noise& noise, float velocity);

}  // namespace soundgen::instrument
