/*
 * Builds the menu window and supplies what its pages share: drawing, message boxes and the key
 * loop. Control sits in ScreenLoop, which draws through the virtual Draw, hands keys to the page's
 * callbacks and reaches a sub-page by a nested MenuLoop call. Pages paint into the same window, so
 * a page must draw itself again once a nested one returns. Colour and font are state held by the
 * renderer: Draw, ShowMessage and DrawWithValues put back the caller's colour and leave FontDEF
 * selected.
 */
#include "game/WristMenu.h"

#include "foundation/Dialogs.h"
#include "foundation/IniParser.h"
#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "game/Game.h"
#include "game/HelpMenu.h"
#include "game/MainMenu.h"
#include "game/TextView.h"
#include "platform/Font.h"
#include "platform/Input.h"

#include <algorithm>

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kVersionColor = 4;  // palette index
constexpr float kVersionRight = 320, kVersionY = 230;
// Rows of the two lines, from the window's top.
constexpr int kUpperLineY = 6, kLowerLineY = 84;

} // namespace

TWristMenuPtr TWristMenu::Create(int x, int y, int w, int h, const std::string& backgroundUrl,
                                 const std::string& grayGridUrl, const std::string& iconsUrl, TRendererPtr rend,
                                 TRessourceManagerPtr resMan, TSettingsPtr settings, TNoiseMakerPtr snd) {
    auto win = std::make_shared<TWristMenu>();
    win->WinX = x;
    win->WinY = y;
    win->WinW = w;
    win->WinH = h;
    win->Rend = std::move(rend);
    win->ResMan = std::move(resMan);
    win->Settings = std::move(settings);
    win->Snd = std::move(snd);
    // A screen's Init copies Rend and ResMan out of the window, so both must be stored before
    // this. The screen gets a plain pointer, as an owning one would form a cycle with HelpMenu and
    // keep the window alive forever.
    win->HelpMenu = std::make_shared<THelpMenuScreen>();
    win->HelpMenu->Init(win.get());
    win->Background = win->ResMan->GetImage(backgroundUrl);
    win->GrayGrid = win->ResMan->GetImage(grayGridUrl);
    win->StatusIcons = win->ResMan->GetAnimImage(iconsUrl, MENU_ICON_SIZE, MENU_ICON_SIZE, 0, MENU_ICON_CELLS);
    return win;
}

int TWristMenu::SetColors(int back, int text, int selected) {
    WinBackColor = back;
    WinTextColor = text;
    WinSelTextColor = selected;
    return 0;
}

int TWristMenu::MenuLoop() { return MainScreen ? MainScreen->MenuLoop() : 0; }

int TWristMenu::DrawBackground() {
    // Saved as a colour value, not a palette index, so any colour the caller had set can be put
    // back.
    const int color = Rend->GetColorValue();
    Rend->SetColorValue(kWhite);
    Rend->DrawImg(Background, 0, 0, 0);
    Rend->SetColor16(kVersionColor);
    Rend->DrawTxtRight(MENU_VERSION_TEXT, kVersionRight, kVersionY);
    Rend->SetColorValue(color);
    return 0;
}

int TWristMenuScreen::Init(TWristMenu* parent, const std::string& title) {
    Parent = parent;
    Rend = parent->Rend;
    ResMan = parent->ResMan;
    MenuTitle = title;
    ItemsX = 45;
    ItemsY = 15;
    return 0;
}

// Read through Settings on each call, so the hints follow a change of language at the next
// drawing. Settings and its Language must be set by then.
const TLanguage& TWristMenuScreen::Lang() const { return *Parent->Settings->Language; }

void TWristMenuScreen::SetMenuItems(const std::vector<std::string>& items) {
    MenuItems = items;
    // MenuPos is left alone. A list that gets shorter can leave it past the end, where no item is
    // highlighted until Up or Down wraps it back into range.
    MenuStates.assign(MenuItems.size(), MENU_ITEM_NORMAL);
}

int TWristMenuScreen::SetItemColor(int i) {
    const uint8_t state = i < static_cast<int>(MenuStates.size()) ? MenuStates[i] : MENU_ITEM_NORMAL;
    Rend->SetColor16(Parent->WinTextColor);
    if (i != MenuPos) return 0;
    // A disabled item under the cursor keeps the text colour, but its icon still blinks, since
    // AnimState is returned either way.
    if (state != MENU_ITEM_DISABLED) Rend->SetColor16(Parent->WinSelTextColor);
    return AnimState;
}

