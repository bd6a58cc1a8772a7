// What the map editor draws: layers with their transparency, the collision
// overlay, info values, the selectors, the preview and the drag frame; the
// pre-loading and the PNG export of a level.
#include "EditorTestUtil.h"

#include "platform/FileSystem.h"
#include "platform/Png.h"
#include "world/Level.h"

namespace {

constexpr uint32_t kField = 0xFCA470;
constexpr int kRock = 1, kBricks = 73, kVines = 62;

} // namespace

class EditorDrawTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Start();
        NewLevel(30, 30);
    }
    TMapEditor& ed() { return *ed_; }
    uint32_t TilePixel(int tile, int x, int y) {
        TTileSet& ts = *ed_->Level->FTileSet;
        return ts.TilePic->FramePixels(ts.GetImageIndex(tile)).GetPixel(x, y);
    }
    uint32_t Palette(int index) { return static_cast<uint32_t>(ed_->Rend->PaletteColor(index)); }
    // The screen's 16 x 16 pixels of a visible map cell.
    std::vector<uint32_t> Cell(int cx, int cy) {
        platform::PixelBuffer px;
        platform::GrabPixels(px, ed_->MapPosX + (cx - ed_->MapCamX) * 16, ed_->MapPosY + (cy - ed_->MapCamY) * 16, 16,
                             16);
        std::vector<uint32_t> out;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) out.push_back(px.GetPixel(x, y) & 0xFFFFFF);
        return out;
    }
    // Opaque tiles over the ground, later ones in front; pixels of partial
    // alpha are left out of the comparison (-1).
    std::vector<int64_t> Stack(uint32_t ground, std::vector<int> tiles) {
        std::vector<int64_t> out;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                int64_t c = ground;
                for (int t : tiles) {
                    const uint32_t p = TilePixel(t, x, y);
                    if (p >> 24 == 255) c = p & 0xFFFFFF;
                    else if (p >> 24 != 0) c = -1;
                }
                out.push_back(c);
            }
        return out;
    }
    static int Mismatches(const std::vector<uint32_t>& got, const std::vector<int64_t>& want) {
        int n = 0;
        for (size_t i = 0; i < got.size(); ++i) n += want[i] >= 0 && got[i] != want[i];
        return n;
    }
    void Redraw() {
        platform::Cls();
        ed_->DrawMap();
    }
};

TEST_F(EditorDrawTest, CurrentLayerOpaqueOthersAtTheTransparency) {
    TMapEditor& e = ed();
    e.DrawGrid = 0;
    e.Level->BackgroundMap.Set(3, 3, kRock);
    e.Level->LevelMap.Set(3, 3, kVines);
    e.Level->LevelOverMap.Set(4, 3, kBricks);
    // Transparency 0: only the current layer is seen.
    e.Transparancy = 0;
    e.mode = 0;
    Redraw();
    EXPECT_EQ(Mismatches(Cell(3, 3), Stack(kField, {kRock})), 0);
    EXPECT_EQ(Mismatches(Cell(4, 3), Stack(kField, {})), 0);
    e.mode = 1;
    Redraw();
    EXPECT_EQ(Mismatches(Cell(3, 3), Stack(kField, {kVines})), 0);
    e.mode = 2;
    Redraw();
    EXPECT_EQ(Mismatches(Cell(4, 3), Stack(kField, {kBricks})), 0);
    EXPECT_EQ(Mismatches(Cell(3, 3), Stack(kField, {})), 0);
    // Transparency 1: every layer opaque, main over background.
    e.Transparancy = 1;
    e.mode = 0;
    Redraw();
    EXPECT_EQ(Mismatches(Cell(3, 3), Stack(kField, {kRock, kVines})), 0);
    // Half: the other layers blend; the current one stays as it is.
    e.Transparancy = 0.5f;
    e.Level->LevelMap.Set(3, 3, 0);
    Redraw();
    EXPECT_EQ(Mismatches(Cell(3, 3), Stack(kField, {kRock})), 0);
    e.mode = 1;
    Redraw();
    EXPECT_GT(Mismatches(Cell(3, 3), Stack(kField, {kRock})), 100);
    // Cells outside the level are not drawn: the field's colour.
    e.MapCamX = 20;
    Redraw();
    EXPECT_EQ(ScreenRgb(e.MapPosX + 10 * 16 + 3, e.MapPosY + 3), kField);
    EXPECT_EQ(ScreenRgb(e.MapPosX + 9 * 16 + 3, e.MapPosY + 3), TilePixel(72, 3, 3) & 0xFFFFFF);
}

