// Level and tile set files from the internet may be cut short or garbled:
// they load or fail with the error message box and exit code 1, never crash
// and never make the loader allocate without bound.
#include "WorldTestUtil.h"

#include <filesystem>

#include "foundation/IniParser.h"
#include "foundation/Log.h"
#include "world/Level.h"
#include "world/TileSet.h"

namespace {

// A 4 x 3 level, all four layers, cell (0, 0) of the info layer holding
// item 42, then two placements.
std::string GoodLevel() {
    // With the 4-byte length each Str puts before its characters, the header takes 35 bytes: three
    // Ints, the mask, four strings and a Byte. Mask 15 sets all four layer bits, so 4 x 12 Ints,
    // 192 bytes, must follow.
    FileBytes f;
    f.Int(4).Int(4).Int(3).Byte(15).Str("T").Str("set").Str("").Byte(0).Str("m");
    // Layer 3 is the info layer. Its first cell holds 42 and its others 0, so a full read gives
    // one item from the layer and the rest from the placements.
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < 12; ++i) f.Int(layer == 3 ? (i == 0 ? 42 : 0) : 1);
    // The trailer: hero at (5, 6), two placements, then number, x and y of each: 7 at (1, 1) and 8
    // at (2, 2). Neither lies on cell (0, 0), so item 42 stays beside them.
    f.Int(5).Int(6).Int(2).Int(7).Int(1).Int(1).Int(8).Int(2).Int(2);
    return f.Get();
}
// Both sizes must follow GoodLevel: three Ints make the trailer, and two placements of three Ints
// each make the 24 bytes after it. The truncation test subtracts them from the file's length to
// find where the layers end.
constexpr size_t kLevelTrailer = 12;  // hero x, hero y, count
constexpr size_t kLevelPlacements = 24;

// Three records: 0 (two frames), 1, 2.
std::string GoodTileset() {
    FileBytes f;
    // Edge tile 0, highest tile number 2, then the record count. MaxTile 2 gives the table three
    // slots, one for each record.
    f.Byte(2).Str("pic").Int(0).Int(2).Int(3);
    // The Byte before the cells holds the number of frames less one: 1 here announces the two
    // cells 3 and 4, and 0 in the next records announces a single cell.
    f.Int(0).Byte(1).Byte(2).Byte(0).Byte(0).Int(-1).Byte(1).Int(3).Int(4);
    f.Int(1).Byte(2).Byte(0).Byte(0).Byte(0).Int(-1).Byte(0).Int(5);
    f.Int(2).Byte(3).Byte(0).Byte(0).Byte(0).Int(-1).Byte(0).Int(6);
    return f.Get();
}

// Writes the header alone, without layers or trailer. The mask says which layers the loader must
// expect, so mask 0 lets a trailer follow directly, and a set bit with nothing behind it makes a
// file whose layers are missing.
std::string LevelHeader(int32_t version, int32_t w, int32_t h, uint8_t mask) {
    FileBytes f;
    f.Int(version).Int(w).Int(h).Byte(mask).Str("").Str("").Str("").Byte(0).Str("");
    return f.Get();
}

std::string Cat(const std::string& a, const std::string& b) { return a + b; }

// Reads from memory below LoadLevel, so a bad file comes back as a status code that a test can
// compare, where LoadLevel would end the process.
int ReadLevelBytes(const std::string& bytes, TLevelMap& m) { return m.ReadLevelFile(*platform::MemoryStream(bytes), 1); }

int ReadTilesetBytes(const std::string& bytes, TTileSet& ts) { return ts.ReadTileset(*platform::MemoryStream(bytes)); }

} // namespace

class DamagedFilesTest : public WorldTest {};

