// The sample tile set in the tile set editor's other two input forms, made
// from Data/Tileset/sample.til: its INI form sample.ini, and a chip-set
// sample.zlc over the same picture sample.png (the collision of every cell,
// stored column by column).
#include "SampleGame.h"

#include "foundation/IniParser.h"
#include "platform/PixelBuffer.h"
#include "platform/Png.h"
#include "platform/Stream.h"
#include "world/TileSet.h"

#include <string>

namespace sample {

namespace {

std::string TilesetPath(const char* ext) { return std::string(TILESET_FOLDER) + TILESET_NAME + ext; }

bool WriteIniForm(const TTileSet& ts) {
    TIniParser ini;
    ini.Init();
    ini.SetInt("TileSet", "MaxTile", ts.MaxTile);
    ini.SetInt("TileSet", "EdgeTile", ts.EdgeTile);
    ini.SetString("TileSet", "ImageFile", ts.ImageFile);
    for (const TTilePtr& t : ts.Tiles) {
        if (!t) continue;
        const std::string section = "Tile" + std::to_string(t->ID);
        ini.SetInt(section, "Collision", t->Collision);
        ini.SetInt(section, "AnimDelay", t->AnimDelay);
        ini.SetInt(section, "TileInfo", t->TileInfo);
        ini.SetInt(section, "TileGroup", t->TileGroup);
        ini.SetInt(section, "ToggleTile", t->ToggleTile);
        ini.SetInt(section, "Animate", static_cast<int32_t>(t->ImageIndex.size()) - 1);
        for (size_t j = 0; j < t->ImageIndex.size(); ++j) ini.SetInt(section, "Image" + std::to_string(j), t->ImageIndex[j]);
    }
    return ini.SaveIniFile(TilesetPath(".ini"));
}

// The chip-set cells are 16 x 16, numbered row by row like the tile set's,
// so cell n is tile n. The upper 24 bits, which the import ignores, carry
// the cell number.
bool WriteChipSet(TTileSet& ts) {
    platform::PixelBuffer picture;
    if (!platform::LoadPng(TilesetPath(".png"), picture)) return false;
    const int columns = picture.Width() / 16, rows = picture.Height() / 16;
    platform::BufferStream s;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int cell = r * columns + c;
            s.WriteInt(cell << 8 | ts.GetCollisionInfo(cell));
        }
    }
    return platform::WriteFileAtomic(TilesetPath(".zlc"), s.Bytes());
}

} // namespace

bool WriteTilesetForms() {
    platform::StreamPtr in = platform::OpenStream(TilesetPath(".til"));
    TTileSet ts;
    if (!in || ts.ReadTileset(*in) != TILESET_READ_OK) return false;
    return WriteIniForm(ts) && WriteChipSet(ts);
}

} // namespace sample
