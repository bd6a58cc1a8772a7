// Fonts a game maker brings (the scroller's, from game.ini): bitmap fonts at
// their nearest strike, scalable ones at the sizes the program asks for,
// hard-edged and smoothed, measured over every text byte.
#include "FuzzCheck.h"

#include "platform/FileSystem.h"
#include "platform/Font.h"

#include <cstdlib>
#include <unistd.h>

FUZZ_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // FreeType reads fonts from files; each run writes its own under TMPDIR.
    static const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/fuzz_font_" +
                                    std::to_string(::getpid());
    if (!platform::WriteFileAtomic(path, FuzzBytes(data, size))) return 0;
    std::string everyByte;
    for (int c = 1; c < 256; ++c) everyByte += char(c);
    for (int pixels : {8, 20})
        for (bool smoothed : {false, true}) {
            platform::FontPtr font = platform::LoadFont(path, pixels, smoothed);
            if (!font) continue;
            platform::SetFont(font);
            FUZZ_CHECK(platform::TextHeight("") > 0);
            platform::TextWidth(everyByte);
            platform::SetFont(nullptr);
        }
    return 0;
}
