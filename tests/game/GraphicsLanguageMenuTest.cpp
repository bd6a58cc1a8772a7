/*
 * Runs the graphics, language and options screens on a small window and checks what they show,
 * store and draw. A test queues keys in a script first, then calls MenuLoop, which handles them
 * until an Escape leaves the screen; afterwards the test reads the menu's texts, the shared
 * settings and the pixels. Graphics edits stay in the menu until its apply item is entered, while
 * a chosen language goes into the settings at once. The cursor position lives in the menu object,
 * so tests that count key presses from a known item set it before the loop.
 */
#include "MenuTestUtil.h"

#include "game/AudioMenu.h"
#include "game/GraphicsMenu.h"
#include "game/LanguageMenu.h"
#include "game/OptionsMenu.h"

using namespace menutest;

// The rates first appear as 60, then 75, so the result is 75, 60. A mode that differs only in
// depth or rate adds no second entry for its resolution.
TEST(GraphicsModeListsTest, EachValueOnceInTheReverseOrderOfFirstAppearance) {
    const std::vector<platform::DisplayMode> modes = {
        {640, 480, 32, 60}, {800, 600, 32, 60}, {640, 480, 16, 75}, {1024, 768, 32, 60}, {800, 600, 16, 75}};
    EXPECT_EQ(DistinctRates(modes), (std::vector<int>{75, 60}));
    EXPECT_EQ(DistinctResolutions(modes), (std::vector<std::string>{"1024x768", "800x600", "640x480"}));
    EXPECT_TRUE(DistinctRates({}).empty());
}

// Starts from settings of 320x240, 32 bit, 60 Hz, windowed, so a test can tell an edit that was
// only shown from one that was applied.
class GraphicsMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        settings_->Width = 320;
        settings_->Height = 240;
        settings_->Bits = 32;
        settings_->Hz = 60;
        settings_->Windowed = 1;
        menu_ = std::make_shared<TGraphicsMenu>();
        menu_->Init(win_.get(), "Graphics Menu");
    }
    // Enter on item `item` `times` times, then Escape.
    void EnterOn(int item, int times) {
        InputScript script;
        for (int i = 0; i < item; ++i) script.Key(kDown);
        for (int i = 0; i < times; ++i) script.Key(kEnter);
        script.Key(kEscape);
        // The Down presses count from the top, and an earlier call may have left the cursor on
        // another item.
        menu_->MenuPos = 0;
        EXPECT_EQ(menu_->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
    }
    std::shared_ptr<TGraphicsMenu> menu_;
};

TEST_F(GraphicsMenuTest, InitListsTheDisplaysModesAndTheItems) {
    EXPECT_EQ(menu_->Rates, DistinctRates(platform::ListDisplayModes()));
    EXPECT_EQ(menu_->Resolutions, DistinctResolutions(platform::ListDisplayModes()));
    EXPECT_FALSE(menu_->Resolutions.empty());
    EXPECT_EQ(menu_->MenuItems, settings_->Language->GraphicsMenuItems);
    EXPECT_EQ(menu_->ItemsX, 15);
}

TEST_F(GraphicsMenuTest, DepthStepsByEightAndWrapsAbove32) {
    struct Case {
        int from, presses;
        const char* shown;
    };
    // The step past 32 goes to 16, not to 8 or 0: from 16, three presses give 24, 32 and 16. A
    // depth of 0 steps to 8 like any other value.
    for (const Case& c : {Case{8, 1, "16 Bit"}, Case{0, 1, "8 Bit"}, Case{0, 2, "16 Bit"}, Case{16, 1, "24 Bit"},
                          Case{16, 2, "32 Bit"}, Case{16, 3, "16 Bit"}}) {
        settings_->Bits = c.from;
        EnterOn(GRAPHICS_DEPTH, c.presses);
        EXPECT_EQ(menu_->Infos[1], c.shown) << c.from << " + " << c.presses;
        EXPECT_EQ(settings_->Bits, c.from) << "not applied";
    }
}

TEST_F(GraphicsMenuTest, ResolutionAndRateStepFromTheRememberedIndex) {
    // Fixed lists make the steps independent of the display's real modes. Neither 320x240 nor 50
    // Hz is among them, so one Enter moves from index 0 to index 1.
    menu_->Resolutions = {"800x600", "640x480", "1024x768"};
    menu_->Rates = {75, 60, 85};
    settings_->Hz = 50;
    // Not in the lists: the first visit starts from index 0.
    EnterOn(GRAPHICS_RESOLUTION, 1);
    EXPECT_EQ(menu_->Infos[0], "640x480");
    EXPECT_EQ(menu_->FWidth, 640);
    EXPECT_EQ(menu_->FHeight, 480);
    EnterOn(GRAPHICS_RATE, 1);
    EXPECT_EQ(menu_->Infos[2], "60 Hz");
    // In the lists: the next entry after the settings' own, wrapping.
    settings_->Width = 1024;
    settings_->Height = 768;
    // 1024x768 is the last of the three entries, so one Enter wraps to the first.
    EnterOn(GRAPHICS_RESOLUTION, 1);
    EXPECT_EQ(menu_->Infos[0], "800x600");
    settings_->Hz = 85;
    // 85 is also last in its list: the first Enter wraps to 75, the second reaches 60.
    EnterOn(GRAPHICS_RATE, 2);
    EXPECT_EQ(menu_->Infos[2], "60 Hz");
    EXPECT_EQ(menu_->FHz, 60);
}

