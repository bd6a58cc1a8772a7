#pragma once

#include <cstddef>
#include <string>

namespace platform {

struct IncbinFile {
    const unsigned char* data;
    size_t size;
};

// Registers embedded bytes under a name such as "incbin/font.ttf"; loaders
// open them as "incbin::incbin/font.ttf". A name keeps its first registration.
void RegisterIncbin(const std::string& name, const unsigned char* data, size_t size);
const IncbinFile* FindIncbin(const std::string& name);

} // namespace platform
