#include "world/TileSet.h"

#include "foundation/GlobalConsts.h"
#include "foundation/IniParser.h"
#include "foundation/Log.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/Png.h"
#include "world/DataFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kErrRead = "TileSet could not be read.\nFile: ";
constexpr const char* kErrVersion = "TileSet file has an unknown version number.\nFile: ";
constexpr const char* kErrImage = "Tileset image file not found.\nFile: ";
constexpr const char* kErrImageDamaged = "Tileset image file is damaged, too large or no PNG picture.\nFile: ";
constexpr const char* kErrImageSize = "Tileset image size is no multiple of tile size.\nFile: ";

constexpr uint8_t kWrittenVersion = 2;

// Records the reader skips that get a log line of their own.
constexpr int64_t kNamedIgnoredTiles = 10;

// What the message box says for a TILESET_READ_ code ("" for OK), naming the
// tile set file or its picture.
std::string Reason(int result, const std::string& path, const std::string& picture) {
    switch (result) {
    case TILESET_READ_OK: return "";
    case TILESET_READ_BADVERSION: return kErrVersion + path;
    case TILESET_READ_NOPICTURE: return kErrImage + picture;
    case TILESET_READ_BADPICTURE: return kErrImageDamaged + picture;
    case TILESET_READ_PICTURESIZE: return kErrImageSize + picture;
    // TILESET_READ_DAMAGED ends here too, which includes a file that could not be opened.
    default: return kErrRead + path;
    }
}

// A tile set read in full replaces into, all but the animation clock, which
// runs on across loads; "" or the reason it was not read. A file that names
// no picture is itself the file that failed.
std::string Adopt(TTileSet& into, TTileSet& read, int result, const std::string& path) {
    const std::string picture = read.ImageFile.empty() ? path : TILESET_FOLDER + read.ImageFile + ".png";
    std::string failure = Reason(result, path, picture);
    if (!failure.empty()) return failure;
    const int32_t tick = into.AnimTick;
    into = std::move(read);
    into.AnimTick = tick;
    return failure;
}

// The loaders a game cannot go on without end the program on a failure.
int FailOn(const std::string& reason) {
    if (!reason.empty()) WorldFileFatal(WORLD_FATAL_PREFIX + reason);
    return 0;
}

// Bytes of a record before its cells: number, three bytes, the tile info
// byte from version 2 on, toggle tile, frame count.
int64_t FixedRecordSize(uint8_t version) { return 4 + 3 + (version >= 2 ? 1 : 0) + 4 + 1; }

// One empty slot for each id from 0 to maxTile; -1 gives no slots. Callers check the range first,
// which keeps the sum from overflowing and the size bounded.
std::vector<TTilePtr> NewSlots(int32_t maxTile) { return std::vector<TTilePtr>(static_cast<size_t>(maxTile + 1)); }

// Numbers read from a file that no tile set can hold become the field's
// "none": the edge tile an empty cell, the toggle tile no toggle, a frame
// picture cell 0 (which a cell outside the picture draws anyway).
int32_t BoundEdgeTile(int32_t v) { return v >= 0 && v <= TILESET_MAX_TILE ? v : 0; }
int32_t BoundToggleTile(int32_t v) { return v >= -1 && v <= TILESET_MAX_TILE ? v : -1; }
int32_t BoundCell(int32_t v) { return v >= 0 && v <= TILESET_MAX_CELL ? v : 0; }

} // namespace

// Moves on when the tick is a multiple of AnimDelay, so tiles with the same delay change together.
// With delay 4 and three frames, an index of 0 becomes 1 at tick 4, 2 at tick 8 and 0 again at
// tick 12.
int TTile::Animate(int tick) {
    int frames = static_cast<int>(ImageIndex.size());
    // The delay is tested for 0 before it is used as a divisor.
    if (AnimDelay == 0 || frames == 0 || tick % AnimDelay != 0) return 0;
    if (AnimIndex < 0 || AnimIndex >= frames) AnimIndex = 0;
    AnimIndex = (AnimIndex + 1) % frames;
    return 0;
}

int TTile::GetImageIndex() {
    if (AnimIndex < 0 || static_cast<size_t>(AnimIndex) >= ImageIndex.size()) return 0;
    return ImageIndex[static_cast<size_t>(AnimIndex)];
}

// A ToggleTile of -1 means the tile has no counterpart and toggles to itself.
int TTile::GetToggledTile() { return ToggleTile == -1 ? ID : ToggleTile; }