TEST_F(GraphicsMenuTest, EscapeDropsEditsThatWereNotApplied) {
    EnterOn(GRAPHICS_WINDOWED, 1);
    EXPECT_EQ(menu_->Infos[3], settings_->Language->MsgOff);
    EXPECT_EQ(settings_->Windowed, 1);
    // No Enter this time: the new visit reads the settings again, so the line is back to "on"
    // after the dropped edit.
    EnterOn(GRAPHICS_WINDOWED, 0);
    EXPECT_EQ(menu_->Infos, (std::vector<std::string>{"320x240", "32 Bit", "60 Hz", settings_->Language->MsgOn}));
}

TEST_F(GraphicsMenuTest, ApplyOpensTheEditedModeAndScalesTheScreenToIt) {
    struct Case {
        int windowed;  // the setting before the toggle
        const char* line;
    };
    // The dummy display offers 1024 x 768 with no rate in full screen.
    menu_->Resolutions = {"1024x768"};
    menu_->Rates = {0};
    // The toggle comes before the apply, so the first case opens a window, which asks for depth 0,
    // and the second opens full screen with the 32 of the settings.
    for (const Case& c : {Case{0, "Starte Grafik-Modus: (1024,768,0,0) ... "},
                          Case{1, "Starte Grafik-Modus: (1024,768,32,0) ... "}}) {
        settings_->Windowed = c.windowed;
        InputScript script;
        // Enter on the resolution, the rate, the windowed switch and the apply item, which are
        // items 0, 2, 3 and 4; the depth is passed over. With a single entry in a list, a step
        // lands on that entry again.
        script.Key(kEnter).Key(kDown).Key(kDown).Key(kEnter).Key(kDown).Key(kEnter).Key(kDown).Key(kEnter);
        script.Key(kEscape).Answer(0);  // the graphics start's pause
        menu_->MenuPos = 0;
        testing::internal::CaptureStdout();
        EXPECT_EQ(menu_->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        EXPECT_EQ(settings_->Windowed, 1 - c.windowed);
        EXPECT_EQ(settings_->Width, 1024);
        EXPECT_EQ(settings_->Height, 768);
        EXPECT_EQ(settings_->Hz, 0);
        EXPECT_EQ(platform::GraphicsWidth(), 1024);
        // 1024 / 320 and 768 / 240 both give 3.2.
        EXPECT_FLOAT_EQ(rend_->ScaleX, 3.2f);
        EXPECT_FLOAT_EQ(rend_->ScaleY, 3.2f);
    }
    // The pictures loaded before the switch still draw, now scaled.
    menu_->Draw(0);
    // Pixels are read in real coordinates now. A logical row r starts at r * 16 / 5, and the extra
    // 1 in the next check moves the sample inside the scaled line, away from its rounded edge.
    EXPECT_EQ(ScreenRgb(5, 5), kBackgroundRgb);
    // The upper line, right of the title, covers 3.2 real rows.
    EXPECT_EQ(ScreenRgb((win_->WinX + 100) * 16 / 5, (win_->WinY + 6) * 16 / 5 + 1), Sel()) << "the upper line";
}

TEST_F(GraphicsMenuTest, AModeThatCannotOpenKeepsTheOldOne) {
    menu_->Resolutions = {"100000x768"};
    InputScript script;
    // Four Downs lead from the resolution to the apply item. The windowed switch is left alone, so
    // the mode asked for has depth 0 and the old 60 Hz.
    script.Key(kEnter).Key(kDown).Key(kDown).Key(kDown).Key(kDown).Key(kEnter).Key(kEscape);
    // The first start is the one that fails, the second brings the old mode back; each waits once.
    script.Answer(0).Answer(0);  // the pauses of the two graphics starts
    menu_->MenuPos = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(menu_->MenuLoop(), 0);
    EXPECT_FALSE(script.RanDry());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("(100000,768,0,60)"), std::string::npos) << out;
    EXPECT_EQ(settings_->Width, 320) << "the settings as they were";
    EXPECT_EQ(platform::GraphicsWidth(), 320);
    EXPECT_EQ(platform::GraphicsHeight(), 240);
    EXPECT_FLOAT_EQ(rend_->ScaleX, 1.0f);
    // The failed edit is gone from the menu's own text too, not only from the settings.
    EXPECT_EQ(menu_->Infos[0], "320x240");
}

