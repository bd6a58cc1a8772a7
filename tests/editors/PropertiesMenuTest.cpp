// The level properties dialog: its lists, rows, fields and buttons.
#include "GuiTestUtil.h"

#include "editors/PropertiesMenu.h"
#include "platform/FileSystem.h"

namespace {

constexpr int kEnter = 13, kEscape = 27, kUp = 38, kDown = 40, kBackspace = 8;
using Names = std::vector<std::string>;

} // namespace

class PropertiesMenuTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        for (const char* d : {"Data", "Data/Tileset", "Data/Tileset/sub", "Data/Graphics", "Data/Graphics/Backgrounds"})
            ASSERT_TRUE(platform::CreateDirectory(d));
        for (const char* f : {"Data/Tileset/world.til", "Data/Tileset/Caves.TIL", "Data/Tileset/sheet.png",
                              "Data/Graphics/Backgrounds/sky.png", "Data/Graphics/Backgrounds/notes.txt"})
            WriteFile(f, "x");
    }
    TPropertiesMenu& Make() {
        menu_.Init(rend_);
        return menu_;
    }
    TPropertiesMenu menu_;
};

TEST_F(PropertiesMenuTest, ListsComeFromTheDataFoldersWithoutFolderOrExtension) {
    TPropertiesMenu& m = Make();
    EXPECT_EQ(m.X, 10);
    EXPECT_EQ(m.Y, 22);
    EXPECT_EQ(m.ComboMapTileSet->items, (Names{"Caves", "world"}));
    EXPECT_EQ(m.ComboMapBackground->items, (Names{"[kein Hintergrund]", "sky"}));
    // No Data/Music: only the "no music" item.
    EXPECT_EQ(m.ComboMapMusic->items, (Names{"[keine Musik]"}));
    EXPECT_EQ(m.ComboMapBackgroundScrollX->items, (Names{"NONE", "NORMAL", "PARALLAX"}));
    EXPECT_EQ(m.ComboMapBackgroundScrollY->items, (Names{"NONE", "NORMAL", "PARALLAX"}));
    for (const auto& c : {m.ComboMapTileSet, m.ComboMapBackground, m.ComboMapMusic}) EXPECT_EQ(c->SelItem, 0);
    EXPECT_EQ(m.EditMapWidth->Text, "64");
    EXPECT_EQ(m.EditMapHeight->Text, "64");
    EXPECT_EQ(m.EditMapTitle->Text, "");
    EXPECT_EQ(m.EditMapWidth->Filter, 1);
    EXPECT_EQ(m.EditMapTitle->Filter, 0);
    EXPECT_EQ(m.EditMapTitle->DrawBorder, 1);
    EXPECT_EQ(m.EditMapTitle->BackColor, 0xFCFCFC);
    // Places relative to the window.
    EXPECT_EQ(m.EditMapHeight->X, 10 + 180);
    EXPECT_EQ(m.EditMapHeight->Y, 22 + 25);
    EXPECT_EQ(m.ComboMapMusic->Y, 22 + 150);
    EXPECT_EQ(m.ComboMapMusic->MaxLines, 4);
    EXPECT_EQ(m.ButtonCancel->Caption, "Abbrechen");
    EXPECT_EQ(m.ButtonCancel->X, 10 + 160);

    // Music files of any kind, listed by name alone.
    ASSERT_TRUE(platform::CreateDirectory("Data/Music"));
    for (const char* f : {"Data/Music/theme.ogg", "Data/Music/boss.wav", "Data/Music/README"}) WriteFile(f, "x");
    EXPECT_EQ(m.GetMusicList(), (Names{"[keine Musik]", "README", "boss", "theme"}));
}

