/*
 * Checks reading, writing and querying of level maps. MapFile builds the bytes of a level file in
 * memory, Read parses them, and the tests compare the map's fields, layers and actor list with
 * what went in, or write the map again and compare the bytes. GridLevel and Grid turn rows of
 * digits into a map and back for the tile queries and toggles. The remaining tests save and load
 * real files, and check that a layer holds cells only once it needs them.
 */
#include "WorldTestUtil.h"

#include "world/Level.h"

#include <array>

namespace {

// A level file with a w x h body: the layers given by mask carry the value
// base + x * 16 + y (the info layer as given), then the trailer.
struct MapFile {
    int32_t version = 4;
    int32_t width = 3;
    int32_t height = 2;
    uint8_t mask = 15;
    std::vector<std::array<int32_t, 3>> placements;  // item, x, y
    std::vector<int32_t> info;                       // column by column; default 0
    int32_t placementCount = -1;                     // -1: the number of placements

    // Writes the fields in the order the reader takes them: header, names, scroll byte and music,
    // the stored layers, then the hero's position and the placements. A placementCount of 0 or
    // more is written in place of the true count.
    std::string Bytes() const {
        FileBytes f;
        f.Int(version).Int(width).Int(height);
        if (version >= 2) f.Byte(mask);
        // The byte 0x21 holds both scroll values and is read back as ScrollX 1 and ScrollY 2.
        f.Str("Title").Str("tiles").Str("sky").Byte(0x21).Str("tune");
        // Version 1 has no mask byte and stands for mask 7: the three tile layers without the info
        // layer.
        uint8_t stored = version >= 2 ? mask : 7;
        for (int layer = 0; layer < 4; ++layer) {
            if (!(stored & (1 << layer))) continue;
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y) {
                    // Cells run down each column: with height 2, cell (2, 1) has index 5. In the
                    // main layer (layer 1) it carries 200 + 2 * 16 + 1 = 233, so swapped axes or
                    // layers show up as a wrong value.
                    size_t i = static_cast<size_t>(x * height + y);
                    f.Int(layer == 3 ? (i < info.size() ? info[i] : 0) : (layer + 1) * 100 + x * 16 + y);
                }
        }
        f.Int(77).Int(88).Int(placementCount >= 0 ? placementCount : static_cast<int32_t>(placements.size()));
        for (const auto& p : placements) f.Int(p[0]).Int(p[1]).Int(p[2]);
        return f.Get();
    }
};

// A nonzero extract moves the items out of the info layer into ActorList; with 0 they stay in
// their cells. A wrong result code is reported but does not stop the test, and the map is returned
// all the same.
TLevelMap Read(const std::string& bytes, uint8_t extract, int expect = LEVEL_READ_OK) {
    TLevelMap m;
    EXPECT_EQ(m.ReadLevelFile(*platform::MemoryStream(bytes), extract), expect);
    return m;
}

// A tile set for the cell queries: tile 1 solid, 2 hostile, 3/4 a toggle
// pair of group 5, 6 toggles to 7 of group 9 (which toggles back to 6 of
// group 5), 8 toggles to 1.
TTileSetPtr QueryTiles() {
    // Tiles is indexed by tile id, so ids 0 to 8 need nine slots. Slots 0 and 5 stay null.
    auto ts = std::make_shared<TTileSet>();
    ts->MaxTile = 8;
    ts->Tiles.resize(9);
    auto add = [&](int id, uint8_t col, uint8_t info, uint8_t group, int toggle) {
        ts->Tiles[static_cast<size_t>(id)] = MakeTile(id, col, info, group, toggle, {id});
    };
    add(1, 1, 0, 0, -1);
    add(2, 0, 3, 0, -1);
    add(3, 1, 0, 5, 4);
    add(4, 0, 0, 5, 3);
    add(6, 1, 0, 5, 7);
    add(7, 0, 0, 9, 6);
    // The info byte 0x83 is type 3 with the top bit set; type queries must answer 3.
    add(8, 1, 0x83, 0, 1);
    return ts;
}

