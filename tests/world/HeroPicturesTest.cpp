// The hero's picture sheets of the sample game: their sizes, and a drawn
// figure in every cell the game shows.
#include "TestUtil.h"

#include "platform/Png.h"

#include <string>
#include <vector>

namespace {

// Cells count row by row from the top left, and one pixel with a nonzero top byte makes a cell
// drawn. The sheet must be at least w wide, as the column count is a divisor. In the 960 pixel
// hero sheet, frame 57 is column 17 of row 2 and starts at (816, 96).
bool CellDrawn(const platform::PixelBuffer& pic, int cell, int w, int h) {
    int columns = pic.Width() / w;
    int x0 = (cell % columns) * w, y0 = (cell / columns) * h;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (pic.GetPixel(x, y) >> 24) return true;
    return false;
}

} // namespace

TEST(HeroPicturesTest, SheetsHaveTheirCellsAndEveryShownFrameIsDrawn) {
    const std::string dir = std::string(QUORVANE_TEST_DATA) + "/Graphics/Actors/";
    platform::PixelBuffer hero, map, shot;
    // A sheet that fails to load ends the test here, before its pixels are read.
    ASSERT_TRUE(platform::LoadPng(dir + "Varn.png", hero));
    ASSERT_TRUE(platform::LoadPng(dir + "MapVarn.png", map));
    ASSERT_TRUE(platform::LoadPng(dir + "varnshot.png", shot));
    EXPECT_EQ(hero.Width(), 20 * 48);
    EXPECT_EQ(hero.Height(), 5 * 48);
    EXPECT_EQ(map.Width(), 3 * 16);
    EXPECT_EQ(map.Height(), 9 * 16);
    EXPECT_EQ(shot.Width(), 6 * 16);
    EXPECT_EQ(shot.Height(), 16);

    // Left out of the 100 cells are 53, 58, 59, 71 to 79, 84 and 91 to 99, so an empty cell there
    // is no failure.
    std::vector<int> shown;
    for (int f = 0; f < 40; ++f) shown.push_back(f);
    for (int f = 40; f <= 57; ++f)
        if (f != 53) shown.push_back(f);
    for (int f = 60; f <= 70; ++f) shown.push_back(f);
    for (int f = 80; f <= 83; ++f) shown.push_back(f);
    for (int f = 85; f <= 90; ++f) shown.push_back(f);
    for (int f : shown) EXPECT_TRUE(CellDrawn(hero, f, 48, 48)) << "hero frame " << f;
    // A left-facing frame is the mirror of its right-facing one.
    for (int f : {0, 5, 15, 65}) {
        // Rows hold 20 frames, so this is the cell straight below: 65 in row 3 pairs with 85 in
        // row 4.
        int left = f + 20;
        int x0 = (f % 20) * 48, y0 = (f / 20) * 48, x1 = (left % 20) * 48, y1 = (left / 20) * 48;
        bool mirrored = true;
        for (int y = 0; y < 48 && mirrored; ++y)
            for (int x = 0; x < 48 && mirrored; ++x)
                mirrored = hero.GetPixel(x0 + x, y0 + y) == hero.GetPixel(x1 + 47 - x, y1 + y);
        EXPECT_TRUE(mirrored) << "frame " << f;
    }
    // The sheet has 27 cells; its last row, 24 to 26, is not checked.
    for (int f = 0; f < 24; ++f) EXPECT_TRUE(CellDrawn(map, f, 16, 16)) << "map hero frame " << f;
    for (int f = 0; f < 6; ++f) EXPECT_TRUE(CellDrawn(shot, f, 16, 16)) << "shot frame " << f;
}