TEST_F(EditorDrawTest, CollisionOverlayShowsTheShapeLinesOverTheTile) {
    TMapEditor& e = ed();
    e.mode = 1;
    e.DrawGrid = 1;
    e.Level->LevelMap.Set(3, 3, kRock);
    e.Level->LevelMap.Set(4, 3, kVines);  // collision 0: nothing laid over it
    Redraw();
    std::vector<uint32_t> cell = Cell(3, 3);
    EXPECT_EQ(cell[8 * 16 + 0], 0xFC5454u);   // a wall's edge
    EXPECT_EQ(cell[0 * 16 + 7], 0xFCFC54u);   // the carrying top row
    EXPECT_EQ(cell[8 * 16 + 7], TilePixel(kRock, 7, 8) & 0xFFFFFF);  // the tile shows through
    EXPECT_EQ(Mismatches(Cell(4, 3), Stack(kField, {kVines})), 0);
    // A shape id above 22 shows no overlay in the map.
    e.Level->FTileSet->GetTile(kRock)->Collision = 30;
    Redraw();
    EXPECT_EQ(Mismatches(Cell(3, 3), Stack(kField, {kRock})), 0);
    // Z off: none at all.
    e.Level->FTileSet->GetTile(kRock)->Collision = 1;
    e.DrawGrid = 0;
    Redraw();
    EXPECT_EQ(Mismatches(Cell(3, 3), Stack(kField, {kRock})), 0);
    // The tile selector lays the shapes over its tiles too.
    e.DrawGrid = 1;
    platform::Cls();
    e.DrawTileSelector();
    EXPECT_EQ(ScreenRgb(e.ChipPosX + 16, e.ChipPosY + 8), 0xFC5454u);  // tile 1, left edge
    EXPECT_EQ(ScreenRgb(e.ChipPosX + e.ChipFieldWidth, e.ChipPosY + 100), 0xFFFFFFu);  // the edge line
}

TEST_F(EditorDrawTest, LinksAndMarkersShowTheirNumbersInHexadecimal) {
    TMapEditor& e = ed();
    e.mode = 3;
    e.DrawGrid = 0;
    e.Level->InfoLayer.Set(3, 3, InfoLink(10, 255));
    e.Level->InfoLayer.Set(4, 3, InfoMarker(0xABC, 14));
    e.Level->InfoLayer.Set(5, 3, 0x03000001);  // another top byte: nothing
    Redraw();
    // A box with the digits 0, 0, A above 0, F, F (marker: kind E above number ABC).
    auto expected = [&](uint32_t box, std::array<int, 3> upper, std::array<int, 3> lower) {
        std::vector<int64_t> want(256, box);
        for (int line = 0; line < 2; ++line)
            for (int k = 0; k < 3; ++k) {
                const platform::PixelBuffer& glyph = e.HexDigits->FramePixels(line == 0 ? upper[k] : lower[k]);
                for (int gy = 0; gy < 8; ++gy)
                    for (int gx = 0; gx < 5; ++gx)
                        if (glyph.GetPixel(gx, gy) >> 24) want[(line * 8 + gy) * 16 + 1 + k * 5 + gx] = 0;
            }
        return want;
    };
    EXPECT_EQ(Mismatches(Cell(3, 3), expected(Palette(15), {0, 0, 10}, {0, 15, 15})), 0);
    EXPECT_EQ(Mismatches(Cell(4, 3), expected(Palette(14), {0, 0, 14}, {10, 11, 12})), 0);
    EXPECT_EQ(Mismatches(Cell(5, 3), Stack(kField, {})), 0);
    // The digits themselves: black within 4 x 7 of each 5 x 8 cell.
    int black = 0;
    for (int d = 0; d < 16; ++d)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 5; ++x) {
                const uint32_t p = e.HexDigits->FramePixels(d).GetPixel(x, y);
                ASSERT_TRUE(p == 0 || p == 0xFF000000u);
                if (p) {
                    ++black;
                    ASSERT_TRUE(x < 4 && y < 7);
                }
            }
    EXPECT_GT(black, 16 * 8);
}

