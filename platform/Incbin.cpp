/*
 * Maps names to embedded bytes, storing only the caller's pointer and size, so the bytes must
 * outlive their use.
 */
#include "platform/Incbin.h"

#include <map>

namespace platform {

namespace {
std::map<std::string, IncbinFile>& Registry() {
    // Built on first call, so registering from another file's static initialiser works.
    static std::map<std::string, IncbinFile> registry;
    return registry;
}
} // namespace

void RegisterIncbin(const std::string& name, const unsigned char* data, size_t size) {
    Registry().emplace(name, IncbinFile{data, size});
}

const IncbinFile* FindIncbin(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

} // namespace platform
