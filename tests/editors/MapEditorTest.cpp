// The map editor's set-up, its start menu, opening and saving levels, the
// Escape menu and closing the window.
#include "EditorTestUtil.h"

#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "world/Level.h"

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kLevel1 = "Data/Levels/Level1.map";

TLevelMapPtr ReadBack(const std::string& path, uint8_t extract = 0) {
    auto m = TLevelMap::Create();
    m->LoadLevel(path, extract);
    return m;
}

} // namespace

TEST_F(EditorTest, CreateLaysOutTheWindowAndStartsTheLog) {
    TMapEditor& ed = Start();
    EXPECT_EQ(platform::GraphicsWidth(), 640);
    EXPECT_EQ(platform::GraphicsHeight(), 480);
    EXPECT_EQ(ed.Rend->Width, 640);
    EXPECT_EQ(ed.Rend->ScaleX, 1);
    // Selector x 0-287, map field x 288-639 (22 columns), both y 10-457
    // (28 rows), the status bar y 458-479.
    EXPECT_EQ(ed.ChipPosX, 0);
    EXPECT_EQ(ed.ChipPosY, 10);
    EXPECT_EQ(ed.ChipFieldWidth, 288);
    EXPECT_EQ(ed.ChipFieldHeight, 448);
    EXPECT_EQ(ed.MapPosX, 288);
    EXPECT_EQ(ed.MapPosY, 10);
    EXPECT_EQ(ed.MapFieldWidth, 352);
    EXPECT_EQ(ed.MapFieldHeight, 448);
    EXPECT_EQ(ed.StatusPosY, 458);
    EXPECT_EQ(ed.StatusHeight, 22);
    EXPECT_EQ(ed.ObjPosX, ed.ChipPosX);
    EXPECT_EQ(ed.ObjFieldHeight, ed.ChipFieldHeight);
    // The sample game's object sheet: 18 x 6 cells.
    EXPECT_EQ(ed.ActorIDCount, 108);
    ASSERT_TRUE(ed.Actors);
    EXPECT_EQ(ed.Actors->Frames(), 108);
    EXPECT_EQ(ed.ColPic->Frames(), 23);
    EXPECT_EQ(ed.HexDigits->Frames(), 16);
    EXPECT_EQ(ed.HexDigits->Width(), 5);
    EXPECT_EQ(ed.MapItems->GetRawData(100), InfoMarker(1, MARKER_ENTRANCE));
    // Every item of the sample game has its cell in the sheet.
    for (int n = 1; n <= ed.MapItems->MaxItem; ++n) {
        if (ed.MapItems->ItemExists(n)) {
            EXPECT_LT(ed.MapItems->GetImageIndex(n), ed.ActorIDCount) << n;
        }
    }
    EXPECT_EQ(platform::GetBlend(), platform::Blend::Alpha);
    EXPECT_EQ(ed.DrawGrid, 1);
    EXPECT_FLOAT_EQ(ed.Transparancy, 0.5f);
    EXPECT_EQ(ed.Name, "");
    EXPECT_EQ(ReadFile("log.txt"),
              "QUORVANE Map Editor v0.11\r\n=========================\r\n\r\n"
              "Log-Datei vom: 05 Mar 2024 - 12:34:56\r\n\r\n");
}

TEST_F(EditorTest, WindowSizeComesFromTheGameConstants) {
    GameConsts->EDIT_MAPEDIT_WINWIDTH = 500;
    GameConsts->EDIT_MAPEDIT_WINHEIGHT = 300;
    TMapEditor& ed = Start();
    EXPECT_EQ(platform::GraphicsWidth(), 500);
    // (500 - 288) div 16 = 13 columns, right-aligned; (300 - 30) div 16 = 16 rows.
    EXPECT_EQ(ed.MapFieldWidth, 208);
    EXPECT_EQ(ed.MapPosX, 292);
    EXPECT_EQ(ed.MapFieldHeight, 256);
    EXPECT_EQ(ed.StatusHeight, 34);
    EXPECT_EQ(ed.StatusPosY, 266);
}

TEST_F(EditorTest, StartMenuShowsAgainOnEscapeAndEndsOnQuit) {
    TMapEditor& ed = Start();
    EditorScript s;
    s.Key(kEscape).Key(kUp).Key(kEnter);
    EXPECT_EQ(ed.MainLoop(), 0);
    EXPECT_TRUE(s.Done());
    EXPECT_FALSE(s.RanDry());
    EXPECT_TRUE(requests_.empty());
}

