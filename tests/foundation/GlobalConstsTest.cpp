/*
 * Checks what TGlobalConsts::Create delivers with no Data/game.ini, with one that overrides some
 * keys, and with one whose numbers are out of range. A test writes the file first and calls Create
 * afterwards, because the values are picked up during that call; writing the file again and
 * creating again gives the new values. Keys that the file leaves out keep their built-in defaults,
 * so the later tests can give a few keys and still know what the rest should be.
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
    // Asserted rather than expected: the lines below index the table, which would be out of bounds
    // if it were shorter.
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
    // 300 is 256 + 44, so 44 is what remains in one byte.
    EXPECT_EQ(c->MAX_AMMO, 44);        // bytes keep the low 8 bits
    // The count grows the table past its 16 built-in colours. Entries named in the file take its
    // value, entry 3 keeps its default, and entry 16, which has neither a default nor a key, is 0.
    ASSERT_EQ(c->ColorTable.size(), 20u);
    EXPECT_EQ(c->ColorTable[1], 0x123456);
    EXPECT_EQ(c->ColorTable[2], 0);  // "0x" is not the hexadecimal prefix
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
    // The valid indexes are 0 to 3, so color4 lies just past the end; it must neither grow the
    // table nor be written outside it.
    EXPECT_EQ(c->ColorTable.size(), 4u);
    EXPECT_EQ(c->GR_WIDTH, 320.0f);
    EXPECT_EQ(c->GR_HEIGHT, 240.0f);
    EXPECT_EQ(c->TILE_WIDTH, 16);
    WriteFile("Data/game.ini", "[color table]\ncolors = -5\n");
    // A negative count gives an empty table instead of being converted to a huge unsigned size.
    EXPECT_TRUE(TGlobalConsts::Create()->ColorTable.empty());
    WriteFile("Data/game.ini", "[color table]\ncolors = 2000000000\n");
    // Only an upper limit is checked here, so the exact size chosen for an absurd count is left
    // open.
    EXPECT_LE(TGlobalConsts::Create()->ColorTable.size(), 4096u);
}

// Sizes, positions and physics values reach the pixel arithmetic of the
// drawing calls and the tile lookups: what no screen or movement can be
// takes the default, the largest screen and the smallest are kept.
TEST_F(GlobalConstsTest, ValuesOutsideWhatTheyCanBeTakeTheirDefaults) {
    // One key written to the file and the field it should land in. Exactly one of the two member
    // pointers is set per row, and that choice also selects the type used for the comparison.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        float TGlobalConsts::*real;
        int32_t TGlobalConsts::*integer;
        // A double holds every int32_t and every float exactly, so one column serves both kinds of
        // field.
        double want;
    };
    using C = TGlobalConsts;
    // Rows sit on both sides of a limit where possible: a width of 16384 is kept while 16385 falls
    // back to the default. 1e39 is beyond the range of a float, whereas -3e38 still fits in one
    // and must be refused for its size. A position may be negative and a menu height may be 0, but
    // a font size of 0 may not.
    const Case cases[] = {
        {"graphics", "emulated width", "1e39", &C::GR_WIDTH, nullptr, 320},
        {"graphics", "emulated width", "1e-30", &C::GR_WIDTH, nullptr, 320},
        {"graphics", "emulated height", "-1e39", &C::GR_HEIGHT, nullptr, 240},
        {"graphics", "emulated height", "0.5", &C::GR_HEIGHT, nullptr, 240},
        {"graphics", "emulated width", "16384", &C::GR_WIDTH, nullptr, 16384},
        {"graphics", "emulated height", "1", &C::GR_HEIGHT, nullptr, 1},
        {"graphics", "emulated width", "100.5", &C::GR_WIDTH, nullptr, 100.5},
        {"graphics", "default width", "16385", nullptr, &C::DEF_GWIDTH, 640},
        {"graphics", "default height", "0", nullptr, &C::DEF_GHEIGHT, 480},
        {"editors", "mapedit winwidth", "2147483647", nullptr, &C::EDIT_MAPEDIT_WINWIDTH, 640},
        {"editors", "mapedit winheight", "-1", nullptr, &C::EDIT_MAPEDIT_WINHEIGHT, 480},
        {"collision info", "tile height", "1000000", nullptr, &C::TILE_HEIGHT, 16},
        {"scroller", "fontsize", "0", nullptr, &C::SCROLLER_FONTSIZE, 20},
        {"menus", "window position x", "-2147483648", nullptr, &C::MENU_POSX, 75},
        {"menus", "window position y", "-16384", nullptr, &C::MENU_POSY, -16384},
        {"menus", "window width", "-1", nullptr, &C::MENU_WIDTH, 159},
        {"menus", "window height", "0", nullptr, &C::MENU_HEIGHT, 0},
        {"text view", "line height", "$7FFFFFFF", nullptr, &C::TXV_LINEHEIGHT, 10},
        {"text view", "maximum lines", "16385", nullptr, &C::TXV_MAXLINES, 25},
        {"text view", "window position y", "2147483647", nullptr, &C::TXV_WINY, 8},
        {"text view", "default margin left", "-3", nullptr, &C::TXV_MARGINLEFT, -3},
        {"text view", "page number position x", "99999", nullptr, &C::TXV_PAGENUM_X, 294},
        {"highscores", "scores x", "-99999", nullptr, &C::HS_SCORES_X, 295},
        {"highscores", "names width", "20000", nullptr, &C::HS_NAMES_WIDTH, 165},
        {"actor physics", "max fall speed", "1e39", &C::PH_MAX_FALL_SPEED, nullptr, 5},
        {"actor physics", "gravity", "-3e38", &C::PH_GRAVITY, nullptr, 0.175f},
        {"actor physics", "cw", "2000", &C::PH_CW, nullptr, 0.0625f},
        {"actor physics", "gravity", "-0.5", &C::PH_GRAVITY, nullptr, -0.5f},
        {"gamestate", "default next life score", "0", nullptr, &C::DEF_NEXT_LIFE_SCORE, 20000},
        {"gamestate", "default next life score", "-5", nullptr, &C::DEF_NEXT_LIFE_SCORE, 20000},
        {"gamestate", "default next life score", "1", nullptr, &C::DEF_NEXT_LIFE_SCORE, 1},
    };
    for (const Case& c : cases) {
        // The file is replaced on each round and holds a single key, so one row cannot influence
        // the next.
        WriteFile("Data/game.ini", std::string("[") + c.section + "]\n" + c.key + " = " + c.value + "\n");
        auto consts = TGlobalConsts::Create();
        const double got = c.real ? double((*consts).*c.real) : double((*consts).*c.integer);
        // Exact comparison works because the wanted value goes through float just as the field
        // did; integers are compared as they are.
        EXPECT_EQ(got, c.real ? double(float(c.want)) : c.want) << c.section << " / " << c.key << " = " << c.value;
    }
}
