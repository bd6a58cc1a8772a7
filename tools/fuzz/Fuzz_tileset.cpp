// ".til" tile set files, below LoadTileset (which would end the program on
// a damaged file and then load the picture sheet).
#include "FuzzCheck.h"

#include "platform/Stream.h"
#include "world/TileSet.h"

#include <cstdint>
#include <string>

FUZZ_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::StreamPtr s = platform::MemoryStream(FuzzBytes(data, size));
    // A large MaxTile only makes the same empty slots: past the bound it
    // would set the pace (tests cover the largest and the refused ones).
    s->ReadByte();
    const int32_t name = s->ReadInt();
    if (name > 0) s->Seek(s->Pos() + name);
    s->ReadInt();
    if (s->ReadInt() > kFuzzMaxTile) return 0;
    s->Seek(0);
    TTileSet ts;
    int r = ts.ReadTileset(*s);
    FUZZ_CHECK(r == TILESET_READ_OK || r == TILESET_READ_BADVERSION || r == TILESET_READ_DAMAGED);
    if (r != TILESET_READ_OK) return 0;
    FUZZ_CHECK(ts.MaxTile >= -1 && ts.MaxTile <= TILESET_MAX_TILE);
    FUZZ_CHECK(ts.Tiles.size() == static_cast<size_t>(ts.MaxTile + 1));
    // The numbers the tools start their pickers at stay within what a tile
    // set can hold.
    FUZZ_CHECK(ts.EdgeTile >= 0 && ts.EdgeTile <= TILESET_MAX_TILE);
    for (const TTilePtr& t : ts.Tiles) {
        if (!t) continue;
        FUZZ_CHECK(t->ToggleTile >= -1 && t->ToggleTile <= TILESET_MAX_TILE);
        for (int32_t cell : t->ImageIndex) FUZZ_CHECK(cell >= 0 && cell <= TILESET_MAX_CELL);
    }

    {
        std::string saved = ts.WriteTileset();
        TTileSet back;
        FUZZ_CHECK(back.ReadTileset(*platform::MemoryStream(saved)) == TILESET_READ_OK);
        FUZZ_CHECK(back.WriteTileset() == saved);
    }

    ts.TileCells = 64;
    for (int i = 0; i < 8; ++i) ts.Animate();
    for (int tile = -2; tile <= ts.MaxTile + 1 && tile < 40; ++tile) {
        int cell = ts.GetImageIndex(tile);
        FUZZ_CHECK(cell >= 0 && cell < 64);
        ts.GetCollisionInfo(tile);
        ts.GetTileInfo(tile);
        ts.IsForeground(tile);
        ts.GetTileGroup(tile);
        ts.GetToggledTile(tile);
    }
    return 0;
}