TEST_F(EditorTest, OpensALevelEditsItAndSavesItThroughTheEscapeMenu) {
    TMapEditor& ed = Start();
    const auto original = ReadBack(kLevel1);
    const size_t placements = ReadBack(kLevel1, 1)->ActorList.size();
    answers_ = {kLevel1};
    EditorScript s;
    s.Key(kDown).Key(kEnter)
        .Until([&] { return ed.Name == kLevel1; })
        .Idle(2)
        .Do([&] {
            EXPECT_EQ(ed.Level->Title, original->Title);
            EXPECT_EQ(ed.Level->MapWidth, original->MapWidth);
            EXPECT_EQ(ed.mode, 1);
            EXPECT_EQ(ed.PropertiesMenu->EditMapTitle->Text, original->Title);
            EXPECT_EQ(ed.PropertiesMenu->EditMapWidth->Text, std::to_string(original->MapWidth));
            EXPECT_EQ(ed.PropertiesMenu->ComboMapBackground->GetText(), original->Background);
        })
        // Paint the main-layer tile 23 at the cell (3, 3) with a picked tile.
        .Move(ChipX(23), ChipY(23, 0)).Press(kMouseRight).Release(kMouseRight)
        .Move(ed.MapPosX + 3 * 16 + 8, ed.MapPosY + 3 * 16 + 8).Press(kMouseLeft).Release(kMouseLeft)
        .Key(kEscape).Keys(kDown, 2).Key(kEnter)   // "Save"
        .Key(kEscape).Keys(kUp, 2).Key(kEnter)     // "Quit Without Saving"
        .Key(kUp).Key(kEnter);                     // "Quit"
    EXPECT_EQ(ed.MainLoop(), 0);
    EXPECT_FALSE(s.RanDry());
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].title, "Level");
    EXPECT_EQ(requests_[0].filter, "map");
    EXPECT_FALSE(requests_[0].save);
    EXPECT_EQ(requests_[0].dir, "Data/Levels/");

    // The game reads the saved file: the new tile, everything else as it was.
    const auto saved = ReadBack(kLevel1, 1);
    EXPECT_EQ(saved->LevelMap.Get(3, 3), 23);
    EXPECT_EQ(saved->Title, original->Title);
    EXPECT_EQ(saved->Music, original->Music);
    int differences = 0;
    for (int x = 0; x < saved->MapWidth; ++x)
        for (int y = 0; y < saved->MapHeight; ++y) {
            differences += saved->LevelMap.Get(x, y) != original->LevelMap.Get(x, y);
            EXPECT_EQ(saved->BackgroundMap.Get(x, y), original->BackgroundMap.Get(x, y));
        }
    EXPECT_LE(differences, 1);
    // Placements come out of the info layer for the game, as from the original.
    EXPECT_EQ(saved->ActorList.size(), placements);
    EXPECT_GT(placements, 0u);
}

TEST_F(EditorTest, NewLevelHasTheEdgeTileAroundItsMainLayer) {
    TMapEditor& ed = Start();
    NewLevel(64, 64);
    const int edge = ed.Level->FTileSet->EdgeTile;
    ASSERT_NE(edge, 0);
    EXPECT_EQ(ed.Level->Tileset, "sample");
    EXPECT_EQ(ed.Level->Background, "");
    EXPECT_EQ(ed.Level->Music, "");
    EXPECT_EQ(ed.Name, "");
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) {
            const bool border = x < 2 || y < 2 || x > 61 || y > 61;
            ASSERT_EQ(ed.Level->LevelMap.Get(x, y), border ? edge : 0) << x << "," << y;
            ASSERT_EQ(ed.Level->BackgroundMap.Get(x, y), 0);
            ASSERT_EQ(ed.Level->InfoLayer.Get(x, y), 0);
        }
    // Cancelling the dialog makes no level.
    EditorScript s;
    s.Key(kEscape);
    auto level = ed.Level;
    EXPECT_EQ(ed.NewLevel(), 0);
    EXPECT_EQ(ed.Level, level);
}

TEST_F(EditorTest, NewLevelRefusesSizesALevelFileCannotHold) {
    TMapEditor& ed = Start();
    TPropertiesMenu& p = *ed.PropertiesMenu;
    p.EditMapWidth->Text = "5000";
    p.EditMapHeight->Text = "20";
    p.MenuPos = 8;
    EditorScript s;
    // OK is refused and the dialog comes back; then Escape.
    s.Key(kEnter).Key(kEscape);
    EXPECT_EQ(ed.NewLevel(), 0);
    ASSERT_EQ(notes_.size(), 1u);
    EXPECT_NE(notes_[0].find("4096"), std::string::npos);
    EXPECT_EQ(ed.Level->MapWidth, 0);
}

