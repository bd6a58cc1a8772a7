#include "incbin/EmbeddedFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Headless: SDL's dummy drivers, software rendering for exact pixels.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    // Even on a desktop: without a display no system requester or message
    // box can open and wait for a click that never comes.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    RegisterEmbeddedFiles();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
