#pragma once

#include <cstdint>

namespace platform {

// The general random generator: one sequence for the whole program, started
// from a fixed seed and never reseeded, so every run draws the same numbers.
// Game logic that recorded demos must replay does not use it (actors take
// their numbers from positions); it serves effects only (the hero's death
// picture, snow, the scroller's stars, the paddle serve).

// A uniform float in [lo, hi); lo when hi <= lo.
float Rnd(float lo, float hi);
// A uniform integer in [lo, hi], both ends included; lo when hi < lo.
int Rand(int lo, int hi);

} // namespace platform