TEST_F(EditorTest, NewMapNeedsATileSetThatCanBeRead) {
    // A tile set that cannot be read, first in the list: OK says why and the
    // dialog stays for another choice.
    WriteFile("Data/Tileset/broken.til", std::string(1, '\x03'));
    TMapEditor& ed = Start();
    TPropertiesMenu& p = *ed.PropertiesMenu;
    ASSERT_EQ(p.ComboMapTileSet->items, (std::vector<std::string>{"broken", "sample"}));
    p.MenuPos = 8;
    EditorScript s;
    s.Key(kEnter)                                                  // OK on "broken": refused
        .Keys(kUp, 5).Key(kEnter).Key(kDown).Key(kEnter)             // the tile set list: "sample"
        .Keys(kDown, 5).Key(kEnter);                                 // OK
    EXPECT_EQ(ed.NewLevel(), 1);
    EXPECT_TRUE(s.Done());
    EXPECT_EQ(ed.Level->Tileset, "sample");
    ASSERT_TRUE(ed.Level->FTileSet);
    ASSERT_EQ(notes_.size(), 1u);
    EXPECT_EQ(notes_[0], "TileSet file has an unknown version number.\nFile: Data/Tileset/broken.til\n"
                         "The tile set was not changed.");

    // Without any tile set, "New Map" says a level needs one and the start
    // menu stays.
    ed_.reset();
    notes_.clear();
    for (const char* f : {"broken.til", "sample.til"}) std::filesystem::remove(std::string("Data/Tileset/") + f);
    TMapEditor& bare = Start();
    EditorScript menu;
    menu.Key(kEnter).Idle(2).Key(kUp).Key(kEnter);  // "New Map", then "Quit"
    EXPECT_EQ(bare.MainLoop(), 0);
    EXPECT_FALSE(menu.RanDry());
    EXPECT_EQ(notes_, (std::vector<std::string>{"There is no tile set in Data/Tileset/: a level needs one."}));
}

TEST_F(EditorTest, AFileThatCannotBeOpenedLeavesTheOpenLevel) {
    WriteFile("Data/Tileset/broken.til", std::string(1, '\x03'));
    auto naming = ReadBack(kLevel1);
    naming->Tileset = "broken";
    ASSERT_EQ(naming->SaveLevel("Data/Levels/BrokenSet.map", 15), 0);
    std::string damaged = ReadFile(kLevel1);
    damaged.resize(40);
    WriteFile("Data/Levels/Damaged.map", damaged);
    WriteFile("Data/Levels/Version9.map", std::string("\0\0\0\x09", 4) + damaged.substr(4));
    TMapEditor& ed = Start();
    answers_ = {kLevel1};
    ASSERT_EQ(ed.LoadLevel(), 1);
    const auto open = ed.Level;
    const auto tileSet = ed.Level->FTileSet;
    struct Case {
        const char* file;
        const char* reason;
    } cases[] = {
        {"Data/Levels/Version9.map", "Level file has an unknown version number.\nFile: Data/Levels/Version9.map"},
        {"Data/Levels/Damaged.map", "Level file is damaged.\nFile: Data/Levels/Damaged.map"},
        {"Data/Levels/Missing.map", "Data/Levels/Missing.map konnte nicht geladen werden!"},
        {"Data/Levels/BrokenSet.map", "TileSet file has an unknown version number.\nFile: Data/Tileset/broken.til"},
    };
    for (const Case& c : cases) {
        notes_.clear();
        answers_ = {c.file};
        EXPECT_EQ(ed.LoadLevel(), 0) << c.file;
        EXPECT_EQ(ed.Level, open) << c.file;
        EXPECT_EQ(ed.Level->FTileSet, tileSet) << c.file;
        EXPECT_EQ(ed.Name, kLevel1) << c.file;
        EXPECT_EQ(notes_, (std::vector<std::string>{std::string(c.reason) + "\nThe level was not opened."})) << c.file;
    }
}