TEST_F(GraphicsMenuTest, ValuesStandBesideTheirItemsAndApplyThreeRowsLower) {
    // Draw is called without MenuLoop here, so the values are read and turned into text by hand.
    menu_->GetCurrentSettings();
    menu_->UpdateInfos();
    menu_->MenuPos = 4;
    menu_->AnimState = 1;
    menu_->Draw(0);
    SaveScene("menu_graphics");
    const int x = win_->WinX, y = win_->WinY;
    // TextWidth measures in the font set last, so the menu font has to be chosen before the value
    // is measured.
    platform::SetFont(rend_->FontMENU);
    const int valueW = platform::TextWidth(": " + menu_->Infos[0]);
    platform::SetFont(rend_->FontDEF);
    EXPECT_GT(Count(x + 90, y + 17, valueW, 8, Text()), 0);
    EXPECT_EQ(Count(x + 15, y + 15 + 8 * 4 + 2, 60, 8 * 3, Text()), 0) << "rows 4 to 6 stay empty";
    // Item 4 is drawn in row 7, at 8 pixels a row, which leaves the three empty rows checked
    // above.
    EXPECT_GT(Count(x + 15, y + 15 + 8 * 7 + 2, 60, 8, Sel()), 0) << "the current apply item";
    EXPECT_EQ(ScreenRgb(x + 7, y + 15 + 8 * 7), kIconRgb[1]);
}

// Sets up one real language file, an empty one with an upper-case extension, a text file and a
// folder named like a language file; the last two must not be listed.
class LanguageMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The literal is split after \xFC because the c that follows is a hex digit and would be
        // read as part of the escape.
        WriteFile("Data/Languages/Deutsch.ini",
                  "[language menu]\r\nrestart = Neustart n\xF6tig.\r\n[menus]\r\npress_any_key = Taste dr\xFC"
                  "cken\r\n");
        WriteFile("Data/Languages/extra.INI", "");
        WriteFile("Data/Languages/readme.txt", "");
        std::filesystem::create_directories("Data/Languages/folder.ini");
        menu_ = std::make_shared<TLanguageMenu>();
        menu_->Init(win_.get(), "Language Menu");
    }
    std::shared_ptr<TLanguageMenu> menu_;
};

TEST_F(LanguageMenuTest, ListsTheIniFilesAndMarksTheLanguageInUseIgnoringCase) {
    menu_->GetLanguages();
    EXPECT_EQ(menu_->MenuItems, (std::vector<std::string>{"English (Default)", "Deutsch", "extra"}));
    struct Case {
        std::string file;
        std::vector<uint8_t> states;
    };
    // State 0 marks the language in use and 1 the others. An empty name and a name without a file
    // both mark entry 0, the built-in English.
    for (const Case& c : {Case{"", {0, 1, 1}}, Case{"deutsch", {1, 0, 1}}, Case{"EXTRA", {1, 1, 0}},
                          Case{"missing", {0, 1, 1}}}) {
        settings_->LanguageFile = c.file;
        menu_->MarkLanguage();
        EXPECT_EQ(menu_->MenuStates, c.states) << c.file;
    }
    std::filesystem::remove_all("Data/Languages");
    menu_->GetLanguages();
    menu_->MarkLanguage();
    EXPECT_EQ(menu_->MenuItems, (std::vector<std::string>{"English (Default)"}));
    EXPECT_EQ(menu_->MenuStates, (std::vector<uint8_t>{0}));
}

