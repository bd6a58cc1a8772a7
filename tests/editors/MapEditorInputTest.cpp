// One input pass of the map editor: selections, stamping, links and
// markers, scrolling, switches, layer modes and resizing.
#include "EditorTestUtil.h"

#include "world/Level.h"

namespace {

constexpr int kKeyPlus = 107, kKeyMinus = 109, kShift = 160, kPageUp = 33, kPageDown = 34;
constexpr int kTileDoor = 33;  // the sample tile set's closed door: toggle group 1

} // namespace

class EditorInputTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Start();
        NewLevel(64, 64);
    }
    TMapEditor& ed() { return *ed_; }
    int32_t Selected(int x = 0, int y = 0) { return ed_->SelectArray.Get(x, y); }
};

TEST_F(EditorInputTest, PlacesAndErasesOnEachLayer) {
    TMapEditor& e = ed();
    struct Case {
        int key, mode;
        TLayer* layer;
        int pick;        // selector cell
        int32_t placed;  // the value that cell puts into the layer
    } cases[] = {
        {kF2, 0, &e.Level->BackgroundMap, 23, 23},
        {kF3, 1, &e.Level->LevelMap, 1, 1},
        {kF4, 2, &e.Level->LevelOverMap, 62, 62},
        {kF5, 3, &e.Level->InfoLayer, 7, 7},  // an item of plain data: its number
    };
    for (const Case& c : cases) {
        HitKey(c.key);
        ASSERT_EQ(e.mode, c.mode);
        RightClick(ChipX(c.pick), ChipY(c.pick, 0));
        EXPECT_EQ(e.SArrayX, 0);
        EXPECT_EQ(e.SArrayY, 0);
        EXPECT_EQ(Selected(), c.placed) << c.mode;
        // The left button paints while it is held and moved.
        platform::InjectMouseDown(kMouseLeft);
        EXPECT_EQ(PassAt(MapX(10), MapY(10)), 1);
        PassAt(MapX(11), MapY(10));
        PassAt(MapX(12), MapY(11));
        platform::InjectMouseUp(kMouseLeft);
        PassAt(MapX(13), MapY(11));
        EXPECT_EQ(c.layer->Get(10, 10), c.placed);
        EXPECT_EQ(c.layer->Get(11, 10), c.placed);
        EXPECT_EQ(c.layer->Get(12, 11), c.placed);
        EXPECT_EQ(c.layer->Get(13, 11), 0);
        // An empty cell of the layer, picked up, erases.
        RightClick(MapX(20), MapY(20));
        EXPECT_EQ(Selected(), 0);
        LeftClick(MapX(11), MapY(10));
        EXPECT_EQ(c.layer->Get(11, 10), 0);
        EXPECT_EQ(c.layer->Get(10, 10), c.placed);
    }
    // Each layer holds only what was painted into it.
    for (const Case& c : cases) EXPECT_EQ(c.layer->Get(10, 10), c.placed) << c.mode;
    EXPECT_TRUE(notes_.empty());
}

TEST_F(EditorInputTest, AnItemWhoseDataHasATopBytePutsItsData) {
    HitKey(kF5);
    RightClick(ChipX(100), ChipY(100, 0));  // the sample game's entrance marker of level 1
    EXPECT_EQ(Selected(), InfoMarker(1, MARKER_ENTRANCE));
    LeftClick(MapX(4), MapY(4));
    EXPECT_EQ(ed().Level->InfoLayer.Get(4, 4), InfoMarker(1, MARKER_ENTRANCE));
    // Cells past the object sheet are not in the selector.
    platform::InjectMouseMove(ChipX(108), ChipY(108, 0));
    ed().UpdateInput();
    EXPECT_EQ(ed().MouseOverObj(), 0);
    platform::InjectMouseMove(ChipX(107), ChipY(107, 0));
    ed().UpdateInput();
    EXPECT_EQ(ed().MouseOverObj(), 1);
}