TEST_F(EditorTest, ChangingTheTileSetInTheDialogLoadsIt) {
    TTileSet small;
    ASSERT_EQ(small.TryLoadTileset("Data/Tileset/sample.til"), "");
    small.MaxTile = 10;
    small.Tiles.resize(11);
    ASSERT_EQ(small.SaveTileset("Data/Tileset/small.til"), 0);
    WriteFile("Data/Tileset/broken.til", std::string(1, '\x03'));
    TMapEditor& ed = Start();
    TPropertiesMenu& p = *ed.PropertiesMenu;
    ASSERT_EQ(p.ComboMapTileSet->items, (std::vector<std::string>{"broken", "sample", "small"}));
    p.ComboMapTileSet->SelItem = 1;
    NewLevel(30, 20);
    ASSERT_EQ(ed.Level->FTileSet->MaxTile, 74);
    // A block picked from the old set.
    ed.SelectArray.Resize(2, 1);
    ed.SelectArray.Set(0, 0, 5);
    ed.SelectArray.Set(1, 0, 60);
    ed.SArrayX = 1;

    // F9, the tile set list one down to "small", OK: the editor draws with it,
    // and the block holds only tiles it has.
    p.MenuPos = 3;
    {
        EditorScript s;
        s.Key(kEnter).Key(kDown).Key(kEnter).Keys(kDown, 5).Key(kEnter);
        HitKey(kF9);
        EXPECT_TRUE(s.Done());
    }
    EXPECT_EQ(ed.Level->Tileset, "small");
    EXPECT_EQ(ed.Level->FTileSet->MaxTile, 10);
    EXPECT_EQ(ed.SelectArray.Get(0, 0), 5);
    EXPECT_EQ(ed.SelectArray.Get(1, 0), 0);
    EXPECT_TRUE(notes_.empty());

    // "broken": refused, the dialog stays; Escape keeps "small" in the level,
    // while the dialog keeps the choice as made.
    p.MenuPos = 3;
    {
        EditorScript s;
        s.Key(kEnter).Key(kUp).Key(kUp).Key(kEnter).Keys(kDown, 5).Key(kEnter).Key(kEscape);
        HitKey(kF9);
        EXPECT_TRUE(s.Done());
    }
    EXPECT_EQ(ed.Level->Tileset, "small");
    EXPECT_EQ(ed.Level->FTileSet->MaxTile, 10);
    EXPECT_EQ(p.ComboMapTileSet->GetText(), "broken");
    ASSERT_EQ(notes_.size(), 1u);
    EXPECT_NE(notes_[0].find("Data/Tileset/broken.til"), std::string::npos);
}

TEST_F(EditorTest, SavingAsksForANameOnceAndReportsAFailedWrite) {
    TMapEditor& ed = Start();
    NewLevel(30, 20);
    // Never saved: "Save" asks; a cancel keeps the level unsaved.
    EXPECT_EQ(ed.SaveLevel(0), 0);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].title, "Save Map As...");
    EXPECT_EQ(requests_[0].filter, "map");
    EXPECT_TRUE(requests_[0].save);
    EXPECT_EQ(requests_[0].dir, "Data/Levels/");
    EXPECT_EQ(ed.Name, "");
    EXPECT_EQ(platform::GetFileType("Data/Levels/New.map"), platform::FileType::None);

    answers_ = {"Data/Levels/New.map"};
    EXPECT_EQ(ed.SaveLevel(0), 1);
    EXPECT_EQ(ed.Name, "Data/Levels/New.map");
    EXPECT_EQ(ReadBack("Data/Levels/New.map")->MapWidth, 30);
    // Saved once: "Save" writes without asking.
    ed.Level->LevelMap.Set(5, 5, 23);
    EXPECT_EQ(ed.SaveLevel(0), 1);
    EXPECT_EQ(requests_.size(), 2u);
    EXPECT_EQ(ReadBack("Data/Levels/New.map")->LevelMap.Get(5, 5), 23);

    // A file that cannot be written is no success, and the name stays.
    answers_ = {"no/such/folder/x.map"};
    EXPECT_EQ(ed.SaveLevel(1), 0);
    EXPECT_EQ(ed.Name, "Data/Levels/New.map");
    ASSERT_EQ(notes_.size(), 1u);
    EXPECT_NE(notes_[0].find("no/such/folder/x.map"), std::string::npos);
    EXPECT_NE(notes_[0].find("not saved"), std::string::npos);
}

