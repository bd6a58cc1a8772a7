/*
 * Draws a five-item menu screen into an off-screen picture and checks single pixels, colour counts
 * and whole areas against expected values, then runs the menu's own loop with scripted keys. The
 * fixture builds one screen on the shared window and turns item numbers into pixel positions,
 * which the drawing and blinking tests read back. Tests that compare text copy the drawn area
 * first, then draw the same string by itself at the same place and compare the two. Font and
 * colour are state shared with the code under test, so measuring in another font is followed by
 * switching back to FontDEF before the next draw that depends on it.
 */
#include "MenuTestUtil.h"

using namespace menutest;

class WristMenuTest : public MenuTest {
protected:
    // The base set-up has to run first, because win_ and rend_ are used right after it.
    void SetUp() override {
        MenuTest::SetUp();
        screen_ = std::make_shared<TTestScreen>();
        screen_->Init(win_.get(), "Test Menu");
        screen_->MenuItems = {"ONE", "TWO", "THREE", "FOUR", "FIVE"};
        // Items 1 and 2 get states of their own, and the icon colours expected below depend on
        // them. Changing the states or the number of items also changes the blink and cursor
        // tests, which count on item 1 having state 1 and item 4 being the last.
        screen_->MenuStates = {0, 1, 2, 0, 0};
        rend_->SetColorValue(0xFFFFFF);
    }
    // Rows stand 8 pixels apart, so with ItemsY at 15 item 2 starts 31 pixels below the top of the
    // window.
    int ItemY(int i) { return win_->WinY + screen_->ItemsY + 8 * i; }
    int ItemX() { return win_->WinX + screen_->ItemsX; }
    // The colour of the current item's icon (its top-left pixel).
    uint32_t Icon(int i) { return ScreenRgb(ItemX() - 8, ItemY(i)); }
    // Counts the pixels of one colour inside the rectangle the item's text takes up. The size must
    // be measured in the menu font; FontDEF is put back afterwards so that a later Draw starts
    // with the same font as before.
    int TextPixels(int i, uint32_t rgb) {
        platform::SetFont(rend_->FontMENU);
        const int w = platform::TextWidth(screen_->MenuItems[i]), h = platform::TextHeight("");
        platform::SetFont(rend_->FontDEF);
        return Count(ItemX(), ItemY(i), w, h, rgb);
    }

    std::shared_ptr<TTestScreen> screen_;
};

TEST_F(WristMenuTest, CreateLoadsThePicturesAndBuildsTheHelpMenu) {
    ASSERT_TRUE(win_->Background && win_->GrayGrid && win_->StatusIcons);
    EXPECT_EQ(win_->StatusIcons->Frames(), 6);
    EXPECT_EQ(win_->StatusIcons->Width(), 8);
    ASSERT_TRUE(win_->HelpMenu);
    EXPECT_EQ(win_->HelpMenu->Parent, win_.get());
    EXPECT_EQ(win_->MenuLoop(), 0) << "no main screen yet";
    EXPECT_EQ(screen_->Rend, rend_);
    EXPECT_EQ(screen_->ItemsX, 45);
    EXPECT_EQ(screen_->ItemsY, 15);
}

TEST_F(WristMenuTest, DrawColoursItemsAndIconsByStateCursorAndBlink) {
    struct Case {
        int pos, anim;
        uint32_t icons[5];  // icon colour of each item
    };
    // The expected icon number is twice the item's state, plus one when the item is current and
    // anim is 1. In the first row item 1 has state 1 and is lit, giving 2 * 1 + 1 = 3; with anim 0
    // it falls back to 2. Item 2 has state 2, so it shows 4, or 5 when it is current and lit.
    const Case cases[] = {
        {1, 1, {kIconRgb[0], kIconRgb[3], kIconRgb[4], kIconRgb[0], kIconRgb[0]}},
        {1, 0, {kIconRgb[0], kIconRgb[2], kIconRgb[4], kIconRgb[0], kIconRgb[0]}},
        {2, 1, {kIconRgb[0], kIconRgb[2], kIconRgb[5], kIconRgb[0], kIconRgb[0]}},
        {0, 1, {kIconRgb[1], kIconRgb[2], kIconRgb[4], kIconRgb[0], kIconRgb[0]}},
    };
    for (const Case& c : cases) {
        screen_->MenuPos = c.pos;
        screen_->AnimState = static_cast<uint8_t>(c.anim);
        screen_->Draw(0);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Icon(i), c.icons[i]) << "pos " << c.pos << " anim " << c.anim << " item " << i;
            // The current item takes the highlight unless it is disabled.
            const bool lit = i == c.pos && screen_->MenuStates[i] != MENU_ITEM_DISABLED;
            EXPECT_EQ(TextPixels(i, Sel()) > 0, lit) << "pos " << c.pos << " item " << i;
            EXPECT_EQ(TextPixels(i, Text()) > 0, !lit) << "pos " << c.pos << " item " << i;
        }
    }
    // SetUp chose white before any drawing, so a Draw that left its own last colour behind would
    // show up here.
    EXPECT_EQ(rend_->GetColorValue(), 0xFFFFFF) << "the colour is kept";
    SaveScene("menu_screen");
}