TEST_F(EditorInputTest, DragOnTheMapSelectsABlockAndStampsItAllOrNothing) {
    TMapEditor& e = ed();
    for (int x = 7; x <= 10; ++x)
        for (int y = 5; y <= 8; ++y) e.Level->LevelMap.Set(x, y, 100 + x * 10 + y);
    RightDrag(MapX(10), MapY(5), MapX(7), MapY(8));
    ASSERT_EQ(e.SArrayX, 3);
    ASSERT_EQ(e.SArrayY, 3);
    EXPECT_EQ(e.SelectX1, -1);
    EXPECT_EQ(Selected(0, 0), 175);
    EXPECT_EQ(Selected(3, 0), 205);
    EXPECT_EQ(Selected(0, 3), 178);
    EXPECT_EQ(Selected(3, 3), 208);

    // The block would pass the right edge: the notice, nothing placed, and
    // the held button forgotten.
    e.MapCamX = 42;
    e.MapCamY = 36;
    platform::InjectMouseDown(kMouseLeft);
    PassAt(MapX(61), MapY(60));
    EXPECT_FALSE(platform::MouseDown(kMouseLeft));
    PassAt(MapX(61), MapY(60));
    ASSERT_EQ(notes_, (std::vector<std::string>{"Level-Grenzen einhalten!"}));
    EXPECT_EQ(e.Level->LevelMap.Get(61, 60), 0);
    EXPECT_EQ(e.Level->LevelMap.Get(62, 62), 72);  // the border, untouched

    // At (60, 60) it fits exactly.
    LeftClick(MapX(60), MapY(60));
    EXPECT_EQ(notes_.size(), 1u);
    EXPECT_EQ(e.Level->LevelMap.Get(60, 60), 175);
    EXPECT_EQ(e.Level->LevelMap.Get(63, 63), 208);
    EXPECT_EQ(e.Level->LevelMap.Get(63, 60), 205);
}

TEST_F(EditorInputTest, DragReleasedOverTheStatusBarGivesZerosThatErase) {
    TMapEditor& e = ed();
    platform::InjectMouseDown(kMouseRight);
    PassAt(MapX(10), MapY(10));
    PassAt(MapX(12), MapY(11));
    platform::InjectMouseUp(kMouseRight);
    PassAt(MapX(12), e.StatusPosY + 5);
    ASSERT_EQ(e.SArrayX, 2);
    ASSERT_EQ(e.SArrayY, 1);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) ASSERT_EQ(e.Level->LevelMap.Get(x, y) != 0, x < 2 || y < 2 || x > 61 || y > 61);
    LeftClick(MapX(0), MapY(0));
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(e.Level->LevelMap.Get(x, y), 0);
    EXPECT_EQ(e.Level->LevelMap.Get(3, 0), 72);
    EXPECT_EQ(e.Level->LevelMap.Get(0, 2), 72);
}

// A block dragged across the end of the tile set holds only tiles that
// exist: the cells past the end, drawn as picture cell 0, give tile 0.
TEST_F(EditorInputTest, TileBlockAcrossTheEndOfTheTileSetStaysInsideIt) {
    TMapEditor& e = ed();
    const int maxTile = e.Level->FTileSet->MaxTile;
    const int lastRow = maxTile / 18, lastColumn = maxTile % 18;
    ASSERT_LE(lastColumn + 3, 17);
    const int from = (lastRow - 1) * 18 + lastColumn + 3, to = lastRow * 18;
    RightDrag(ChipX(from), ChipY(from, 0), ChipX(to), ChipY(to, 0));
    ASSERT_EQ(e.SArrayX, lastColumn + 3);
    ASSERT_EQ(e.SArrayY, 1);
    for (int x = 0; x <= e.SArrayX; ++x) {
        EXPECT_EQ(Selected(x, 0), (lastRow - 1) * 18 + x);
        EXPECT_EQ(Selected(x, 1), x <= lastColumn ? lastRow * 18 + x : 0) << x;
    }
    LeftClick(MapX(10), MapY(10));
    for (int x = 0; x <= e.SArrayX; ++x) EXPECT_LE(e.Level->LevelMap.Get(10 + x, 11), maxTile);
}