TEST_F(DamagedFilesTest, TruncatedLevelLoadsWithItsTrailerOrFails) {
    const std::string good = GoodLevel();
    // 263 bytes in all, less 12 and 24, puts the end of the layers at 227.
    const size_t bodyEnd = good.size() - kLevelTrailer - kLevelPlacements;
    // Runs through every length from the empty file to one byte short of the whole.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        TLevelMap m;
        int r = ReadLevelBytes(good.substr(0, cut), m);
        if (cut < 4) {
            EXPECT_EQ(r, LEVEL_READ_BADVERSION) << cut;  // the version reads as 0
        } else if (cut <= 12) {
            // Up to 12 bytes the mask is absent and reads as 0, so no layer is expected and
            // nothing is found missing. From byte 13 on the mask is 15 and the 192 layer bytes are
            // required.
            EXPECT_EQ(r, LEVEL_READ_OK) << cut;  // a size or the mask cut short reads as 0: nothing stored
            EXPECT_TRUE(m.ActorList.empty()) << cut;
        } else if (cut < bodyEnd) {
            EXPECT_EQ(r, LEVEL_READ_DAMAGED) << cut;  // layers longer than the rest
        } else {
            ASSERT_EQ(r, LEVEL_READ_OK) << cut;
            // Missing placements never land on cell (0, 0) as zeros.
            std::vector<int> items;
            for (const TActor2Ptr& a : m.ActorList) items.push_back(a->ID);
            // Counts the placements that are there in full: at 250 bytes 11 / 12 gives 0, at 251
            // it gives 1. The condition is needed because size_t is unsigned, and a shorter cut
            // would wrap to a huge number.
            size_t whole = cut >= bodyEnd + kLevelTrailer ? (cut - bodyEnd - kLevelTrailer) / 12 : 0;
            // Item 42 comes from the info layer, which is complete in this branch, so it is
            // expected whatever happens to the trailer.
            std::vector<int> expected{42};
            if (whole >= 1) expected.push_back(7);
            if (whole >= 2) expected.push_back(8);
            EXPECT_EQ(items, expected) << cut;
        }
    }
}

TEST_F(DamagedFilesTest, ImpossibleLevelSizesAndCountsAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        int expected;
    };
    FileBytes hugeCount, negativeString, hugeString, v1Huge;
    // Hero at (0, 0), a count of 2^31-1, and one real record behind it. The loader has to stop at
    // the end of the data, not at the count.
    hugeCount.Int(0).Int(0).Int(0x7FFFFFFF).Int(1).Int(0).Int(0);
    negativeString.Int(4).Int(1).Int(1).Byte(0).Int(-5);
    hugeString.Int(4).Int(1).Int(1).Byte(0).Int(0x7FFFFFFF).Str("x");
    // Written by hand because LevelHeader always puts a mask byte after the sizes, and this
    // version 1 header has none.
    v1Huge.Int(1).Int(4096).Int(4096).Str("").Str("").Str("").Byte(0).Str("");
    // The version 5 file carries a complete 12-byte trailer, so only its version number can be the
    // reason for refusal. Sizes are tested on both sides of the limit: 4096 passes, 4097 does not,
    // even with mask 0 and no layer to store.
    const std::vector<Case> cases = {
        {"version 0", FileBytes().Int(0).Get(), LEVEL_READ_BADVERSION},
        {"version 5", Cat(LevelHeader(5, 0, 0, 0), std::string(12, '\0')), LEVEL_READ_BADVERSION},
        {"version -1", FileBytes().Int(-1).Get(), LEVEL_READ_BADVERSION},
        {"width 4097", LevelHeader(4, 4097, 1, 0), LEVEL_READ_DAMAGED},
        {"height -1", LevelHeader(4, 1, -1, 0), LEVEL_READ_DAMAGED},
        {"width 2^31-1", LevelHeader(4, 0x7FFFFFFF, 0x7FFFFFFF, 15), LEVEL_READ_DAMAGED},
        {"4096 x 4096 layers missing", LevelHeader(4, 4096, 4096, 2), LEVEL_READ_DAMAGED},
        {"version 1 layers missing", v1Huge.Get(), LEVEL_READ_DAMAGED},
        {"string length negative", negativeString.Get(), LEVEL_READ_DAMAGED},
        {"string length huge", hugeString.Get(), LEVEL_READ_DAMAGED},
        {"placement count huge", Cat(LevelHeader(4, 1, 1, 0), hugeCount.Get()), LEVEL_READ_OK},
        {"4096 x 1, no layers stored", LevelHeader(4, 4096, 1, 0), LEVEL_READ_OK},
    };
    for (const Case& c : cases) {
        TLevelMap m;
        // A marker that shows whether the loader stored any header field before it had finished
        // checking the body.
        m.Title = "before";
        int r = ReadLevelBytes(c.bytes, m);
        EXPECT_EQ(r, c.expected) << c.what;
        // A refused body changes nothing.
        if (r == LEVEL_READ_DAMAGED) {
            EXPECT_EQ(m.Title, "before") << c.what;
        }
    }
    TLevelMap one;
    ASSERT_EQ(ReadLevelBytes(Cat(LevelHeader(4, 1, 1, 0), hugeCount.Get()), one), LEVEL_READ_OK);
    ASSERT_EQ(one.ActorList.size(), 1u);  // the one whole record, then the end of the file
    EXPECT_EQ(one.ActorList.front()->ID, 1);
}