void TWristMenuScreen::DrawItemIcon(int i, int blink, float x, float y, int color) {
    const uint8_t state = i < static_cast<int>(MenuStates.size()) ? MenuStates[i] : MENU_ITEM_NORMAL;
    Rend->SetColorValue(color);
    // Each state owns two neighbouring cells, unlit then lit: a disabled item (2) that is lit uses
    // cell 2 * 2 + 1 = 5, the last of the six.
    Rend->DrawImg(Parent->StatusIcons, x - MENU_ICON_SIZE, y, 2 * state + blink);
}

int TWristMenuScreen::Draw(int grid) {
    TWristMenu& w = *Parent;
    w.DrawBackground();
    // DrawBackground has restored the colour by now, so this is still the caller's.
    const int color = Rend->GetColorValue();
    platform::SetFont(Rend->FontMENU);
    for (int i = 0; i < static_cast<int>(MenuItems.size()); ++i) {
        const int blink = SetItemColor(i);
        const float x = static_cast<float>(w.WinX + ItemsX), y = static_cast<float>(w.WinY + ItemsY + 8 * i);
        Rend->DrawTxt(MenuItems[i], x, y);
        DrawItemIcon(i, blink, x, y, color);
    }
    DrawFrame(grid, color);
    return 0;
}

// Expects FontMENU to be selected already, because the hints are drawn before any font is set
// here.
void TWristMenuScreen::DrawFrame(int grid, int rememberedColor) {
    TWristMenu& w = *Parent;
    const TLanguage& lang = Lang();
    const float x = static_cast<float>(w.WinX), y = static_cast<float>(w.WinY);
    Rend->SetColor16(w.WinTextColor);
    Rend->DrawTxt(lang.MenuArrows, x + lang.MenuArrowsX, y + lang.MenuArrowsY);
    Rend->DrawTxt(lang.MenuEnter, x + lang.MenuEnterX, y + lang.MenuEnterY);
    if (IsQuitting != 0) Rend->DrawTxt(lang.MenuEscQuit, x + lang.MenuEscQuitX, y + lang.MenuEscQuitY);
    else Rend->DrawTxt(lang.MenuEscBack, x + lang.MenuEscBackX, y + lang.MenuEscBackY);

    Rend->SetColor16(w.WinSelTextColor);
    Rend->DrawRec(x + 2, y + kUpperLineY, static_cast<float>(w.WinW - 4), 1);
    Rend->DrawRec(x + 2, y + kLowerLineY, static_cast<float>(w.WinW - 4), 1);

    // The title cuts the upper line where it stands.
    platform::SetFont(Rend->FontMENUTITLE);
    Rend->SetColor16(w.WinBackColor);
    // TextWidth measures in the current font, so the title font has to be set first. A title 40
    // pixels wide clears 43 pixels from x + 6, leaving a gap of two pixels before the text and one
    // after it.
    Rend->DrawRec(x + 6, y + 6, static_cast<float>(platform::TextWidth(MenuTitle) + 3), 1);
    Rend->SetColor16(w.WinSelTextColor);
    Rend->DrawTxt(MenuTitle, x + 8, y + 2);

    platform::SetFont(Rend->FontDEF);
    Rend->SetColorValue(rememberedColor);
    if (grid != 0) DrawGrid();
}

void TWristMenuScreen::DrawGrid() {
    const int color = Rend->GetColorValue();
    Rend->SetColor16(Parent->WinBackColor);
    Rend->DrawImg(Parent->GrayGrid, static_cast<float>(Parent->WinX), static_cast<float>(Parent->WinY), 0);
    Rend->SetColorValue(color);
}

