/*
 * Runs the help page, where a cursor moves over the entries and Enter opens the chosen one's text
 * file. Init must come first: it stores the parent, whose renderer and images MenuLoop draws with,
 * and creates the one text view that ShowTextFile reloads for each file. MenuLoop keeps control
 * until Escape, and the view's own loop runs nested inside it.
 */
#include "game/HelpMenu.h"

#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "game/WristMenu.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

#include <iterator>

namespace {

constexpr int kBackColor = 4;  // palette index of the page behind the border

struct Picture {
    const char* url;
    float x, y;
};
constexpr Picture kBorder[] = {{"Data/Graphics/Help/help_border_top.png", 0, 0},
                               {"Data/Graphics/Help/help_border_left.png", 0, 8},
                               {"Data/Graphics/Help/help_border_right.png", 312, 8},
                               {"Data/Graphics/Help/help_border_bottom2.png", 8, 232},
                               {"Data/Graphics/helpmenu_items.png", 96, 16}};
constexpr const char* kCursor = "Data/Graphics/helpmenu_cursor.png";
// The cursor's top is 56 + 24 * entry: 56 for entry 0, 176 for entry 5.
constexpr float kCursorX = 48, kCursorY = 56, kEntryHeight = 24;

} // namespace

int THelpMenuScreen::Init(TWristMenu* parent) {
    Parent = parent;
    TextView = std::make_shared<TTextView>();
    TextView->Init(parent->Rend, parent->ResMan, HELP_PICTURE_DIR);
    return 0;
}

int THelpMenuScreen::ShowTextFile(const std::string& url) {
    // A negative size means no file; the result is 0 either way, so callers cannot tell whether
    // pages were shown.
    if (platform::GetFileSize(url) < 0) return 0;
    // A file that does not read leaves the view without pages: it shows
    // only its frame until Escape.
    TextView->LoadFile(url);
    TextView->ShowLoop(1);
    return 0;
}

int THelpMenuScreen::MenuLoop() {
    TRenderer& rend = *Parent->Rend;
    ForgetHits();
    platform::ImagePtr pictures[std::size(kBorder)];
    for (size_t i = 0; i < std::size(kBorder); ++i) pictures[i] = Parent->ResMan->GetImage(kBorder[i].url);
    platform::ImagePtr cursor = Parent->ResMan->GetImage(kCursor);
    int entry = 0;
    // Drawn again only after a key did something: the screen sits still.
    bool stale = true;
    for (;;) {
        const bool draw = stale;
        if (draw) {
            rend.SetClsColor16(kBackColor);
            platform::Cls();
            for (size_t i = 0; i < std::size(kBorder); ++i) rend.DrawImg(pictures[i], kBorder[i].x, kBorder[i].y, 0);
            rend.DrawImg(cursor, kCursorX, kCursorY + kEntryHeight * static_cast<float>(entry), 0);
            stale = false;
        }
        if (KeyRepeat(kKeyUp, 20, 4)) {
            // Adding HELP_ENTRIES keeps the dividend from going negative: up from entry 0 gives (6
            // + 0 - 1) % 6 = 5.
            entry = (HELP_ENTRIES + entry - 1) % HELP_ENTRIES;
            stale = true;
        } else if (KeyRepeat(kKeyDown, 20, 4)) {
            entry = (HELP_ENTRIES + entry + 1) % HELP_ENTRIES;
            stale = true;
        } else if (platform::KeyHit(kKeyF1)) {
            // Opens the last entry's file wherever the cursor is. The pages cover the menu, so it
            // is redrawn although entry has not changed.
            ShowTextFile(HELP_TEXT_FILES[HELP_ENTRIES - 1]);
            stale = true;
        } else if (platform::KeyHit(kKeyEnter)) {
            ShowTextFile(HELP_TEXT_FILES[entry]);
            stale = true;
        } else if (platform::KeyHit(kKeyEscape)) {
            break;
        }
        rend.Refresh(draw);
    }
    ForgetHits();
    return 0;
}
