#pragma once

#include <vector>

namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;  // bits per pixel
    int hz = 0;     // refresh rate, 0 when the display does not say
};

// Brings up SDL's video subsystem, falling back to SDL's dummy driver when
// no display can be reached (a headless machine, a CI run). Runs once.
bool InitVideo();

// The display modes of the first display, in the driver's order. Without a
// display SDL's dummy video driver answers, so the list never fails.
std::vector<DisplayMode> ListDisplayModes();

} // namespace platform