void TWristMenuScreen::DrawWithValues(const std::vector<std::string>& values, int column, int grid) {
    // The qualified call bypasses overrides, so a screen's own Draw can call this method without
    // endless recursion. The grid is held back because it must also cover the values.
    TWristMenuScreen::Draw(0);
    const TWristMenu& w = *Parent;
    const int color = Rend->GetColorValue();
    platform::SetFont(Rend->FontMENU);
    Rend->SetColor16(w.WinTextColor);
    auto drawValue = [&](size_t i) {
        Rend->DrawTxt(": " + values[i], static_cast<float>(w.WinX + column),
                      static_cast<float>(w.WinY + 15 + 8 * static_cast<int>(i)));
    };
    for (size_t i = 0; i < values.size(); ++i) drawValue(i);
    Rend->SetColor16(w.WinSelTextColor);
    // Draws the current value a second time over the first, now highlighted. The range test
    // matters when there are more items than values.
    if (MenuPos >= 0 && static_cast<size_t>(MenuPos) < values.size()) drawValue(static_cast<size_t>(MenuPos));
    Rend->SetColorValue(color);
    platform::SetFont(Rend->FontDEF);
    if (grid != 0) DrawGrid();
}

std::string UpperMenuText(std::string text) {
    for (char& ch : text) {
        // Plain char may be signed, which would make the accented letters negative and fail the
        // range tests. 0xE4 becomes 0xC4; 0xF7 is the division sign, not a letter.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) ch = static_cast<char>(c - 0x20);
    }
    return text;
}

// With 6 pixels for every character and maxWidth 30, "ab cd ef" gives "ab" and "cd ef": "ab cd "
// counts its blank and measures 36, while "cd ef" measures exactly 30 and fits. Empty text gives
// one empty row.
std::vector<std::string> WrapMenuText(std::string text, int maxWidth) {
    std::vector<std::string> rows(1);
    for (;;) {
        // Bound afresh on each pass, because emplace_back may move the rows and invalidate the old
        // reference.
        std::string& row = rows.back();
        while (!text.empty()) {
            const std::string word = NextWord(text);
            // A word too wide for any row takes an empty row alone, so that
            // the wrapping always goes on.
            if (platform::TextWidth(row + word) > maxWidth && !TrimText(row).empty()) break;
            row += word;
            text.erase(0, word.size());
            if (platform::TextWidth(row) > maxWidth) break;
        }
        row = TrimText(row);
        if (text.empty()) break;
        rows.emplace_back();
    }
    return rows;
}

int TWristMenuScreen::ShowMessage(const std::string& text, std::vector<std::string> lines) {
    TWristMenu& w = *Parent;
    Draw(1);
    if (lines.empty()) lines.push_back(Lang().MenuPressAnyKey);
    // Draw left FontDEF selected; the height, the wrapping and the centring below must all measure
    // in the font the message is drawn in.
    platform::SetFont(Rend->FontMENU);
    const int h = platform::TextHeight(text);
    const std::vector<std::string> rows = WrapMenuText(text, w.WinW - 6);

    int maxW = 0;
    for (const std::string& s : rows) maxW = std::max(maxW, platform::TextWidth(s));
    for (const std::string& s : lines) maxW = std::max(maxW, platform::TextWidth(s));
    const int rowCount = static_cast<int>(rows.size()), lineCount = static_cast<int>(lines.size());
    // The two extra rows are the blank ones above and below the message, the 1 is the separator.
    // With h = 8, two rows and one line the box is 41 high: rows at 8 and 16, separator at 32,
    // line at 33, ending at 41.
    const int boxH = (rowCount + lineCount + 2) * h + 1;
    const int top = w.WinY + (w.WinH - boxH) / 2;
    const int left = w.WinX + (w.WinW - maxW) / 2;
    auto centredX = [&](const std::string& s) {
        return static_cast<float>(w.WinX + (w.WinW - platform::TextWidth(s)) / 2);
    };

    const int color = Rend->GetColorValue();
    Rend->SetColor16(w.WinSelTextColor);
    Rend->DrawRec(static_cast<float>(left - 4), static_cast<float>(top - 1), static_cast<float>(maxW + 8),
                  static_cast<float>(boxH + 2));
    // Filling a box one pixel smaller on every side leaves the highlight rectangle visible as a
    // thin frame.
    Rend->SetColor16(w.WinBackColor);
    Rend->DrawRec(static_cast<float>(left - 3), static_cast<float>(top), static_cast<float>(maxW + 6),
                  static_cast<float>(boxH));

    Rend->SetColor16(w.WinSelTextColor);
    for (int k = 1; k <= rowCount; ++k)
        Rend->DrawTxt(rows[k - 1], centredX(rows[k - 1]), static_cast<float>(top + k * h));
    // One empty row after the message, then the separator above the lines.
    const int m = rowCount + 2;
    Rend->DrawRec(static_cast<float>(left), static_cast<float>(top + m * h), static_cast<float>(maxW), 1);
    Rend->SetColor16(w.WinTextColor);
    for (int k = 0; k < lineCount; ++k)
        Rend->DrawTxt(lines[k], centredX(lines[k]), static_cast<float>(top + m * h + 1 + k * h));

    Rend->SetColorValue(color);
    platform::SetFont(Rend->FontDEF);
    return 0;
}

