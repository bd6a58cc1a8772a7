/*
 * Runs the main menu and its sub-screens on scripted keys and checks what the loops return, the
 * state of menu and game, the files written and the pixels drawn. The fixture builds one window,
 * menu and game per test, and the tests share that game with the menu's screens. A script must be
 * complete before MenuLoop is called, because the call comes back only when a key ends the screen.
 * InputScript feeds screens that stay in the menu, and PlayScript feeds loops that also run a
 * level. Tests often set MenuPos directly instead of walking the cursor to an item.
 */
#include "GameTestUtil.h"
#include "GuiTestUtil.h"

#include "game/HelpMenu.h"
#include "game/LoadSaveMenus.h"
#include "game/MainMenu.h"
#include "game/OptionsMenu.h"
#include "platform/FileSystem.h"
#include "platform/Stream.h"

#include <algorithm>
#include <unistd.h>

namespace {

// The same numbers serve as key presses (Key) and as characters (Char); the name field of the save
// screen is ended with Char.
constexpr int kEnter = 13, kEscape = 27, kUp = 38, kDown = 40;

// The main menu in the front end's window over the sample game's pictures.
class MainMenuTest : public GameTest {
protected:
    void SetUp() override {
        // The base class comes first: the constants, renderer, resources, settings and sound used
        // below must exist by then.
        GameTest::SetUp();
        win = TWristMenu::Create(GameConsts->MENU_POSX, GameConsts->MENU_POSY, GameConsts->MENU_WIDTH,
                                 GameConsts->MENU_HEIGHT, "Data/Graphics/menu.png", "Data/Graphics/menu_graygrid.png",
                                 "Data/Graphics/menu_icons.png", rend, resman, settings, snd);
        win->SetColors(GameConsts->MENU_BACKCOLOR, GameConsts->MENU_TEXTCOLOR1, GameConsts->MENU_TEXTCOLOR2);
        menu = std::make_shared<TMainMenu>();
        win->MainScreen = menu;
        // Init takes the window as a plain pointer and builds the sub-screens, so SubMenus can be
        // read only after it.
        menu->Init(win.get(), Lang().MainMenuTitle);
        // The base class's game is freed and the member pointed at the menu's own, so that the
        // tests and the screens act on one and the same game.
        game->FreeGame();
        game = menu->Game;
        // at() throws if there is no fifth sub-screen, and the cast gives null if it has another
        // type; the fatal check then keeps the test body from running.
        skill = std::dynamic_pointer_cast<TSkillMenu>(menu->SubMenus.at(4));
        ASSERT_TRUE(skill);
    }
    void TearDown() override {
        // The test's references to screens and window go before the base class tears down what
        // they were built with.
        skill.reset();
        menu.reset();
        win.reset();
        GameTest::TearDown();
    }
    const TLanguage& Lang() const { return *settings->Language; }
    // Loads a level without going through the menu. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void LoadTestLevel() {
        WriteLevel("Small", {"..........", "..@.......", "##########"});
        ASSERT_TRUE(game->LoadLevel("Data/Levels/Small.map", 1, 0, 0, SKILL_NORMAL));
        // The menu's texts and states follow the game only when SetItems runs, so it has to come
        // after the load.
        menu->SetItems();
    }

    TWristMenuPtr win;
    std::shared_ptr<TMainMenu> menu;
    std::shared_ptr<TSkillMenu> skill;
};

TEST_F(MainMenuTest, InitBuildsTheFiveSubScreensAndTheItemsFollowTheLoadedLevel) {
    const auto& texts = Lang().MainMenuItems;
    // Nine texts serve eight items: the last one, index 8, replaces the text of item 4 while a
    // level is loaded.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(menu->MenuItems, std::vector<std::string>(texts.begin(), texts.begin() + 8));
    // Items 2 and 5 are in state 2 as long as no level is loaded and go to 0 with one; item 5 is
    // the one that ends the running game.
    EXPECT_EQ(menu->MenuStates, (std::vector<uint8_t>{0, 0, 2, 0, 0, 2, 0, 0}));
    EXPECT_EQ(menu->IsQuitting, 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSaveGameMenu>(menu->SubMenus.at(3)));
    EXPECT_TRUE(std::dynamic_pointer_cast<TLoadGameMenu>(menu->SubMenus.at(2)));
    EXPECT_EQ(menu->SubMenus.at(2)->MenuTitle, Lang().LoadMenuTitle);
    EXPECT_EQ(skill->Game, menu->Game);
    EXPECT_EQ(skill->MenuItems, Lang().NewgameMenuItems);
    EXPECT_EQ(skill->ItemsX, 21);

    LoadTestLevel();
    EXPECT_EQ(menu->MenuItems[4], texts[8]);
    EXPECT_EQ(menu->MenuStates, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0}));
    game->FreeLevel(0);
    // Freeing the level does not count as a refresh here; the items are set again before they are
    // checked.
    menu->SetItems();
    EXPECT_EQ(menu->MenuItems[4], texts[4]);
    EXPECT_EQ(menu->MenuStates[2], 2);
}

