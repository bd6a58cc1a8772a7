#pragma once

// Colour arithmetic of the sample game's pictures, on 0xAARRGGBB values.

#include <algorithm>
#include <cstdint>

namespace sample {

// Each of red, green and blue moved by delta (lighter above 0, darker below)
// and kept within 0 to 255; alpha unchanged.
inline uint32_t Shade(uint32_t c, int delta) {
    auto ch = [&](int shift) {
        return static_cast<uint32_t>(std::clamp(static_cast<int>((c >> shift) & 0xFF) + delta, 0, 255)) << shift;
    };
    return (c & 0xFF000000) | ch(16) | ch(8) | ch(0);
}

// The opaque colour at t (0 to 1, kept within) of the way from a to b.
inline uint32_t Lerp(uint32_t a, uint32_t b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto ch = [&](int shift) {
        float x = static_cast<float>((a >> shift) & 0xFF) * (1.0f - t) + static_cast<float>((b >> shift) & 0xFF) * t;
        return static_cast<uint32_t>(x + 0.5f) << shift;
    };
    return 0xFF000000 | ch(16) | ch(8) | ch(0);
}

} // namespace sample
