/*
 * Checks how a tile set is saved, read back, queried, animated and joined to its picture. Several
 * tests start from the small catalogue of SampleSet, and ExpectSameTiles compares two catalogues
 * slot by slot. ReadTileset takes the bytes of a stream alone, while the Load functions also fetch
 * the picture that the set names, so tests that use those write a sheet to disk first. On a bad
 * picture LoadTileset ends the process, which death tests observe, whereas the Try loaders return
 * the reason as text, empty on success, and leave the object as it was.
 */
#include "WorldTestUtil.h"

#include "foundation/IniParser.h"
#include "world/TileSet.h"

namespace {

// Slots 0 to 5: 2 and 4 empty, 3 animated.
TTileSet SampleSet() {
    // Tile 1 packs two things into one byte: 0x83 is the foreground bit 0x80 plus tile type 3.
    // Tiles 3 and 5 share group 7 and name each other as toggle tile, while -1 on tiles 0 and 1
    // means no toggle. The numbers are repeated byte for byte in the layout test, so a change here
    // must be made there too.
    TTileSet ts;
    ts.ImageFile = "sheet";
    ts.EdgeTile = 1;
    ts.MaxTile = 5;
    ts.Tiles.resize(6);
    ts.Tiles[0] = MakeTile(0, 0, 0, 0, -1, {0});
    ts.Tiles[1] = MakeTile(1, 1, 0x83, 0, -1, {1});
    ts.Tiles[3] = MakeTile(3, 22, 4, 7, 5, {2, 3, 4}, 4);
    ts.Tiles[5] = MakeTile(5, 6, 0x80, 7, 3, {7});
    return ts;
}

// Compares what the file stores, and neither TileCells, TilePic, AnimatedTiles nor AnimTick, so
// callers check those themselves. An ASSERT that fails in here leaves only this helper, and the
// calling test goes on.
void ExpectSameTiles(const TTileSet& a, const TTileSet& b) {
    EXPECT_EQ(a.ImageFile, b.ImageFile);
    EXPECT_EQ(a.EdgeTile, b.EdgeTile);
    EXPECT_EQ(a.MaxTile, b.MaxTile);
    ASSERT_EQ(a.Tiles.size(), b.Tiles.size());
    for (size_t i = 0; i < a.Tiles.size(); ++i) {
        // Both slots must be empty or both filled, otherwise the dereferences below would hit a
        // null pointer.
        ASSERT_EQ(a.Tiles[i] == nullptr, b.Tiles[i] == nullptr) << "slot " << i;
        if (!a.Tiles[i]) continue;
        const TTile& x = *a.Tiles[i];
        const TTile& y = *b.Tiles[i];
        EXPECT_EQ(x.ID, y.ID);
        EXPECT_EQ(x.Collision, y.Collision);
        EXPECT_EQ(x.AnimDelay, y.AnimDelay);
        EXPECT_EQ(x.TileInfo, y.TileInfo);
        EXPECT_EQ(x.TileGroup, y.TileGroup);
        EXPECT_EQ(x.ToggleTile, y.ToggleTile);
        EXPECT_EQ(x.ImageIndex, y.ImageIndex);
    }
}

} // namespace

class TileSetTest : public WorldTest {};

TEST_F(TileSetTest, SavedFileHasTheRecordLayoutAndReadsBackEqual) {
    WriteSheet("sheet", 64, 32);
    TTileSet saved = SampleSet();
    ASSERT_EQ(saved.SaveTileset("Data/Tileset/sample.til"), 0);
    // The header is version, picture name, EdgeTile, MaxTile and the number of records: 4, since
    // the empty slots 2 and 4 are not written. A record is ID, collision, delay, group, tile info,
    // toggle tile, the index of the last frame, then the frames. Tile 3 with its three frames thus
    // has 2 before the cells 2, 3, 4.
    std::string expected = FileBytes()
                               .Byte(2).Str("sheet").Int(1).Int(5).Int(4)
                               .Int(0).Byte(0).Byte(0).Byte(0).Byte(0).Int(-1).Byte(0).Int(0)
                               .Int(1).Byte(1).Byte(0).Byte(0).Byte(0x83).Int(-1).Byte(0).Int(1)
                               .Int(3).Byte(22).Byte(4).Byte(7).Byte(4).Int(5).Byte(2).Int(2).Int(3).Int(4)
                               .Int(5).Byte(6).Byte(0).Byte(7).Byte(0x80).Int(3).Byte(0).Int(7)
                               .Get();
    EXPECT_EQ(ReadFile("Data/Tileset/sample.til"), expected);

    TTileSet loaded;
    EXPECT_EQ(loaded.LoadTileset("Data/Tileset/sample.til"), 0);
    ExpectSameTiles(saved, loaded);
    // 64 x 32 pixels in cells of 16 x 16 give 4 columns and 2 rows.
    EXPECT_EQ(loaded.TileCells, 8);
    ASSERT_EQ(loaded.AnimatedTiles.size(), 1u);
    EXPECT_EQ(loaded.AnimatedTiles.front()->ID, 3);
}