TEST_F(EditorTest, SavesOnlyTheLayersInUseWhenOptimising) {
    TMapEditor& ed = Start();
    NewLevel(10, 10);
    struct Case {
        int optimize;
        bool background, main, info;
        uint8_t mask;
    } cases[] = {
        {1, true, true, false, 3}, {1, false, false, false, 0}, {1, false, false, true, 8},
        {0, false, false, false, 15}, {0, true, false, false, 15},
    };
    for (const Case& c : cases) {
        GameConsts->EDIT_OPTIMIZEMAPS = static_cast<uint8_t>(c.optimize);
        for (TLayer* l : {&ed.Level->BackgroundMap, &ed.Level->LevelMap, &ed.Level->LevelOverMap,
                          &ed.Level->InfoLayer})
            l->Resize(10, 10);
        if (c.background) ed.Level->BackgroundMap.Set(9, 9, 1);
        if (c.main) ed.Level->LevelMap.Set(0, 0, 1);
        if (c.info) ed.Level->InfoLayer.Set(4, 7, 2);
        EXPECT_EQ(ed.LayersUsed(), c.mask) << c.optimize << c.background << c.main << c.info;
    }
    // Only the info layer is written; the others read back as zeros.
    GameConsts->EDIT_OPTIMIZEMAPS = 1;
    ed.Level->BackgroundMap.Resize(10, 10);
    ed.Level->InfoLayer.Set(4, 7, 2);
    answers_ = {"masked.map"};
    ASSERT_EQ(ed.SaveLevel(0), 1);
    // Version, size, mask, the four names ("sample" the tile set), scroll
    // byte, one layer, hero position and placement count.
    EXPECT_EQ(ReadFile("masked.map").size(), 4 + 8 + 1 + (16 + 6) + 1 + 10 * 10 * 4 + 12u);
    const auto saved = ReadBack("masked.map");
    EXPECT_EQ(saved->InfoLayer.Get(4, 7), 2);
    EXPECT_EQ(saved->LevelMap.Get(0, 0), 0);
}

TEST_F(EditorTest, DialogShowsLevelValuesAndEmptyNamesAsNone) {
    std::filesystem::remove_all("Data/Music");  // no music files at all
    TMapEditor& ed = Start();
    TPropertiesMenu& p = *ed.PropertiesMenu;
    auto level = TLevelMap::Create();
    level->MapWidth = 40;
    level->MapHeight = 30;
    level->Title = "T";
    level->Tileset = "sample";
    level->Background = "caves";
    level->Music = "";
    level->ScrollX = 2;
    level->ScrollY = 1;
    ed.Level = level;
    ed.Level2Properties();
    EXPECT_EQ(p.EditMapWidth->Text, "40");
    EXPECT_EQ(p.EditMapHeight->Text, "30");
    EXPECT_EQ(p.ComboMapBackground->GetText(), "caves");
    EXPECT_EQ(p.ComboMapMusic->SelItem, 0);
    EXPECT_EQ(p.ComboMapBackgroundScrollX->GetText(), "PARALLAX");
    EXPECT_EQ(p.ComboMapBackgroundScrollY->GetText(), "NORMAL");

    // A level without a background after one with it shows "none".
    level->Background = "";
    ed.Level2Properties();
    EXPECT_EQ(p.ComboMapBackground->GetText(), "[kein Hintergrund]");
    ed.Properties2Level();
    EXPECT_EQ(level->Background, "");
}

