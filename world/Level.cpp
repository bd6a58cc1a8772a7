#include "world/Level.h"

#include "foundation/Log.h"
#include "incbin/EmbeddedFiles.h"
#include "world/DataFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <new>

namespace {

constexpr int32_t kWrittenVersion = 4;
constexpr int64_t kPlacementSize = 12;

constexpr const char* kErrVersion = "Level file has an unknown version number.\nFile: ";
constexpr const char* kErrDamaged = "Level file is damaged.\nFile: ";
constexpr const char* kErrMissing = " konnte nicht geladen werden!";

// Reads an opened ".map" file with its log lines; "" or the reason.
std::string ReadLevelLogged(TLevel& level, platform::Stream& s, const std::string& url, uint8_t extract) {
    int result = level.ReadLevelFile(s, extract);
    if (result == LEVEL_READ_BADVERSION) {
        LogWriteLine("Falsche Level Version");
        return kErrVersion + url;
    }
    if (result != LEVEL_READ_OK) {
        LogWriteLine("Fehlerhafte Level-Datei");
        return kErrDamaged + url;
    }
    return "";
}

// Layers are moved as blocks of big-endian int32, column by column; read
// a block at a time, so no second copy of a layer is held.
void DecodeLayer(platform::Stream& s, TLayer& layer) {
    const size_t cells = static_cast<size_t>(layer.Width()) * static_cast<size_t>(layer.Height());
    if (cells == 0) return;
    int32_t* out = layer.Cells();
    unsigned char block[16384];
    for (size_t done = 0; done < cells;) {
        const size_t want = std::min(cells - done, sizeof block / 4);
        const size_t got = s.Read(block, want * 4) / 4;
        for (size_t i = 0; i < got; ++i) out[done + i] = platform::BigInt32(block + i * 4);
        if (got < want) return;  // checked before: the caller made sure the bytes are there
        done += got;
    }
}

// Writes the width x height cells column by column, cell(x, y) each, as
// big-endian int32.
template <typename Cell>
void PackColumns(int width, int height, unsigned char* p, Cell cell) {
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y, p += 4) {
            auto v = static_cast<uint32_t>(cell(x, y));
            p[0] = static_cast<unsigned char>(v >> 24);
            p[1] = static_cast<unsigned char>(v >> 16);
            p[2] = static_cast<unsigned char>(v >> 8);
            p[3] = static_cast<unsigned char>(v);
        }
    }
}

void EncodeLayer(const TLayer& layer, int width, int height, std::string& out) {
    const size_t start = out.size();
    // All zeros when no cell was ever written.
    out.resize(start + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!layer.Allocated()) return;
    auto* p = reinterpret_cast<unsigned char*>(out.data() + start);
    if (layer.Width() == width && layer.Height() == height) {
        PackColumns(width, height, p, [&](int x, int y) { return layer(x, y); });
    } else {
        // A layer of another size (the editor resizes them together): 0
        // outside it.
        PackColumns(width, height, p, [&](int x, int y) { return layer.Get(x, y); });
    }
}

} // namespace

TLayer::TLayer(const TLayer& other) : width_(other.width_), height_(other.height_) {
    if (other.cells_) std::memcpy(Cells(), other.cells_.get(), CellCount() * sizeof(int32_t));
}

void TLayer::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    cells_.reset();
}

void TLayer::Allocate() {
    // calloc: the system hands out zeroed pages as they are first touched,
    // so a large layer with few cells set costs little memory and no time.
    cells_.reset(static_cast<int32_t*>(std::calloc(std::max<size_t>(CellCount(), 1), sizeof(int32_t))));
    if (!cells_) throw std::bad_alloc();
}

std::shared_ptr<TLevel> TLevel::Create() { return std::make_shared<TLevel>(); }

int TLevel::WriteLevel(platform::Stream* s, uint8_t mask) {
    if (!s) return 0;
    s->WriteInt(MapWidth);
    s->WriteInt(MapHeight);
    s->WriteByte(mask);
    s->WriteString(Title);
    s->WriteString(Tileset);
    s->WriteString(Background);
    s->WriteByte(static_cast<uint8_t>((ScrollX & 15) + ScrollY * 16));
    s->WriteString(Music);
    const TLayer* layers[4] = {&BackgroundMap, &LevelMap, &LevelOverMap, &InfoLayer};
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        if (mask & (1 << i)) EncodeLayer(*layers[i], MapWidth, MapHeight, bytes);
    s->WriteBytes(bytes);
    return 0;
}