TEST_F(TileSetTest, OlderVersionsHaveNoTileInfoByte) {
    for (uint8_t version : {0, 1}) {
        // The records go straight from the group byte to the toggle tile; a reader that expected
        // an info byte here would shift every later field. Tile 2 comes before tile 0 and tile 1
        // has no record, so slots must be filled by the ID in the record and not by its position.
        std::string bytes = FileBytes()
                                .Byte(version).Str("old").Int(0).Int(2).Int(2)
                                .Int(2).Byte(1).Byte(3).Byte(9).Int(-1).Byte(1).Int(5).Int(6)
                                .Int(0).Byte(8).Byte(0).Byte(0).Int(2).Byte(0).Int(1)
                                .Get();
        TTileSet ts;
        ASSERT_EQ(ts.ReadTileset(*platform::MemoryStream(bytes)), TILESET_READ_OK);
        ASSERT_EQ(ts.Tiles.size(), 3u);
        EXPECT_FALSE(ts.Tiles[1]);
        EXPECT_EQ(ts.Tiles[2]->Collision, 1);
        EXPECT_EQ(ts.Tiles[2]->AnimDelay, 3);
        EXPECT_EQ(ts.Tiles[2]->TileGroup, 9);
        EXPECT_EQ(ts.Tiles[2]->TileInfo, 0);
        EXPECT_EQ(ts.Tiles[2]->ImageIndex, (std::vector<int32_t>{5, 6}));
        EXPECT_EQ(ts.Tiles[0]->Collision, 8);
        EXPECT_EQ(ts.GetToggledTile(0), 2);
    }
}

