// INI files from outside: the parser, the INI form of tile sets and the
// map-item dictionary of game.ini.
#include "FuzzCheck.h"

#include "foundation/IniParser.h"
#include "platform/Stream.h"
#include "world/MapItems.h"
#include "world/TileSet.h"

#include <cstdint>
#include <string>

FUZZ_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TIniParser ini;
    ini.LoadIniFile(*platform::MemoryStream(FuzzBytes(data, size)));

    // Every number up to MaxTile becomes a tile, section or not: a huge
    // MaxTile only repeats the same steps, and would set the pace.
    if (ini.GetInt("TileSet", "MaxTile", -1) <= kFuzzMaxTile) {
        TTileSet ts;
        int r = ts.ReadTilesetIni(ini);
        FUZZ_CHECK(r == TILESET_READ_OK || r == TILESET_READ_DAMAGED);
        if (r == TILESET_READ_OK) {
            FUZZ_CHECK(ts.Tiles.size() == static_cast<size_t>(ts.MaxTile + 1));
            for (const TTilePtr& t : ts.Tiles)
                FUZZ_CHECK(t && !t->ImageIndex.empty() && t->ImageIndex.size() <= TILESET_MAX_FRAMES);
        }
    }

    TMapItemDictionary items;
    items.ReadDictionary(ini);
    FUZZ_CHECK(items.MaxItem >= 0 && items.MaxItem <= MAPITEM_MAX);
    for (const auto& [n, item] : items.Items) {
        FUZZ_CHECK(n >= 0 && n <= items.MaxItem);
        items.ItemAcceptsSkill(n, 2);
        items.GetACID(n);
    }
    return 0;
}
