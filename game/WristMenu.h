#pragma once

#include "foundation/Language.h"
#include "foundation/NoiseMaker.h"
#include "foundation/Renderer.h"
#include "foundation/RessourceManager.h"
#include "foundation/Settings.h"
#include "platform/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The wrist computer: one small window over a full-screen background picture
// in which every menu page (a screen) is shown. A screen opens a sub-screen
// by running the sub-screen's MenuLoop from its own loop, so the stack of
// open screens is the call stack. The window and every screen are built once
// and live for the whole program, so a screen's cursor is where the user
// left it.

class TWristMenu;
class TWristMenuScreen;
class THelpMenuScreen;
class TMainMenu;
using TWristMenuPtr = std::shared_ptr<TWristMenu>;
using TSettingsPtr = std::shared_ptr<TSettings>;

// The version text drawn in the background's lower right corner.
inline constexpr const char* MENU_VERSION_TEXT = "v0.36";
// Cells of the item icons: six of 8 x 8, a pair per item state.
constexpr int MENU_ICON_SIZE = 8;
constexpr int MENU_ICON_CELLS = 6;
// Blink cycle of the current item in frames: lit for the first half.
constexpr int MENU_BLINK_FRAMES = 60;

// Item states, each naming a pair of icon cells.
constexpr uint8_t MENU_ITEM_NORMAL = 0;    // also: the language in use
constexpr uint8_t MENU_ITEM_UNMARKED = 1;  // the other languages
constexpr uint8_t MENU_ITEM_DISABLED = 2;  // keeps the normal text colour

class TWristMenu {
public:
    virtual ~TWristMenu() = default;

    int WinX = 0, WinY = 0;
    int WinW = 0, WinH = 0;
    platform::ImagePtr Background;   // drawn at (0, 0) under every screen
    platform::ImagePtr GrayGrid;     // laid over the window under a message
    platform::ImagePtr StatusIcons;  // MENU_ICON_CELLS cells
    int WinBackColor = 0;            // palette indexes
    int WinTextColor = 0;
    int WinSelTextColor = 0;         // current item, titles, lines, frames
    // Set by the front end after Create; its loop is the menu's.
    std::shared_ptr<TMainMenu> MainScreen;
    std::shared_ptr<THelpMenuScreen> HelpMenu;
    TRendererPtr Rend;
    TRessourceManagerPtr ResMan;
    TSettingsPtr Settings;  // its Language supplies every text of the menus
    TNoiseMakerPtr Snd;

    // Stores the rectangle and the objects, builds the help menu, then loads
    // the three pictures (a missing one ends the program).
    static TWristMenuPtr Create(int x, int y, int w, int h, const std::string& backgroundUrl,
                                const std::string& grayGridUrl, const std::string& iconsUrl, TRendererPtr rend,
                                TRessourceManagerPtr resMan, TSettingsPtr settings, TNoiseMakerPtr snd);
    // Palette indexes of the background, of text and of the highlight.
    virtual int SetColors(int back, int text, int selected);
    // The main screen's loop: 1 when quitting was confirmed, 0 to go back
    // to the attract sequence (also when no main screen is set).
    virtual int MenuLoop();
    // The background picture and the version text; the colour is kept.
    virtual int DrawBackground();
};

// A page shown inside the window: item texts with a state each, a cursor, a
// title and a modal loop.
class TWristMenuScreen {
public:
    virtual ~TWristMenuScreen() = default;

    std::vector<std::string> MenuItems;
    std::vector<uint8_t> MenuStates;  // MENU_ITEM_* per item
    uint8_t AnimState = 0;            // 1 while the current item is lit
    int MenuPos = 0;                  // the cursor
    TRendererPtr Rend;
    TRessourceManagerPtr ResMan;
    std::string MenuTitle;
    TWristMenu* Parent = nullptr;  // the window, which outlives its screens
    int ItemsX = 0, ItemsY = 0;    // first item's text from the window's corner
    int IsQuitting = 0;            // non-zero: the Escape hint offers to quit

    // Screens that override it call it first.
    virtual int Init(TWristMenu* parent, const std::string& title);
    // The screen with the grid and a framed, centred message over it; an
    // empty lines array shows the language's "press any key". Neither
    // refreshes nor waits.
    virtual int ShowMessage(const std::string& text, std::vector<std::string> lines);
    // The whole screen; a non-zero grid lays the grey grid over the window.
    // Does not refresh.
    virtual int Draw(int grid);
    virtual int MenuLoop() = 0;

protected:
    const TLanguage& Lang() const;
    // MenuItems = items, every state normal.
    void SetMenuItems(const std::vector<std::string>& items);

    // The colour of item i (set as the drawing colour) and its blink value.
    int SetItemColor(int i);
    // Item i's icon beside (x, y), in the given colour.
    void DrawItemIcon(int i, int blink, float x, float y, int color);
    // What every screen draws after its items: the hints, the two lines, the
    // title, the default font and the remembered colour, the grid.
    void DrawFrame(int grid, int rememberedColor);
    // The grey grid over the window, tinted with the window's background.
    void DrawGrid();
    // The common drawing without the grid, then ": " + value i beside item
    // i at the window's column x (the current one in the highlight colour),
    // then the grid.
    void DrawWithValues(const std::vector<std::string>& values, int column, int grid);

    // The keys of one screen's loop beyond Up, Down and F1.
    struct ScreenKeys {
        // Tested after Up and Down, before Enter: true when it acted.
        std::function<bool()> extra;
        // Enter on MenuPos: true leaves the loop with the result set
        // (empty: Enter is not looked at).
        std::function<bool(int& result)> enter;
        // Escape: true leaves with the result set (empty: leave with 0).
        std::function<bool(int& result)> escape;
        // F1 forgets all keyboard input before the help menu opens.
        bool clearKeysBeforeHelp = false;
        // F1 is tested before Escape, right after Enter.
        bool helpBeforeEscape = false;
    };
    // The common loop over n entries: blink, Up and Down with key repeat,
    // then the screen's keys and F1; one Refresh per frame.
    int ScreenLoop(int n, const ScreenKeys& keys);
    // The common loop over the items, Enter opening subMenus[MenuPos],
    // Escape leaving with 0.
    int SubMenuLoop(const std::vector<std::shared_ptr<TWristMenuScreen>>& subMenus);
    // The help menu over this screen, then this screen again.
    void OpenHelp();
    // ShowMessage, one frame, then the platform's wait for a key.
    int AskKey(const std::string& text, std::vector<std::string> lines);
};

// The unit's start-up: the widgets' unit first.
void WristMenuModuleInit();

// A menu text in capitals: a-z and the Latin-1 small letters with accents
// and umlauts (the texts are 8-bit Latin-1); other bytes, "\xDF" and "\xFF"
// included, stay as they are.
std::string UpperMenuText(std::string text);

// The message box's rows: words (up to and including a blank) are added to
// a row while it stays within maxWidth in the current font; rows are trimmed
// at both ends. A word wider than maxWidth gets a row of its own.
std::vector<std::string> WrapMenuText(std::string text, int maxWidth);
