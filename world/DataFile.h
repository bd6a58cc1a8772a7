#pragma once

#include "platform/Stream.h"

#include <cstdint>
#include <string>

// Helpers shared by the readers of the world's binary files (tile sets,
// levels). Those files come from game makers and from the internet, so every
// size read from them is checked before it is used.

// Longest name or title a world file may hold.
constexpr int32_t WORLD_MAX_STRING = 65535;

// Reads an int32 length and that many bytes (cut at the end of the stream).
// False for a negative length or one above WORLD_MAX_STRING.
bool ReadWorldString(platform::Stream& s, std::string& out);

// The first line of the message box of such a file.
constexpr const char* WORLD_FATAL_PREFIX = "CRITICAL ERROR:\n";

// A damaged or unreadable world file the program cannot go on without:
// the error message box, then the end of the program with exit code 1.
[[noreturn]] void WorldFileFatal(const std::string& text);