// The strings are replaced after Init has already run, so the test passes only if Draw reads the
// language afresh instead of using texts stored earlier.
TEST_F(WristMenuTest, HintsComeFromTheLanguageAtEveryDraw) {
    TLanguage& lang = *settings_->Language;
    lang.MenuArrows = "Pfeile";
    lang.MenuEnter = "Enter nimmt";
    lang.MenuEscBack = "ESC zurueck";
    lang.MenuEscQuit = "ESC Ende";
    const int x = win_->WinX, y = win_->WinY;
    platform::SetFont(rend_->FontMENU);
    const int h = platform::TextHeight("");
    const int arrowsW = platform::TextWidth(lang.MenuArrows), enterW = platform::TextWidth(lang.MenuEnter);
    // The two Escape hints may start at different columns and differ in width. The compared area
    // spans from the leftmost start to the rightmost end of both, so remains of the wrong hint are
    // caught even where it sticks out beyond the right one.
    const int escX = x + std::min(lang.MenuEscBackX, lang.MenuEscQuitX);
    const int escW = std::max(lang.MenuEscBackX + platform::TextWidth(lang.MenuEscBack),
                              lang.MenuEscQuitX + platform::TextWidth(lang.MenuEscQuit)) -
                     std::min(lang.MenuEscBackX, lang.MenuEscQuitX);
    const int escY = y + lang.MenuEscBackY;
    // One area can cover both hints only if they share a row.
    ASSERT_EQ(lang.MenuEscBackY, lang.MenuEscQuitY);

    for (int quitting : {0, 1}) {
        screen_->IsQuitting = quitting;
        screen_->Draw(0);
        // These areas must be taken before the first DrawAlone, as the reference text is then read
        // from the same screen positions.
        auto arrows = Area(x + lang.MenuArrowsX, y + lang.MenuArrowsY, arrowsW, h);
        auto enter = Area(x + lang.MenuEnterX, y + lang.MenuEnterY, enterW, h);
        auto esc = Area(escX, escY, escW, 240 - escY);
        DrawAlone(rend_->FontMENU, Text(), lang.MenuArrows, x + lang.MenuArrowsX, y + lang.MenuArrowsY);
        EXPECT_EQ(arrows, Area(x + lang.MenuArrowsX, y + lang.MenuArrowsY, arrowsW, h));
        DrawAlone(rend_->FontMENU, Text(), lang.MenuEnter, x + lang.MenuEnterX, y + lang.MenuEnterY);
        EXPECT_EQ(enter, Area(x + lang.MenuEnterX, y + lang.MenuEnterY, enterW, h));
        // Only one of the two Escape hints; the other is not drawn at all.
        const std::string& escText = quitting ? lang.MenuEscQuit : lang.MenuEscBack;
        DrawAlone(rend_->FontMENU, Text(), escText, x + (quitting ? lang.MenuEscQuitX : lang.MenuEscBackX), escY);
        auto want = Area(escX, escY, escW, 240 - escY);
        EXPECT_EQ(esc, want) << "quitting " << quitting;
    }
}

TEST_F(WristMenuTest, TitleCutsTheUpperLineAndTheVersionTextStandsBottomRight) {
    screen_->Draw(0);
    const int x = win_->WinX, y = win_->WinY, w = win_->WinW;
    platform::SetFont(rend_->FontMENUTITLE);
    const int titleW = platform::TextWidth(screen_->MenuTitle);
    EXPECT_EQ(ScreenRgb(x + 2, y + 6), Sel()) << "the upper line starts 2 pixels in";
    EXPECT_EQ(ScreenRgb(x + 6, y + 6), Back()) << "the title's gap";
    EXPECT_EQ(ScreenRgb(x + 6 + titleW + 3, y + 6), Sel()) << "the line goes on after the title";
    EXPECT_GT(Count(x + 8, y + 2, titleW, 8, Sel()), 0) << "the title in the highlight colour";
    // The line leaves 2 pixels free at either end, which makes w - 4; the next check looks at one
    // of those free pixels.
    EXPECT_EQ(Count(x, y + 84, w, 1, Sel()), w - 4) << "the lower line";
    EXPECT_EQ(ScreenRgb(x + 1, y + 84), kBackgroundRgb);

    platform::SetFont(rend_->FontDEF);
    const int vw = platform::TextWidth(MENU_VERSION_TEXT);
    auto version = Area(320 - vw, 230, vw, 10);
    DrawAlone(rend_->FontDEF, Palette(4), MENU_VERSION_TEXT, 320 - vw, 230);
    EXPECT_EQ(version, Area(320 - vw, 230, vw, 10));
    // The comparison above would also hold if both areas were blank, so the screen is drawn again
    // and must contain pixels in the version text's colour.
    screen_->Draw(0);
    EXPECT_GT(Count(320 - vw, 230, vw, 10, Palette(4)), 0);
}