TEST_F(EditorDrawTest, ObjectSelectorShowsTheSheetCellOfEachItem) {
    TMapEditor& e = ed();
    e.mode = 3;
    platform::Cls();
    e.DrawObjectSelector();
    // Item 100 (cell 100 of the sheet) at column 10 of row 5.
    const platform::PixelBuffer& sheet = e.Actors->FramePixels(100);
    int compared = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t p = sheet.GetPixel(x, y);
            if (p >> 24 != 255 && p >> 24 != 0) continue;
            const uint32_t want = p >> 24 ? p & 0xFFFFFF : kField;
            EXPECT_EQ(ScreenRgb(e.ObjPosX + 10 * 16 + x, e.ObjPosY + 5 * 16 + y), want);
            compared += p >> 24 == 255;
        }
    EXPECT_GT(compared, 50);
    // Cell 0 (no item) is left empty.
    EXPECT_EQ(ScreenRgb(e.ObjPosX + 8, e.ObjPosY + 8), kField);
}

TEST_F(EditorDrawTest, PreviewAndPositionOnlyWhereTheSelectionFits) {
    TMapEditor& e = ed();
    e.mode = 1;
    e.DrawGrid = 0;
    e.SelectArray.Resize(3, 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) e.SelectArray.Set(x, y, kRock);
    e.SArrayX = 2;
    e.SArrayY = 1;
    auto statusHasText = [&] {
        for (int y = e.StatusPosY; y < 480; ++y)
            for (int x = 0; x < 120; ++x)
                if (ScreenRgb(x, y) == 0) return true;
        return false;
    };
    auto drawAt = [&](int cx, int cy) {
        platform::InjectMouseMove(MapX(cx), MapY(cy));
        e.UpdateInput();
        platform::Cls();
        e.Rend->SetColor16(15);
        e.Rend->DrawRec(0, static_cast<float>(e.StatusPosY), 640, e.StatusHeight);
        e.Rend->SetColorValue(0xFFFFFF);
        e.DrawMap();
        e.DrawPreview();
    };
    // The last column: no preview and no position.
    e.MapCamX = 8;
    drawAt(29, 5);
    EXPECT_FALSE(statusHasText());
    EXPECT_EQ(Mismatches(Cell(29, 5), Stack(kField, {72})), 0);
    drawAt(20, 5);
    EXPECT_TRUE(statusHasText());
    for (int x = 20; x <= 22; ++x)
        for (int y = 5; y <= 6; ++y) EXPECT_EQ(Mismatches(Cell(x, y), Stack(kField, {kRock})), 0) << x << "," << y;
    EXPECT_EQ(Mismatches(Cell(23, 5), Stack(kField, {})), 0);
}

TEST_F(EditorDrawTest, DragFrameOutlinesTheBlockInTheFieldUnderThePointer) {
    TMapEditor& e = ed();
    e.DrawGrid = 0;
    platform::InjectMouseDown(kMouseRight);
    PassAt(MapX(3), MapY(4));
    PassAt(MapX(5), MapY(6));
    ASSERT_EQ(e.DrawSelectFrame, 1);
    platform::Cls();
    e.DrawPreview();
    const int left = e.MapPosX + 3 * 16, top = e.MapPosY + 4 * 16;
    EXPECT_EQ(ScreenRgb(left, top + 20), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(left + 47, top + 20), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(left + 20, top), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(left + 20, top + 47), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(left + 20, top + 20), 0u);
    EXPECT_EQ(ScreenRgb(left + 48, top + 20), 0u);
    // The frame is clipped to its field: a drag off the left edge stops there.
    e.MapCamX = 4;
    platform::Cls();
    PassAt(MapX(5), MapY(6));
    e.DrawPreview();
    EXPECT_EQ(ScreenRgb(e.MapPosX - 16, top + 20), 0u);
    platform::InjectMouseUp(kMouseRight);
    PassAt(MapX(5), MapY(6));
}

TEST_F(EditorDrawTest, PreloadingDrawsTenGroupsWithAProgressBar) {
    TMapEditor& e = ed();
    TTileSet& ts = *e.Level->FTileSet;
    struct Case {
        int cells, flips;
    } cases[] = {{100, 2 + 11}, {5, 2 + 2}, {0, 2 + 1}, {3000, 2 + 12}};  // groups of 10, all, an empty pass, 255
    for (const Case& c : cases) {
        ts.TileCells = c.cells;
        EditorScript s;
        e.PreloadPics();
        EXPECT_EQ(s.flips, c.flips) << c.cells;
    }
    // The box in the middle with its full bar.
    const int wx = (640 - 200) / 2, wy = (480 - 40) / 2;
    EXPECT_EQ(ScreenRgb(wx + 4, wy + 30), Palette(9));
    EXPECT_EQ(ScreenRgb(wx + 195, wy + 30), Palette(9));
    EXPECT_EQ(ScreenRgb(wx + 100, wy + 5), Palette(GameConsts->WIN_BACKCOLOR));
    EXPECT_EQ(ScreenRgb(5, 5), 0u);
    // With pre-loading on, each edit loop starts with it.
    ts.TileCells = 100;
    GameConsts->EDIT_PRELOADPICS = 1;
    EditorScript s;
    e.InitEditor();
    EXPECT_EQ(s.flips, 13);
}