// Each digit is the id of one tile, and the rows must be equally long, as the first one sets the
// width. The info layer is sized too, so tests can write to its cells directly.
TLevelMap GridLevel(const std::vector<std::string>& rows) {
    TLevelMap m;
    m.MapWidth = static_cast<int32_t>(rows[0].size());
    m.MapHeight = static_cast<int32_t>(rows.size());
    m.LevelMap.Resize(m.MapWidth, m.MapHeight);
    m.InfoLayer.Resize(m.MapWidth, m.MapHeight);
    for (int y = 0; y < m.MapHeight; ++y)
        for (int x = 0; x < m.MapWidth; ++x) m.LevelMap(x, y) = rows[static_cast<size_t>(y)][static_cast<size_t>(x)] - '0';
    m.FTileSet = QueryTiles();
    return m;
}

// The reverse of GridLevel; it gives digits for tile ids up to 9.
std::vector<std::string> Grid(const TLevelMap& m) {
    std::vector<std::string> rows(static_cast<size_t>(m.MapHeight));
    for (int y = 0; y < m.MapHeight; ++y)
        for (int x = 0; x < m.MapWidth; ++x) rows[static_cast<size_t>(y)] += static_cast<char>('0' + m.LevelMap(x, y));
    return rows;
}

} // namespace

class LevelTest : public WorldTest {};

TEST_F(LevelTest, Version4FileRoundTripsThroughSaveAndLoad) {
    MapFile f;
    // In column order with height 2, index 0 is cell (0, 0) and index 2 is cell (1, 0).
    f.info = {InfoLink(2, 1), 0, InfoMarker(3, MARKER_ENTRANCE), 0, 0, 0};
    TLevelMap m = Read(f.Bytes(), 0);
    EXPECT_EQ(m.StructVersion, 4);
    EXPECT_EQ(m.MapWidth, 3);
    EXPECT_EQ(m.MapHeight, 2);
    EXPECT_EQ(m.Title, "Title");
    EXPECT_EQ(m.Tileset, "tiles");
    EXPECT_EQ(m.Background, "sky");
    EXPECT_EQ(m.Music, "tune");
    EXPECT_EQ(m.ScrollX, 1);
    EXPECT_EQ(m.ScrollY, 2);
    EXPECT_EQ(m.VarnX, 77);
    EXPECT_EQ(m.VarnY, 88);
    EXPECT_EQ(m.BackgroundMap(2, 1), 100 + 2 * 16 + 1);
    EXPECT_EQ(m.LevelMap(1, 0), 200 + 16);
    EXPECT_EQ(m.LevelOverMap(0, 1), 301);
    EXPECT_EQ(m.InfoLayer(0, 0), InfoLink(2, 1));
    EXPECT_EQ(m.InfoLayer(1, 0), InfoMarker(3, MARKER_ENTRANCE));

    // The map was read without extraction, so the info layer is complete and the saved file must
    // match the source byte for byte.
    ASSERT_EQ(m.SaveLevel("copy.map", 15), 0);
    EXPECT_EQ(ReadFile("copy.map"), f.Bytes());
    TLevelMap back;
    back.LoadLevel("copy.map", 0);
    EXPECT_EQ(back.WriteLevelFile(15), f.Bytes());
}

TEST_F(LevelTest, Version1HasNoMaskByteAndOnlyPlacementsInTheInfoLayer) {
    MapFile f;
    f.version = 1;
    f.placements = {{{9, 2, 1}}};
    TLevelMap m = Read(f.Bytes(), 0);
    EXPECT_EQ(m.Title, "Title");
    EXPECT_EQ(m.LevelOverMap(2, 1), 300 + 33);
    // The file stores no info layer, so the single placement is the only cell that may be filled.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(m.InfoLayer(x, y), x == 2 && y == 1 ? 9 : 0);
    EXPECT_EQ(m.VarnX, 77);
}