TEST_F(DamagedFilesTest, NegativeCountsHoldNoRecords) {
    // A whole placement record follows the negative count: it is not read.
    FileBytes placements;
    // Hero at (5, 6) and a count of -1. The hero position stands before the count and must still
    // be read.
    placements.Int(5).Int(6).Int(-1).Int(9).Int(0).Int(0);
    TLevelMap m;
    ASSERT_EQ(ReadLevelBytes(Cat(LevelHeader(4, 1, 1, 0), placements.Get()), m), LEVEL_READ_OK);
    EXPECT_EQ(m.VarnX, 5);
    EXPECT_EQ(m.VarnY, 6);
    EXPECT_TRUE(m.ActorList.empty());

    // The same for tile records: the table has its slots, all empty.
    FileBytes tiles;
    // Edge tile 1, MaxTile 3, count -1. The table is sized from MaxTile, not from the count, hence
    // four slots below.
    tiles.Byte(2).Str("p").Int(1).Int(3).Int(-1);
    tiles.Int(0).Byte(9).Byte(0).Byte(0).Byte(0).Int(-1).Byte(0).Int(0);
    TTileSet ts;
    ASSERT_EQ(ReadTilesetBytes(tiles.Get(), ts), TILESET_READ_OK);
    EXPECT_EQ(ts.ImageFile, "p");
    EXPECT_EQ(ts.EdgeTile, 1);
    EXPECT_EQ(ts.MaxTile, 3);
    ASSERT_EQ(ts.Tiles.size(), 4u);
    for (const TTilePtr& t : ts.Tiles) EXPECT_FALSE(t);
    EXPECT_TRUE(ts.AnimatedTiles.empty());
}

TEST_F(DamagedFilesTest, DamagedLevelEndsTheProgramWithExitCode1) {
    WriteFile("log.txt", "");
    WriteFile("v9.map", Cat(LevelHeader(9, 0, 0, 0), std::string(12, '\0')));
    // 5000 is over the 4096 limit for a side, so the size is refused before the missing layers
    // matter.
    WriteFile("big.map", LevelHeader(4, 5000, 5000, 15));
    TLevelMap m;
    // EXPECT_EXIT runs the call in a child process and searches its stderr for the pattern, so m
    // in this process stays untouched and can be used again. The pattern is a regular expression,
    // in which the dots match any character.
    EXPECT_EXIT(m.LoadLevel("v9.map", 1), ::testing::ExitedWithCode(1),
                "CRITICAL ERROR:\nLevel file has an unknown version number.\nFile: v9.map");
    // The child's memory is gone, but its log entry is in the file and can be read here.
    EXPECT_NE(ReadFile("log.txt").find("Falsche Level Version\r\n"), std::string::npos);
    EXPECT_EXIT(m.LoadLevel("big.map", 1), ::testing::ExitedWithCode(1), "CRITICAL ERROR:\nLevel file is damaged.\nFile: big.map");
    EXPECT_EXIT(m.LoadLevel("missing.map", 1), ::testing::ExitedWithCode(1), "konnte nicht geladen werden");

    // The tools' loader names the same reasons and goes on.
    WriteFile("log.txt", "");
    // An emptied log proves that the entries checked below come from TryLoadLevel and not from the
    // exits above.
    EXPECT_EQ(m.TryLoadLevel("v9.map", 0), "Level file has an unknown version number.\nFile: v9.map");
    EXPECT_EQ(m.TryLoadLevel("big.map", 0), "Level file is damaged.\nFile: big.map");
    EXPECT_EQ(m.TryLoadLevel("missing.map", 0), "missing.map konnte nicht geladen werden!");
    const std::string log = ReadFile("log.txt");
    EXPECT_NE(log.find("Falsche Level Version\r\n"), std::string::npos);
    EXPECT_NE(log.find("Fehlerhafte Level-Datei\r\n"), std::string::npos);
}

