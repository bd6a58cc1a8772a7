#pragma once

// Shared by the floor and the benchmark programs (tools/bench/): the window
// size option and the help option. Beside the floor, which links nothing but
// the platform, so that it looks only at its own layer.

#include <cstdio>
#include <cstring>
#include <string>

namespace bench {

// "WxH" with both sides from 1 to 16384.
inline bool ParseSize(const char* text, int& w, int& h) {
    int a = 0, b = 0;
    char tail = 0;
    if (std::sscanf(text, "%dx%d%c", &a, &b, &tail) != 2 || a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

// With --help or -h among the arguments: the usage line on standard output.
inline bool PrintedHelp(int argc, char** argv, const char* name, const char* usage) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: %s %s\n", name, usage);
            return true;
        }
    return false;
}

} // namespace bench
