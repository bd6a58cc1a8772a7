#include "platform/Random.h"

#include <cmath>

namespace platform {

namespace {

// splitmix64: small, fast and the same on every machine.
uint64_t g_state = 0x2545F4914F6CDD1DULL;

uint64_t Next() {
    uint64_t z = (g_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

float Rnd(float lo, float hi) {
    if (!(hi > lo)) return lo;
    // 53 random bits: a double in [0, 1).
    double u = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    float v = static_cast<float>(static_cast<double>(lo) + (static_cast<double>(hi) - lo) * u);
    // Rounding to float may reach hi; the range stays half open.
    if (v >= hi) v = std::nextafter(hi, lo);
    if (v < lo) v = lo;
    return v;
}

int Rand(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(Next() % span));
}

} // namespace platform