TEST_F(WristMenuTest, GridCoversTheWindowInItsBackgroundColour) {
    screen_->Draw(1);
    const int x = win_->WinX, y = win_->WinY;
    int wrong = 0;
    auto px = Area(x, y, win_->WinW, win_->WinH);
    // Only pixels whose column and row add up to an even number are checked, a chessboard pattern
    // starting at the window's top-left corner: (0,0), (1,1), (2,0). The others may show the
    // picture beneath. The mask drops the top byte, leaving just the colour.
    for (int j = 0; j < win_->WinH; ++j)
        for (int i = 0; i < win_->WinW; ++i)
            if ((i + j) % 2 == 0 && (px[size_t(j) * win_->WinW + i] & 0xFFFFFF) != Back()) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ScreenRgb(x - 1, y), kBackgroundRgb) << "only the window";
    SaveScene("menu_screen_grid");
}

TEST_F(WristMenuTest, MessageBoxHoldsOneRowOneLineAndTheSeparator) {
    TLanguage& lang = *settings_->Language;
    const std::string text = "Hello", line = "PRESS Y";
    screen_->ShowMessage(text, {line});
    platform::SetFont(rend_->FontMENU);
    const int h = platform::TextHeight(text);
    const int maxW = std::max(platform::TextWidth(text), platform::TextWidth(line));
    platform::SetFont(rend_->FontDEF);  // the version text is drawn in the font current then
    // From top to bottom: an empty row, the message, another empty row, a separator one pixel high
    // and the line. With h = 8 that is 33 pixels: the message at 8 to 15, the separator at 24 and
    // the line at 25 to 32.
    const int boxH = 4 * h + 1;
    const int top = win_->WinY + (win_->WinH - boxH) / 2, left = win_->WinX + (win_->WinW - maxW) / 2;
    // The inside column next to the frame: background from top to bottom,
    // the frame just above and below it.
    EXPECT_EQ(Count(left - 3, top, 1, boxH, Back()), boxH);
    EXPECT_EQ(ScreenRgb(left - 3, top - 1), Sel());
    EXPECT_EQ(ScreenRgb(left - 3, top + boxH), Sel());
    // The frame's left edge is one column further out and includes both corners, hence two pixels
    // more than the inside height.
    EXPECT_EQ(Count(left - 4, top - 1, 1, boxH + 2, Sel()), boxH + 2);
    // The separator directly above the line: one empty row after the text.
    EXPECT_EQ(Count(left, top + 3 * h, maxW, 1, Sel()), maxW);
    EXPECT_EQ(Count(left, top + 3 * h - 1, maxW, 1, Back()), maxW) << "the empty row above it";
    EXPECT_EQ(Count(left, top + 3 * h + 1, maxW, h, Text()) > 0, true) << "the line in the text colour";
    EXPECT_EQ(Count(left, top + h, maxW, h, Sel()) > 0, true) << "the message in the highlight colour";
    SaveScene("menu_message");

    // No lines: the language's "press any key" stands below the separator.
    screen_->ShowMessage(text, {});
    auto noLines = ScreenPixels();
    screen_->ShowMessage(text, {lang.MenuPressAnyKey});
    auto pressAnyKey = ScreenPixels();
    screen_->ShowMessage(text, {"something else"});
    auto other = ScreenPixels();
    EXPECT_TRUE(std::equal(noLines.Data(), noLines.Data() + 320 * 240, pressAnyKey.Data()));
    // A different line must change the picture; otherwise the equality above would prove nothing.
    EXPECT_FALSE(std::equal(noLines.Data(), noLines.Data() + 320 * 240, other.Data()));
}