TEST_F(DamagedFilesTest, TruncatedTilesetKeepsWholeRecordsOnly) {
    const std::string good = GoodTileset();
    // Version byte, length and three characters of "pic", and three Ints: 20 bytes.
    const size_t header = 1 + 4 + 3 + 12;
    // The fixed part is the number (4), four Bytes, the toggle tile (4) and the frame byte. Two
    // cells make record 0 21 bytes long, one cell makes record 1 17.
    const size_t fixed = 13, record0 = fixed + 8, record1 = fixed + 4;
    for (size_t cut = 0; cut < good.size(); ++cut) {
        TTileSet ts;
        int r = ReadTilesetBytes(good.substr(0, cut), ts);
        ASSERT_EQ(r, TILESET_READ_OK) << cut;  // a short file reads as zeros
        // Below 20 bytes MaxTile itself may be cut and read as 0, so the table size is not yet
        // settled.
        if (cut < header) continue;
        ASSERT_EQ(ts.Tiles.size(), 3u) << cut;
        // A record is read when its fixed part is there; its cells may be cut.
        bool has0 = cut >= header + fixed, has1 = cut >= header + record0 + fixed,
             has2 = cut >= header + record0 + record1 + fixed;
        // The records become present at 33, 54 and 71 bytes.
        EXPECT_EQ(ts.Tiles[0] != nullptr, has0) << cut;
        EXPECT_EQ(ts.Tiles[1] != nullptr, has1) << cut;
        EXPECT_EQ(ts.Tiles[2] != nullptr, has2) << cut;
        if (has1) {
            // At 58 bytes nothing of record 2 is left. Read as zeros it would carry number 0 and
            // replace the good tile in slot 0.
            EXPECT_EQ(ts.Tiles[0]->Collision, 1) << cut;  // slot 0 is never blanked by a short record
            EXPECT_EQ(ts.Tiles[0]->ImageIndex, (std::vector<int32_t>{3, 4})) << cut;
        }
    }
}

