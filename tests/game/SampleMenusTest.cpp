// The sample game's menu pictures: the sizes the menus draw them at, and
// scenes of the menus drawn with them for a person to look at.
#include "MenuTestUtil.h"

#include "game/ControlsMenu.h"
#include "game/GraphicsMenu.h"
#include "game/LanguageMenu.h"
#include "game/MiniGames.h"
#include "platform/Image.h"

using namespace menutest;

// The override is the only difference from the base fixture, so these tests measure the sample
// game's own pictures and texts.
class SampleMenusTest : public MenuTest {
protected:
    bool UseSampleGame() const override { return true; }
};

TEST_F(SampleMenusTest, WindowPicturesFitTheMenuWindow) {
    // Fatal checks, because the pixel loops below read the picture at window positions and need it
    // to cover the whole screen.
    ASSERT_EQ(win_->Background->Width(), 320);
    ASSERT_EQ(win_->Background->Height(), 240);
    EXPECT_EQ(win_->GrayGrid->Width(), win_->WinW);
    EXPECT_EQ(win_->GrayGrid->Height(), win_->WinH);
    EXPECT_EQ(win_->StatusIcons->Frames(), 6);
    // The screen inside the casing is the window's background colour, which
    // the title's gap in the upper line is drawn in.
    const platform::PixelBuffer& bg = win_->Background->FramePixels(0);
    // Mismatches are counted and checked once, so a wrong picture gives one failure instead of one
    // for each pixel. The mask drops the alpha byte, which Back() does not carry.
    int other = 0;
    for (int y = win_->WinY; y < win_->WinY + win_->WinH; ++y)
        for (int x = win_->WinX; x < win_->WinX + win_->WinW; ++x) other += (bg.GetPixel(x, y) & 0xFFFFFF) != Back();
    EXPECT_EQ(other, 0);
    EXPECT_NE(bg.GetPixel(win_->WinX - 1, win_->WinY) & 0xFFFFFF, Back()) << "a frame round the window";
}

TEST_F(SampleMenusTest, ScreenAndMessageScenes) {
    TTestScreen screen;
    screen.Init(win_.get(), settings_->Language->OptionsMenuTitle);
    screen.MenuItems = settings_->Language->MainMenuItems;
    // Cut or filled up to eight items, to match the eight entries in MenuStates.
    screen.MenuItems.resize(8);
    screen.MenuStates = {0, 0, 2, 0, 0, 2, 0, 0};
    screen.IsQuitting = 1;
    screen.MenuPos = 1;
    screen.AnimState = 1;
    screen.Draw(0);
    SaveScene("sample_menu");
    EXPECT_EQ(ScreenRgb(win_->WinX + 10, win_->WinY + 40), Back());
    screen.ShowMessage(settings_->Language->LanguageMenuRestart, {});
    SaveScene("sample_menu_message");
}