// Null for an id outside the set and also for a slot that no record filled, so callers have to
// test the result.
TTile* TTileSet::GetTile(int tile) const {
    if (tile < 0 || tile > MaxTile || static_cast<size_t>(tile) >= Tiles.size()) return nullptr;
    return Tiles[static_cast<size_t>(tile)].get();
}

int TTileSet::ReadTileset(platform::Stream& s) {
    uint8_t version = s.ReadByte();
    if (version > 2) return TILESET_READ_BADVERSION;
    std::string image;
    if (!ReadWorldString(s, image)) return TILESET_READ_DAMAGED;
    int32_t edge = BoundEdgeTile(s.ReadInt());
    int32_t maxTile = s.ReadInt();
    // A negative count holds no records.
    const int32_t count = std::max(s.ReadInt(), 0);
    if (maxTile < -1 || maxTile > TILESET_MAX_TILE) return TILESET_READ_DAMAGED;

    std::vector<TTilePtr> tiles = NewSlots(maxTile);
    std::list<TTilePtr> animated;
    // Each record is taken in two reads, its fixed part and its cells. A
    // file that ends early has no more records: stop rather than read a
    // record of zeros over slot 0.
    const size_t info = version >= 2 ? 1 : 0;
    const size_t fixed = static_cast<size_t>(FixedRecordSize(version));
    unsigned char rec[16];
    unsigned char cells[256 * 4];
    int64_t ignored = 0;
    for (int32_t i = 0; i < count && s.Read(rec, fixed) == fixed; ++i) {
        const int32_t id = platform::BigInt32(rec);
        const size_t frames = size_t{rec[11 + info]} + 1;
        // Cells past the end of the file read as 0, a cut one too.
        const size_t whole = s.Read(cells, frames * 4) / 4 * 4;
        const bool outside = id < 0 || id > maxTile;
        if (outside || frames > TILESET_MAX_FRAMES) {
            // The first few are named; a damaged file may hold millions.
            if (++ignored <= kNamedIgnoredTiles)
                LogWriteLine("TileSet: Kachel " + std::to_string(id) +
                             (outside ? " liegt au\xDF" "erhalb von 0 bis " + std::to_string(maxTile) + " und wird ignoriert"
                                      : std::string(" hat zu viele Bilder und wird ignoriert")));
            continue;
        }
        std::memset(cells + whole, 0, frames * 4 - whole);
        auto t = std::make_shared<TTile>();
        t->ID = id;
        t->Collision = rec[4];
        t->AnimDelay = rec[5];
        t->TileGroup = rec[6];
        t->TileInfo = info ? rec[7] : 0;
        t->ToggleTile = BoundToggleTile(platform::BigInt32(rec + 7 + info));
        t->ImageIndex.resize(frames);
        for (size_t j = 0; j < frames; ++j) t->ImageIndex[j] = BoundCell(platform::BigInt32(cells + j * 4));
        tiles[static_cast<size_t>(t->ID)] = t;
        if (frames > 1) animated.push_back(t);
    }
    if (ignored > kNamedIgnoredTiles)
        LogWriteLine("TileSet: " + std::to_string(ignored - kNamedIgnoredTiles) + " weitere Kacheln werden ignoriert");
    // A slot filled twice keeps its last record, in the animation list too.
    animated.remove_if([&](const TTilePtr& t) { return tiles[static_cast<size_t>(t->ID)] != t; });

    ImageFile = std::move(image);
    EdgeTile = edge;
    MaxTile = maxTile;
    Tiles = std::move(tiles);
    AnimatedTiles = std::move(animated);
    return TILESET_READ_OK;
}

std::string TilesetUnreadableReason(const std::string& path) { return kErrRead + path; }

void TilesetUnreadable(const std::string& path) { WorldFileFatal(WORLD_FATAL_PREFIX + TilesetUnreadableReason(path)); }

int TTileSet::LoadTileset(const std::string& path) { return FailOn(TryLoadTileset(path)); }

std::string TTileSet::TryLoadTileset(const std::string& path) {
    TTileSet read;
    const int result = read.ReadTilesetFile(path);
    return Adopt(*this, read, result, path);
}

int TTileSet::ReadTilesetFile(const std::string& path) {
    platform::StreamPtr s = platform::OpenStream(path);
    if (!s) return TILESET_READ_DAMAGED;
    const int result = ReadTileset(*s);
    // The picture comes second because its name, ImageFile, is set by ReadTileset.
    return result != TILESET_READ_OK ? result : ReadGraphics(TILESET_FOLDER);
}