TEST_F(LevelTest, Version2LinksGainTheirTopByte) {
    MapFile f;
    f.version = 2;
    // 8195 is 2 * 4096 + 3, the link to (3, 2) without its top byte. Version 2 files store links
    // this way, while the same number in version 3 is kept as it stands.
    f.info = {8195, 0, 0, 0, 0, 0};
    TLevelMap v2 = Read(f.Bytes(), 1);
    EXPECT_EQ(v2.InfoLayer(0, 0), InfoLink(3, 2));
    // Extraction was on, so an empty list shows that the value was taken for a link and not for an
    // item.
    EXPECT_TRUE(v2.ActorList.empty());
    f.version = 3;
    TLevelMap v3 = Read(f.Bytes(), 0);
    EXPECT_EQ(v3.InfoLayer(0, 0), 8195);
}

TEST_F(LevelTest, PlacementsOutsideTheMapAreDropped) {
    MapFile f;
    // On the 3 x 2 map, x = 3 and y = 2 are the first cells past the edges and x = -1 lies before
    // them; only items 8 and 9 fit.
    f.placements = {{{5, 3, 0}}, {{6, 0, 2}}, {{7, -1, 0}}, {{8, 0, 0}}, {{9, 2, 1}}};
    TLevelMap m = Read(f.Bytes(), 0);
    EXPECT_EQ(m.InfoLayer(0, 0), 8);
    EXPECT_EQ(m.InfoLayer(2, 1), 9);
    // Counting the filled cells catches a dropped placement that landed in some other cell.
    int filled = 0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) filled += m.InfoLayer(x, y) != 0;
    EXPECT_EQ(filled, 2);
}

TEST_F(LevelTest, ExtractionTakesItemsInRowOrderAndLeavesLinksAndMarkers) {
    MapFile f;
    // Column by column: (0,0) link, (0,1) item 4, (1,0) item 3, (1,1) marker, (2,0) item 0xFFFFFF, (2,1) item 2.
    f.info = {InfoLink(1, 1), 4, 3, InfoMarker(2, MARKER_FLAG), 0xFFFFFF, 2};
    TLevelMap m = Read(f.Bytes(), 1);
    std::vector<std::array<int32_t, 3>> got;
    for (const TActor2Ptr& a : m.ActorList) got.push_back({a->ID, a->PosX, a->PosY});
    // The file runs column by column but the list row by row: (1, 0) and (2, 0) come before (0, 1)
    // and (2, 1). 0xFFFFFF still counts as an item, as its top byte is empty.
    EXPECT_EQ(got, (std::vector<std::array<int32_t, 3>>{{3, 1, 0}, {0xFFFFFF, 2, 0}, {4, 0, 1}, {2, 2, 1}}));
    EXPECT_EQ(m.InfoLayer(0, 0), InfoLink(1, 1));
    EXPECT_EQ(m.InfoLayer(1, 1), InfoMarker(2, MARKER_FLAG));
    // Extracted items leave a 0 behind in their cells.
    EXPECT_EQ(m.InfoLayer(1, 0), 0);
    EXPECT_EQ(m.InfoLayer(2, 1), 0);
}

TEST_F(LevelTest, BodyWithMask5KeepsOnlyBackgroundAndForeground) {
    MapFile f;
    f.info = {1, 2, 3, 4, 5, 6};
    TLevelMap m = Read(f.Bytes(), 0);
    platform::BufferStream body;
    m.WriteLevel(&body, 5);
    // Two sizes, the mask byte, four string lengths, the texts with the scroll byte between them,
    // and two layers of six 4-byte cells: 91 bytes. Neither the version nor the trailer is part of
    // the body.
    EXPECT_EQ(body.Bytes().size(), 8u + 1 + 4 * 4 + 5 + 5 + 3 + 1 + 4 + 2 * 6 * 4);
    body.Seek(0);
    TLevelMap back;
    // The body does not carry its version, so it must be set before ReadLevel, which needs it to
    // expect the mask byte.
    back.StructVersion = 4;
    ASSERT_EQ(back.ReadLevel(&body), LEVEL_READ_OK);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(back.BackgroundMap(x, y), m.BackgroundMap(x, y));
            EXPECT_EQ(back.LevelOverMap(x, y), m.LevelOverMap(x, y));
            EXPECT_EQ(back.LevelMap(x, y), 0);
            EXPECT_EQ(back.InfoLayer(x, y), 0);
        }
    }
    // With a null stream both calls just answer 0.
    EXPECT_EQ(back.ReadLevel(nullptr), 0);
    EXPECT_EQ(back.WriteLevel(nullptr, 15), 0);
}

