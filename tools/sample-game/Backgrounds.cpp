// Data/Graphics/Backgrounds: the pictures behind the levels, repeated over
// the screen by the game.
#include "Colours.h"
#include "SampleGame.h"

#include "platform/Png.h"

#include <cmath>

namespace sample {

namespace {

// Paints two 320 x 240 pictures pixel by pixel from sine waves, blending their gradients with Mix,
// then saves each as a PNG.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A sky over two rows of rolling hills; the sides match so it repeats.
platform::PixelBuffer Hills() {
    platform::PixelBuffer pic(kWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
        float a = static_cast<float>(x) / kWidth * 6.2831853f;
        int far = 150 + static_cast<int>(18.0f * std::sin(a * 2.0f));
        int near = 185 + static_cast<int>(14.0f * std::sin(a * 3.0f + 1.0f));
        for (int y = 0; y < kHeight; ++y) {
            uint32_t c = Lerp(0xFF5478FC, 0xFFB8D8FC, static_cast<float>(y) / kHeight);
            if (y >= far) c = 0xFF5C9C5C;
            if (y >= near) c = 0xFF3C803C;
            pic.SetPixel(x, y, c);
        }
    }
    return pic;
}

// Dark rock with veins of crystal.
platform::PixelBuffer Caves() {
    platform::PixelBuffer pic(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            float a = static_cast<float>(x) / kWidth * 6.2831853f, b = static_cast<float>(y) / kHeight * 6.2831853f;
            float v = std::sin(a * 3.0f + std::sin(b * 2.0f) * 2.0f) * std::cos(b * 3.0f);
            uint32_t c = Lerp(0xFF181420, 0xFF302838, 0.5f + 0.5f * v);
            if (v > 0.93f) c = 0xFF54A8FC;
            pic.SetPixel(x, y, c);
        }
    }
    return pic;
}

} // namespace

bool WriteBackgrounds() {
    // A failed first save skips the second.
    return platform::SavePng(Hills(), "Data/Graphics/Backgrounds/hills.png", 9) &&
           platform::SavePng(Caves(), "Data/Graphics/Backgrounds/caves.png", 9);
}

} // namespace sample