TEST_F(MainMenuTest, SkillScreenGivesTheSkillBitsAndAsksWhileAGameRuns) {
    struct Case {
        int downs;
        int skill;
    };
    // The result is 1 shifted left by the cursor position: 0, 1 and 2 downs give 1, 2 and 4. No
    // skill gives 0, which leaves that value for Escape.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 4}}) {
        // The position outlives a loop, so without this reset the second case would start where
        // the first one ended.
        skill->MenuPos = 0;
        InputScript script;
        for (int i = 0; i < c.downs; ++i) script.Key(kDown).Idle(1);
        script.Key(kEnter);
        EXPECT_EQ(skill->MenuLoop(), c.skill);
        EXPECT_EQ(script.Waits(), 0) << "no question without a game";
    }
    {
        InputScript script;
        script.Key(kEscape);
        EXPECT_EQ(skill->MenuLoop(), 0);
    }
    LoadTestLevel();
    ASSERT_TRUE(game->IsInGame());
    skill->MenuPos = 1;
    InputScript script;
    // The first Enter asks and gets Escape, so the loop goes on; the second Enter asks again and
    // gets the yes key, which returns skill 2 for position 1. That makes two waits.
    script.Key(kEnter).Idle(2).Key(kEnter).Answer(kEscape).Answer(Lang().YesKey);
    EXPECT_EQ(skill->MenuLoop(), 2);
    EXPECT_EQ(script.Waits(), 2) << "Escape answers no; the screen stays open";
    EXPECT_EQ(skill->MenuPos, 1);
}

TEST_F(MainMenuTest, QuitItemAndEscapeAskAndOnlyTheYesKeyQuits) {
    {
        InputScript script;
        // Up from the first item wraps to the last of the eight, position 7. The first question is
        // refused with N and the menu stays, so a second Enter is needed to quit.
        script.Key(kUp).Idle(1).Key(kEnter).Idle(2).Key(kEnter).Answer('N').Answer(Lang().YesKey);
        EXPECT_EQ(menu->MenuLoop(), 1);
        EXPECT_EQ(menu->MenuPos, 7);
        EXPECT_EQ(script.Waits(), 2);
        // The middle of the 320 by 240 screen, black once the fade is over.
        EXPECT_EQ(ScreenRgb(160, 120), 0u) << "the quit item fades out";
    }
    {
        InputScript script;
        script.Key(kEscape).Idle(2).Key(kEscape).Answer(kEscape).Answer(Lang().YesKey);
        EXPECT_EQ(menu->MenuLoop(), 1);
        EXPECT_EQ(script.Waits(), 2);
        // The block above left this pixel black, so a value other than 0 also shows that the menu
        // was drawn anew on its second run.
        EXPECT_NE(ScreenRgb(160, 120), 0u) << "Escape quits without a fade";
    }
}

TEST_F(MainMenuTest, BackToTheAttractSequenceWithoutAGame) {
    menu->MenuPos = 4;
    InputScript script;
    script.Key(kEnter);
    // 0 means the menu was left, 1 that the player quit; without a level item 4 leaves at once and
    // asks nothing.
    EXPECT_EQ(menu->MenuLoop(), 0);
    EXPECT_EQ(script.Waits(), 0);
}

// Runs a loop that plays the level loop: each step acts that many flips
// after the one before it (the level loop paces itself with sleeps, which
// the menu scripts would take for key waits).
struct PlayScript {
    struct Step {
        // Counted from the flip at which the previous step ran, or from 0 for the first: steps of
        // 2, 3 and 3 run at flips 2, 5 and 8 at the earliest.
        int after;
        std::function<void(GameDriver&)> act;
    };
    std::vector<Step> steps;
    // Neither this nor last is reset by Run, so a PlayScript is good for one run.
    size_t done = 0;
    int last = 0;
    int Run(const std::function<int()>& loop) {
        GameDriver driver(4000);
        driver.onFlip = [&](int f) {
            // An if and not a loop: at most one step runs per flip, even when the next one has a
            // distance of 0.
            if (done < steps.size() && f >= last + steps[done].after) {
                last = f;
                // The index moves on before the step acts, so a flip caused by the step itself
                // cannot run it a second time.
                steps[done++].act(driver);
            }
        };
        const int result = loop();
        EXPECT_FALSE(driver.GaveUp());
        // Steps left over mean that their expectations were never checked, which would otherwise
        // pass unnoticed.
        EXPECT_EQ(done, steps.size()) << "the loop ended before its script";
        return result;
    }
};