TEST_F(EditorDrawTest, ExportsTheLevelWithoutItsBorderAsAPng) {
    TMapEditor& e = ed();
    e.ResizeMap(8, 7);  // inner cells x 2-5, y 2-4
    TLevelMap& l = *e.Level;
    l.BackgroundMap.Set(2, 2, kRock);
    l.LevelMap.Set(3, 2, kVines);
    l.LevelOverMap.Set(4, 2, kBricks);
    l.InfoLayer.Set(5, 2, InfoLink(1, 2));
    l.LevelMap.Set(1, 1, kRock);  // in the border: left out
    answers_ = {"level.png"};
    e.SaveLevelPNG();
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].title, "Save As PNG...");
    EXPECT_EQ(requests_[0].filter, "Portable Network Grapfics:PNG");
    EXPECT_TRUE(requests_[0].save);
    EXPECT_EQ(requests_[0].dir, "");
    EXPECT_TRUE(notes_.empty());

    platform::PixelBuffer png;
    ASSERT_TRUE(platform::LoadPng("level.png", png));
    ASSERT_EQ(png.Width(), 4 * 16);
    ASSERT_EQ(png.Height(), 3 * 16);
    auto cellMismatches = [&](int col, int row, std::vector<int64_t> want) {
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint32_t p = png.GetPixel(col * 16 + x, row * 16 + y);
                EXPECT_EQ(p >> 24, 255u);
                const int64_t w = want[static_cast<size_t>(y * 16 + x)];
                n += w >= 0 && (p & 0xFFFFFF) != w;
            }
        return n;
    };
    EXPECT_EQ(cellMismatches(0, 0, Stack(0, {kRock})), 0);
    EXPECT_EQ(cellMismatches(1, 0, Stack(0, {kVines})), 0);
    EXPECT_EQ(cellMismatches(2, 0, Stack(0, {kBricks})), 0);
    EXPECT_EQ(png.GetPixel(3 * 16, 0), 0xFF000000u | Palette(15));  // the link's box
    EXPECT_EQ(cellMismatches(1, 1, Stack(0, {})), 0);                // empty: black
    // The collision overlay and the layers' transparency are the editor
    // view's, not the picture's; the drawing state is as it was.
    EXPECT_EQ(platform::GetBlend(), platform::Blend::Alpha);
    float sx = 0, sy = 0;
    platform::GetScale(sx, sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);

    // The sample game's size of 64 x 64 gives 960 x 960 pixels.
    e.ResizeMap(64, 64);
    auto big = e.LevelToPixmap();
    ASSERT_TRUE(big);
    EXPECT_EQ(big->Width(), 960);
    EXPECT_EQ(big->Height(), 960);
    EXPECT_EQ(big->GetPixel(959, 959), 0xFF000000u);
}