TEST_F(PropertiesMenuTest, RowsWrapAndTheButtonsEndTheDialog) {
    TPropertiesMenu& m = Make();
    struct Case {
        std::vector<int> keys;
        int result, row;
    } cases[] = {
        {{kUp, kEnter}, 0, 9},                 // Up in row 0: "Abbrechen"
        {{kUp, kUp, kEnter}, 1, 8},            // "OK", whatever the fields hold
        {{kEscape}, 0, 0},
        {{kDown, kDown, kEscape}, 0, 2},       // the row is kept
        {std::vector<int>(9, kDown), 0, 9},    // ...then Down from row 9 to row 0
    };
    for (const Case& c : cases) {
        m.MenuPos = 0;
        InputScript s;
        for (int k : c.keys) s.Key(k);
        if (c.keys.size() == 9) s.Key(kDown).Key(kUp).Key(kEnter);
        EXPECT_EQ(m.MenuLoop(), c.result) << c.keys.size();
        EXPECT_EQ(m.MenuPos, c.row);
        EXPECT_FALSE(s.RanDry());
    }
    // Leaving forgets every key.
    EXPECT_EQ(platform::KeyHit(kEnter), 0);
}

TEST_F(PropertiesMenuTest, EnterEditsTheFieldsAndOpensTheLists) {
    TPropertiesMenu& m = Make();
    InputScript s;
    // Width: two characters off, letters refused, digits taken.
    s.Key(kEnter).Char(kBackspace).Char(kBackspace).Type("1a0").Char(kEnter);
    // Title: typed, then a second edit cancelled with Escape.
    s.Key(kDown).Key(kDown).Key(kEnter).Type("Cave").Char(kEnter);
    s.Key(kEnter).Type("xyz").Char(kEscape);
    // Tile set list: Down, Enter; music list: opened and left with Escape.
    s.Key(kDown).Key(kEnter).Key(kDown).Key(kEnter);
    s.Key(kDown).Key(kDown).Key(kDown).Key(kDown).Key(kEnter).Key(kEscape);
    s.Key(kDown).Key(kEnter);  // OK
    EXPECT_EQ(m.MenuLoop(), 1);
    EXPECT_FALSE(s.RanDry());
    EXPECT_EQ(m.EditMapWidth->Text, "10");
    EXPECT_EQ(m.EditMapTitle->Text, "Cave");
    EXPECT_EQ(m.ComboMapTileSet->GetText(), "world");
    EXPECT_EQ(m.ComboMapMusic->SelItem, 0);
    EXPECT_EQ(m.MenuPos, 8);
}

TEST_F(PropertiesMenuTest, DrawShowsTheRowMarkerAndThePressedButton) {
    TPropertiesMenu& m = Make();
    const int x = m.X, y = m.Y;
    m.MenuPos = 5;
    m.Draw();
    SaveScene("properties-dialog");
    const uint32_t marker = Palette(12);
    // Row 5's marker, 4 x 4 at (3, 128); none at row 0's place.
    EXPECT_EQ(ScreenRgb(x + 3, y + 128), marker);
    EXPECT_EQ(ScreenRgb(x + 6, y + 131), marker);
    EXPECT_NE(ScreenRgb(x + 7, y + 128), marker);
    EXPECT_NE(ScreenRgb(x + 3, y + 28), marker);
    // Raised buttons: white outer edge.
    EXPECT_EQ(ScreenRgb(x + 10, y + 180), Palette(15));
    m.MenuPos = 8;
    m.Draw();
    EXPECT_EQ(ScreenRgb(x + 10, y + 180), 0u);            // "OK" pressed: black outline
    EXPECT_EQ(ScreenRgb(x + 160, y + 180), Palette(15));  // "Abbrechen" raised
    EXPECT_NE(ScreenRgb(x + 3, y + 128), marker);         // no marker on the button rows
    // The window's title bar above the content, on a cleared screen.
    EXPECT_EQ(ScreenRgb(x + 5, y - 10), Palette(GameConsts->WIN_COLOR2));
    EXPECT_EQ(ScreenRgb(0, 0), 0u);
    // Labels in the text colour (black) on the window's ground.
    int dark = 0;
    for (int py = y + 115; py < y + 125; ++py)
        for (int px = x + 10; px < x + 120; ++px) dark += ScreenRgb(px, py) == 0;
    EXPECT_GT(dark, 20);
    // The fields: framed in black, on 0xFCFCFC.
    EXPECT_EQ(ScreenRgb(x + 59, y + 30), 0u);
    EXPECT_EQ(ScreenRgb(x + 108, y + 33), 0xFCFCFCu);
}
