#include "GuiTestUtil.h"

#include "editors/TileSelectors.h"
#include "world/CollisionPictures.h"

#include <climits>
#include <memory>
#include <vector>

namespace {

constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kLeft = 37, kUp = 38,
              kRight = 39, kDown = 40, kPadPlus = 107, kPadMinus = 109;
constexpr uint32_t kTileBG = 0xFCA470, kWhite = 0xFFFFFF;

// An opaque colour of its own for every cell.
uint32_t CellColour(int n) { return 0x102030u + static_cast<uint32_t>(n) * 0x050709u; }

// A strip of n 16 x 16 cells, each filled with its colour.
platform::ImagePtr Strip(int n) {
    platform::PixelBuffer px(16 * n, 16, 0);
    for (int i = 0; i < n; ++i) px.FillRect(16 * i, 0, 16, 16, 0xFF000000u | CellColour(i));
    return platform::AnimImageFromPixels(px, 16, 16, 0, n, 0);
}

TTileSetPtr TileSetWithCells(int cells) {
    auto ts = std::make_shared<TTileSet>();
    ts->TilePic = Strip(cells);
    ts->TileCells = cells;
    return ts;
}

TTilePtr Tile(int id, std::vector<int32_t> frames, uint8_t collision = 0) {
    auto t = std::make_shared<TTile>();
    t->ID = id;
    t->Collision = collision;
    t->ImageIndex = std::move(frames);
    return t;
}

} // namespace

class TileSelectorsTest : public GuiTest {
protected:
    // The screen centre of the grid cell in column c, row r (default grid).
    uint32_t CellCentre(int c, int r) { return ScreenRgb(16 + 16 * c + 8, 10 + 16 * r + 8); }
    // Over a tile set of 8 cells, with its image picker.
    void InitAnimEditor(TAnimEditor& anim) {
        anim.Init(rend_);
        anim.ImgSel = std::make_shared<TImageSelector>();
        anim.ImgSel->Init(rend_);
        anim.TileSet = TileSetWithCells(8);
    }
};

TEST_F(TileSelectorsTest, GridLayoutOnTheDefaultScreen) {
    TImageSelector sel;
    sel.Init(rend_);
    EXPECT_EQ(sel.PosX, 16);
    EXPECT_EQ(sel.PosY, 10);
    EXPECT_EQ(sel.Width, 288);
    EXPECT_EQ(sel.Height, 208);
    EXPECT_EQ(sel.TilesPerRow, 18);
    EXPECT_EQ(sel.RowsPerScreen, 13);
    EXPECT_EQ(sel.TileBG, 0xFCA470);
    EXPECT_EQ(sel.Caption, "");
    EXPECT_EQ(sel.Status, "");
}