TEST_F(EditorInputTest, TileSelectorDragsAndDragsBegunElsewhere) {
    TMapEditor& e = ed();
    // Cells 1, 2 and below them 19, 20 (18 to a row).
    RightDrag(ChipX(1), ChipY(1, 0), ChipX(20), ChipY(20, 0));
    ASSERT_EQ(e.SArrayX, 1);
    ASSERT_EQ(e.SArrayY, 1);
    EXPECT_EQ(Selected(0, 0), 1);
    EXPECT_EQ(Selected(1, 0), 2);
    EXPECT_EQ(Selected(0, 1), 19);
    EXPECT_EQ(Selected(1, 1), 20);
    // Begun on the map, carried into the selector: the corner follows the
    // pointer, and the release takes the one cell under it.
    platform::InjectMouseDown(kMouseRight);
    PassAt(MapX(5), MapY(5));
    PassAt(ChipX(3), ChipY(3, 0));
    PassAt(ChipX(23), ChipY(23, 0));
    EXPECT_EQ(e.DrawSelectFrame, 0);
    platform::InjectMouseUp(kMouseRight);
    PassAt(ChipX(23), ChipY(23, 0));
    EXPECT_EQ(e.SArrayX, 0);
    EXPECT_EQ(e.SArrayY, 0);
    EXPECT_EQ(Selected(), 23);
    // Begun in the selector, carried onto the map: a new drag there.
    platform::InjectMouseDown(kMouseRight);
    PassAt(ChipX(5), ChipY(5, 0));
    PassAt(MapX(8), MapY(8));
    EXPECT_EQ(e.SelectX1, -1);
    PassAt(MapX(9), MapY(8));
    platform::InjectMouseUp(kMouseRight);
    PassAt(MapX(9), MapY(8));
    EXPECT_EQ(e.SArrayX, 0);
    EXPECT_EQ(e.SArrayY, 0);
    // Tile numbers past the tile set's last are not in the selector.
    platform::InjectMouseMove(ChipX(75), ChipY(75, 0));
    e.UpdateInput();
    EXPECT_EQ(e.MouseOverChip(), 0);
    EXPECT_EQ(e.MouseOverObj(), 0);
}

TEST_F(EditorInputTest, RightButtonAimsASelectedLinkAndSnapsToTileGroups) {
    TMapEditor& e = ed();
    HitKey(kF5);
    e.Level->InfoLayer.Set(6, 6, InfoLink(3, 4));
    RightClick(MapX(6), MapY(6));
    ASSERT_EQ(Selected(), InfoLink(3, 4));

    // The link follows the pointer while the button is held.
    e.MapCamY = 10;
    platform::InjectMouseDown(kMouseRight);
    PassAt(MapX(12), MapY(34));
    EXPECT_EQ(Selected(), InfoLink(12, 34));
    EXPECT_EQ(InfoLow(Selected()), 12);
    EXPECT_EQ(InfoHigh(Selected()), 34);
    PassAt(MapX(13), MapY(35));
    EXPECT_EQ(Selected(), InfoLink(13, 35));
    EXPECT_EQ(e.DrawSelectFrame, 0);
    platform::InjectMouseUp(kMouseRight);
    PassAt(MapX(13), MapY(35));
    EXPECT_EQ(Selected(), InfoLink(13, 35));
    EXPECT_EQ(e.SArrayX, 0);

    // With Shift, over a door (a tile group), the group's top-left cell.
    for (int x = 20; x <= 21; ++x)
        for (int y = 30; y <= 32; ++y) e.Level->LevelMap.Set(x, y, kTileDoor);
    platform::InjectKeyDown(kShift);
    RightClick(MapX(21), MapY(32));
    EXPECT_EQ(Selected(), InfoLink(20, 30));
    platform::InjectKeyUp(kShift);
    RightClick(MapX(21), MapY(32));
    EXPECT_EQ(Selected(), InfoLink(21, 32));

    // In a tile mode the same click copies the cell.
    HitKey(kF3);
    RightClick(MapX(21), MapY(32));
    EXPECT_EQ(Selected(), kTileDoor);
}