int TTileSet::ReadTilesetIni(TIniParser& ini) {
    int32_t maxTile = ini.GetInt("TileSet", "MaxTile", -1);
    if (maxTile < -1 || maxTile > TILESET_MAX_TILE) return TILESET_READ_DAMAGED;
    // Only the tile sections and frame keys the file holds are visited, so a
    // huge MaxTile or "Animate" costs nothing beyond what is written.
    std::vector<const TStringTable*> sections(static_cast<size_t>(maxTile + 1));
    if (ini.IniTable) {
        for (const auto& section : ini.IniTable->List) {
            const int32_t i = IniNameNumber(section.Name, "TILE");
            if (i >= 0 && i <= maxTile) sections[static_cast<size_t>(i)] = section.Data.get();
        }
    }
    std::vector<TTilePtr> tiles = NewSlots(maxTile);
    std::list<TTilePtr> animated;
    for (int32_t i = 0; i <= maxTile; ++i) {
        auto t = std::make_shared<TTile>();
        t->ID = i;
        tiles[static_cast<size_t>(i)] = t;
        const TStringTable* keys = sections[static_cast<size_t>(i)];
        if (!keys) {
            // A missing section gives all defaults.
            t->ImageIndex = {0};
            continue;
        }
        const std::string section = "Tile" + std::to_string(i);
        t->Collision = static_cast<uint8_t>(ini.GetInt(section, "Collision", 0));
        t->AnimDelay = static_cast<uint8_t>(ini.GetInt(section, "AnimDelay", 0));
        t->TileInfo = static_cast<uint8_t>(ini.GetInt(section, "TileInfo", 0));
        t->TileGroup = static_cast<uint8_t>(ini.GetInt(section, "TileGroup", 0));
        t->ToggleTile = BoundToggleTile(ini.GetInt(section, "ToggleTile", -1));
        int frames = static_cast<uint8_t>(ini.GetInt(section, "Animate", 0)) + 1;
        if (frames > TILESET_MAX_FRAMES) {
            LogWriteLine("TileSet: Kachel " + std::to_string(i) + " hat zu viele Bilder, die letzten werden ignoriert");
            frames = TILESET_MAX_FRAMES;
        }
        t->ImageIndex.assign(static_cast<size_t>(frames), 0);
        for (const TStringTableEntry& e : keys->List) {
            const int32_t j = IniNameNumber(e.Key, "IMAGE");
            if (j >= 0 && j < frames) t->ImageIndex[static_cast<size_t>(j)] = BoundCell(ini.GetInt(section, e.Key, 0));
        }
        if (frames > 1) animated.push_back(t);
    }
    MaxTile = maxTile;
    EdgeTile = BoundEdgeTile(ini.GetInt("TileSet", "EdgeTile", 0));
    ImageFile = ini.GetString("TileSet", "ImageFile", "");
    Tiles = std::move(tiles);
    AnimatedTiles = std::move(animated);
    return TILESET_READ_OK;
}

int TTileSet::LoadTilesetIni(const std::string& path) { return FailOn(TryLoadTilesetIni(path)); }

std::string TTileSet::TryLoadTilesetIni(const std::string& path) {
    TIniParser ini;
    // A file that is not there, or one the reader refuses as too large, is
    // no tile set: its empty table would only report a missing picture.
    if (!ini.LoadIniFile(path)) return TilesetUnreadableReason(path);
    TTileSet read;
    int result = read.ReadTilesetIni(ini);
    if (result == TILESET_READ_OK) result = read.ReadGraphics(TILESET_FOLDER);
    return Adopt(*this, read, result, path);
}

// Writes the fields in the order ReadTileset takes them, tile info byte included. Empty slots are
// left out; each record carries its own id, so the gaps are there again after reading.
std::string TTileSet::WriteTileset() const {
    platform::BufferStream s;
    s.WriteByte(kWrittenVersion);
    s.WriteString(ImageFile);
    s.WriteInt(EdgeTile);
    s.WriteInt(MaxTile);
    int32_t count = 0;
    // The count stands before the records, so the filled slots have to be counted in a pass of
    // their own.
    for (const TTilePtr& t : Tiles) count += t ? 1 : 0;
    s.WriteInt(count);
    for (const TTilePtr& t : Tiles) {
        if (!t) continue;
        s.WriteInt(t->ID);
        s.WriteByte(t->Collision);
        s.WriteByte(t->AnimDelay);
        s.WriteByte(t->TileGroup);
        s.WriteByte(t->TileInfo);
        s.WriteInt(t->ToggleTile);
        // Every tile has at least one frame; a tile without any is written
        // with frame 0 on cell 0, one with too many with its first 255.
        size_t frames = std::min<size_t>(std::max<size_t>(t->ImageIndex.size(), 1), TILESET_MAX_FRAMES);
        s.WriteByte(static_cast<uint8_t>(frames - 1));
        for (size_t j = 0; j < frames; ++j) s.WriteInt(j < t->ImageIndex.size() ? t->ImageIndex[j] : 0);
    }
    return s.Bytes();
}

