#pragma once

#include <cmath>
#include <cstdint>

// Gameplay arithmetic. Positions and speeds are single-precision floats;
// Int() truncates toward zero like every conversion of the game logic.
// Values read from a damaged save game must not overflow the integer maths
// built on them, so Int() saturates far outside any level (and gives 0 for
// NaN); inside that range it is the plain truncation.
constexpr int32_t GAME_INT_LIMIT = 1 << 30;

inline int32_t Int(float v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<float>(GAME_INT_LIMIT)) return GAME_INT_LIMIT;
    if (v <= -static_cast<float>(GAME_INT_LIMIT)) return -GAME_INT_LIMIT;
    return static_cast<int32_t>(v);
}

// A wide intermediate result brought back into the int32 range.
inline int32_t SatInt(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Moves pos a pixel at a time while blocked() holds. Beyond 2^24 a float
// step may no longer move it (only a damaged save game puts an object
// there); the push-out ends at that point instead of hanging.
template <typename Blocked>
void PushOut(float& pos, float step, Blocked blocked) {
    while (blocked()) {
        float before = pos;
        pos += step;
        if (pos == before) break;
    }
}

// -1, 0 or 1 by the sign of v.
inline float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