namespace {

// Whether every text of a language ends inside the menu window at the places
// the screens draw it, and each hint before the next one on its row.
void ExpectTextsFitTheWindow(const TLanguage& lang, const TRenderer& rend, const TWristMenu& win) {
    const int W = win.WinW;
    // TextWidth measures in the current font, so the menu font has to be set before any of the
    // widths below are taken.
    platform::SetFont(rend.FontMENU);
    auto width = [](const std::string& t) { return platform::TextWidth(t); };
    EXPECT_LE(lang.MenuArrowsX + width(lang.MenuArrows), lang.MenuEnterX);
    EXPECT_LE(lang.MenuEnterX + width(lang.MenuEnter), W);
    EXPECT_LE(lang.MenuEscBackX + width(lang.MenuEscBack), W);
    EXPECT_LE(lang.MenuEscQuitX + width(lang.MenuEscQuit), W);
    struct Column {
        // A reference, so the language must outlive the table; both last only for this call.
        const std::vector<std::string>& items;
        int x, end;  // where the items start and where the next column starts
    };
    // Lists without values may run to the window's edge W. The audio, graphics and controls items
    // must end at 98, 88 and 78, two pixels before their value columns at 100, 90 and 80.
    const Column columns[] = {
        {lang.MainMenuItems, 45, W},     {lang.NewgameMenuItems, 21, W}, {lang.OptionsMenuItems, 45, W},
        {lang.MinigamesMenuItems, 45, W}, {lang.AudioMenuItems, 15, 98}, {lang.GraphicsMenuItems, 15, 88},
        {lang.ControlsMenuItems, 15, 78},
    };
    for (const Column& c : columns)
        for (const std::string& item : c.items) EXPECT_LE(c.x + width(item), c.end) << item;
    // The value columns with the widest values they show.
    EXPECT_LE(100 + width(": 2.00"), W);
    EXPECT_LE(90 + width(": 1920x1080"), W);
    EXPECT_LE(90 + width(": " + lang.MsgOn), W);
    EXPECT_LE(90 + width(": " + lang.MsgOff), W);
    // Any of these keys can be bound, so each name has to fit the value column; KeyNames needs at
    // least 256 entries.
    for (int key = 1; key < 256; ++key) EXPECT_LE(80 + width(": " + lang.KeyNames[size_t(key)]), W) << key;
    // The paddle games' scores left and right of their title picture.
    EXPECT_LE(5 + width("VARN: 20"), 57);
    // The 21st point ends a game, so 20 is the highest score in play. The two limits leave columns
    // 57 to 107 for the title picture, which PaddleGameScenes holds to 48 pixels.
    EXPECT_LE(107 + width("COMP: 20"), W);
    // A slot's text box is 8 rows high.
    EXPECT_LE(platform::TextHeight(""), 8);
    // Titles use a wider limit than the items but another font, so the widths from here on are
    // measured anew.
    platform::SetFont(rend.FontMENUTITLE);
    for (const std::string* title :
         {&lang.MainMenuTitle, &lang.NewgameMenuTitle, &lang.LoadMenuTitle, &lang.SaveMenuTitle,
          &lang.OptionsMenuTitle, &lang.GraphicsMenuTitle, &lang.AudioMenuTitle, &lang.ControlsMenuTitle,
          &lang.LanguageMenuTitle, &lang.MinigamesMenuTitle})
        EXPECT_LE(8 + width(*title), W - 2) << *title;
    // The first slot's frame starts 12 rows below the slot screens' titles.
    platform::SetClsColor(0, 0, 0);
    platform::SetBlend(platform::Blend::Mask);
    for (const std::string* title : {&lang.LoadMenuTitle, &lang.SaveMenuTitle}) {
        // Clears the title drawn before, whose pixels would otherwise be counted against this one.
        platform::Cls();
        platform::SetColor(255, 255, 255);
        platform::DrawText(*title, 0, 0);
        platform::PixelBuffer px;
        // Grabs rows 12 to 15 under a title drawn at row 0. They must stay black, which means that
        // even letters reaching below the line end by row 11.
        ASSERT_TRUE(platform::GrabPixels(px, 0, 12, width(*title), 4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < px.Width(); ++x) EXPECT_EQ(px.GetPixel(x, y) & 0xFFFFFF, 0u) << *title << " " << x;
    }
    // The font is global state; the title font would otherwise stay set for whatever draws next.
    platform::SetFont(rend.FontDEF);
}

} // namespace

TEST_F(SampleMenusTest, TextsOfEveryLanguageFitTheWindow) {
    for (const std::string& name : {std::string(), std::string("Deutsch")}) {
        SCOPED_TRACE(name);
        settings_->LanguageFile = name;
        // Has to come before Language is dereferenced below, so that the checks see the texts just
        // loaded.
        settings_->LoadLanguage(name);
        ExpectTextsFitTheWindow(*settings_->Language, *rend_, *win_);
    }
}

TEST_F(SampleMenusTest, GermanIsOfferedAndItsTextsFitTheScreens) {
    TLanguageMenu languages;
    languages.Init(win_.get(), "Language Menu");
    languages.GetLanguages();
    ASSERT_EQ(languages.MenuItems, (std::vector<std::string>{"English (Default)", "Deutsch"}));

    settings_->LanguageFile = "Deutsch";
    settings_->LoadLanguage(settings_->LanguageFile);
    // Taken after LoadLanguage and used to the end of the test, so no other language may be loaded
    // further down.
    const TLanguage& de = *settings_->Language;
    EXPECT_EQ(de.MainMenuTitle, "Hauptmen\xFC") << "Latin-1 bytes";
    EXPECT_EQ(de.YesKey, 74);
    EXPECT_EQ(de.KeyNames[32], "Leertaste");
    EXPECT_EQ(de.KeyNames[65], "A") << "keys it does not name keep the built-in names";

    DefaultBindings(*settings_);
    TControlsMenu controls;
    controls.Init(win_.get(), de.ControlsMenuTitle);
    controls.MenuPos = 4;
    controls.AnimState = 1;
    controls.Draw(0);
    SaveScene("sample_menu_controls_de");
    {
        InputScript script;
        // Gives NewKey the key it waits for. Its prompt is still on the screen afterwards, and the
        // scene is saved from that.
        script.Answer(65);
        controls.NewKey(controls.MenuItems[4]);
    }
    SaveScene("sample_menu_newkey_de");
    TGraphicsMenu graphics;
    graphics.Init(win_.get(), de.GraphicsMenuTitle);
    // Draw is called without the menu's loop, so the current settings and the info texts are
    // filled in by hand first.
    graphics.GetCurrentSettings();
    graphics.UpdateInfos();
    graphics.Draw(0);
    SaveScene("sample_menu_graphics_de");
}

TEST_F(SampleMenusTest, HelpMenuAndItsFirstPageScenes) {
    const platform::ImagePtr items = resman_->GetImage("Data/Graphics/helpmenu_items.png");
    const platform::ImagePtr bottom = resman_->GetImage("Data/Graphics/Help/help_border_bottom2.png");
    // The picture is drawn from column 96, so it may be at most 216 pixels wide.
    EXPECT_LE(96 + items->Width(), 312) << "inside the frame's sides";
    EXPECT_EQ(bottom->Width(), 304);
    EXPECT_EQ(bottom->Height(), 8);
    ScriptedFrames frames;
    frames.At(2, [] { SaveScene("sample_help_menu"); });
    Tap(frames, 2, kEnter);  // the menu page
    frames.At(4, [] { SaveScene("sample_help_page"); });
    // The first Escape closes the page and the one at flip 8 closes the menu; without the second,
    // MenuLoop would not return.
    Tap(frames, 5, kEscape);
    Tap(frames, 8, kEscape);
    EXPECT_EQ(win_->HelpMenu->MenuLoop(), 0);
    EXPECT_GT(win_->HelpMenu->TextView->Pages.size(), 0u) << HELP_TEXT_FILES[0];
}

TEST_F(SampleMenusTest, PaddleGameScenes) {
    TMiniGamesMenu games;
    games.Init(win_.get(), settings_->Language->MinigamesMenuTitle);
    games.MenuPos = 1;
    games.AnimState = 1;
    games.Draw(0);
    SaveScene("sample_minigames_menu");
    const char* names[] = {"sample_batrix", "sample_skullnbones"};
    // The index links names to SubMenus, so both must list Batrix first.
    for (size_t g = 0; g < 2; ++g) {
        auto game = std::dynamic_pointer_cast<TBatrixScreen>(games.SubMenus[g]);
        ASSERT_TRUE(game);
        // The title stands between the two scores, above the field.
        EXPECT_LE(game->Title->Width(), 48);
        // With the field 12 rows below the window's top, this allows 12 - 1 - 1 = 10 rows.
        EXPECT_LE(game->Title->Height(), game->FieldY - 1 - (win_->WinY + 1));
        // The computer's paddle ends above the row where it returns the ball.
        EXPECT_LE(game->Paddle->Height(), 3);
        ScriptedFrames frames;
        frames.At(0, [&] { platform::InjectKeyDown(kLeft); });
        // Flip 75 lies past the 60 frames of waiting, so the ball is in the scene. The paddle
        // starts at column 76 or less and moves two pixels a frame, so it has been at the left
        // edge since about flip 38.
        frames.At(75, [&, g] {
            SaveScene(names[g]);
            platform::InjectKeyDown(kEscape);
        });
        EXPECT_EQ(game->MenuLoop(), 0);
        EXPECT_EQ(game->VarnX, 0) << "held Left all the way";
        // Left and Escape are still down here; a held Escape could end the second game before its
        // scene is saved.
        platform::ResetInput();
    }
}

TEST_F(SampleMenusTest, TitlePictureFillsTheScreenAndTheCrawlTextHasParagraphs) {
    platform::PixelBuffer title;
    // Loaded straight from the file, so the alpha values are those stored in the picture.
    ASSERT_TRUE(platform::LoadPng("Data/Graphics/" + GameConsts->TITLE_IMAGE + ".png", title));
    EXPECT_EQ(title.Width(), GameConsts->GR_WIDTH);
    EXPECT_EQ(title.Height(), GameConsts->GR_HEIGHT);
    // Counts the pixels whose top byte, the alpha, is not fully opaque.
    int clear = 0;
    for (int y = 0; y < title.Height(); ++y)
        for (int x = 0; x < title.Width(); ++x) clear += title.GetPixel(x, y) >> 24 != 0xFF ? 1 : 0;
    EXPECT_EQ(clear, 0) << "the title is drawn over a cleared screen and must cover it";

    const std::string text = ReadFile("Data/Text/" + GameConsts->SCROLLER_TXT + ".txt");
    // The search is for CR LF pairs, so a text saved with bare LF line ends fails here even if it
    // has empty lines.
    EXPECT_NE(text.find("\r\n\r\n"), std::string::npos) << "empty lines between paragraphs";
    EXPECT_GT(text.size(), 200u) << "paragraphs long enough to be wrapped";
}