TEST_F(EditorInputTest, KeypadChangesASelectedMarkersNumberWithKeyRepeat) {
    TMapEditor& e = ed();
    HitKey(kF5);
    RightClick(ChipX(101), ChipY(101, 0));  // the flag marker of level 1
    ASSERT_EQ(Selected(), InfoMarker(1, MARKER_FLAG));
    e.SelectArray.Set(0, 0, InfoMarker(4094, MARKER_FLAG));
    platform::InjectKeyDown(kKeyPlus);
    std::vector<int> numbers;
    for (int pass = 1; pass <= 29; ++pass) {
        e.UpdateInput();
        numbers.push_back(InfoHigh(Selected()));
        ASSERT_EQ(InfoLow(Selected()), MARKER_FLAG);
        ASSERT_EQ(InfoTopByte(Selected()), 2);
    }
    platform::InjectKeyUp(kKeyPlus);
    // 4095 at once, 0 twenty passes later, then a step every 4 passes.
    EXPECT_EQ(numbers[0], 4095);
    EXPECT_EQ(numbers[19], 4095);
    EXPECT_EQ(numbers[20], 0);
    EXPECT_EQ(numbers[23], 0);
    EXPECT_EQ(numbers[24], 1);
    EXPECT_EQ(numbers[28], 2);
    e.UpdateInput();
    e.SelectArray.Set(0, 0, InfoMarker(0, MARKER_FLAG));
    platform::InjectKeyDown(kKeyMinus);
    e.UpdateInput();
    platform::InjectKeyUp(kKeyMinus);
    EXPECT_EQ(Selected(), InfoMarker(4095, MARKER_FLAG));

    // Neither key acts on anything but one selected marker.
    e.UpdateInput();
    e.SelectArray.Set(0, 0, InfoLink(5, 5));
    platform::InjectKeyDown(kKeyPlus);
    EXPECT_EQ(e.UpdateInput(), 0);
    platform::InjectKeyUp(kKeyPlus);
    EXPECT_EQ(Selected(), InfoLink(5, 5));
}

TEST_F(EditorInputTest, ArrowsScrollTheMapToItsEdges) {
    TMapEditor& e = ed();
    EXPECT_EQ(e.UpdateInput(), 0);  // nothing to do
    platform::InjectKeyDown(kRight);
    platform::InjectKeyDown(kDown);
    for (int i = 0; i < 60; ++i) e.UpdateInput();
    // 64 cells, 22 columns and 28 rows shown.
    EXPECT_EQ(e.MapCamX, 42);
    EXPECT_EQ(e.MapCamY, 36);
    platform::InjectKeyUp(kRight);
    platform::InjectKeyUp(kDown);
    EXPECT_EQ(e.UpdateInput(), 0);
    platform::InjectKeyDown(kLeft);
    EXPECT_EQ(e.UpdateInput(), 1);
    EXPECT_EQ(e.MapCamX, 41);
    for (int i = 0; i < 60; ++i) e.UpdateInput();
    platform::InjectKeyUp(kLeft);
    platform::InjectKeyDown(kUp);
    for (int i = 0; i < 60; ++i) e.UpdateInput();
    EXPECT_EQ(e.MapCamX, 0);
    EXPECT_EQ(e.MapCamY, 0);
    // The selectors: 28 rows of 18 hold the 75 tiles and the 108 objects.
    platform::InjectKeyUp(kUp);
    platform::InjectKeyDown(kPageDown);
    EXPECT_EQ(e.UpdateInput(), 1);
    EXPECT_EQ(e.ChipCamY, 0);
    HitKey(kF5);
    e.UpdateInput();
    EXPECT_EQ(e.ObjCamY, 0);
}