TEST_F(LevelTest, CellQueriesAskTheTileSetAndAnswerZeroOutside) {
    TLevelMap m = GridLevel({"128", "000"});
    m.InfoLayer(2, 1) = InfoLink(0, 0);
    EXPECT_EQ(m.GetCollisionID(0, 0), 1);
    EXPECT_EQ(m.GetTileType(1, 0), 3);
    EXPECT_EQ(m.IsHostile(1, 0), 1);
    EXPECT_EQ(m.GetTileType(2, 0), 3);  // foreground bit cleared
    EXPECT_EQ(m.IsHostile(2, 0), 1);
    EXPECT_EQ(m.IsHostile(0, 0), 0);
    EXPECT_EQ(m.GetInfo(2, 1), InfoLink(0, 0));
    // One cell beyond each edge: left, right, bottom and top.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        EXPECT_EQ(m.GetCollisionID(x, y), 0);
        EXPECT_EQ(m.GetTileGroup(x, y), 0);
        EXPECT_EQ(m.GetInfo(x, y), 0);
        EXPECT_EQ(m.GetTileType(x, y), 0);
        EXPECT_EQ(m.ToggleTile(x, y), 0);
    }
    // The toggles outside the map changed no cell.
    EXPECT_EQ(Grid(m), (std::vector<std::string>{"128", "000"}));
    m.ToggleTile(2, 0);  // group 0: that cell only
    EXPECT_EQ(Grid(m), (std::vector<std::string>{"121", "000"}));
}

TEST_F(LevelTest, ToggleTileFloodsRightAndDownFromTheStartCell) {
    TLevelMap m = GridLevel({"3333", "3333", "3303", "0333"});
    // The gap at (2, 2) ends the way down column 2, so (2, 3) keeps its 3 although both its
    // neighbours in the row change: the fill goes along the start row and down from there, not
    // sideways further below. Row 0 and column 0 lie above and left of the start and stay.
    m.ToggleTile(1, 1);
    EXPECT_EQ(Grid(m), (std::vector<std::string>{"3333", "3444", "3404", "0434"}));
    // Tiles 3 and 4 share group 5 and name each other, so a second toggle from the same cell
    // restores the grid.
    m.ToggleTile(1, 1);
    EXPECT_EQ(Grid(m), (std::vector<std::string>{"3333", "3333", "3303", "0333"}));

    // The toggled tile carries another group: only the first column changes.
    TLevelMap other = GridLevel({"666", "666"});
    // Tile 6 of group 5 becomes 7 of group 9. The 6 below still follows, the ones to the right do
    // not.
    other.ToggleTile(0, 0);
    EXPECT_EQ(Grid(other), (std::vector<std::string>{"766", "766"}));
}

TEST_F(LevelTest, FailedSaveReportsAndKeepsTheOldFile) {
    // A plain file stands where the path needs a directory, so the save cannot succeed.
    WriteFile("blocker", "keep");
    TLevelMap m;
    EXPECT_EQ(m.SaveLevel("blocker/level.map", 15), -1);
    EXPECT_EQ(ReadFile("blocker"), "keep");
}

TEST_F(LevelTest, LoadTilesetUsesTheLevelsTileSetName) {
    TTileSet ts;
    ts.ImageFile = "pic";
    ts.MaxTile = 1;
    // Tiles are looked up by id, so slot 0 is left null and tile 1 sits at index 1.
    ts.Tiles = {nullptr, std::make_shared<TTile>()};
    ts.Tiles[1]->ID = 1;
    ts.Tiles[1]->Collision = 9;
    WriteSheet("pic", 16, 16);
    ASSERT_EQ(ts.SaveTileset("Data/Tileset/mine.til"), 0);
    // GridLevel already attaches a tile set whose tile 1 has collision 1. The 9 read below can
    // only come from the set that LoadTileset put in its place.
    TLevelMap m = GridLevel({"1"});
    m.Tileset = "mine";
    m.LoadTileset();
    ASSERT_TRUE(m.FTileSet);
    EXPECT_EQ(m.FTileSet->TileCells, 1);
    EXPECT_EQ(m.GetCollisionID(0, 0), 9);
}

