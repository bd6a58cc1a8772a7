// Chip-set import files: one collision byte per 4-byte integer, over a
// picture whose cell count is taken from the input's first bytes.
#include "FuzzCheck.h"

#include "editors/TileEditor.h"
#include "platform/Stream.h"

FUZZ_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Up to 64 x 64 cells, as a 1024 x 1024 picture would give.
    const int columns = data[0] % 65, rows = data[1] % 65;
    platform::StreamPtr s = platform::MemoryStream(FuzzBytes(data + 2, size - 2));
    TTileSetPtr ts = ReadChipSet(*s, columns, rows);
    if (!ts) return 0;
    FUZZ_CHECK(ts->MaxTile >= -1 && ts->MaxTile <= TILESET_MAX_TILE);
    FUZZ_CHECK(ts->Tiles.size() == static_cast<size_t>(ts->MaxTile + 1));
    for (const TTilePtr& t : ts->Tiles)
        if (t) FUZZ_CHECK(t->ID >= 0 && t->ID <= ts->MaxTile && t->ImageIndex.size() == 1);
    return 0;
}