// A level naming files that are not there: the dialog says so, OK keeps the
// names, and every other item (the first one clears) replaces them.
TEST_F(EditorTest, DialogNamesMissingFilesAndTheFirstItemClearsThem) {
    constexpr const char* kGone = "Data/Levels/gone.map";
    {
        auto level = ReadBack(kLevel1);
        level->Background = "gone_bg";
        level->Music = "gone_music";
        ASSERT_EQ(level->SaveLevel(kGone, 15), 0);
    }
    TMapEditor& ed = Start();
    TPropertiesMenu& p = *ed.PropertiesMenu;
    const std::vector<std::string> backgrounds = p.ComboMapBackground->items;
    ASSERT_EQ(backgrounds, (std::vector<std::string>{"[kein Hintergrund]", "caves", "hills"}));

    answers_ = {kGone};
    ASSERT_EQ(ed.LoadLevel(), 1);
    EXPECT_EQ(p.ComboMapBackground->GetText(), "[Datei fehlt] gone_bg");
    EXPECT_EQ(p.ComboMapMusic->GetText(), "[Datei fehlt] gone_music");
    p.MenuPos = 4;
    p.Draw();
    SaveScene("properties_missing_files");

    constexpr int kHome = 36, kEnd = 35;
    struct Case {
        const char* what;
        std::vector<int> keys;  // in the background list, each list opened with Enter
        const char* background;
    } cases[] = {
        {"untouched", {}, "gone_bg"},
        {"the first item", {kHome}, ""},
        {"another picture, then the first item", {kUp, kUp, 0, kHome}, ""},
        {"another picture", {kUp}, "hills"},
        {"another picture, then the entry again", {kUp, 0, kEnd}, "gone_bg"},
    };
    for (const Case& c : cases) {
        answers_ = {kGone};
        ASSERT_EQ(ed.LoadLevel(), 1) << c.what;
        ed.InitEditor();
        p.MenuPos = 4;
        EditorScript s;
        s.Key(kEnter);
        for (int k : c.keys) {
            if (k == 0) s.Key(kEnter).Key(kEnter);  // closed, opened again
            else s.Key(k);
        }
        s.Key(kEnter).Keys(kDown, 4).Key(kEnter);  // OK
        HitKey(kF9);
        EXPECT_TRUE(s.Done()) << c.what;
        ASSERT_EQ(ed.SaveLevel(0), 1) << c.what;
        EXPECT_EQ(ReadBack(kGone)->Background, c.background) << c.what;
        EXPECT_EQ(ReadBack(kGone)->Music, "gone_music") << c.what;
        // Saved back as it was, for the next case.
        auto level = ReadBack(kGone);
        level->Background = "gone_bg";
        ASSERT_EQ(level->SaveLevel(kGone, 15), 0);
    }

    // The first music item clears the music the same way.
    p.MenuPos = 7;
    {
        EditorScript s;
        s.Key(kEnter).Key(kHome).Key(kEnter).Key(kDown).Key(kEnter);
        HitKey(kF9);
        EXPECT_TRUE(s.Done());
    }
    EXPECT_EQ(ed.Level->Music, "");

    // The entry goes with the next level; a picture added after the lists
    // were read is named without the notice.
    answers_ = {kLevel1};
    ASSERT_EQ(ed.LoadLevel(), 1);
    EXPECT_EQ(p.ComboMapBackground->items, backgrounds);
    EXPECT_EQ(p.ComboMapMusic->GetText(), "hills");
    std::filesystem::copy_file("Data/Graphics/Backgrounds/caves.png", "Data/Graphics/Backgrounds/late.png");
    ed.Level->Background = "late";
    ed.Level2Properties();
    EXPECT_EQ(p.ComboMapBackground->GetText(), "late");
    ed.Properties2Level();
    EXPECT_EQ(ed.Level->Background, "late");

    // However long the missing name, the notice shows inside the list's box
    // (the text is clipped there), and the name is kept whole.
    const std::string longName = "underground_caves_by_night_and_day";
    ed.Level->Background = longName;
    ed.Level2Properties();
    const TComboBox& list = *p.ComboMapBackground;
    const std::string shown = list.GetText(), notice = "[Datei fehlt]";
    const size_t at = shown.find(notice);
    ASSERT_NE(at, std::string::npos) << shown;
    EXPECT_NE(shown.find(longName), std::string::npos) << shown;
    EXPECT_LE(platform::TextWidth(shown.substr(0, at + notice.size())), list.W) << shown;
    ed.Properties2Level();
    EXPECT_EQ(ed.Level->Background, longName);
}