TEST_F(MainMenuTest, NewGameOnTheWorldMapPlaysUntilEscapeAndEndGameFreesIt) {
    // The level a new game starts with, given without folder and extension; Data/Levels/ and .map
    // are put around it.
    GameConsts->LVL_WORLDMAP = "WorldMap";
    PlayScript play;
    // Makes a step that presses one key. The key is captured by value because the step runs long
    // after this call has returned.
    auto hit = [](int key) { return [key](GameDriver& d) { d.Hit(key); }; };
    // Enter on item 0 opens the skill screen, Down and Enter take the second skill, and the level
    // then runs for 120 flips before Escape brings the menu back.
    play.steps = {{2, hit(kEnter)}, {3, hit(kDown)}, {3, hit(kEnter)}, {120, hit(kEscape)},
                  {120, [&](GameDriver& d) {
                       // Escape only leaves the level: the map stays loaded and the menu shows its
                       // texts for a running game.
                       EXPECT_TRUE(game->Map);
                       EXPECT_EQ(game->Config, settings);
                       EXPECT_EQ(menu->MenuItems[4], Lang().MainMenuItems[8]);
                       EXPECT_EQ(menu->MenuStates[5], 0);
                       EXPECT_EQ(game->RecordDemo, 0);
                       // Item 5 ends the game, which frees the map and puts up the high-score
                       // table.
                       menu->MenuPos = 5;
                       d.Hit(kEnter);
                   }},
                  // The high-score table stands (over a plain background: the
                  // test's game has no demo for it) until a key.
                  {3, hit('K')},
                  {3, [&](GameDriver& d) {
                       EXPECT_FALSE(game->Map);
                       // Now that the map is gone item 4 leaves the menu, which is how these play
                       // scripts bring MenuLoop to its end with 0.
                       menu->MenuPos = 4;
                       d.Hit(kEnter);
                   }}};
    EXPECT_EQ(play.Run([&] { return menu->MenuLoop(); }), 0);
    EXPECT_EQ(menu->MenuStates[5], 2);
    EXPECT_EQ(menu->MenuItems[4], Lang().MainMenuItems[4]);
}

TEST_F(MainMenuTest, NewGameOnALevelWithoutAHeroComesBackWithNothingLoaded) {
    // No @ in any row, so the level has no hero.
    WriteLevel("NoHero", {"..........", "..........", "##########"});
    GameConsts->LVL_WORLDMAP = "NoHero";
    InputScript script;
    PlayScript play;
    play.steps = {{2, [](GameDriver& d) { d.Hit(kEnter); }},
                  {3,
                   [](GameDriver& d) {
                       // Given before the key that starts the level, because the message waits for
                       // its answer before any further step can run.
                       d.Answer(kEnter);  // for the game object's "no hero" message
                       d.Hit(kEnter);
                   }},
                  {60, [&](GameDriver& d) {
                       EXPECT_FALSE(game->Map) << "the loop never runs without a hero";
                       EXPECT_EQ(game->RecordDemo, 0);
                       EXPECT_EQ(menu->MenuStates[2], 2);
                       menu->MenuPos = 4;
                       d.Hit(kEnter);
                   }}};
    EXPECT_EQ(play.Run([&] { return menu->MenuLoop(); }), 0) << "with nothing loaded item 4 leaves the menu";
}