TEST_F(DamagedFilesTest, ImpossibleTilesetSizesAndRecordsAreRefusedOrSkipped) {
    auto header = [](uint8_t version, int32_t maxTile, int32_t count) {
        return FileBytes().Byte(version).Str("p").Int(0).Int(maxTile).Int(count).Get();
    };
    FileBytes hugeName;
    // Announces a name of 2^30 characters with one behind it. The length must be checked against
    // the data before any memory is reserved for it.
    hugeName.Byte(2).Int(0x40000000).Str("x");
    const std::vector<std::tuple<const char*, std::string, int>> cases = {
        {"version 3", header(3, 0, 0), TILESET_READ_BADVERSION},
        {"version 255", header(255, 0, 0), TILESET_READ_BADVERSION},
        {"max tile 2^31-1", header(2, 0x7FFFFFFF, 0), TILESET_READ_DAMAGED},
        {"max tile 65536", header(2, TILESET_MAX_TILE + 1, 0), TILESET_READ_DAMAGED},
        {"max tile -2", header(2, -2, 0), TILESET_READ_DAMAGED},
        {"name length huge", hugeName.Get(), TILESET_READ_DAMAGED},
        {"record count huge", header(2, 3, 0x7FFFFFFF), TILESET_READ_OK},
        {"max tile 65535", header(2, TILESET_MAX_TILE, 0), TILESET_READ_OK},
    };
    for (const auto& [what, bytes, expected] : cases) {
        TTileSet ts;
        ts.ImageFile = "before";
        int r = ReadTilesetBytes(bytes, ts);
        EXPECT_EQ(r, expected) << what;
        if (r != TILESET_READ_OK) {
            EXPECT_EQ(ts.ImageFile, "before") << what;
        }
    }

    // Records numbered outside 0..MaxTile, or with 256 frames, are skipped and logged.
    WriteFile("log.txt", "");
    FileBytes f;
    // MaxTile 1 allows numbers 0 and 1 only. Of the four records that follow, just the last is
    // acceptable.
    f.Byte(2).Str("p").Int(0).Int(1).Int(4);
    f.Int(2).Byte(9).Byte(0).Byte(0).Byte(0).Int(-1).Byte(0).Int(0);
    f.Int(-1).Byte(9).Byte(0).Byte(0).Byte(0).Int(-1).Byte(0).Int(0);
    f.Int(0).Byte(9).Byte(0).Byte(0).Byte(0).Int(-1).Byte(255);
    // The cells of the refused record must still be stepped over: 256 Ints, 1024 bytes. Otherwise
    // the next record would be read from the middle of them.
    for (int i = 0; i < 256; ++i) f.Int(i);
    f.Int(1).Byte(4).Byte(0).Byte(0).Byte(0).Int(-1).Byte(1).Int(8).Int(9);
    TTileSet ts;
    ASSERT_EQ(ReadTilesetBytes(f.Get(), ts), TILESET_READ_OK);
    ASSERT_EQ(ts.Tiles.size(), 2u);
    EXPECT_FALSE(ts.Tiles[0]);
    ASSERT_TRUE(ts.Tiles[1]);
    EXPECT_EQ(ts.Tiles[1]->Collision, 4);
    // Tile 1 with its two frames is the one animated tile; the skipped 256-frame record must leave
    // no entry here.
    EXPECT_EQ(ts.AnimatedTiles.size(), 1u);
    std::string log = ReadFile("log.txt");
    // The log is in a single-byte encoding, where DF is the sharp s. The literal is split because
    // the e after it is a hex digit and would be taken into the escape.
    EXPECT_NE(log.find("TileSet: Kachel 2 liegt au\xDF" "erhalb von 0 bis 1 und wird ignoriert"), std::string::npos);
    EXPECT_NE(log.find("TileSet: Kachel -1 liegt"), std::string::npos);
    EXPECT_NE(log.find("TileSet: Kachel 0 hat zu viele Bilder und wird ignoriert"), std::string::npos);

    // A file of many such records names the first ten and counts the rest.
    WriteFile("log.txt", "");
    FileBytes many;
    many.Byte(2).Str("p").Int(0).Int(1).Int(1000);
    // Numbers 100 to 1099, all above MaxTile 1. The first ten logged are 100 to 109, which leaves
    // 990 for the summary line.
    for (int i = 0; i < 1000; ++i) many.Int(100 + i).Byte(0).Byte(0).Byte(0).Byte(0).Int(-1).Byte(0).Int(0);
    ASSERT_EQ(ReadTilesetBytes(many.Get(), ts), TILESET_READ_OK);
    log = ReadFile("log.txt");
    EXPECT_NE(log.find("Kachel 109 liegt"), std::string::npos);
    EXPECT_EQ(log.find("Kachel 110 liegt"), std::string::npos);
    EXPECT_NE(log.find("TileSet: 990 weitere Kacheln werden ignoriert"), std::string::npos);
}

TEST_F(DamagedFilesTest, DamagedTilesetEndsTheProgramWithExitCode1) {
    // A single byte is enough, since the version is judged before anything else is needed.
    WriteFile("v3.til", FileBytes().Byte(3).Get());
    WriteFile("big.til", FileBytes().Byte(2).Str("").Int(0).Int(0x7FFFFFFF).Int(0).Get());
    WriteFile("big.ini", "[TileSet]\nMaxTile = 100000000\n");
    WriteFile("neg.ini", "[TileSet]\nMaxTile = -7\n");
    TTileSet ts;
    EXPECT_EXIT(ts.LoadTileset("v3.til"), ::testing::ExitedWithCode(1),
                "CRITICAL ERROR:\nTileSet file has an unknown version number.\nFile: v3.til");
    EXPECT_EXIT(ts.LoadTileset("big.til"), ::testing::ExitedWithCode(1), "CRITICAL ERROR:\nTileSet could not be read.\nFile: big.til");
    EXPECT_EXIT(ts.LoadTileset("none.til"), ::testing::ExitedWithCode(1), "CRITICAL ERROR:\nTileSet could not be read.\nFile: none.til");
    EXPECT_EXIT(ts.LoadTilesetIni("big.ini"), ::testing::ExitedWithCode(1), "CRITICAL ERROR:\nTileSet could not be read.\nFile: big.ini");
    EXPECT_EXIT(ts.LoadTilesetIni("neg.ini"), ::testing::ExitedWithCode(1), "TileSet could not be read");
}

