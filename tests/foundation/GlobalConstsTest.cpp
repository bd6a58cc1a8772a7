/*
 * Checks the settings that TGlobalConsts::Create returns, first without a file and then with a
 * Data/game.ini written by the test. Values the file leaves out should keep their defaults, and
 * unusable ones should be replaced or limited. Create is called again after each rewrite, so every
 * expectation reads a freshly built object.
 */
#include "TestUtil.h"

#include "foundation/GlobalConsts.h"

class GlobalConstsTest : public TempDirTest {};

TEST_F(GlobalConstsTest, DefaultsWithoutFile) {
    auto c = TGlobalConsts::Create();
    EXPECT_EQ(c->GAMETITLE, "untitled game");
    EXPECT_EQ(c->GR_WIDTH, 320.0f);
    EXPECT_EQ(c->GR_HEIGHT, 240.0f);
    EXPECT_EQ(c->TILE_WIDTH, 16);
    EXPECT_EQ(c->TILE_HEIGHT, 16);
    ASSERT_EQ(c->ColorTable.size(), 16u);
    EXPECT_EQ(c->ColorTable[0], 0x000000);
    EXPECT_EQ(c->ColorTable[6], 0xA85400);
    EXPECT_EQ(c->ColorTable[15], 0xFCFCFC);
    EXPECT_EQ(c->INTRO_TEXTCOLOR, 0x0FCFA800);
    EXPECT_EQ(c->SCROLLER_FONTFILE, "incbin::incbin/font.ttf");
    EXPECT_EQ(c->SCROLLER_SPEED, 60);
    EXPECT_EQ(c->PLAYENGINEINTRO, 1);
    EXPECT_FLOAT_EQ(c->DEF_MUSICVOL, 0.2f);
    EXPECT_FLOAT_EQ(c->PH_GRAVITY, 0.175f);
    EXPECT_EQ(c->TXV_PAGENUM_FORMAT, "%p/%m");
}

TEST_F(GlobalConstsTest, FileChangesValues) {
    WriteFile("Data/game.ini",
              "[Game]\ntitle = Test Game\nplay engine intro = 0\n[graphics]\ndefault framelimit = 30\n"
              "[gamestate]\nmaximum ammo = 300\n[Color Table]\ncolors = 20\ncolor1 = $123456\ncolor2 = 0x10\n"
              "color17 = 99\n[collision info]\ntile width = 32\n[actor physics]\ngravity = 0.25\n");
    auto c = TGlobalConsts::Create();
    EXPECT_EQ(c->GAMETITLE, "Test Game");
    EXPECT_EQ(c->PLAYENGINEINTRO, 0);
    EXPECT_EQ(c->DEF_MAXFPS, 30);
    EXPECT_EQ(c->SCROLLER_SPEED, 30);  // follows the frame limit when not given
    // 300 - 256 = 44.
    EXPECT_EQ(c->MAX_AMMO, 44);        // bytes keep the low 8 bits
    ASSERT_EQ(c->ColorTable.size(), 20u);
    EXPECT_EQ(c->ColorTable[1], 0x123456);
    EXPECT_EQ(c->ColorTable[2], 0);  // "0x" is not the hexadecimal prefix
    // Colours missing from the file keep their default below index 16; entries added by the larger
    // count, such as 16, start at 0.
    EXPECT_EQ(c->ColorTable[3], 0x00A8A8);
    EXPECT_EQ(c->ColorTable[16], 0);
    EXPECT_EQ(c->ColorTable[17], 99);
    EXPECT_EQ(c->TILE_WIDTH, 32);
    EXPECT_FLOAT_EQ(c->PH_GRAVITY, 0.25f);
}

TEST_F(GlobalConstsTest, ShortPaletteAndValuesThatWouldDivideByZero) {
    WriteFile("Data/game.ini",
              "[color table]\ncolors = 4\ncolor4 = 1\n[graphics]\nemulated width = 0\nemulated height = -10\n"
              "[collision info]\ntile width = 0\n");
    auto c = TGlobalConsts::Create();
    // Four colours use the indices 0 to 3, so color4 lies just past the end and must not make the
    // table grow.
    EXPECT_EQ(c->ColorTable.size(), 4u);
    // Zero and a negative size both fall back to the default.
    EXPECT_EQ(c->GR_WIDTH, 320.0f);
    EXPECT_EQ(c->GR_HEIGHT, 240.0f);
    EXPECT_EQ(c->TILE_WIDTH, 16);
    WriteFile("Data/game.ini", "[color table]\ncolors = -5\n");
    EXPECT_TRUE(TGlobalConsts::Create()->ColorTable.empty());
    WriteFile("Data/game.ini", "[color table]\ncolors = 2000000000\n");
    // Only an upper bound is checked: a huge count must not become a huge allocation.
    EXPECT_LE(TGlobalConsts::Create()->ColorTable.size(), 4096u);
}