TEST_F(EditorTest, PropertiesEditTitleTilesetBackgroundAndMusic) {
    // A second tile set and, instead of the sample game's music, two music
    // files for the lists.
    std::filesystem::remove_all("Data/Music");
    std::filesystem::copy_file("Data/Tileset/sample.til", "Data/Tileset/other.til");
    WriteFile("Data/Music/hills.ogg", "x");
    WriteFile("Data/Music/theme.wav", "x");
    TMapEditor& ed = Start();
    TPropertiesMenu& p = *ed.PropertiesMenu;
    ASSERT_EQ(p.ComboMapTileSet->items, (std::vector<std::string>{"other", "sample"}));
    ASSERT_EQ(p.ComboMapMusic->items, (std::vector<std::string>{"[keine Musik]", "hills", "theme"}));
    answers_ = {kLevel1};
    ASSERT_EQ(ed.LoadLevel(), 1);
    ed.InitEditor();
    ASSERT_EQ(p.ComboMapMusic->GetText(), "hills");
    ASSERT_EQ(p.ComboMapTileSet->GetText(), "sample");

    p.MenuPos = 2;
    EditorScript s;
    // F9: the title field, then the tile set, background, scroll and music lists, then OK.
    s.Key(kEnter).Type("!").Key(kEnter)                 // title + "!"
        .Key(kDown).Key(kEnter).Key(kUp).Key(kEnter)     // tile set "other"
        .Key(kDown).Key(kEnter).Key(kUp).Key(kEnter)     // background: one up from "hills"
        .Key(kDown).Key(kEnter).Key(kUp).Key(kEnter)     // X scroll one up
        .Key(kDown).Key(kDown).Key(kEnter).Key(kDown).Key(kEnter)  // music "theme"
        .Key(kDown).Key(kEnter);                          // OK
    HitKey(kF9);
    EXPECT_TRUE(s.Done());
    EXPECT_EQ(ed.Level->Title, "Green Hills!");
    EXPECT_EQ(ed.Level->Tileset, "other");
    EXPECT_EQ(ed.Level->Background, "caves");
    EXPECT_EQ(ed.Level->ScrollX, 1);
    EXPECT_EQ(ed.Level->Music, "theme");
    EXPECT_EQ(ed.SaveLevel(0), 1);
    const auto saved = ReadBack(kLevel1);
    EXPECT_EQ(saved->Title, "Green Hills!");
    EXPECT_EQ(saved->Tileset, "other");
    EXPECT_EQ(saved->Background, "caves");
    EXPECT_EQ(saved->Music, "theme");
    EXPECT_EQ(saved->ScrollX, 1);
}

// ---- the Escape menu and closing the window ----

TEST_F(EditorTest, ClosingTheWindowInTheStartMenuEndsTheEditor) {
    TMapEditor& ed = Start();
    EditorScript s;
    s.CloseWindow();
    EXPECT_EQ(ed.MainLoop(), 0);
    EXPECT_FALSE(s.RanDry());
}

class EditorQuitTest : public EditorTest {
protected:
    // Opens Level1, paints a tile when asked, then closes the window or hits
    // Escape, and leaves through the menu item `item` (Down presses from
    // "Properties"). The script ends with the start menu's "Quit" when the
    // editor is expected to come back there.
    void Run(bool paint, bool close, int item, bool backToStartMenu) {
        TMapEditor& ed = Start();
        original_ = ReadFile(kLevel1);
        answers_ = {kLevel1};
        EditorScript s;
        s.Key(kDown).Key(kEnter).Until([&] { return ed.Name == kLevel1; }).Idle(2);
        if (paint) {
            s.Move(ChipX(23), ChipY(23, 0)).Press(kMouseRight).Release(kMouseRight);
            s.Move(ed.MapPosX + 5 * 16 + 8, ed.MapPosY + 5 * 16 + 8).Press(kMouseLeft).Release(kMouseLeft);
        }
        if (close) s.CloseWindow();
        else s.Key(kEscape);
        s.Idle(1).Keys(kDown, item).Key(kEnter);
        if (item == 7) s.Idle(2).Do([&] { stillEditing_ = ed.Level->LevelMap.Get(5, 5) == 23; }).Key(kEscape).Keys(kUp, 2).Key(kEnter);
        if (backToStartMenu) s.Key(kUp).Key(kEnter);
        EXPECT_EQ(ed.MainLoop(), 0);
        EXPECT_TRUE(s.Done());
        EXPECT_FALSE(s.RanDry());
    }
    std::string original_;
    bool stillEditing_ = false;
};

TEST_F(EditorQuitTest, ClosingWithChangesOffersSaveAndQuit) {
    Run(true, true, 4, false);  // "Save & Quit" ends the editor
    EXPECT_NE(ReadFile(kLevel1), original_);
    EXPECT_EQ(ReadBack(kLevel1)->LevelMap.Get(5, 5), 23);
}

TEST_F(EditorQuitTest, ClosingWithChangesCanBeCancelled) {
    Run(true, true, 7, true);  // "Cancel", then leave through Escape
    EXPECT_TRUE(stillEditing_);
    EXPECT_EQ(ReadFile(kLevel1), original_);
}

TEST_F(EditorQuitTest, ClosingWithoutChangesQuitsWithoutSaving) {
    Run(false, true, 6, false);  // "Quit Without Saving" ends the editor
    EXPECT_EQ(ReadFile(kLevel1), original_);
}

TEST_F(EditorQuitTest, EscapeQuitWithoutSavingDropsTheChangesAndReturnsToTheStartMenu) {
    Run(true, false, 6, true);
    EXPECT_EQ(ReadFile(kLevel1), original_);
}

