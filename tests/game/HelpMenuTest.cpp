#include "MenuTestUtil.h"

using namespace menutest;

class HelpMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        help_ = win_->HelpMenu;
        WriteFile("Data/Text/story.txt", "^P\r\nOnce upon a time\r\n^P\r\nthere was a hero\r\n^P\r\nThe end\r\n");
        WriteFile("Data/Text/help.txt", "^P\r\nPress F1 for help\r\n");
    }
    // The entry the cursor stands at in the back buffer, -1 when none.
    int CursorEntry() {
        int found = -1;
        for (int e = 0; e < HELP_ENTRIES; ++e)
            if (ScreenRgb(50, 58 + 24 * e) == kHelpCursorRgb) found = found < 0 ? e : -2;
        return found;
    }
    // Whether the help menu's own page is on screen (its labels' picture).
    bool MenuShown() { return ScreenRgb(100, 20) == kHelpPictureRgb; }

    std::shared_ptr<THelpMenuScreen> help_;
};

TEST_F(HelpMenuTest, InitMakesTheTextViewOverTheWindowsRendererAndPictures) {
    ASSERT_TRUE(help_->TextView);
    EXPECT_EQ(help_->TextView->Rend, rend_);
    EXPECT_EQ(help_->TextView->ResMan, resman_);
    EXPECT_EQ(help_->TextView->ImageDir, "Data/Graphics/Help/");
}

TEST_F(HelpMenuTest, DrawsItsPagePicturesAndTheCursorOverPalette4) {
    ScriptedFrames frames;
    std::map<int, int> cursor;
    frames.onFlip = [&](int f) { cursor[f] = CursorEntry(); };
    frames.At(0, [&] {
        EXPECT_EQ(ScreenRgb(0, 0), kHelpPictureRgb) << "top border";
        EXPECT_EQ(ScreenRgb(2, 10), kHelpPictureRgb) << "left border";
        EXPECT_EQ(ScreenRgb(314, 10), kHelpPictureRgb) << "right border";
        EXPECT_EQ(ScreenRgb(10, 234), kHelpPictureRgb) << "lower border";
        EXPECT_EQ(ScreenRgb(97, 17), kHelpPictureRgb) << "the entries' labels";
        EXPECT_EQ(ScreenRgb(200, 120), Palette(4));
        SaveScene("help_menu");
    });
    Tap(frames, 2, kDown);
    Tap(frames, 5, kEscape);
    EXPECT_EQ(help_->MenuLoop(), 0);
    EXPECT_EQ(cursor[0], 0);
    EXPECT_EQ(cursor[3], 0) << "drawn before the frame's keys";
    EXPECT_EQ(cursor[4], 1);
    EXPECT_EQ(frames.flips, 6) << "Escape leaves before the frame ends";
}

TEST_F(HelpMenuTest, CursorWrapsRepeatsAndStartsAtTheFirstEntryEveryTime) {
    struct Case {
        std::vector<std::pair<int, int>> keys;  // key, frames held
        int want;
    };
    const Case cases[] = {
        {{{kUp, 1}}, 5},
        {{{kUp, 1}, {kDown, 1}}, 0},
        {{{kDown, 30}}, 4},  // frames 1, 21, 25 and 29
    };
    for (const Case& c : cases) {
        InputScript script;
        for (auto [key, held] : c.keys) script.Hold(key, held);
        script.Idle(1).Key(kEscape);
        EXPECT_EQ(help_->MenuLoop(), 0);
        // The frame that saw Escape shows where the cursor ended.
        EXPECT_EQ(CursorEntry(), c.want);
        EXPECT_FALSE(script.RanDry());
    }
}