TEST_F(EditorTest, PageKeysScrollTheSelectorsUntilTheLastRowShows) {
    GameConsts->EDIT_MAPEDIT_WINHEIGHT = 80;  // three rows of cells
    TMapEditor& e = Start();
    NewLevel(64, 64);
    ASSERT_EQ(e.ChipFieldHeight, 48);
    platform::InjectKeyDown(34);
    for (int i = 0; i < 10; ++i) e.UpdateInput();
    // Tiles 0 to 74 in rows 0 to 4: the last three rows 2 to 4.
    EXPECT_EQ(e.ChipCamY, 2);
    HitKey(kF5);
    for (int i = 0; i < 10; ++i) e.UpdateInput();
    // 108 objects: 108 div 18 + 1 = 7 rows counted.
    EXPECT_EQ(e.ObjCamY, 4);
    platform::InjectKeyUp(34);
    platform::InjectKeyDown(33);
    for (int i = 0; i < 10; ++i) e.UpdateInput();
    EXPECT_EQ(e.ObjCamY, 0);
    EXPECT_EQ(e.ChipCamY, 2);  // each selector keeps its own scroll
    // The scroll row counts in the selector's cells.
    HitKey(kF3);
    platform::InjectKeyUp(33);
    RightClick(ChipX(36), ChipY(36, 2));
    EXPECT_EQ(e.SelectArray.Get(0, 0), 36);
}

TEST_F(EditorInputTest, SwitchesAndLayerModesKeepEachHalfsSelection) {
    TMapEditor& e = ed();
    HitKey('Z');
    EXPECT_EQ(e.DrawGrid, 0);
    HitKey('Z');
    EXPECT_EQ(e.DrawGrid, 1);
    std::vector<float> alphas;
    for (int i = 0; i < 3; ++i) {
        HitKey('T');
        alphas.push_back(e.Transparancy);
    }
    EXPECT_EQ(alphas, (std::vector<float>{1.0f, 0.0f, 0.5f}));

    RightClick(ChipX(5), ChipY(5, 0));
    HitKey(kF5);
    EXPECT_EQ(Selected(), 0);  // the object mode's own selection
    RightClick(ChipX(7), ChipY(7, 0));
    HitKey(kF4);
    EXPECT_EQ(e.mode, 2);
    EXPECT_EQ(Selected(), 5);
    HitKey(kF5);
    EXPECT_EQ(Selected(), 7);
    HitKey(kF2);
    EXPECT_EQ(Selected(), 5);

    // Two mode keys at once: one a pass, in the order F2, F3, F4, F5, F9.
    platform::InjectKeyDown(kF5);
    platform::InjectKeyDown(kF3);
    EXPECT_EQ(e.UpdateInput(), 1);
    EXPECT_EQ(e.mode, 1);
    EXPECT_EQ(e.UpdateInput(), 1);
    EXPECT_EQ(e.mode, 3);
    EXPECT_EQ(e.UpdateInput(), 0);
}

TEST_F(EditorInputTest, ResizingKeepsTheCellsThatFit) {
    TMapEditor& e = ed();
    TLevelMap& l = *e.Level;
    l.BackgroundMap.Set(63, 63, 1);
    l.LevelOverMap.Set(29, 19, 2);
    l.InfoLayer.Set(40, 10, InfoLink(1, 2));
    e.ResizeMap(100, 70);
    EXPECT_EQ(l.MapWidth, 100);
    EXPECT_EQ(l.MapHeight, 70);
    for (const TLayer* layer : {&l.BackgroundMap, &l.LevelMap, &l.LevelOverMap, &l.InfoLayer}) {
        EXPECT_EQ(layer->Width(), 100);
        EXPECT_EQ(layer->Height(), 70);
    }
    EXPECT_EQ(l.BackgroundMap.Get(63, 63), 1);
    EXPECT_EQ(l.InfoLayer.Get(40, 10), InfoLink(1, 2));
    EXPECT_EQ(l.LevelMap.Get(63, 63), 72);
    // No new border: zeros on the right and at the bottom.
    EXPECT_EQ(l.LevelMap.Get(64, 0), 0);
    EXPECT_EQ(l.LevelMap.Get(99, 69), 0);
    EXPECT_EQ(l.LevelMap.Get(0, 69), 0);

    e.ResizeMap(30, 20);
    EXPECT_EQ(l.MapWidth, 30);
    EXPECT_EQ(l.LevelOverMap.Get(29, 19), 2);
    EXPECT_EQ(l.LevelOverMap.Width(), 30);
    EXPECT_EQ(l.InfoLayer.Get(40, 10), 0);
    EXPECT_EQ(l.LevelMap.Get(0, 0), 72);
}