TEST_F(TileSelectorsTest, ScreenShowsTheCellsTheFrameAndTheHighlight) {
    TImageSelector sel;
    sel.Init(rend_);
    sel.Image = Strip(30);
    sel.TileCount = 30;
    sel.Caption = "Select Image";
    sel.Status = "ENTER: Select, ESC: Cancel";
    sel.TileNum = 5;
    sel.DrawScreen();
    SaveScene("tileselector");
    EXPECT_EQ(ScreenRgb(2, 2), Palette(15));
    EXPECT_EQ(ScreenRgb(15, 9), Palette(0));      // the grid frame
    EXPECT_EQ(ScreenRgb(304, 218), Palette(0));
    EXPECT_EQ(CellCentre(0, 0), CellColour(0));
    EXPECT_EQ(CellCentre(11, 1), CellColour(29));
    EXPECT_EQ(CellCentre(12, 1), kTileBG);        // beyond TileCount
    // The highlighted cell 5: a white frame along its edges, its picture inside.
    for (auto [x, y] : {std::pair{96, 10}, {111, 10}, {96, 25}, {111, 25}, {100, 10}, {96, 20}}) EXPECT_EQ(ScreenRgb(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(ScreenRgb(97, 11), CellColour(5));
    EXPECT_EQ(ScreenRgb(80, 10), CellColour(4));  // no frame on its neighbour

    // A highlight outside the cells leaves the grid empty.
    sel.TileNum = 30;
    sel.DrawScreen();
    EXPECT_EQ(CellCentre(0, 0), kTileBG);
    EXPECT_EQ(ScreenRgb(16, 10), kTileBG);
}

TEST_F(TileSelectorsTest, KeysMoveScrollAndChoose) {
    struct Case {
        int start;
        std::vector<int> keys;
        int want, wantOffY;
        int count = 500;
    };
    const std::vector<Case> cases = {
        {0, {kPageDown}, 216, 0},
        {0, {kPageDown, kPageDown}, 432, 12},
        {0, {kPageDown, kPageDown, kPageUp}, 216, 12},
        {0, {kPageDown, kPageDown, kPageUp, kPageUp}, 0, 0},
        {499, {kRight}, 499, 27},
        {0, {kLeft, kUp}, 0, 0},
        {490, {kDown}, 499, 27},
        {20, {kUp}, 2, 0},
        {0, std::vector<int>(13, kDown), 234, 1},
        {0, {kRight, kRight, kDown, kLeft}, 19, 0},
        // Far out of view, a single step scrolls a single row.
        {499, {kDown, kUp}, 4, 26, 23},
    };
    TImageSelector sel;
    sel.Init(rend_);
    for (const Case& c : cases) {
        sel.TileCount = c.count;
        InputScript script;
        for (int k : c.keys) script.Key(k);
        script.Key(kEnter);
        EXPECT_EQ(sel.SelTile(c.start), c.want) << "start " << c.start << ", " << c.keys.size() << " keys";
        EXPECT_EQ(sel.OffY, c.wantOffY) << "start " << c.start;
        EXPECT_FALSE(script.RanDry());
    }
    InputScript script;
    script.Key(kRight).Key(kEscape);
    sel.TileCount = 500;
    EXPECT_EQ(sel.SelTile(3), -1);
}

TEST_F(TileSelectorsTest, StartOutsideTheCellsShowsNothingUntilMovedIntoRange) {
    TImageSelector sel;
    sel.Init(rend_);
    sel.Image = Strip(23);
    sel.TileCount = 23;
    uint32_t before = 0, after = 0, afterFirst = 0;
    InputScript script;
    script.Do([&] { before = CellCentre(12, 0); })
        .Key(kUp)
        .Do([&] {
            after = CellCentre(12, 0);
            afterFirst = CellCentre(0, 0);
        })
        .Key(kEnter);
    // A collision id above 22, as a file may hold.
    EXPECT_EQ(sel.SelTile(30), 12);
    EXPECT_EQ(before, kTileBG);
    EXPECT_EQ(after, CellColour(12));
    EXPECT_EQ(afterFirst, CellColour(0));
}

// Start values at the ends of int (a tile set file may hold any): a step
// stops at the first or last cell instead of wrapping, and the grid, scrolled
// far from the cells, stays empty.
TEST_F(TileSelectorsTest, StartsAtTheEndsOfIntStepWithoutWrapping) {
    struct Case {
        int start, key, want, wantOffY;
    };
    const std::vector<Case> cases = {
        {INT_MAX - 5, kDown, 22, (INT_MAX - 5) / 18},
        {INT_MAX, kRight, 22, INT_MAX / 18},
        {INT_MAX, kPageDown, 22, INT_MAX / 18},
        {INT_MIN, kUp, 0, INT_MIN / 18},
        {INT_MIN + 1, kLeft, 0, (INT_MIN + 1) / 18},
        {INT_MIN, kPageUp, 0, INT_MIN / 18},
        // Page Up from the top of int stays above the cells, scrolled along.
        {INT_MAX, kPageUp, INT_MAX - 18 * 12, (INT_MAX - 18 * 12) / 18},
    };
    TImageSelector sel;
    sel.Init(rend_);
    sel.Image = Strip(23);
    sel.TileCount = 23;
    for (const Case& c : cases) {
        uint32_t first = 0, last = 0;
        InputScript script;
        script.Key(c.key)
            .Do([&] {
                first = CellCentre(0, 0);
                last = CellCentre(17, 12);
            })
            .Key(kEnter);
        EXPECT_EQ(sel.SelTile(c.start), c.want) << c.start << ", key " << c.key;
        EXPECT_EQ(sel.OffY, c.wantOffY) << c.start << ", key " << c.key;
        EXPECT_EQ(first, kTileBG) << c.start << ", key " << c.key;
        EXPECT_EQ(last, kTileBG) << c.start << ", key " << c.key;
        EXPECT_FALSE(script.RanDry());
    }
}

TEST_F(TileSelectorsTest, TileSelectorShowsFirstFramesCollisionsAndNil) {
    auto ts = TileSetWithCells(4);
    ts->MaxTile = 5;
    ts->Tiles = {Tile(0, {0}), Tile(1, {3, 0}), nullptr, Tile(3, {9}), Tile(4, {1}, 2), nullptr};
    // Collision pictures: transparent but for a green dot on shape 2.
    platform::PixelBuffer shapes(16 * 23, 16, 0);
    shapes.SetPixel(2 * 16, 0, 0xFF00FF00);
    TTileSelector sel;
    sel.Init(rend_);
    sel.TileSet = ts;
    sel.ColPic = platform::AnimImageFromPixels(shapes, 16, 16, 0, 23, 0);
    sel.TileCount = 6;
    sel.TileNum = 0;
    auto whiteIn = [&](int c) {
        int n = 0;
        for (uint32_t p : Area(16 + 16 * c + 1, 11, 14, 14)) n += (p & 0xFFFFFF) == kWhite;
        return n;
    };
    for (uint8_t grid : {0, 1}) {
        sel.DrawGrid = grid;
        sel.DrawScreen();
        EXPECT_EQ(CellCentre(0, 0), CellColour(0));
        EXPECT_EQ(CellCentre(1, 0), CellColour(3));  // the first frame
        EXPECT_EQ(CellCentre(4, 0), CellColour(1));
        EXPECT_EQ(ScreenRgb(16 + 64, 10), grid ? 0x00FF00u : CellColour(1)) << "grid " << int(grid);
        // Empty slots and a first frame outside the picture say "nil".
        for (int c : {2, 3, 5}) EXPECT_GT(whiteIn(c), 0) << c;
        EXPECT_EQ(whiteIn(1), 0);
        EXPECT_EQ(CellCentre(6, 0), kTileBG);
    }
}

TEST_F(TileSelectorsTest, AnimEditorAddsFramesUpToWhatAFileHolds) {
    TAnimEditor anim;
    InitAnimEditor(anim);
    {
        InputScript script;
        script.Key(kPadMinus).Key(kEnter);
        EXPECT_EQ(anim.EditAnims({7}), std::vector<int32_t>{7});  // one frame stays
    }
    InputScript script;
    script.Hold(kPadPlus, 1100).Key(kEnter);
    std::vector<int32_t> frames = anim.EditAnims({7, 2});
    EXPECT_EQ(frames.size(), size_t(TILESET_MAX_FRAMES));
    EXPECT_EQ(frames[1], 2);
    EXPECT_EQ(frames[2], 7);  // copies of frame 0
    EXPECT_EQ(frames.back(), 7);
    EXPECT_EQ(anim.ImgSel->TileCount, 8);
    EXPECT_EQ(anim.ImgSel->Image, anim.TileSet->TilePic);
}

TEST_F(TileSelectorsTest, AnimEditorRemovesRepicksAndEscapeKeepsTheOldList) {
    TAnimEditor anim;
    InitAnimEditor(anim);
    {
        // The last frame highlighted, one removed: the highlight moves to
        // the new last frame, whose cell Space then picks anew.
        InputScript script;
        script.Key(kRight).Key(kRight).Key(kRight).Key(kPadMinus).Key(kSpace).Key(kRight).Key(kEnter).Key(kEnter);
        EXPECT_EQ(anim.EditAnims({1, 2, 3, 4}), (std::vector<int32_t>{1, 2, 4}));
        EXPECT_FALSE(script.RanDry());
    }
    {
        // Escape in the image picker keeps the frame's cell.
        InputScript script;
        script.Key(kSpace).Key(kRight).Key(kEscape).Key(kEnter);
        EXPECT_EQ(anim.EditAnims({5, 6}), (std::vector<int32_t>{5, 6}));
    }
    InputScript script;
    script.Key(kPadPlus).Key(kPadPlus).Key(kSpace).Key(kLeft).Key(kEnter).Key(kEscape);
    EXPECT_EQ(anim.EditAnims({1, 2}), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(script.RanDry());
}

// The collision shapes as the editors load them: over a tile only their lines
// show, and the picker's white highlight stands out from the cells.
TEST_F(TileSelectorsTest, CollisionShapesLetTheTileShowAndTheHighlightStandsOut) {
    const platform::ImagePtr shapes = LoadCollisionPictures();
    ASSERT_TRUE(shapes);
    ASSERT_EQ(shapes->Frames(), 23);
    auto ts = TileSetWithCells(4);
    ts->MaxTile = 3;
    ts->Tiles = {Tile(0, {0}, 0), Tile(1, {1}, 1), Tile(2, {2}, 7), Tile(3, {3}, 15)};
    TTileSelector tiles;
    tiles.Init(rend_);
    tiles.TileSet = ts;
    tiles.ColPic = shapes;
    tiles.DrawGrid = 1;
    tiles.TileCount = 4;
    tiles.TileNum = 3;
    tiles.DrawScreen();
    SaveScene("tile_picker_with_shapes");
    for (int c = 0; c < 3; ++c) EXPECT_EQ(CellCentre(c, 0), CellColour(c)) << "tile " << c << " under its shape";
    EXPECT_NE(ScreenRgb(16 + 16 + 8, 10), CellColour(1)) << "the solid block's top line";

    TImageSelector picker;
    picker.Init(rend_);
    picker.Image = shapes;
    picker.TileCount = 23;
    picker.TileNum = 1;
    picker.DrawScreen();
    SaveScene("collision_picker");
    const int x = 16 + 16, y = 10;
    EXPECT_EQ(ScreenRgb(x + 8, y + 15), kWhite) << "the highlight's bottom edge";
    EXPECT_EQ(ScreenRgb(x + 8, y + 8), kTileBG) << "inside the block: the grid's ground";
    EXPECT_EQ(ScreenRgb(16 + 8, y + 8), kTileBG) << "the empty shape";
}