int TWristMenuScreen::AskKey(const std::string& text, std::vector<std::string> lines) {
    ShowMessage(text, std::move(lines));
    // ShowMessage only draws, so without this the wait would begin before the message is on
    // screen.
    Rend->Refresh();
    return platform::WaitKey();
}

void TWristMenuScreen::OpenHelp() {
    Parent->HelpMenu->MenuLoop();
    Draw(0);
}

// At most one branch acts per frame, in the order tested. n is fixed for the whole loop, so a
// change in the number of entries is not followed.
int TWristMenuScreen::ScreenLoop(int n, const ScreenKeys& keys) {
    int counter = 0;
    // A screen that sits still is drawn once: a frame is drawn again only
    // after a key did something or the selection's blink turned.
    bool stale = true;
    // Matches neither blink value.
    int shownAnimState = -1;
    for (;;) {
        AnimState = counter < MENU_BLINK_FRAMES / 2 ? 1 : 0;
        const bool draw = stale || AnimState != shownAnimState;
        if (draw) {
            Draw(0);
            shownAnimState = AnimState;
            stale = false;
        }
        int result = 0;
        auto help = [&] {
            if (!platform::KeyHit(kKeyF1)) return false;
            if (keys.clearKeysBeforeHelp) ClearKeys();
            OpenHelp();
            return true;
        };
        if (KeyRepeat(kKeyUp, 20, 4)) {
            // Adding n keeps the left side from going negative: with five entries, Up from 0 gives
            // (5 + 0 - 1) % 5 = 4. The test on n prevents a division by zero.
            if (n > 0) MenuPos = (n + MenuPos - 1) % n;
            // Restarting the cycle shows the newly chosen item lit at once.
            counter = 0;
            stale = true;
        } else if (KeyRepeat(kKeyDown, 20, 4)) {
            if (n > 0) MenuPos = (n + MenuPos + 1) % n;
            counter = 0;
            stale = true;
        } else if (keys.extra && keys.extra()) {
            stale = true;
        } else if (keys.enter && platform::KeyHit(kKeyEnter)) {
            if (keys.enter(result)) return result;
            // The handler may have run another screen in this window, so this one has to be
            // painted again.
            stale = true;
        } else if (keys.helpBeforeEscape && help()) {
            stale = true;
        } else if (platform::KeyHit(kKeyEscape)) {
            // The emptiness test comes first because calling an empty std::function throws.
            // Without a handler, result is still 0.
            if (!keys.escape || keys.escape(result)) return result;
            stale = true;
        } else if (!keys.helpBeforeEscape) {
            if (help()) stale = true;
        }
        // Runs on frames without drawing too; the blink counter advances once per pass.
        Rend->Refresh(draw);
        counter = (counter + 1) % MENU_BLINK_FRAMES;
    }
}

int TWristMenuScreen::SubMenuLoop(const std::vector<std::shared_ptr<TWristMenuScreen>>& subMenus) {
    ScreenKeys keys;
    // Always returns false, so only Escape ends the loop and a sub-menu's result is dropped. Enter
    // on an item without a sub-menu merely redraws. Capturing subMenus by reference is fine
    // because the loop ends before this call does.
    keys.enter = [this, &subMenus](int&) {
        if (MenuPos >= 0 && static_cast<size_t>(MenuPos) < subMenus.size())
            subMenus[static_cast<size_t>(MenuPos)]->MenuLoop();
        return false;
    };
    return ScreenLoop(static_cast<int>(MenuItems.size()), keys);
}

void WristMenuModuleInit() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so that a nested call would return at once instead of starting
    // over.
    done = true;
    GuiModuleInit();
    GameModuleInit();
    TextViewModuleInit();  // the help menu's pages
}