TEST_F(EditorInputTest, PropertiesKeyAppliesOkRefusesImpossibleSizesAndCancelKeepsTheTypedFields) {
    TMapEditor& e = ed();
    TPropertiesMenu& p = *e.PropertiesMenu;
    // Below the size the dialog names as the least: accepted all the same.
    p.EditMapWidth->Text = "10";
    p.EditMapHeight->Text = "10";
    p.EditMapTitle->Text = "Small";
    p.MenuPos = 8;
    {
        EditorScript s;
        s.Key(kEnter);
        HitKey(kF9);
        EXPECT_TRUE(s.Done());
    }
    EXPECT_EQ(e.Level->MapWidth, 10);
    EXPECT_EQ(e.Level->LevelMap.Width(), 10);
    EXPECT_EQ(e.Level->Title, "Small");

    // Typed, then cancelled with Escape or "Abbrechen": the level stays as
    // it is and the fields keep what was typed, so the next OK applies it.
    struct Cancel {
        const char* what;
        std::function<void(EditorScript&)> leave;
    } cancels[] = {
        {"Escape", [](EditorScript& s) { s.Key(kEscape); }},
        {"Abbrechen", [](EditorScript& s) { s.Keys(kDown, 7).Key(kEnter); }},
    };
    for (const Cancel& c : cancels) {
        p.EditMapWidth->Text = "10";
        p.EditMapTitle->Text = "Small";
        p.MenuPos = 0;
        EditorScript s;
        s.Key(kEnter).Key(8).Type("3").Key(kEnter);  // width "13"
        s.Key(kDown).Key(kDown).Key(kEnter).Type("er").Key(kEnter);  // title "Smaller"
        c.leave(s);
        HitKey(kF9);
        EXPECT_TRUE(s.Done()) << c.what;
        EXPECT_EQ(e.Level->MapWidth, 10) << c.what;
        EXPECT_EQ(e.Level->LevelMap.Width(), 10) << c.what;
        EXPECT_EQ(e.Level->Title, "Small") << c.what;
        EXPECT_EQ(p.EditMapWidth->Text, "13") << c.what;
        EXPECT_EQ(p.EditMapTitle->Text, "Smaller") << c.what;
    }
    p.MenuPos = 8;
    {
        EditorScript s;
        s.Key(kEnter);
        HitKey(kF9);
    }
    EXPECT_EQ(e.Level->MapWidth, 13);
    EXPECT_EQ(e.Level->LevelMap.Width(), 13);
    EXPECT_EQ(e.Level->Title, "Smaller");

    // Sizes no level can have: OK is refused with a notice and the dialog
    // stays; left with Escape, the level is as it was.
    for (const char* width : {"", "0", "4097", "99999999999"}) {
        notes_.clear();
        p.EditMapWidth->Text = width;
        p.EditMapHeight->Text = "12";
        {
            EditorScript s;
            s.Key(kEnter).Key(kEscape);
            HitKey(kF9);
            EXPECT_TRUE(s.Done()) << width;
        }
        EXPECT_EQ(e.Level->MapWidth, 13) << width;
        EXPECT_EQ(e.Level->MapHeight, 10) << width;
        EXPECT_EQ(p.EditMapWidth->Text, width) << width;
        ASSERT_EQ(notes_.size(), 1u) << width;
        EXPECT_EQ(notes_[0], "Ein Level hat 1 bis 4096 Felder in jeder Richtung.\n"
                             "Die Gr\xF6\xDF" "e wurde nicht ge\xE4ndert.")
            << width;
    }
}
