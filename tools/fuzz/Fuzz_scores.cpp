// "scores.dat": eight rows and a sum; anything damaged gives the default
// table, which then behaves like any other.
#include "FuzzCheck.h"

#include "game/HighScores.h"

#include <cstdint>

FUZZ_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    THighScoreList table;
    table.ReadScores(*platform::MemoryStream(FuzzBytes(data, size)));
    FUZZ_CHECK(table.Entries.size() == THighScoreList::MaxEntries);
    for (const THighScoreEntry& e : table.Entries) FUZZ_CHECK(e.Name.size() <= HS_MAX_NAME_LENGTH);
    // One point above the last row, where there is a point above it.
    const int32_t score = table.Entries.back().Score;
    if (score < INT32_MAX && table.IsHighScore(score + 1)) {
        const int row = table.Insert("new", score + 1, 0);
        FUZZ_CHECK(row >= 0 && row < THighScoreList::MaxEntries);
    }
    return 0;
}