TEST_F(TileSetTest, IniFormGivesEveryNumberATile) {
    // Section names match in any case, and $84 is hexadecimal: type 4 plus the foreground bit.
    // Animate is the index of the last frame, so tile 3 takes Image0 to Image2 whatever their
    // order and ignores Image3; Image01 is not taken for Image1. Tile 0 lacks Image0, which then
    // counts as cell 0.
    WriteFile("set.ini",
              "[TileSet]\nMaxTile = 3\nEdgeTile = 2\nImageFile = sheet\n"
              "[tile1]\ncollision = 15\ntileinfo = $84\ntilegroup = 3\ntoggletile = 2\n"
              "[Tile3]\nAnimate = 2\nAnimDelay = 5\nImage2 = 6\nImage0 = 4\nImage1 = 5\nImage3 = 99\nImage01 = 8\n"
              "[Tile0]\nAnimate = 1\nImage1 = 7\n"
              // Not the names a lookup of tile 2 or 3 would use, or beyond MaxTile.
              "[Tile02]\nCollision = 1\n[Tile 3]\nCollision = 1\n[Tile4]\nCollision = 1\n");
    WriteSheet("sheet", 32, 32);
    TTileSet ts;
    EXPECT_EQ(ts.LoadTilesetIni("set.ini"), 0);
    EXPECT_EQ(ts.MaxTile, 3);
    EXPECT_EQ(ts.EdgeTile, 2);
    EXPECT_EQ(ts.ImageFile, "sheet");
    ASSERT_EQ(ts.Tiles.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(ts.Tiles[i]) << i;
        EXPECT_EQ(ts.Tiles[i]->ID, i);
    }
    EXPECT_EQ(ts.Tiles[1]->Collision, 15);
    EXPECT_EQ(ts.GetTileInfo(1), 4);
    EXPECT_EQ(ts.IsForeground(1), 1);
    EXPECT_EQ(ts.GetTileGroup(1), 3);
    EXPECT_EQ(ts.GetToggledTile(1), 2);
    // A number without a section: all defaults, one frame of cell 0.
    EXPECT_EQ(ts.Tiles[2]->ImageIndex, std::vector<int32_t>{0});
    EXPECT_EQ(ts.Tiles[2]->ToggleTile, -1);
    EXPECT_EQ(ts.Tiles[2]->Collision, 0);
    EXPECT_EQ(ts.Tiles[3]->Collision, 0);
    EXPECT_EQ(ts.Tiles[3]->ImageIndex, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(ts.Tiles[0]->ImageIndex, (std::vector<int32_t>{0, 7}));
    // Having more than one frame is enough to be listed: tile 0 sets no AnimDelay and is still
    // there. The order is by tile number, not by place in the file.
    std::vector<int> animated;
    for (const TTilePtr& t : ts.AnimatedTiles) animated.push_back(t->ID);
    EXPECT_EQ(animated, (std::vector<int>{0, 3}));
}

TEST_F(TileSetTest, QueriesOutsideTheCatalogueAnswerZero) {
    // MaxTile is 0 before anything is loaded, so by itself it cannot tell an unloaded set from one
    // that holds just tile 0.
    TTileSet fresh;
    EXPECT_EQ(fresh.MaxTile, 0);
    EXPECT_EQ(fresh.GetToggledTile(0), 0);

    TTileSet ts = SampleSet();
    // No picture is loaded here, so the cell count that GetImageIndex checks against is set by
    // hand. The numbers below cover both kinds of miss: 2 and 4 are empty slots within the range,
    // the others lie outside it.
    ts.TileCells = 4;
    for (int tile : {-1, 2, 4, 6, 1000}) {
        EXPECT_EQ(ts.GetImageIndex(tile), 0) << tile;
        EXPECT_EQ(ts.GetCollisionInfo(tile), 0) << tile;
        EXPECT_EQ(ts.GetTileInfo(tile), 0) << tile;
        EXPECT_EQ(ts.IsForeground(tile), 0) << tile;
        EXPECT_EQ(ts.GetTileGroup(tile), 0) << tile;
        EXPECT_EQ(ts.GetToggledTile(tile), 0) << tile;
    }
    EXPECT_EQ(ts.GetToggledTile(1), 1);  // no toggle tile: itself
    EXPECT_EQ(ts.GetToggledTile(3), 5);
    EXPECT_EQ(ts.GetTileInfo(1), 3);
    EXPECT_EQ(ts.IsForeground(1), 1);
    EXPECT_EQ(ts.GetImageIndex(1), 1);
    EXPECT_EQ(ts.GetImageIndex(5), 0);  // cell 7 is beyond the 4 cells
    // A negative cell number is caught as well as one that is too large.
    ts.Tiles[1]->ImageIndex = {-3};
    EXPECT_EQ(ts.GetImageIndex(1), 0);

    FileBytes none;
    // MaxTile -1 with no records is a valid, empty catalogue: the slots run from 0 to MaxTile,
    // which makes none.
    none.Byte(2).Str("").Int(0).Int(-1).Int(0);
    TTileSet empty;
    ASSERT_EQ(empty.ReadTileset(*platform::MemoryStream(none.Get())), TILESET_READ_OK);
    EXPECT_TRUE(empty.Tiles.empty());
    EXPECT_EQ(empty.GetCollisionInfo(0), 0);
    EXPECT_EQ(empty.GetToggledTile(0), 0);
}

TEST_F(TileSetTest, AnimationStepsOnTheSharedClock) {
    TTileSet ts = SampleSet();
    ts.Tiles[1]->ImageIndex = {1, 2};  // several frames, delay 0: never moves
    // Animate works from this list, which loading normally fills; a set built by hand must supply
    // it. Likewise TileCells must exceed the cells used, or GetImageIndex would answer 0.
    ts.AnimatedTiles = {ts.Tiles[3], ts.Tiles[1]};
    ts.TileCells = 16;
    std::vector<int> frames;
    for (int i = 0; i < 12; ++i) {
        ts.Animate();
        frames.push_back(ts.GetImageIndex(3));
    }
    // Each call advances the tick first and then moves the tiles whose delay divides it. With
    // delay 4 the steps fall on calls 4, 8 and 12, the last one wrapping from cell 4 back to cell
    // 2.
    EXPECT_EQ(frames, (std::vector<int>{2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 2}));
    EXPECT_EQ(ts.GetImageIndex(1), 1);

    // The tick goes from 16777215 to 0. Tile 3 stands on its first frame at this point, so the
    // single step at 0 shows cell 3.
    ts.AnimTick = 16777214;
    ts.Animate();
    EXPECT_EQ(ts.AnimTick, 16777215);
    EXPECT_EQ(ts.GetImageIndex(3), 2);  // 16777215 is no multiple of 4
    ts.Animate();
    EXPECT_EQ(ts.AnimTick, 0);
    EXPECT_EQ(ts.GetImageIndex(3), 3);  // every delay divides 0
}

// The frame byte holds the last index, 0 for a single frame, so it has no value for "no frames".
// Saving therefore writes one frame of cell 0. ReadTileset is used for the way back because the
// set names no picture.
TEST_F(TileSetTest, TileWithoutFramesIsSavedWithOne) {
    TTileSet ts;
    ts.MaxTile = 0;
    ts.Tiles = {std::make_shared<TTile>()};
    ASSERT_EQ(ts.SaveTileset("t.til"), 0);
    TTileSet back;
    ASSERT_EQ(back.ReadTileset(*platform::MemoryStream(ReadFile("t.til"))), TILESET_READ_OK);
    EXPECT_EQ(back.Tiles[0]->ImageIndex, std::vector<int32_t>{0});
}

TEST_F(TileSetTest, FailedSaveReportsAndKeepsTheOldFile) {
    WriteFile("blocker", "a file, not a folder");
    TTileSet ts = SampleSet();
    // A plain file stands where the path needs a folder, so the target cannot be created.
    EXPECT_EQ(ts.SaveTileset("blocker/t.til"), -1);
    EXPECT_EQ(ReadFile("blocker"), "a file, not a folder");
}

TEST_F(TileSetTest, PictureSheetMustBeWholeTiles) {
    TTileSet ts;
    ts.ImageFile = "odd";
    WriteSheet("odd", 100, 64);
    // 100 is 6 cells of 16 with 4 pixels left over. EXPECT_EXIT runs the call in a child process,
    // so the exit does not stop this test and ts can be used again.
    EXPECT_EXIT(ts.LoadGraphics("Data/Tileset/"), ::testing::ExitedWithCode(1),
                "CRITICAL ERROR:\nTileset image size is no multiple of tile size.\nFile: Data/Tileset/odd.png");
    ts.ImageFile = "missing";
    EXPECT_EXIT(ts.LoadGraphics("Data/Tileset/"), ::testing::ExitedWithCode(1),
                "CRITICAL ERROR:\nTileset image file not found.\nFile: Data/Tileset/missing.png");
    GameConsts->TILE_WIDTH = 0;  // a damaged game.ini must not divide by zero
    ts.ImageFile = "odd";
    EXPECT_EXIT(ts.LoadGraphics("Data/Tileset/"), ::testing::ExitedWithCode(1), "no multiple of tile size");
}

TEST_F(TileSetTest, SheetIsCutIntoTileCells) {
    platform::PixelBuffer sheet(48, 32, 0);
    sheet.FillRect(16, 16, 16, 16, 0xFF00FF00);  // cell 4: second column, second row
    WriteFile("Data/Tileset/.keep", "");
    ASSERT_TRUE(platform::SavePng(sheet, "Data/Tileset/cells.png", 1));
    TTileSet ts;
    ts.ImageFile = "cells";
    ts.LoadGraphics("Data/Tileset/");
    EXPECT_EQ(ts.TileCells, 6);
    ASSERT_TRUE(ts.TilePic);
    EXPECT_EQ(ts.TilePic->Frames(), 6);
    EXPECT_EQ(ts.TilePic->Width(), 16);
    EXPECT_EQ(ts.TilePic->Height(), 16);
    // With 3 cells to a row, cell 4 starts at pixel (16, 16), so its (5, 5) is (21, 21) on the
    // sheet. Cell 3, its left neighbour, must stay transparent.
    EXPECT_EQ(ts.TilePic->FramePixels(4).GetPixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(ts.TilePic->FramePixels(3).GetPixel(5, 5) >> 24, 0u);
}

// The tools' loaders go on after a failure: they name its reason and keep the
// tile set that was loaded before.
TEST_F(TileSetTest, ToolLoadersNameTheReasonAndKeepWhatWasLoaded) {
    WriteSheet("sheet", 64, 32);
    TTileSet good = SampleSet();
    ASSERT_EQ(good.SaveTileset("Data/Tileset/good.til"), 0);
    WriteSheet("odd", 100, 64);
    WriteFile("Data/Tileset/broken.png", "\x89PNG\r\n\x1a\n and then nothing a picture needs");
    // Saving does not look for the picture, so even a set that names a missing one can be written.
    auto naming = [](const std::string& picture) {
        TTileSet ts = SampleSet();
        ts.ImageFile = picture;
        return ts;
    };
    ASSERT_EQ(naming("odd").SaveTileset("Data/Tileset/odd.til"), 0);
    ASSERT_EQ(naming("broken").SaveTileset("Data/Tileset/broken.til"), 0);
    ASSERT_EQ(naming("missing").SaveTileset("Data/Tileset/missing.til"), 0);
    WriteFile("Data/Tileset/v3.til", FileBytes().Byte(3).Get());
    WriteFile("Data/Tileset/neg.ini", "[TileSet]\nMaxTile = -7\n");
    // A good tile set in more bytes than an INI file may hold: refused whole.
    WriteFile("Data/Tileset/huge.ini", "[TileSet]\nMaxTile = 0\nImageFile = sheet\n;" + std::string(kIniMaxBytes, ' ') + "\n");
    // Files that name no picture: the file itself is named.
    WriteFile("Data/Tileset/zero.til", "");
    WriteFile("Data/Tileset/nopic.ini", "[TileSet]\nMaxTile = 0\n");
    // An absent file fails as unreadable, whereas the empty zero.til gets as far as the picture.
    // The lone version byte of v3.til is enough to have it refused.
    struct Case {
        const char* file;
        const char* reason;
    } cases[] = {
        {"odd.til", "Tileset image size is no multiple of tile size.\nFile: Data/Tileset/odd.png"},
        {"broken.til", "Tileset image file is damaged, too large or no PNG picture.\nFile: Data/Tileset/broken.png"},
        {"missing.til", "Tileset image file not found.\nFile: Data/Tileset/missing.png"},
        {"v3.til", "TileSet file has an unknown version number.\nFile: Data/Tileset/v3.til"},
        {"none.til", "TileSet could not be read.\nFile: Data/Tileset/none.til"},
        {"neg.ini", "TileSet could not be read.\nFile: Data/Tileset/neg.ini"},
        {"huge.ini", "TileSet could not be read.\nFile: Data/Tileset/huge.ini"},
        {"none.ini", "TileSet could not be read.\nFile: Data/Tileset/none.ini"},
        {"zero.til", "Tileset image file not found.\nFile: Data/Tileset/zero.til"},
        {"nopic.ini", "Tileset image file not found.\nFile: Data/Tileset/nopic.ini"},
    };
    for (const Case& c : cases) {
        // Each case starts with a fresh object and a good load, so that the failing load has
        // something to lose and no case depends on the one before.
        TTileSet ts;
        ASSERT_EQ(ts.TryLoadTileset("Data/Tileset/good.til"), "");
        const std::string path = std::string("Data/Tileset/") + c.file;
        const bool ini = path.ends_with(".ini");
        EXPECT_EQ(ini ? ts.TryLoadTilesetIni(path) : ts.TryLoadTileset(path), c.reason);
        ExpectSameTiles(ts, good);
        EXPECT_EQ(ts.TileCells, 8) << c.file;
        EXPECT_TRUE(ts.TilePic) << c.file;
    }
    // The game's loader says the same in its fatal box.
    TTileSet ts;
    EXPECT_EXIT(ts.LoadTileset("Data/Tileset/broken.til"), ::testing::ExitedWithCode(1),
                "CRITICAL ERROR:\nTileset image file is damaged");
    EXPECT_EXIT(ts.LoadTileset("Data/Tileset/zero.til"), ::testing::ExitedWithCode(1),
                "CRITICAL ERROR:\nTileset image file not found.\nFile: Data/Tileset/zero.til");
}

TEST_F(TileSetTest, LoadingKeepsTheAnimationClock) {
    WriteSheet("sheet", 64, 32);
    ASSERT_EQ(SampleSet().SaveTileset("Data/Tileset/sample.til"), 0);
    WriteFile("Data/Tileset/sample.ini", "[TileSet]\nMaxTile = 0\nImageFile = sheet\n"
                                         "[Tile0]\nAnimate = 1\nAnimDelay = 4\nImage0 = 5\nImage1 = 6\n");
    TTileSet ts;
    ts.AnimTick = 1234;
    ASSERT_EQ(ts.TryLoadTileset("Data/Tileset/sample.til"), "");
    EXPECT_EQ(ts.AnimTick, 1234);
    ts.Animate();
    ASSERT_EQ(ts.TryLoadTilesetIni("Data/Tileset/sample.ini"), "");
    EXPECT_EQ(ts.AnimTick, 1235);
    // The clock runs on: tile 0 (delay 4) steps on tick 1236.
    ts.Animate();
    // 1236 is 4 x 309, so the tile moves from cell 5 to 6. Had either load reset the tick, it
    // would not be a multiple of 4 here and the tile would still show 5.
    EXPECT_EQ(ts.GetImageIndex(0), 6);
}