// Tile numbers and picture cells that no tile set can hold read as the
// field's "none"; every value a tile set can hold is kept.
TEST_F(DamagedFilesTest, NumbersNoTileSetCanHoldReadAsNone) {
    // "None" differs by field: 0 for the edge tile and the cell, -1 for the toggle tile. That is
    // why the toggle column uses -2 as its small negative number.
    struct Case {
        int32_t edge, toggle, cell;     // as stored
        int32_t wantEdge, wantToggle, wantCell;
    };
    const std::vector<Case> cases = {
        {INT32_MAX, INT32_MIN, INT32_MAX, 0, -1, 0},
        {INT32_MIN, INT32_MAX, INT32_MIN, 0, -1, 0},
        {TILESET_MAX_TILE + 1, TILESET_MAX_TILE + 1, TILESET_MAX_CELL + 1, 0, -1, 0},
        {-1, -2, -1, 0, -1, 0},
        {TILESET_MAX_TILE, TILESET_MAX_TILE, TILESET_MAX_CELL, TILESET_MAX_TILE, TILESET_MAX_TILE, TILESET_MAX_CELL},
        {0, -1, 0, 0, -1, 0},
        {7, 3, 12, 7, 3, 12},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.edge) + ", " + std::to_string(c.toggle) + ", " + std::to_string(c.cell);
        FileBytes f;
        // MaxTile is 0 here, yet an edge tile of TILESET_MAX_TILE is kept: the limit is what any
        // tile set can hold, not what this one does.
        f.Byte(2).Str("p").Int(c.edge).Int(0).Int(1);
        // The second cell is always a valid 2, which shows that a bad cell is replaced alone and
        // its neighbours keep their place.
        f.Int(0).Byte(0).Byte(0).Byte(0).Byte(0).Int(c.toggle).Byte(1).Int(c.cell).Int(2);
        TTileSet ts;
        ASSERT_EQ(ReadTilesetBytes(f.Get(), ts), TILESET_READ_OK) << what;
        EXPECT_EQ(ts.EdgeTile, c.wantEdge) << what;
        ASSERT_TRUE(ts.Tiles[0]) << what;
        EXPECT_EQ(ts.Tiles[0]->ToggleTile, c.wantToggle) << what;
        EXPECT_EQ(ts.Tiles[0]->ImageIndex, (std::vector<int32_t>{c.wantCell, 2})) << what;

        // The INI form reads the same numbers the same way.
        TIniParser ini;
        ini.Init();
        ini.SetInt("TileSet", "MaxTile", 0);
        ini.SetInt("TileSet", "EdgeTile", c.edge);
        ini.SetInt("Tile0", "ToggleTile", c.toggle);
        // Animate counts like the frame byte of the binary form: 1 means Image0 and Image1.
        ini.SetInt("Tile0", "Animate", 1);
        ini.SetInt("Tile0", "Image0", c.cell);
        ini.SetInt("Tile0", "Image1", 2);
        TTileSet fromIni;
        ASSERT_EQ(fromIni.ReadTilesetIni(ini), TILESET_READ_OK) << what;
        EXPECT_EQ(fromIni.EdgeTile, c.wantEdge) << what;
        EXPECT_EQ(fromIni.Tiles[0]->ToggleTile, c.wantToggle) << what;
        EXPECT_EQ(fromIni.Tiles[0]->ImageIndex, (std::vector<int32_t>{c.wantCell, 2})) << what;
    }
}