TEST_F(WristMenuTest, WrappingKeepsInnerBlanksTrimsEndsAndGivesLongWordsARow) {
    platform::SetFont(rend_->FontMENU);
    // The width includes the trailing blank. One pixel more therefore still holds "aaa " but not
    // "aaa bbb", which forces the break in the third case.
    const int word = platform::TextWidth("aaa ");
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> rows;
    };
    // Forty wide letters exceed the width of three short words used below, so this word fits no
    // row and must still come out whole on its own.
    const std::string wide(40, 'w');
    const Case cases[] = {
        {"a  b", 200, {"a  b"}},
        {"  a b  ", 200, {"a b"}},
        {"aaa bbb", word + 1, {"aaa", "bbb"}},
        {"aaa " + wide + " bbb", word * 3, {"aaa", wide, "bbb"}},
        {"", 100, {""}},
    };
    // WrapMenuText measures with the current font, so the menu font set above has to stay selected
    // until the loop is done.
    for (const Case& c : cases) EXPECT_EQ(WrapMenuText(c.text, c.width), c.rows) << c.text;
    platform::SetFont(rend_->FontDEF);
}

// In Latin-1 a capital lies 0x20 below its small letter, so FC becomes DC. DF and FF have no
// capital there and F7 is the division sign; a plain subtraction over the whole range would spoil
// them.
TEST(UpperMenuTextTest, CapitalisesLatin1Letters) {
    EXPECT_EQ(UpperMenuText("Neue Taste f\xFCr \"%1\" \xE4\xF6 \xDF \xF7\xFF az"),
              "NEUE TASTE F\xDCR \"%1\" \xC4\xD6 \xDF \xF7\xFF AZ");
}

TEST_F(WristMenuTest, CursorWrapsRepeatsAndIsKeptBetweenVisits) {
    {
        InputScript script;
        // Up from the first item: the last; Down: the first again; held
        // Down for 30 frames: moves in frames 1, 21, 25 and 29.
        script.Key(kUp).Key(kEnter).Key(kDown).Key(kEnter).Hold(kDown, 30).Key(kEnter).Key(kEscape);
        EXPECT_EQ(screen_->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
    }
    // Up wraps from 0 to 4, Down wraps back to 0, and the four moves of the held key lead from 0
    // to 4 again.
    EXPECT_EQ(screen_->entered, (std::vector<int>{4, 0, 4}));
    {
        InputScript script;
        script.Key(kEnter).Key(kEscape);
        EXPECT_EQ(screen_->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
    }
    EXPECT_EQ(screen_->entered.back(), 4) << "the cursor stays where the user left it";
}

TEST_F(WristMenuTest, CurrentIconBlinksEveryThirtyFramesAndAMoveRestartsTheCycle) {
    std::map<int, std::pair<uint32_t, uint32_t>> icons;  // items 0 and 1 at each flip
    ScriptedFrames frames;
    // Icons are read at each flip, so the map's keys are frame numbers and its values what was on
    // screen in that frame.
    frames.onFlip = [&](int f) { icons[f] = {Icon(0), Icon(1)}; };
    Tap(frames, 70, kDown);
    // Escape comes well after frame 101, the last one checked, so the loop is still running for
    // every frame looked up below.
    Tap(frames, 120, kEscape);
    EXPECT_EQ(screen_->MenuLoop(), 0);
    for (int f : {0, 29, 60, 70}) EXPECT_EQ(icons[f].first, kIconRgb[1]) << f;
    for (int f : {30, 59}) EXPECT_EQ(icons[f].first, kIconRgb[0]) << f;
    // Down is seen in frame 71, drawn before it acts; frame 72 lights item 1.
    EXPECT_EQ(icons[71].second, kIconRgb[2]);
    EXPECT_EQ(icons[72].second, kIconRgb[3]);
    EXPECT_EQ(icons[72].first, kIconRgb[0]);
    // Lit while the counter runs from 1 to 29 after the move.
    EXPECT_EQ(icons[100].second, kIconRgb[3]);
    EXPECT_EQ(icons[101].second, kIconRgb[2]);
}

TEST_F(WristMenuTest, F1OpensTheHelpMenuAndEscapeLeavesBothInTurn) {
    int flips = 0;
    auto corner = HelpDetour(*screen_, 2, 6, 10, &flips);
    EXPECT_EQ(corner[2], kBackgroundRgb);
    EXPECT_EQ(corner[4], kHelpPictureRgb) << "the help menu's border";
    EXPECT_EQ(corner[9], kBackgroundRgb) << "back on the screen";
    // Frames 0 to 10 make 11 flips, counting those shown by the help menu as well.
    EXPECT_EQ(flips, 11);
}
