#include "world/GameMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

// The hero's speeds are stored in the save games bit for bit, and
// "VelX -= Sign(VelX) * CW" must leave a zero speed (either zero) and a NaN
// as they are: both zeros and NaN give +0, never -0 or NaN.
TEST(GameMathTest, SignIsPlusOrMinusOneElsePositiveZero) {
    const float tiny = std::numeric_limits<float>::denorm_min(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float v, sign;
    } cases[] = {
        {2.5f, 1.0f}, {-0.001f, -1.0f}, {tiny, 1.0f}, {-tiny, -1.0f}, {inf, 1.0f}, {-inf, -1.0f},
        {0.0f, 0.0f}, {-0.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::bit_cast<uint32_t>(Sign(c.v)), std::bit_cast<uint32_t>(c.sign)) << c.v;
    for (float v : {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        float vel = v;
        vel -= Sign(vel) * 0.125f;
        EXPECT_EQ(std::bit_cast<uint32_t>(vel), std::bit_cast<uint32_t>(v)) << v;
    }
}
