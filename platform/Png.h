#pragma once

#include "platform/PixelBuffer.h"

#include <string>

namespace platform {

// Decodes a PNG from a file path or an "incbin::" name. Any colour type and
// depth becomes 8-bit ARGB. False for a missing, damaged or oversized picture.
bool LoadPng(const std::string& url, PixelBuffer& out);
bool DecodePng(const std::string& bytes, PixelBuffer& out);

// Writes RGBA PNG with a zlib compression level 0 to 9, through a temporary
// file and a rename. False when the file could not be written.
bool SavePng(const PixelBuffer& pixels, const std::string& path, int level);
std::string EncodePng(const PixelBuffer& pixels, int level);

} // namespace platform