int TLevel::ReadLevel(platform::Stream* s) {
    if (!s) return 0;
    int32_t width = s->ReadInt();
    int32_t height = s->ReadInt();
    if (width < 0 || width > LEVEL_MAX_SIDE || height < 0 || height > LEVEL_MAX_SIDE) return LEVEL_READ_DAMAGED;
    uint8_t mask = StructVersion >= 2 ? s->ReadByte() : 7;
    std::string title, tileset, background, music;
    if (!ReadWorldString(*s, title) || !ReadWorldString(*s, tileset) || !ReadWorldString(*s, background))
        return LEVEL_READ_DAMAGED;
    uint8_t scroll = s->ReadByte();
    if (!ReadWorldString(*s, music)) return LEVEL_READ_DAMAGED;

    // Every stored layer must be in the stream before any is allocated.
    int64_t layerBytes = int64_t{width} * height * 4;
    if (std::popcount(static_cast<unsigned>(mask & 15)) * layerBytes > s->Remaining()) return LEVEL_READ_DAMAGED;

    TLayer layers[4];
    for (int i = 0; i < 4; ++i) {
        layers[i].Resize(width, height);
        if (mask & (1 << i)) DecodeLayer(*s, layers[i]);
    }
    // Before version 3 links were stored without their top byte.
    if (StructVersion < 3 && layers[3].Allocated()) {
        int32_t* info = layers[3].Cells();
        for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i)
            if (info[i] != 0) info[i] |= INFO_LINK;
    }

    MapWidth = width;
    MapHeight = height;
    Title = std::move(title);
    Tileset = std::move(tileset);
    Background = std::move(background);
    Music = std::move(music);
    ScrollX = scroll & 15;
    ScrollY = scroll >> 4;
    BackgroundMap = std::move(layers[0]);
    LevelMap = std::move(layers[1]);
    LevelOverMap = std::move(layers[2]);
    InfoLayer = std::move(layers[3]);
    return LEVEL_READ_OK;
}

int TLevel::ReadLevelFile(platform::Stream& s, uint8_t extract) {
    StructVersion = s.ReadInt();
    if (StructVersion < 1 || StructVersion > 4) return LEVEL_READ_BADVERSION;
    int result = ReadLevel(&s);
    if (result != LEVEL_READ_OK) return result;
    VarnX = s.ReadInt();
    VarnY = s.ReadInt();
    // A negative count holds no placements.
    const int32_t count = std::max(s.ReadInt(), 0);
    // When the placements are to be extracted and the file stores no info
    // layer, the cells they land in are kept aside (the last placement of a
    // cell wins): the layer is then needed only for links and markers.
    const bool aside = extract && !InfoLayer.Allocated();
    std::map<std::pair<int, int>, int32_t> placed;  // (y, x): row by row, each row from the left
    // Only whole records: a file that ends early has no more placements.
    for (int32_t i = 0; i < count && s.Remaining() >= kPlacementSize; ++i) {
        int32_t item = s.ReadInt();
        int32_t x = s.ReadInt();
        int32_t y = s.ReadInt();
        if (x < 0 || x >= MapWidth || y < 0 || y >= MapHeight) continue;
        if (aside) placed[{y, x}] = item;
        else InfoLayer(x, y) = item;
    }

    ActorList.clear();
    auto extractActor = [this](int32_t id, int x, int y) {
        Actor = std::make_shared<TActor2>();
        Actor->ID = id;
        Actor->PosX = x;
        Actor->PosY = y;
        ActorList.push_back(Actor);
    };
    for (const auto& [cell, v] : placed) {
        if (v == 0) continue;
        if (InfoTopByte(v) != 0) InfoLayer(cell.second, cell.first) = v;
        else extractActor(v, cell.second, cell.first);
    }
    if (extract && !aside) {
        // Found in storage order (column by column), then taken row by row,
        // each row from the left: the order the game creates the objects in.
        std::vector<std::pair<int, int>> cells;  // (y, x)
        const int32_t* info = InfoLayer.Cells();
        for (int x = 0; x < MapWidth; ++x, info += MapHeight)
            for (int y = 0; y < MapHeight; ++y)
                if (info[y] != 0 && InfoTopByte(info[y]) == 0) cells.emplace_back(y, x);
        std::sort(cells.begin(), cells.end());
        for (const auto& [y, x] : cells) {
            extractActor(InfoLayer(x, y), x, y);
            InfoLayer(x, y) = 0;
        }
    }
    return LEVEL_READ_OK;
}

int TLevel::LoadLevel(const std::string& url, uint8_t extract) {
    platform::StreamPtr s = OpenFileLogged(url, 1, 1);
    if (!s) return 0;
    loadedFrom_ = url;
    if (std::string failure = ReadLevelLogged(*this, *s, url, extract); !failure.empty())
        WorldFileFatal(WORLD_FATAL_PREFIX + failure);
    return 0;
}