TEST_F(LevelTest, LayersAreAllocatedOnlyWhenStoredOrWritten) {
    // 4096 x 4096 with no layer stored: a 49-byte file, and no cells held.
    MapFile huge;
    // At this size one allocated layer would take 16777216 cells of 4 bytes, 64 MB.
    huge.width = huge.height = 4096;
    huge.mask = 0;
    huge.placements = {{5, 4095, 4095}};
    TLevelMap m = Read(huge.Bytes(), 1);
    EXPECT_EQ(m.MapWidth, 4096);
    for (const TLayer* l : {&m.BackgroundMap, &m.LevelMap, &m.LevelOverMap}) {
        EXPECT_FALSE(l->Allocated());
        // Reading a layer without cells gives 0, even at the far corner.
        EXPECT_EQ(l->Get(4095, 4095), 0);
    }
    // An extracted placement needs no info layer; a link placed there does,
    // and a later placement of a cell replaces an earlier one.
    ASSERT_EQ(m.ActorList.size(), 1u);
    EXPECT_EQ(m.ActorList.front()->PosX, 4095);
    EXPECT_FALSE(m.InfoLayer.Allocated());
    // The link replaces item 9 at (3, 2), and 6 replaces 7 at (2, 0). Items 6 and 8 are left for
    // the list, with row 0 before row 2.
    huge.placements = {{9, 3, 2}, {8, 1, 2}, {InfoLink(1, 1), 3, 2}, {7, 2, 0}, {6, 2, 0}};
    TLevelMap linked = Read(huge.Bytes(), 1);
    std::vector<std::array<int32_t, 3>> actors;
    for (const TActor2Ptr& a : linked.ActorList) actors.push_back({a->ID, a->PosX, a->PosY});
    EXPECT_EQ(actors, (std::vector<std::array<int32_t, 3>>{{6, 2, 0}, {8, 1, 2}}));
    EXPECT_EQ(linked.InfoLayer.Get(3, 2), InfoLink(1, 1));
    // Read without extracting, the placements stay in the layer.
    TLevelMap kept = Read(huge.Bytes(), 0);
    EXPECT_EQ(kept.InfoLayer.Get(2, 0), 6);
    EXPECT_EQ(kept.InfoLayer.Get(3, 2), InfoLink(1, 1));

    // Stored layers are there, layers not stored are written as zeros, and
    // setting 0 on an empty layer needs no cells.
    MapFile f;
    f.mask = LAYER_MAIN;
    TLevelMap small = Read(f.Bytes(), 0);
    EXPECT_TRUE(small.LevelMap.Allocated());
    EXPECT_FALSE(small.BackgroundMap.Allocated());
    small.BackgroundMap.Set(1, 1, 0);
    EXPECT_FALSE(small.BackgroundMap.Allocated());
    MapFile all = f;
    all.mask = 15;
    TLevelMap full = Read(all.Bytes(), 0);
    // Main layer values depend on the position alone, so both maps agree there. With the other
    // three layers set to 0, the full map must write the same bytes as the one that never held
    // them.
    for (TLayer* l : {&full.BackgroundMap, &full.LevelOverMap, &full.InfoLayer})
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y) (*l)(x, y) = 0;
    EXPECT_EQ(small.WriteLevelFile(15), full.WriteLevelFile(15));
    // A nonzero value makes the layer allocate its cells at the map's size, so the write is kept.
    small.BackgroundMap.Set(2, 1, 9);
    EXPECT_EQ(small.BackgroundMap.Get(2, 1), 9);
}