TEST_F(HelpMenuTest, EnterPagesTheEntrysTextAndComesBackToTheSameEntry) {
    ScriptedFrames frames;
    std::map<int, bool> menu;
    std::map<int, int> page;
    frames.onFlip = [&](int f) {
        menu[f] = MenuShown();
        page[f] = help_->TextView->CurrentPage;
    };
    Tap(frames, 1, kDown);
    Tap(frames, 3, kDown);      // entry 2: the story
    Tap(frames, 5, kEnter);     // frame 6 opens the pages
    Tap(frames, 8, kRight);     // forward, forward
    Tap(frames, 10, kRight);
    Tap(frames, 12, kRight);    // already on the last page
    Tap(frames, 14, kLeft);
    Tap(frames, 16, kEscape);   // back to the help menu
    Tap(frames, 19, kEscape);   // out of it
    EXPECT_EQ(help_->MenuLoop(), 0);
    EXPECT_TRUE(menu[5]);
    EXPECT_FALSE(menu[6]) << "the first page, drawn before the frame's keys";
    EXPECT_EQ(page[6], 0);
    EXPECT_EQ(page[9], 1);
    EXPECT_EQ(page[11], 2);
    EXPECT_EQ(page[13], 2);
    EXPECT_EQ(page[15], 1);
    // The pages' loop sees keys right after its flip: Escape leaves it at
    // once, the help menu's frame ends on the last page, the next one is
    // the help menu again.
    EXPECT_FALSE(menu[17]);
    EXPECT_TRUE(menu[18]) << "back in the help menu";
    EXPECT_EQ(CursorEntry(), 2);
    EXPECT_EQ(help_->TextView->MaxPage, 2);
}

TEST_F(HelpMenuTest, F1ShowsTheHelpPageAndAMissingFileShowsNothing) {
    struct Case {
        int downs, key;
        bool pages;
    };
    // F1 on the story entry shows help.txt; Enter on the missing game.txt
    // leaves the help menu as it was.
    for (const Case& c : {Case{2, kF1, true}, Case{1, kEnter, false}}) {
        help_->TextView->Pages.clear();
        ScriptedFrames frames;
        std::map<int, bool> menu;
        frames.onFlip = [&](int f) { menu[f] = MenuShown(); };
        for (int i = 0; i < c.downs; ++i) Tap(frames, 1 + 2 * i, kDown);
        Tap(frames, 6, c.key);
        Tap(frames, 9, kEscape);
        Tap(frames, 12, kEscape);
        EXPECT_EQ(help_->MenuLoop(), 0);
        EXPECT_EQ(!menu[7], c.pages);
        EXPECT_EQ(help_->TextView->Pages.size(), c.pages ? 1u : 0u);
        // Without pages the first Escape already left the menu.
        EXPECT_EQ(frames.flips, c.pages ? 13 : 10);
    }
}

TEST_F(HelpMenuTest, KeysPressedBeforeItOpenedAreNotSeen) {
    platform::InjectKeyDown(kEnter);  // the key that opened it, still pending
    platform::InjectKeyUp(kEnter);
    ScriptedFrames frames;
    std::map<int, bool> menu;
    frames.onFlip = [&](int f) { menu[f] = MenuShown(); };
    Tap(frames, 3, kEscape);
    EXPECT_EQ(help_->MenuLoop(), 0);
    EXPECT_TRUE(menu[1]);
    EXPECT_TRUE(menu[3]);
    EXPECT_EQ(platform::KeyHit(kEscape), 0);
}

TEST_F(HelpMenuTest, ShowTextFileOnlyForAFileThatExists) {
    {
        InputScript script;
        script.Key(kRight).Key(kEscape);
        help_->ShowTextFile("Data/Text/STORY.TXT");  // names match without case
        EXPECT_FALSE(script.RanDry());
    }
    EXPECT_EQ(help_->TextView->CurrentPage, 1);
    EXPECT_EQ(help_->TextView->Pages.size(), 3u);
    ScriptedFrames frames;
    help_->ShowTextFile("Data/Text/finale.txt");
    EXPECT_EQ(frames.flips, 0);
    EXPECT_EQ(help_->TextView->Pages.size(), 3u) << "the view keeps what it had";
}