TEST_F(MainMenuTest, AWorldMapNamedOutsideTheLevelFolderIsTakenAsMissing) {
    // The file is there and playable, but game.ini's name climbs: the new
    // game asks for a level instead, and Escape in the chooser starts none.
    WriteLevel("Hero", {"..........", "...@......", "##########"});
    // The path leads back to the very file written above, so it can only be the form of the name
    // that gets it refused.
    GameConsts->LVL_WORLDMAP = "../Levels/Hero";
    // Starts the log empty, so that the line searched for below must come from this run.
    WriteFile("log.txt", "");
    PlayScript play;
    // The two Enters choose the new game and the first skill; the Escape 30 flips later meets the
    // level chooser.
    play.steps = {{2, [](GameDriver& d) { d.Hit(kEnter); }},
                  {3, [](GameDriver& d) { d.Hit(kEnter); }},
                  {30, [](GameDriver& d) { d.Hit(kEscape); }},
                  {30, [&](GameDriver& d) {
                       EXPECT_FALSE(game->Map);
                       menu->MenuPos = 4;
                       d.Hit(kEnter);
                   }}};
    EXPECT_EQ(play.Run([&] { return menu->MenuLoop(); }), 0);
    // The byte E4 is the a with umlaut in Latin-1; the escape ends there because the s after it is
    // no hex digit. The path is logged as put together, with its climbing part still in it.
    EXPECT_NE(ReadFile("log.txt").find("Unzul\xE4ssiger Dateiname abgelehnt: \"Data/Levels/../Levels/Hero.map\""),
              std::string::npos);
}

TEST_F(MainMenuTest, TheNewGameChooserStaysInTheLevelFolderWhoseLevelsSaveAndLoad) {
    // No world map named: the chooser opens in Data/Levels and offers no
    // ".." out of it, so Enter on its first entry starts Level1.map.
    GameConsts->LVL_WORLDMAP = "";
    PlayScript play;
    auto hit = [](int key) { return [key](GameDriver& d) { d.Hit(key); }; };
    // The three Enters choose the new game, the first skill and the first entry of the chooser.
    play.steps = {{2, hit(kEnter)}, {3, hit(kEnter)}, {30, hit(kEnter)},
                  {120, [&](GameDriver& d) {
                       EXPECT_TRUE(game->Map);
                       // StoredLevelPath gives the path in capitals, whatever the spelling on
                       // disk.
                       EXPECT_EQ(StoredLevelPath(game->CurrentLevel), "DATA/LEVELS/LEVEL1.MAP");
                       d.Hit(kEscape);
                   }},
                  {120, [&](GameDriver& d) {
                       // The level is still loaded after Escape. Saving it and loading the same
                       // slot shows that the path stored for a chosen level is accepted again;
                       // both calls return 0 on success.
                       EXPECT_EQ(game->SaveGame("chosen", 0), 0);
                       EXPECT_EQ(game->LoadGame(0), 0);
                       menu->MenuPos = 5;
                       d.Hit(kEnter);
                   }},
                  {3, hit('K')},
                  {3, [&](GameDriver& d) {
                       menu->MenuPos = 4;
                       d.Hit(kEnter);
                   }}};
    EXPECT_EQ(play.Run([&] { return menu->MenuLoop(); }), 0);
}

TEST_F(MainMenuTest, AVictoryTextNamedOutsideTheTextFolderIsLeftOutAsAMissingOne) {
    // The hero stands past the left edge: the first frame wins the game.
    WriteLevel("Won", {"..........", ".@........", "##########"});
    // The text exists at the place the name leads to, so taking the name would put a page on the
    // screen and hold up the table.
    WriteFile("Data/Text/Shown.txt", "a text");
    GameConsts->LVL_WORLDMAP = "Won";
    GameConsts->TF_VICTORY = "../Text/Shown";
    WriteFile("log.txt", "");
    PlayScript play;
    play.steps = {{2, [](GameDriver& d) { d.Hit(kEnter); }},
                  {3, [](GameDriver& d) { d.Hit(kEnter); }},
                  // The high-score table, straight after the level: no page
                  // of text waits for Escape before it.
                  {300, [&](GameDriver& d) {
                       EXPECT_FALSE(game->Map);
                       EXPECT_NE(ReadFile("log.txt").find(
                                     "Unzul\xE4ssiger Dateiname abgelehnt: \"Data/Text/../Text/Shown.txt\""),
                                 std::string::npos);
                       d.Hit(kEscape);  // ends the table (or the text page that should not be there)
                   }},
                  {3, [&](GameDriver& d) {
                       menu->MenuPos = 4;
                       d.Hit(kEnter);
                   }}};
    EXPECT_EQ(play.Run([&] { return menu->MenuLoop(); }), 0);
}