TEST_F(EditorQuitTest, SaveAndQuitOnEscapeReturnsToTheStartMenu) {
    Run(true, false, 4, true);
    EXPECT_EQ(ReadBack(kLevel1)->LevelMap.Get(5, 5), 23);
}

TEST_F(EditorTest, SaveAndQuitOfANeverSavedLevelStaysWhenTheNameIsCancelled) {
    TMapEditor& ed = Start();
    NewLevel(30, 20);
    ed.PropertiesMenu->MenuPos = 0;
    EditorScript s;
    s.Idle(1).Key(kEscape).Keys(kDown, 4).Key(kEnter)  // "Save & Quit", requester cancelled
        .Idle(2).Do([&] { EXPECT_EQ(requests_.size(), 1u); })
        .Key(kEscape).Keys(kUp, 2).Key(kEnter);        // "Quit Without Saving"
    EXPECT_EQ(ed.EditLoop(), 0);
    EXPECT_TRUE(s.Done());
    EXPECT_EQ(requests_.size(), 1u);
}

TEST_F(EditorTest, HexExGivesTheLastDigitsOfEightUpperCaseOnes) {
    TMapEditor& ed = Start();
    struct Case {
        int value, digits;
        const char* text;
    } cases[] = {{0x1A2B3C4D, 3, "C4D"}, {255, 8, "000000FF"}, {-1, 2, "FF"}, {10, 1, "A"}, {10, 0, ""},
                 {0x12345678, 12, "12345678"}};
    for (const Case& c : cases) EXPECT_EQ(ed.HexEx(c.value, c.digits), c.text) << c.value;
}

// ---- the program itself ----

namespace {

// A copy of the program with the sample game in a folder of its own (it
// writes its log beside itself), started in map-editor mode on SDL's dummy
// drivers, its standard error in err.txt there.
class EditorProgram {
public:
    // videoDriver: SDL's.
    explicit EditorProgram(const std::string& videoDriver = "dummy") {
        char tmpl[] = "/tmp/quorvane-mapedit-XXXXXX";
        if (!::mkdtemp(tmpl)) return;
        dir = tmpl;
        std::filesystem::copy(QUORVANE_TEST_DATA, dir + "/Data", std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(ProgramUnderTest(), dir + "/quorvane");
        std::filesystem::permissions(dir + "/quorvane", std::filesystem::perms::owner_all);

        pid = SpawnProgram(dir + "/quorvane", "mapedit", videoDriver, "/dev/null", dir + "/err.txt");
    }
    ~EditorProgram() {
        if (pid > 0 && !waited_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    EditorProgram(const EditorProgram&) = delete;
    EditorProgram& operator=(const EditorProgram&) = delete;

    // Its exit code when it ends within ten seconds; -1 when a signal ended
    // it or it was still running.
    int WaitForEnd() {
        waited_ = true;
        return WaitForExit(pid, std::chrono::seconds(10));
    }

    std::string dir;
    pid_t pid = 0;

private:
    bool waited_ = false;  // reaped
};

} // namespace

TEST(MapEditorProgramTest, StartsUnderTheDummyDriverAndQuitsWhenAskedTo) {
    EditorProgram program;
    ASSERT_GT(program.pid, 0);
    // Started: the log header is written last in the editor's start-up.
    const std::string log = program.dir + "/log.txt";
    bool started = false;
    for (int i = 0; i < 200 && !started; ++i) {
        started = ReadFile(log).find("Log-Datei vom: ") != std::string::npos;
        if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(started);
    // SIGTERM reaches the program as a request to close its window: in the
    // start menu that ends the editor.
    ::kill(program.pid, SIGTERM);
    EXPECT_EQ(program.WaitForEnd(), 0);
    EXPECT_EQ(ReadFile(log).rfind("QUORVANE Map Editor v0.11\r\n=========================\r\n", 0), 0u);
}

// A window that cannot be opened ends the editor at once, saying why, with
// an exit code that tells a script it failed.
TEST(MapEditorProgramTest, AWindowThatDoesNotOpenEndsItWithAReason) {
    // A video driver SDL does not have: no window can open.
    EditorProgram program("none");
    ASSERT_GT(program.pid, 0);
    // -1: still running without a window, or ended by a signal.
    ASSERT_GT(program.WaitForEnd(), 0);
    EXPECT_NE(ReadFile(program.dir + "/err.txt")
                  .find("Kein Grafikmodus konnte ge\xF6" "ffnet werden: ein Fenster von 640 x 480."),
              std::string::npos)
        << ReadFile(program.dir + "/err.txt");
}
