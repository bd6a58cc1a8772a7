// Level files and save-game level bodies. The readers below LoadLevel answer
// an error code where LoadLevel would end the program, so damaged files are
// fuzzed right up to that point without ending the run.
#include "FuzzCheck.h"

#include "platform/Stream.h"
#include "world/Level.h"

#include <cstdint>
#include <string>

FUZZ_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = FuzzBytes(data, size);

    for (uint8_t extract : {0, 1}) {
        TLevelMap m;
        int r = m.ReadLevelFile(*platform::MemoryStream(bytes), extract);
        FUZZ_CHECK(r == LEVEL_READ_OK || r == LEVEL_READ_BADVERSION || r == LEVEL_READ_DAMAGED);
        if (r != LEVEL_READ_OK) continue;
        FUZZ_CHECK(m.MapWidth >= 0 && m.MapWidth <= LEVEL_MAX_SIDE && m.MapHeight >= 0 && m.MapHeight <= LEVEL_MAX_SIDE);
        // Cell queries and toggling without a tile set stay inside the map.
        m.GetInfo(m.MapWidth, 0);
        m.ToggleTile(0, 0);
        if (int64_t{m.MapWidth} * m.MapHeight > kFuzzRoundTripCells) continue;
        // What was read is written and read back unchanged.
        std::string saved = m.WriteLevelFile(15);
        TLevelMap back;
        FUZZ_CHECK(back.ReadLevelFile(*platform::MemoryStream(saved), extract) == LEVEL_READ_OK);
        FUZZ_CHECK(back.WriteLevelFile(15) == saved);
    }

    // A save game's level body, by the rules of each file version.
    for (int version = 1; version <= 4; ++version) {
        TLevel l;
        l.StructVersion = version;
        platform::StreamPtr s = platform::MemoryStream(bytes);
        int r = l.ReadLevel(s.get());
        FUZZ_CHECK(r == LEVEL_READ_OK || r == LEVEL_READ_DAMAGED);
    }
    return 0;
}