TEST_F(LanguageMenuTest, ChoosingALanguageLoadsItAndShowsItsRestartNote) {
    {
        // The block ends this script before the second one is made.
        InputScript script;
        script.Key(kDown).Key(kEnter).Answer(65).Key(kEscape);
        EXPECT_EQ(menu_->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
        EXPECT_EQ(script.Waits(), 1);
    }
    // The file's name is stored without its extension, as the list shows it.
    EXPECT_EQ(settings_->LanguageFile, "Deutsch");
    EXPECT_EQ(settings_->Language->LanguageMenuRestart, "Neustart n\xF6tig.");
    EXPECT_EQ(menu_->MenuStates, (std::vector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(menu_->MenuTitle, "Language Menu") << "titles stay until a restart";

    // Entry 0: the built-in texts and an empty name for the next start.
    InputScript script;
    // Up moves from entry 1, where the cursor is set below, to the default entry.
    script.Key(kUp).Key(kEnter).Answer(65).Key(kEscape);
    menu_->MenuPos = 1;
    EXPECT_EQ(menu_->MenuLoop(), 0);
    EXPECT_EQ(settings_->LanguageFile, "");
    EXPECT_EQ(settings_->Language->LanguageMenuRestart,
              "You need to restart the game for all changes to take effect.");
    EXPECT_EQ(menu_->MenuStates, (std::vector<uint8_t>{0, 1, 1}));
}

TEST_F(LanguageMenuTest, ACursorPastAShorterListComesBackToItsEnd) {
    // The list has three entries, so position 7 is pulled back to index 2 before Enter chooses,
    // and "extra" is loaded.
    menu_->MenuPos = 7;  // a visit when more files were there
    InputScript script;
    script.Key(kEnter).Answer(65).Key(kEscape);
    EXPECT_EQ(menu_->MenuLoop(), 0);
    EXPECT_FALSE(script.RanDry());
    EXPECT_EQ(menu_->MenuPos, 2);
    EXPECT_EQ(settings_->LanguageFile, "extra");
}

TEST_F(LanguageMenuTest, TheNoteIsTheNewLanguagesMessageBox) {
    menu_->GetLanguages();
    menu_->MenuPos = 1;
    {
        ScriptedFrames frames;
        // Enter in frame 1, then the wait: its sleep sees the screen.
        std::vector<uint32_t> atWait;
        int waits = 0;
        frames.At(0, [] { platform::InjectKeyDown(kEnter); });
        frames.At(1, [] { platform::InjectKeyUp(kEnter); });
        platform::SetDelayFunction([&](uint32_t) {
            // The first sleep is the note's key wait: the screen is copied there, while the note
            // is still up, and then a key answers it. Later sleeps press Escape so that the loop
            // can end.
            if (waits++ == 0) {
                auto px = ScreenPixels();
                atWait.assign(px.Data(), px.Data() + 320 * 240);
                platform::InjectKeyDown(65);
                platform::InjectKeyUp(65);
            } else {
                platform::InjectKeyDown(kEscape);
            }
        });
        frames.At(3, [] { platform::InjectKeyDown(kEscape); });
        EXPECT_EQ(menu_->MenuLoop(), 0);
        // Draws the expected box directly, with both texts from Deutsch.ini, to compare the whole
        // screen with the copy.
        menu_->ShowMessage("Neustart n\xF6tig.", {"Taste dr\xFC" "cken"});
        auto want = ScreenPixels();
        // Stops the test if no sleep took a copy; comparing an empty range would succeed without
        // checking a pixel.
        ASSERT_EQ(atWait.size(), size_t(320 * 240));
        EXPECT_TRUE(std::equal(atWait.begin(), atWait.end(), want.Data()));
        SaveScene("menu_language_restart");
    }
}

TEST_F(LanguageMenuTest, EntriesBeyondTheWindowAreDrawnBelowIt) {
    for (int i = 0; i < 9; ++i) WriteFile("Data/Languages/lang" + std::to_string(i) + ".ini", "");
    menu_->GetLanguages();
    menu_->MarkLanguage();
    // Three entries from the setup and nine new files make 12, so the last has index 11 and starts
    // 11 * 8 = 88 rows below the first.
    ASSERT_EQ(menu_->MenuItems.size(), 12u);
    menu_->Draw(0);
    // Entry 11 at 15 + 88 rows below the window's top, past its lower line at 84.
    EXPECT_GT(Count(win_->WinX + 45, win_->WinY + 15 + 88 + 2, 40, 8, Text()), 0);
    SaveScene("menu_language_long");
}

TEST_F(MenuTest, OptionsScreenOpensItsFourScreensByItem) {
    TOptionsMenu options;
    options.Init(win_.get(), settings_->Language->OptionsMenuTitle);
    ASSERT_EQ(options.SubMenus.size(), 4u);
    EXPECT_TRUE(dynamic_cast<TGraphicsMenu*>(options.SubMenus[0].get()));
    EXPECT_TRUE(dynamic_cast<TAudioMenu*>(options.SubMenus[1].get()));
    EXPECT_EQ(options.SubMenus[2]->MenuTitle, "Controls Setup");
    EXPECT_EQ(options.SubMenus[3]->MenuTitle, "Language Menu");
    EXPECT_EQ(options.MenuItems, settings_->Language->OptionsMenuItems);

    // Audio: Right on the sound volume, back out, back out.
    InputScript script;
    // Down and Enter open the audio screen, where Right acts on the sound volume as the item under
    // the cursor. The first Escape returns to the options, the second leaves them, and the cursor
    // stays on item 1.
    script.Key(kDown).Key(kEnter).Key(kRight).Key(kEscape).Key(kEscape);
    EXPECT_EQ(options.MenuLoop(), 0);
    EXPECT_FALSE(script.RanDry());
    EXPECT_FLOAT_EQ(settings_->SoundVol, 1.05f);
    EXPECT_EQ(options.MenuPos, 1);
}
