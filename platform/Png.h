#pragma once

#include "platform/PixelBuffer.h"
#include "platform/Stream.h"

#include <string>

namespace platform {

// Decodes a PNG from a file path or an "incbin::" name. Any colour type and
// depth becomes 8-bit ARGB; 16-bit samples are rounded to the nearest 8-bit
// value. False for a missing, damaged or oversized picture. A picture is
// refused when its header promises more than kMaxPicturePixels or more pixel
// data than its file could hold, before anything is allocated. What libpng
// warns about in a picture it reads all the same becomes one warning line
// (platform::Warn) naming the file.
bool LoadPng(const std::string& url, PixelBuffer& out);
bool DecodePng(const std::string& bytes, PixelBuffer& out, const std::string& name = "");
bool DecodePng(Stream& in, PixelBuffer& out, const std::string& name = "");
// Whether a picture of that size may be loaded.
bool PictureSizeAllowed(int64_t width, int64_t height);

// Writes RGBA PNG with a zlib compression level 0 to 9, through a temporary
// file and a rename. False when the file could not be written; what libpng
// said about it becomes a warning line as when reading.
bool SavePng(const PixelBuffer& pixels, const std::string& path, int level);
std::string EncodePng(const PixelBuffer& pixels, int level);

} // namespace platform