// The export lays many cells out on the screen at once; the file must be
// byte for byte the one that composing each cell alone in the screen's
// corner gives. A small window makes a row of cells wrap over several
// screen rows and take more than one screen.
TEST_F(EditorDrawTest, ExportEqualsComposingEachCellAlone) {
    GameConsts->EDIT_MAPEDIT_WINWIDTH = 96;  // 6 x 4 cells on the screen
    GameConsts->EDIT_MAPEDIT_WINHEIGHT = 64;
    TMapEditor& e = Start();
    NewLevel(33, 7);  // rows of 29 inner cells
    TLevelMap& l = *e.Level;
    TTileSet& ts = *l.FTileSet;
    // Tiles with texels between opaque and clear over a coloured ground, and
    // every kind of info value.
    const int32_t infos[] = {0, 1, 3, InfoLink(10, 255), static_cast<int32_t>(0x02003007), 0x03000001, 17};
    for (int y = 0; y < l.MapHeight; ++y)
        for (int x = 0; x < l.MapWidth; ++x) {
            l.BackgroundMap.Set(x, y, (x * 3 + y) % (ts.MaxTile + 1));
            l.LevelMap.Set(x, y, (x + y * 5) % 4 == 0 ? 0 : (x * 7 + y * 2) % (ts.MaxTile + 1));
            l.LevelOverMap.Set(x, y, (x + y) % 3 == 0 ? kVines : 0);
            l.InfoLayer.Set(x, y, infos[(x + 2 * y) % 7]);
        }
    e.Rend->SetClsColorValue(0x30506A);
    int partial = 0;
    for (int t = 0; t <= ts.MaxTile; ++t)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) partial += (TilePixel(t, x, y) >> 24) % 255 != 0;
    ASSERT_GT(partial, 0);

    answers_ = {"level.png"};
    e.SaveLevelPNG();
    std::string written;
    ASSERT_TRUE(platform::ReadWholeFile("level.png", written));

    platform::SetScale(1, 1);
    platform::PixelBuffer alone((l.MapWidth - 4) * 16, (l.MapHeight - 4) * 16, 0xFF000000), cell;
    for (int y = 2; y <= l.MapHeight - 3; ++y)
        for (int x = 2; x <= l.MapWidth - 3; ++x) {
            platform::Cls();
            for (const TLayer* layer : {&l.BackgroundMap, &l.LevelMap, &l.LevelOverMap})
                e.Rend->DrawImg(ts.TilePic, 0, 0, ts.GetImageIndex(layer->Get(x, y)));
            e.DrawMapItem(l.InfoLayer.Get(x, y), 0, 0);
            platform::GrabPixels(cell, 0, 0, 16, 16);
            alone.Paste(cell, (x - 2) * 16, (y - 2) * 16);
        }
    e.Rend->CalcScales();
    EXPECT_TRUE(written == platform::EncodePng(alone, 9));
    platform::PixelBuffer decoded;
    ASSERT_TRUE(platform::DecodePng(written, decoded));
    EXPECT_EQ(decoded.GetPixel(0, 0), alone.GetPixel(0, 0));
}

TEST_F(EditorDrawTest, ExportRefusesLevelsWithoutInnerCellsOrTooLargeAndReportsFailures) {
    TMapEditor& e = ed();
    // No inner cells: nothing to save, and nothing asked.
    e.ResizeMap(4, 30);
    EXPECT_FALSE(e.LevelToPixmap());
    e.SaveLevelPNG();
    EXPECT_TRUE(requests_.empty());
    ASSERT_EQ(notes_.size(), 1u);
    // Wider than one picture may be (1096 x 16 = 17536 pixels): refused
    // before anything is drawn or allocated.
    e.ResizeMap(1100, 10);
    EXPECT_FALSE(e.LevelToPixmap());
    e.SaveLevelPNG();
    EXPECT_TRUE(requests_.empty());
    ASSERT_EQ(notes_.size(), 2u);
    EXPECT_NE(notes_[1].find("too large"), std::string::npos);
    // The largest level a file holds is refused the same way.
    e.ResizeMap(LEVEL_MAX_SIDE, LEVEL_MAX_SIDE);
    EXPECT_FALSE(e.LevelToPixmap());
    e.ResizeMap(10, 10);
    // A cancelled requester writes nothing; a file that cannot be written
    // is reported.
    e.SaveLevelPNG();
    EXPECT_EQ(requests_.size(), 1u);
    answers_ = {"no/such/folder/level.png"};
    e.SaveLevelPNG();
    ASSERT_EQ(notes_.size(), 3u);
    EXPECT_NE(notes_[2].find("could not be written"), std::string::npos);
    EXPECT_EQ(platform::GetFileType("no/such/folder/level.png"), platform::FileType::None);
}

TEST_F(EditorTest, EditViewOfTheSampleLevel) {
    TMapEditor& e = Start();
    answers_ = {"Data/Levels/Level1.map"};
    ASSERT_EQ(e.LoadLevel(), 1);
    EditorScript s;
    s.Move(ChipX(23), ChipY(23, 0))
        .Idle(1)
        .Do([&] {
            // Title bar and status bar in palette colour 15, the layer's name in 0.
            EXPECT_EQ(ScreenRgb(600, 3), static_cast<uint32_t>(e.Rend->PaletteColor(15)));
            EXPECT_EQ(ScreenRgb(600, 470), static_cast<uint32_t>(e.Rend->PaletteColor(15)));
            bool text = false;
            for (int x = 0; x < 100 && !text; ++x)
                for (int y = 0; y < 10 && !text; ++y) text = ScreenRgb(x, y) == 0;
            EXPECT_TRUE(text);
            SaveScene("mapedit-level1");
        })
        .KeyDown(kF5).KeyUp(kF5).Idle(1)
        .Do([&] { SaveScene("mapedit-objects"); })
        .Key(kEscape).Do([&] { SaveScene("mapedit-escape-menu"); }).Keys(kUp, 2).Key(kEnter);
    EXPECT_EQ(e.EditLoop(), 0);
    EXPECT_TRUE(s.Done());
}
