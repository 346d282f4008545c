#pragma once
// The two music loops, stereo and seamless: what runs past the end of a loop is
// heard at its start (see Mix), and the reverb is run round the loop twice.
//   MenuMusic:  light and bouncy, C major, 120 BPM, 16 bars = 32 s.
//   LevelMusic: tense and driving, A minor, 140 BPM, 16 bars = 27.4 s.
#include "Mix.h"

namespace soundgen {

Mix MenuMusic();
Mix LevelMusic();

}  // namespace soundgen
