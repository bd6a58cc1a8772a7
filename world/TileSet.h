#pragma once

#include "platform/Image.h"
#include "platform/Stream.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class TIniParser;

// One entry of a tile set: picture cell(s), collision shape, type and toggle
// behaviour of one tile number.
class TTile {
public:
    virtual ~TTile() = default;

    int32_t ID = 0;
    uint8_t Collision = 0;
    uint8_t AnimDelay = 0;
    // Bit 7: drawn in front of the objects; bits 0-6: tile type.
    uint8_t TileInfo = 0;
    uint8_t TileGroup = 0;
    int32_t AnimIndex = 0;
    int32_t ToggleTile = -1;
    std::vector<int32_t> ImageIndex;

    // Steps the frame when the shared clock is a multiple of AnimDelay.
    virtual int Animate(int tick);
    // The cell of the current frame (0 when the tile has no such frame).
    virtual int GetImageIndex();
    // ID when the tile has no toggle tile, else ToggleTile.
    virtual int GetToggledTile();
};

using TTilePtr = std::shared_ptr<TTile>;

// Results of the tile set readers below the loaders; the loaders turn a
// failure into the error message box and the end of the program.
enum : int {
    TILESET_READ_OK = 0,
    TILESET_READ_BADVERSION = 1,
    TILESET_READ_DAMAGED = 2,
    TILESET_READ_NOPICTURE = 3,    // the picture sheet is missing (or its name is refused)
    TILESET_READ_PICTURESIZE = 4,  // its sides are no multiples of the tile size
    TILESET_READ_BADPICTURE = 5,   // it is there but damaged, too large or no PNG
};

// Highest tile number a tile set may hold (bounds what a file can make the
// loader allocate; far above what a picture sheet can show).
constexpr int32_t TILESET_MAX_TILE = 65535;
// A tile has 1 to 255 frames.
constexpr int TILESET_MAX_FRAMES = 255;
// Highest picture cell a frame may name: a picture of the largest size the
// platform loads, cut into cells of one pixel.
constexpr int32_t TILESET_MAX_CELL = static_cast<int32_t>(platform::kMaxPicturePixels - 1);

// The numbered catalogue of tiles a level is built from, with its picture
// sheet. Stored as a ".til" file (read and written) or an INI file (read).
class TTileSet {
public:
    virtual ~TTileSet() = default;

    // Indexed by tile number, MaxTile + 1 slots; a slot may be empty.
    std::vector<TTilePtr> Tiles;
    // The tiles with more than one frame, in load order.
    std::list<TTilePtr> AnimatedTiles;
    int32_t EdgeTile = 0;
    platform::ImagePtr TilePic;
    std::string ImageFile;
    int32_t TileCells = 0;
    int32_t MaxTile = 0;
    int32_t AnimTick = 0;

    // The loaders end the program on a damaged file (exit code 1).
    virtual int LoadTilesetIni(const std::string& path);
    virtual int LoadTileset(const std::string& path);
    // Writes a version 2 ".til" file; 0 when written, -1 when the file could
    // not be written (the file that was there stays intact).
    virtual int SaveTileset(const std::string& path);
    virtual int Animate();
    // Loads folder + ImageFile + ".png", cut into tiles; ends the program
    // when it is missing, damaged or its sides are no multiples of the tile
    // size.
    virtual int LoadGraphics(const std::string& folder);
    // LoadTileset without the end of the program: a TILESET_READ_ code. A
    // failure may leave the tile set half read, so callers read into a
    // fresh one.
    int ReadTilesetFile(const std::string& path);
    // LoadGraphics without the end of the program: a TILESET_READ_ code.
    int ReadGraphics(const std::string& folder);
    virtual int GetImageIndex(int tile);
    virtual uint8_t GetCollisionInfo(int tile);
    virtual uint8_t GetTileInfo(int tile);
    virtual uint8_t IsForeground(int tile);
    virtual uint8_t GetTileGroup(int tile);
    virtual int GetToggledTile(int tile);

    // The loaders for a tool, which goes on after a failure: "" when loaded,
    // else the reason, as the loaders' message box words it (without its
    // first line). A failed load leaves the tile set as it was.
    std::string TryLoadTileset(const std::string& path);
    std::string TryLoadTilesetIni(const std::string& path);
    std::string TryLoadGraphics(const std::string& folder);

    // The readers under the loaders: fill the tile set (without its
    // picture) and answer a TILESET_READ_ code; a failed read leaves the
    // tile set unchanged.
    int ReadTileset(platform::Stream& s);
    int ReadTilesetIni(TIniParser& ini);
    // The bytes of the ".til" file that SaveTileset writes.
    std::string WriteTileset() const;

    // The tile in a slot, or null for a number outside 0..MaxTile or an
    // empty slot.
    TTile* GetTile(int tile) const;
};

using TTileSetPtr = std::shared_ptr<TTileSet>;

constexpr const char* TILESET_FOLDER = "Data/Tileset/";

// The error message box of a tile set file that cannot be read, then the
// end of the program.
[[noreturn]] void TilesetUnreadable(const std::string& path);
// Its text without the first line, for the tools.
std::string TilesetUnreadableReason(const std::string& path);

void TileSetModuleInit();
