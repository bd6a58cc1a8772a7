/*
 * Reads strings for the world file readers, leaving out unchanged when the length is refused, and
 * ends the program over an unusable file.
 */
#include "world/DataFile.h"

#include "platform/Dialogs.h"
#include "platform/System.h"

bool ReadWorldString(platform::Stream& s, std::string& out) {
    int32_t len = s.ReadInt();
    if (len < 0 || len > WORLD_MAX_STRING) return false;
    out = s.ReadBytes(static_cast<size_t>(len));
    return true;
}

void WorldFileFatal(const std::string& text) {
    platform::Notify(text, true);
    platform::Exit(1);
}