std::string TLevel::TryLoadLevel(const std::string& url, uint8_t extract) {
    platform::StreamPtr s = OpenFileLogged(url, 0, 0);
    if (!s) return url + kErrMissing;
    loadedFrom_ = url;
    return ReadLevelLogged(*this, *s, url, extract);
}

std::string TLevel::WriteLevelFile(uint8_t mask) {
    platform::BufferStream s;
    s.WriteInt(kWrittenVersion);
    WriteLevel(&s, mask);
    s.WriteInt(VarnX);
    s.WriteInt(VarnY);
    s.WriteInt(static_cast<int32_t>(ActorList.size()));
    for (const TActor2Ptr& a : ActorList) {
        Actor = a;
        s.WriteInt(a->ID);
        s.WriteInt(a->PosX);
        s.WriteInt(a->PosY);
    }
    return s.Bytes();
}

int TLevel::SaveLevel(const std::string& path, uint8_t mask) {
    return platform::WriteFileAtomic(path, WriteLevelFile(mask)) ? 0 : -1;
}

std::shared_ptr<TLevelMap> TLevelMap::Create() { return std::make_shared<TLevelMap>(); }

int TLevelMap::LoadTileset() {
    FTileSet = std::make_shared<TTileSet>();
    const std::string path = TileSetPath();
    if (Tileset.empty() || !AcceptDataName(Tileset, path)) TilesetUnreadable(TileSetFailureFile());
    FTileSet->LoadTileset(path);
    return 0;
}

std::string TLevelMap::TryLoadTileset() {
    const std::string path = TileSetPath();
    if (Tileset.empty() || !AcceptDataName(Tileset, path)) return TilesetUnreadableReason(TileSetFailureFile());
    auto tileSet = std::make_shared<TTileSet>();
    std::string failure = tileSet->TryLoadTileset(path);
    if (failure.empty()) FTileSet = std::move(tileSet);
    return failure;
}

std::string TLevelMap::TileSetPath() const { return TILESET_FOLDER + Tileset + ".til"; }

std::string TLevelMap::TileSetFailureFile() const {
    // A level that names no tile set (a file cut short reads an empty name)
    // is the file at fault.
    return Tileset.empty() && !loadedFrom_.empty() ? loadedFrom_ : TileSetPath();
}

namespace {

// The main-layer tile of a cell of the map; false outside it.
bool MainTile(const TLevelMap& m, int x, int y, int& tile) {
    if (x < 0 || y < 0 || x >= m.MapWidth || y >= m.MapHeight || !m.LevelMap.Inside(x, y)) return false;
    tile = m.LevelMap(x, y);
    return true;
}

} // namespace

int TLevelMap::GetCollisionID(int x, int y) {
    int t;
    return FTileSet && MainTile(*this, x, y, t) ? FTileSet->GetCollisionInfo(t) : 0;
}

uint8_t TLevelMap::GetTileGroup(int x, int y) {
    int t;
    return FTileSet && MainTile(*this, x, y, t) ? FTileSet->GetTileGroup(t) : 0;
}

int TLevelMap::GetInfo(int x, int y) {
    if (x < 0 || y < 0 || x >= MapWidth || y >= MapHeight) return 0;
    return InfoLayer.Get(x, y);
}

uint8_t TLevelMap::GetTileType(int x, int y) {
    int t;
    return FTileSet && MainTile(*this, x, y, t) ? FTileSet->GetTileInfo(t) : 0;
}

uint8_t TLevelMap::IsHostile(int x, int y) { return GetTileType(x, y) == 3 ? 1 : 0; }

int TLevelMap::ToggleTile(int x, int y) {
    int t;
    if (!FTileSet || !MainTile(*this, x, y, t)) return 0;
    uint8_t g = GetTileGroup(x, y);
    if (g == 0) {
        LevelMap(x, y) = FTileSet->GetToggledTile(t);
        return 0;
    }
    // The block reaches right and down from (x, y): each column is walked
    // down while the group matches; the next column follows only while the
    // toggled top cell still carries the group.
    for (int cx = x; cx < MapWidth; ++cx) {
        for (int cy = y; cy < MapHeight; ++cy) {
            if (GetTileGroup(cx, cy) != g) break;
            LevelMap(cx, cy) = FTileSet->GetToggledTile(LevelMap(cx, cy));
        }
        if (GetTileGroup(cx, y) != g) break;
    }
    return 0;
}

void LevelModuleInit() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEmbeddedFiles();
    TileSetModuleInit();
}
