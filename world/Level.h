#pragma once

#include "foundation/LiveCount.h"
#include "platform/Stream.h"
#include "world/TileSet.h"

#include <cstdint>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

// One layer of a level: an int per tile cell, indexed [x, y] with (0, 0) top
// left. Cells outside the layer read as 0 through Get and ignore Set. The
// cells are allocated when the first one is written: a large level whose
// file stores few layers costs only the layers it has.
class TLayer {
public:
    TLayer() = default;
    TLayer(int width, int height) { Resize(width, height); }
    TLayer(const TLayer& other);
    TLayer(TLayer&&) noexcept = default;
    TLayer& operator=(TLayer other) noexcept {
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        std::swap(cells_, other.cells_);
        return *this;
    }

    // A new layer of width x height zeros.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // False while every cell is still 0 without any having been written.
    bool Allocated() const { return cells_ != nullptr; }

    // Unchecked access; the cell must be inside. The writable form
    // allocates the cells.
    int32_t& operator()(int x, int y) { return Cells()[Index(x, y)]; }
    int32_t operator()(int x, int y) const { return cells_ ? cells_[Index(x, y)] : 0; }
    int32_t Get(int x, int y) const { return Inside(x, y) && cells_ ? cells_[Index(x, y)] : 0; }
    void Set(int x, int y, int32_t value) {
        if (Inside(x, y) && (value != 0 || cells_)) (*this)(x, y) = value;
    }
    // The cells column by column, the order of the level file (allocated).
    int32_t* Cells() {
        if (!cells_) Allocate();
        return cells_.get();
    }

private:
    struct FreeCells {
        void operator()(int32_t* p) const { std::free(p); }
    };
    size_t Index(int x, int y) const { return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y); }
    size_t CellCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }
    void Allocate();

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<int32_t[], FreeCells> cells_;
};

// One object placement taken out of the info layer: map item ID at tile
// cell (PosX, PosY).
class TActor2 {
public:
    virtual ~TActor2() = default;
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t ID = 0;
};

using TActor2Ptr = std::shared_ptr<TActor2>;

// Info-layer values: 1 to 0xFFFFFF a map item number; top byte 1 a link to
// a cell; top byte 2 a numbered world-map marker.
constexpr int32_t INFO_LINK = 0x01000000;
constexpr int32_t INFO_MARKER = 0x02000000;
// Marker kinds: tile toggled when level n is completed, entrance of level n,
// flag place of completed level n.
constexpr int32_t MARKER_TOGGLE = 12;
constexpr int32_t MARKER_ENTRANCE = 14;
constexpr int32_t MARKER_FLAG = 15;

constexpr int32_t InfoLink(int x, int y) { return INFO_LINK + y * 4096 + x; }
constexpr int32_t InfoMarker(int n, int kind) { return INFO_MARKER + n * 4096 + kind; }
constexpr int InfoTopByte(int32_t v) { return static_cast<int>(static_cast<uint32_t>(v) >> 24); }
// Column and row of a link, number and kind of a marker.
constexpr int InfoLow(int32_t v) { return v & 0xFFF; }
constexpr int InfoHigh(int32_t v) { return (v >> 12) & 0xFFF; }

// Layer mask bits: background, main, foreground, info.
constexpr uint8_t LAYER_BACKGROUND = 1;
constexpr uint8_t LAYER_MAIN = 2;
constexpr uint8_t LAYER_FOREGROUND = 4;
constexpr uint8_t LAYER_INFO = 8;

// Largest level side: links and markers hold 12-bit coordinates.
constexpr int32_t LEVEL_MAX_SIDE = 4096;

// Results of the level readers below LoadLevel; LoadLevel turns a failure
// into the error message box and the end of the program.
enum : int {
    LEVEL_READ_OK = 0,
    LEVEL_READ_BADVERSION = 1,
    LEVEL_READ_DAMAGED = 2,
};

// A level: four layers of tile cells and its names, read from and written
// to ".map" files (versions 1 to 4 read, 4 written) and save games.
class TLevel : private TLiveCount<TLevel> {
public:
    virtual ~TLevel() = default;

    int32_t MapWidth = 0;
    int32_t MapHeight = 0;
    // Read and written back unchanged; while a level runs, the hero's
    // position (centre, bottom row).
    int32_t VarnX = 0;
    int32_t VarnY = 0;
    // Format version of the body being read.
    int32_t StructVersion = 0;
    TLayer BackgroundMap;
    TLayer LevelMap;
    TLayer LevelOverMap;
    TLayer InfoLayer;
    std::string Tileset;
    std::string Music;
    std::string Background;
    std::string Title;
    uint8_t ScrollX = 0;
    uint8_t ScrollY = 0;
    // The placement being read or written.
    TActor2Ptr Actor;
    // Placements taken out of the info layer (game) or to be written after
    // the body.
    std::list<TActor2Ptr> ActorList;

    static std::shared_ptr<TLevel> Create();

    // The level body with the layers of mask; nothing for a null stream.
    virtual int WriteLevel(platform::Stream* s, uint8_t mask);
    // Reads a body by the rules of StructVersion; nothing for a null stream.
    // LEVEL_READ_DAMAGED, with the level unchanged, when the body's sizes
    // are impossible or its layers are longer than the rest of the stream.
    virtual int ReadLevel(platform::Stream* s);
    // Reads a ".map" file; extract <> 0 moves the placements of the info
    // layer into ActorList. Ends the program on a damaged file.
    virtual int LoadLevel(const std::string& url, uint8_t extract);
    // The same for a tool, which goes on after a failure: "" when read, else
    // the reason (a damaged file leaves the level unusable; read into a new
    // one).
    std::string TryLoadLevel(const std::string& url, uint8_t extract);
    // Writes a version 4 ".map" file; 0 when written, -1 when it could not
    // be (the file that was there stays intact).
    virtual int SaveLevel(const std::string& path, uint8_t mask);

    // The reader under LoadLevel: the whole ".map" file from a stream.
    int ReadLevelFile(platform::Stream& s, uint8_t extract);
    // The bytes of the ".map" file that SaveLevel writes.
    std::string WriteLevelFile(uint8_t mask);

protected:
    // The ".map" file LoadLevel or TryLoadLevel last read ("" for none).
    std::string loadedFrom_;
};

using TLevelPtr = std::shared_ptr<TLevel>;

// A level with its loaded tile set and the per-cell questions of the main
// layer. Cells outside the map answer 0 and are never changed.
class TLevelMap : public TLevel {
public:
    TTileSetPtr FTileSet;

    static std::shared_ptr<TLevelMap> Create();

    // Loads "Data/Tileset/" + Tileset + ".til" (ends the program on failure).
    virtual int LoadTileset();
    // The same for the tools and for the game's checks before a level is
    // played: "" when loaded, else the reason, and the tile set loaded
    // before stays.
    std::string TryLoadTileset();
    std::string TileSetPath() const;
    // The file a tile set failure names: the tile set file, or the level's
    // own file when the level names no tile set.
    std::string TileSetFailureFile() const;
    virtual int GetCollisionID(int x, int y);
    virtual uint8_t GetTileGroup(int x, int y);
    virtual int GetInfo(int x, int y);
    virtual uint8_t GetTileType(int x, int y);
    virtual uint8_t IsHostile(int x, int y);
    // Toggles the main-layer tile, or the block of its toggle group that
    // starts at (x, y) and reaches right and down.
    virtual int ToggleTile(int x, int y);
};

using TLevelMapPtr = std::shared_ptr<TLevelMap>;

void LevelModuleInit();