TEST_F(MainMenuTest, SaveThenLoadThroughTheSlotScreens) {
    LoadTestLevel();
    auto load = std::dynamic_pointer_cast<TLoadGameMenu>(menu->SubMenus.at(2));
    auto save = std::dynamic_pointer_cast<TSaveGameMenu>(menu->SubMenus.at(3));
    {
        InputScript script;
        // Two downs lead to slot 2 and Enter opens its name field. Char(kEnter) ends the field and
        // saves, after which the loop ends by itself without an Escape.
        script.Key(kDown).Idle(1).Key(kDown).Idle(1).Key(kEnter).Idle(2).Type("Hero").Char(kEnter);
        EXPECT_EQ(save->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
    }
    ASSERT_EQ(platform::GetFileType(SaveSlotPath(2)), platform::FileType::File);
    {
        // An empty slot ignores Enter; Escape leaves.
        InputScript script;
        // Up from slot 0 wraps to slot 5, the last of six, which is empty.
        script.Key(kUp).Idle(1).Key(kEnter).Idle(2).Key(kEscape);
        EXPECT_EQ(load->MenuLoop(), 0);
        EXPECT_EQ(load->MenuItems, (std::vector<std::string>{"", "", "Hero", "", "", ""}));
        EXPECT_EQ(load->MenuPos, 5);
    }
    {
        // The field starts with the old name; Escape in it, then Escape leaves.
        InputScript script;
        // The cursor still stands on slot 2 from the save above, so Enter opens that slot without
        // any moves. The first Escape goes to the field as a character, the second to the screen
        // as a key.
        script.Key(kEnter).Idle(2).Type("X").Char(kEscape).Idle(2).Key(kEscape);
        EXPECT_EQ(save->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
        EXPECT_EQ(save->MenuPos, 2);
        platform::StreamPtr file = platform::OpenStream(SaveSlotPath(2));
        ASSERT_TRUE(file);
        // The name is the first string in a slot's file; had the edit been saved it would read
        // HeroX.
        EXPECT_EQ(file->ReadString(), "Hero") << "nothing saved";
    }
    {
        // Loading plays the slot at once; Escape in the level comes back.
        game->FreeLevel(0);
        // With level and game both freed, whatever is loaded afterwards has to come from the slot.
        game->FreeGame();
        // The earlier run left this screen on slot 5.
        load->MenuPos = 2;
        PlayScript play;
        play.steps = {{2, [](GameDriver& d) { d.Hit(kEnter); }}, {120, [](GameDriver& d) { d.Hit(kEscape); }}};
        EXPECT_EQ(play.Run([&] { return load->MenuLoop(); }), 0);
        EXPECT_TRUE(game->Map);
        // The test does not call SetItems here, so the load itself must have refreshed the main
        // menu.
        EXPECT_EQ(menu->MenuItems[4], Lang().MainMenuItems[8]);
    }
}

TEST_F(MainMenuTest, AFailedLoadOrSaveSaysSoInTheWindowAndTheRunningGameStays) {
    LoadTestLevel();
    auto load = std::dynamic_pointer_cast<TLoadGameMenu>(menu->SubMenus.at(2));
    auto save = std::dynamic_pointer_cast<TSaveGameMenu>(menu->SubMenus.at(3));
    // Kept to compare by identity: a failed load must leave this very map in place, not one like
    // it.
    const TLevelMapPtr map = game->Map;
    // Nothing has been saved in this test yet, so the folder has to be made for the bad slot file.
    ASSERT_TRUE(platform::CreateDirectory("Saves"));
    WriteFile(SaveSlotPath(1), "not a save game");
    // The screen at a key wait, with the blink state it was drawn in.
    platform::PixelBuffer shown;
    uint8_t blink = 0;
    // Draws the expected message over the same screen and compares it with the captured picture
    // pixel by pixel. The blink state is put back first, since a selection in the other state
    // would differ even with the right text.
    auto expectShown = [&](TLoadGameMenu& screen, const std::string& text) {
        // An empty picture means that no key wait was seen, and there would be no pixels to
        // compare.
        ASSERT_GT(shown.Width(), 0);
        screen.AnimState = blink;
        screen.ShowMessage(text, {});
        const platform::PixelBuffer want = ScreenPixels();
        EXPECT_TRUE(std::equal(shown.Data(), shown.Data() + 320 * 240, want.Data())) << text;
    };
    {
        load->MenuPos = 1;
        InputScript script;
        // The message stands only while it waits for its key, so the picture is taken here and not
        // after the loop.
        script.onWait = [&] {
            shown = ScreenPixels();
            blink = load->AnimState;
            SaveScene("load-failed");
        };
        // The first Enter tries slot 1, the answer closes the message, and the list is still open
        // and needs Escape.
        script.Key(kEnter).Answer(kEnter).Idle(2).Key(kEscape);
        EXPECT_EQ(load->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
        EXPECT_EQ(script.Waits(), 1);
        EXPECT_EQ(game->Map, map);
        EXPECT_EQ(game->IsInGame(), 1);
        expectShown(*load, Lang().LoadMenuFailed);
    }
    {
        // The temporary file cannot be made, so the save fails; the slot
        // list stays open until Escape.
        ASSERT_TRUE(platform::CreateDirectory(SaveSlotPath(0) + ".tmp" + std::to_string(::getpid())));
        save->MenuPos = 0;
        // Without this, a save that failed silently would be compared with the picture left from
        // the load above.
        shown = {};
        InputScript script;
        script.onWait = [&] {
            shown = ScreenPixels();
            blink = save->AnimState;
        };
        script.Key(kEnter).Idle(2).Type("Lost").Char(kEnter).Answer(kEnter).Idle(2).Key(kEscape);
        EXPECT_EQ(save->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
        EXPECT_EQ(script.Waits(), 1);
        // The failed save leaves no file in the slot, not even an empty one.
        EXPECT_EQ(platform::GetFileType(SaveSlotPath(0)), platform::FileType::None);
        expectShown(*save, Lang().SaveMenuFailed);
    }
}

TEST_F(MainMenuTest, ANameLongerThanItsBoxScrollsInTheFieldAndRunsOnUnclippedInTheList) {
    LoadTestLevel();
    auto save = std::dynamic_pointer_cast<TSaveGameMenu>(menu->SubMenus.at(3));
    save->MenuPos = 3;
    const std::string longName(60, 'W');
    // Widths are measured in the current font, so the menu's font is set for the measuring and the
    // default one put back afterwards.
    platform::SetFont(rend->FontMENU);
    // The slots are 11 pixels apart and the first text row is at WinY + 15, so slot 3 has its row
    // at WinY + 48.
    const int boxLeft = win->WinX + 7, boxRight = win->WinX + win->WinW - 7, y = win->WinY + 15 + 11 * 3;
    // The rest of the test means something only if the name really is wider than its box.
    ASSERT_GT(platform::TextWidth(longName), boxRight - boxLeft);
    platform::SetFont(rend->FontDEF);
    // The field's row while the whole name is typed: the text ends at the
    // caret on the field's right edge, and nothing of it leaves the field.
    const uint32_t sel = Palette(win->WinSelTextColor);
    // -1 stands for a probe that never ran; both checks below then fail.
    int inkAtRightEnd = -1, inkOutside = -1;
    {
        InputScript script;
        script.Key(kEnter).Idle(2).Type(longName).Idle(31).Do([&] {
            inkAtRightEnd = inkOutside = 0;
            for (int yy = y; yy < y + 8; ++yy) {
                // Seven columns just inside the right end are counted; boxRight - 1 to boxRight +
                // 1 belong to neither count, so the frame is not taken for text.
                for (int x = boxRight - 8; x < boxRight - 1; ++x) inkAtRightEnd += ScreenRgb(x, yy) == sel;
                for (int x = boxRight + 2; x < 320; ++x) inkOutside += ScreenRgb(x, yy) == sel;  // past the frame
            }
            SaveScene("menu-save-long-name");
        });
        script.Char(kEnter);
        EXPECT_EQ(save->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
    }
    EXPECT_GT(inkAtRightEnd, 3) << "the last letters show at the field's end";
    EXPECT_EQ(inkOutside, 0);
    platform::StreamPtr file = platform::OpenStream(SaveSlotPath(3));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->ReadString(), longName) << "typed in full";

    // Entered again, the field starts with the whole name.
    {
        InputScript script;
        // The cursor is still on slot 3, and X is added behind the stored name.
        script.Key(kEnter).Idle(2).Type("X").Char(kEnter);
        EXPECT_EQ(save->MenuLoop(), 0);
    }
    file = platform::OpenStream(SaveSlotPath(3));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->ReadString(), longName + "X");

    // The list draws it on over the box's frame up to the screen's edge,
    // also a name far longer than any screen.
    save->MenuPos = 0;
    // Puts a name in slot 0 without any file and returns the eight pixel rows of its text, 320
    // values each, so an index modulo 320 is the x position.
    auto row = [&](const std::string& slotName) {
        save->MenuItems = {slotName, "", "", "", "", ""};
        save->Draw(0);
        std::vector<uint32_t> px;
        for (int yy = win->WinY + 15; yy < win->WinY + 23; ++yy)
            for (int x = 0; x < 320; ++x) px.push_back(ScreenRgb(x, yy));
        return px;
    };
    // A one-letter name fits its box; comparing with it cancels the frame and the background, so
    // what differs is the long name.
    const std::vector<uint32_t> plain = row("W");
    // The second name has 1048576 letters.
    for (const std::string& name : {longName, std::string(1 << 20, 'W')}) {
        const std::vector<uint32_t> named = row(name);
        int pastBox = 0, atEdge = 0;
        for (size_t i = 0; i < named.size(); ++i) {
            const int x = int(i % 320);
            pastBox += x >= boxRight && named[i] != plain[i];
            // The last six columns, 314 to 319.
            atEdge += x >= 314 && named[i] != plain[i];
        }
        EXPECT_GT(pastBox, 20) << name.size();
        EXPECT_GT(atEdge, 0) << name.size();
    }
    SaveScene("menu-save-long-name-list");
}

TEST_F(MainMenuTest, TheSlotScreensTestEnterThenF1ThenEscape) {
    // Counts the help menu's openings instead of showing it.
    struct CountingHelp : THelpMenuScreen {
        int opened = 0;
        int MenuLoop() override {
            ++opened;
            // Also drops an Escape pressed in the same frame as F1, which is why the slot screen
            // does not leave after the help menu returns.
            platform::FlushKeys();  // as the help menu does on opening
            return 0;
        }
    };
    auto help = std::make_shared<CountingHelp>();
    // Set before the screens run, so F1 opens the counting one.
    win->HelpMenu = help;
    LoadTestLevel();
    auto save = std::dynamic_pointer_cast<TSaveGameMenu>(menu->SubMenus.at(3));
    auto load = std::dynamic_pointer_cast<TLoadGameMenu>(menu->SubMenus.at(2));
    // Returns an action that presses and releases both keys within one frame, a before b.
    auto both = [](int a, int b) {
        return [a, b] {
            for (int key : {a, b}) {
                platform::InjectKeyDown(key);
                platform::InjectKeyUp(key);
            }
        };
    };
    constexpr int kF1 = 112;
    {
        // Enter and F1 in one frame: the name field opens; F1 and Escape in
        // one frame: the help menu opens and the screen stays.
        save->MenuPos = 4;
        InputScript script;
        // The field opens and takes the typed name, and F1 is not acted on: Enter is tested first.
        script.Idle(1).Do(both(kEnter, kF1)).Idle(2).Type("Both").Char(kEnter);
        EXPECT_EQ(save->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
        EXPECT_EQ(platform::GetFileType(SaveSlotPath(4)), platform::FileType::File);
        EXPECT_EQ(help->opened, 0);
    }
    {
        InputScript script;
        // Escape is injected ahead of F1, yet the help menu opens, so the order of the tests
        // decides and not that of the presses. The later Escape is what leaves the screen.
        script.Idle(1).Do(both(kEscape, kF1)).Idle(3).Key(kEscape);
        EXPECT_EQ(load->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
        // Had the first Escape closed the screen, the second would still be waiting here.
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(help->opened, 1);
    }
}

TEST_F(MainMenuTest, SlotBoxesShowTheEmptyTextCentredAndTheNameAtTheLeft) {
    auto load = std::dynamic_pointer_cast<TLoadGameMenu>(menu->SubMenus.at(2));
    // The items are set by hand and drawn without the loop, so no slot files are needed; the blink
    // state is fixed below for a lit selection.
    load->MenuItems = {"Hero", "", "", "", "", ""};
    load->MenuPos = 0;
    load->AnimState = 1;
    load->Draw(0);
    const int x = win->WinX, y = win->WinY;
    const uint32_t sel = Palette(win->WinSelTextColor), text = Palette(win->WinTextColor),
                   back = Palette(win->WinBackColor);
    EXPECT_EQ(ScreenRgb(x + 5, y + 14), sel) << "the current slot's frame is lit";
    // Slot k has the top of its frame at WinY + 14 + 11 * k, so this is slot 1, in the plain text
    // colour.
    EXPECT_EQ(ScreenRgb(x + 5, y + 25), text);
    EXPECT_EQ(ScreenRgb(x + 6, y + 15 + 11 * 5), back);
    EXPECT_EQ(ScreenRgb(x + 5, y + 15 + 11 * 5 + 8), text) << "the sixth box ends at WinY + 79";
    EXPECT_NE(ScreenRgb(x + 5, y + 79), text);
    // Counts the pixels of one colour in a strip eight rows high, the height of a line of text.
    auto count = [&](int top, int left, int w, uint32_t rgb) {
        int n = 0;
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < w; ++i) n += ScreenRgb(left + i, top + j) == rgb ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(y + 15, x + 7, 20, sel), 0) << "the name in the highlight colour";
    EXPECT_EQ(count(y + 26, x + 7, 20, text), 0) << "the empty text is not at the left";
    EXPECT_GT(count(y + 26, x + 50, win->WinW - 100, text), 0) << "the empty text is centred";
}

TEST_F(MainMenuTest, EveryScreenKeepsItsTextInsideTheWindow) {
    // The German texts loaded at the end and the list of the language screen come from this
    // folder.
    std::filesystem::create_symlink(std::filesystem::path(QUORVANE_TEST_DATA) / "Languages", "Data/Languages");
    const int x0 = win->WinX, y0 = win->WinY, x1 = x0 + win->WinW, y1 = y0 + win->WinH;
    const uint32_t text = Palette(win->WinTextColor), sel = Palette(win->WinSelTextColor);
    // Pixels in the menu's text colours outside the window, beyond those of
    // the background picture itself.
    auto strays = [&] {
        const platform::PixelBuffer& bg = win->Background->FramePixels(0);
        const platform::PixelBuffer screen = ScreenPixels();
        int n = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
                const uint32_t c = screen.GetPixel(x, y) & 0xFFFFFF;
                // A pixel counts only where the picture itself has another colour, as the
                // background may contain the text colours too. Alpha is masked off because the
                // palette colours are compared without it.
                n += (c == text || c == sel) && c != (bg.GetPixel(x, y) & 0xFFFFFF);
            }
        return n;
    };
    auto look = [&](const char* scene) {
        SaveScene(scene);
        EXPECT_EQ(strays(), 0) << scene;
    };
    auto draw = [&](TWristMenuScreen& screen, int pos, const char* scene) {
        screen.MenuPos = pos;
        screen.AnimState = 1;
        screen.Draw(0);
        look(scene);
    };
    // A question over its screen, seen while it waits for the answer.
    auto ask = [&](const char* scene, const std::function<int()>& question) {
        InputScript script;
        script.onWait = [&] { look(scene); };
        // N refuses, so the question returns 0 and the state stays as it was for the next picture.
        script.Answer('N');
        EXPECT_EQ(question(), 0);
        EXPECT_EQ(script.Waits(), 1);
    };
    draw(*menu, 0, "menu-main");
    ask("menu-main-askquit", [&] { return menu->AskQuit(); });
    draw(*skill, 1, "menu-skill");

    // The menu's texts for a running game, the restart question and the saves below need a loaded
    // level.
    LoadTestLevel();
    draw(*menu, 4, "menu-main-ingame");
    ask("menu-skill-askrestart", [&] { return skill->AskRestart(); });
    ASSERT_EQ(game->SaveGame("Green Hills", 0), 0);
    ASSERT_EQ(game->SaveGame("The waterfall, second try", 3), 0);
    auto load = menu->SubMenus.at(2), save = menu->SubMenus.at(3);
    {
        load->MenuPos = 0;
        InputScript script;
        // The real loop runs here instead of a bare Draw, so that the names are read from the
        // slots just saved.
        script.Idle(2).Do([&] { look("menu-load"); }).Key(kEscape);
        EXPECT_EQ(load->MenuLoop(), 0);
        EXPECT_EQ(load->MenuItems[3], "The waterfall, second try");
    }
    {
        save->MenuPos = 1;
        InputScript script;
        // The first Escape drops the typed name and the second, on the next line, leaves the
        // screen.
        script.Key(kEnter).Idle(2).Type("Caves").Do([&] { look("menu-save-name"); }).Char(kEscape).Idle(2);
        script.Key(kEscape);
        EXPECT_EQ(save->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
    }

    auto options = std::dynamic_pointer_cast<TOptionsMenu>(menu->SubMenus.at(1));
    ASSERT_TRUE(options);
    draw(*options, 2, "menu-options");
    draw(*options->SubMenus.at(1), 0, "menu-audio");
    {
        TWristMenuScreen& languages = *options->SubMenus.at(3);
        InputScript script;
        script.Key(kDown).Idle(2).Do([&] { look("menu-language"); }).Key(kEscape);
        EXPECT_EQ(languages.MenuLoop(), 0);
        EXPECT_EQ(languages.MenuItems, (std::vector<std::string>{"English (Default)", "Deutsch"}));
    }
    draw(*menu->SubMenus.at(0), 0, "menu-minigames");

    settings->LoadLanguage("Deutsch");
    // The items hold texts of the old language until they are set again.
    menu->SetItems();
    draw(*menu, 4, "menu-main-de");
    ask("menu-main-askquit-de", [&] { return menu->AskQuit(); });
}

} // namespace
