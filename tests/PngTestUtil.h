#pragma once

// PNG files changed byte by byte, for tests of the picture reader.

#include <zlib.h>

#include <cstdint>
#include <string>

// The file with the header's width and height replaced (and its check sum
// made right again, so that only the size is wrong).
inline std::string WithSize(std::string png, uint32_t w, uint32_t h) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(w >> (24 - 8 * i));
        png[20 + i] = char(h >> (24 - 8 * i));
    }
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

// The file with an extra chunk after the header; a wrong check sum makes it
// a damaged ancillary chunk, which libpng skips with a warning.
inline std::string WithChunk(std::string png, const char* type, const std::string& data, bool goodCrc) {
    std::string chunk;
    for (int i = 0; i < 4; ++i) chunk += char(uint32_t(data.size()) >> (24 - 8 * i));
    chunk += std::string(type, 4) + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), uInt(chunk.size() - 4));
    if (!goodCrc) crc ^= 1;
    for (int i = 0; i < 4; ++i) chunk += char(crc >> (24 - 8 * i));
    return png.insert(33, chunk);
}

