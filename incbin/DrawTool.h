#pragma once

// The end of every build tool that draws an embedded picture: it takes one
// argument, the PNG file to write.

#include "platform/PixelBuffer.h"
#include "platform/Png.h"

#include <cstdio>

namespace drawtool {

// Writes the picture into the file named by the tool's only argument; the
// tool's exit code (1 with a message on a wrong call or a failed write).
inline int Save(const platform::PixelBuffer& px, const char* tool, int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", tool);
        return 1;
    }
    if (!platform::SavePng(px, argv[1], 9)) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, argv[1]);
        return 1;
    }
    return 0;
}

} // namespace drawtool