int TTileSet::SaveTileset(const std::string& path) { return platform::WriteFileAtomic(path, WriteTileset()) ? 0 : -1; }

int TTileSet::Animate() {
    // Added as unsigned and cut to 24 bits: after 16777215 comes 0, so the tick neither overflows
    // nor turns negative.
    AnimTick = static_cast<int32_t>((static_cast<uint32_t>(AnimTick) + 1) & 0xFFFFFF);
    for (const TTilePtr& t : AnimatedTiles) t->Animate(AnimTick);
    return 0;
}

int TTileSet::ReadGraphics(const std::string& folder) {
    platform::PixelBuffer pixels;
    const std::string path = folder + ImageFile + ".png";
    // A name that AcceptDataName refuses is reported like a missing picture, before any attempt to
    // load it.
    if (!AcceptDataName(ImageFile, path)) return TILESET_READ_NOPICTURE;
    // After a failed load the file type separates a picture that is there but unusable from one
    // that is missing.
    if (!platform::LoadPng(path, pixels))
        return platform::GetFileType(path) == platform::FileType::File ? TILESET_READ_BADPICTURE : TILESET_READ_NOPICTURE;
    // Tiles count as 16 x 16 while there are no game constants.
    int tw = GameConsts ? GameConsts->TILE_WIDTH : 16;
    int th = GameConsts ? GameConsts->TILE_HEIGHT : 16;
    // The sizes are tested for 0 before they serve as divisors.
    if (tw <= 0 || th <= 0 || pixels.Width() % tw != 0 || pixels.Height() % th != 0) return TILESET_READ_PICTURESIZE;
    // A sheet of 64 x 48 pixels with 16 x 16 tiles gives 3 * 4 = 12 cells.
    TileCells = (pixels.Height() / th) * (pixels.Width() / tw);
    // The pixels are decoded once, for the size check and for the cells.
    TilePic = platform::AnimImageFromPixels(pixels, tw, th, 0, TileCells, -1);
    return TILESET_READ_OK;
}

int TTileSet::LoadGraphics(const std::string& folder) { return FailOn(TryLoadGraphics(folder)); }

// Works on this set directly, without a fresh copy; a failure returns before TileCells and TilePic
// are changed. The tile set path can stay empty because ReadGraphics reports only picture
// failures, and their messages name the picture.
std::string TTileSet::TryLoadGraphics(const std::string& folder) {
    return Reason(ReadGraphics(folder), "", folder + ImageFile + ".png");
}

int TTileSet::GetImageIndex(int tile) {
    TTile* t = GetTile(tile);
    if (!t) return 0;
    int cell = t->GetImageIndex();
    // Cell numbers come from the file unchecked, so one outside the sheet is replaced by cell 0
    // here.
    return cell >= 0 && cell < TileCells ? cell : 0;
}

uint8_t TTileSet::GetCollisionInfo(int tile) {
    TTile* t = GetTile(tile);
    return t ? t->Collision : 0;
}

// TileInfo holds two values: the low seven bits are returned here, the top bit is the foreground
// flag. A byte of 0x85 gives 5 here and 1 from IsForeground.
uint8_t TTileSet::GetTileInfo(int tile) {
    TTile* t = GetTile(tile);
    return t ? static_cast<uint8_t>(t->TileInfo & 0x7F) : 0;
}

uint8_t TTileSet::IsForeground(int tile) {
    TTile* t = GetTile(tile);
    return t && (t->TileInfo & 0x80) ? 1 : 0;
}

uint8_t TTileSet::GetTileGroup(int tile) {
    TTile* t = GetTile(tile);
    return t ? t->TileGroup : 0;
}

int TTileSet::GetToggledTile(int tile) {
    TTile* t = GetTile(tile);
    return t ? t->GetToggledTile() : 0;
}

void TileSetModuleInit() {
    static bool done = false;
    if (done) return;
    // Set before the call below, so a call that comes back here during it returns at once.
    done = true;
    GlobalConstsModuleInit();
}