TEST_F(DamagedFilesTest, IniTilesetWithTooManyFramesIsCut) {
    TIniParser ini;
    ini.Init();
    ini.SetInt("TileSet", "MaxTile", 0);
    // 255 asks for 256 frames, one too many. The binary reader skips such a record, while the INI
    // reader keeps the tile and drops the surplus.
    ini.SetInt("Tile0", "Animate", 255);
    ini.SetInt("Tile0", "Image255", 4);
    ini.SetInt("Tile0", "Image254", 3);
    TTileSet ts;
    ASSERT_EQ(ts.ReadTilesetIni(ini), TILESET_READ_OK);
    ASSERT_EQ(ts.Tiles[0]->ImageIndex.size(), static_cast<size_t>(TILESET_MAX_FRAMES));
    // The last frame kept is Image254, so Image255 is the one dropped.
    EXPECT_EQ(ts.Tiles[0]->ImageIndex.back(), 3);
}

// A level cut short reads an empty tile set name: the level is the file
// that failed, not a tile set file of no name.
TEST_F(DamagedFilesTest, LevelNamingNoTileSetIsNamedInTheTileSetFailure) {
    WriteFile("log.txt", "");
    // Ten bytes hold the version, the width and half of the height. The height reads as 0 and
    // every string as empty, so the level itself loads without an error.
    WriteFile("ten.map", GoodLevel().substr(0, 10));
    TLevelMap m;
    // An empty result means success; a failure returns its message.
    ASSERT_EQ(m.TryLoadLevel("ten.map", 0), "");
    ASSERT_EQ(m.Tileset, "");
    EXPECT_EQ(m.TryLoadTileset(), "TileSet could not be read.\nFile: ten.map");
    EXPECT_FALSE(m.FTileSet);
    EXPECT_EXIT(m.LoadTileset(), ::testing::ExitedWithCode(1), "CRITICAL ERROR:\nTileSet could not be read.\nFile: ten.map");
    TLevelMap loaded;
    // LoadLevel succeeds on this file, so the exit has to come from LoadTileset. The pattern
    // confirms it by naming the tile set as what failed.
    EXPECT_EXIT({
        loaded.LoadLevel("ten.map", 1);
        loaded.LoadTileset();
    }, ::testing::ExitedWithCode(1), "TileSet could not be read.\nFile: ten.map");
    // A level that names its tile set still names the tile set file.
    TLevelMap named;
    named.Tileset = "gone";
    EXPECT_EQ(named.TryLoadTileset(), "TileSet could not be read.\nFile: Data/Tileset/gone.til");
}

TEST_F(DamagedFilesTest, NamesThatLeaveDataFailLikeMissingFiles) {
    // A tile set and a picture outside Data/ that a hostile name would reach.
    WriteFile("log.txt", "");
    // The file is a good tile set and sits where the name leads, so a loader that followed the
    // name would succeed. Only a check of the name can make it fail.
    WriteFile("outside.til", GoodTileset());
    WriteSheet("inside", 16, 16);
    std::filesystem::copy_file("Data/Tileset/inside.png", "outside.png");
    TLevelMap m;
    m.Tileset = "../../outside";
    EXPECT_EXIT(m.LoadTileset(), ::testing::ExitedWithCode(1),
                "CRITICAL ERROR:\nTileSet could not be read.\nFile: Data/Tileset/../../outside.til");
    // The length 18 keeps the zero character in the string. A C file function would stop there and
    // open outside.til, never seeing an extension appended after it.
    m.Tileset = std::string("../../outside.til\0", 18);
    EXPECT_EXIT(m.LoadTileset(), ::testing::ExitedWithCode(1), "TileSet could not be read");
    TTileSet ts;
    ts.ImageFile = "../../outside";
    EXPECT_EXIT(ts.LoadGraphics(TILESET_FOLDER), ::testing::ExitedWithCode(1), "Tileset image file not found");
    EXPECT_NE(ReadFile("log.txt").find("Unzul\xE4ssiger Dateiname abgelehnt: \"Data/Tileset/../../outside.til\""),
              std::string::npos);
    // A plain name in the same folder still loads, so the refusal does not hit good names. The 16
    // x 16 sheet gives one cell.
    ts.ImageFile = "inside";
    ts.LoadGraphics(TILESET_FOLDER);
    EXPECT_EQ(ts.TileCells, 1);
}
