#include "game/LoadSaveMenus.h"

#include "foundation/KeyCodes.h"
#include "foundation/Widgets.h"
#include "game/MainMenu.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/Stream.h"

namespace {

// The first box's text from the window's top, and the boxes' spacing.
constexpr int kSlotTop = 15, kSlotStep = 11;
// A name's room in its box: from 7 pixels inside the window to 7 before its
// right edge.
constexpr int kNameInset = 7;

} // namespace

bool TLoadGameMenu::SlotExists(int slot) {
    return platform::GetFileType(platform::ResolvePath(SaveSlotPath(slot))) == platform::FileType::File;
}

void TLoadGameMenu::ReadSlotNames() {
    // Every slot starts out empty, so one without a file, or whose file cannot be opened, is drawn
    // with the empty-slot text.
    MenuItems.assign(SAVE_SLOTS, std::string());
    for (int i = 0; i < SAVE_SLOTS; ++i) {
        if (!SlotExists(i)) continue;
        platform::StreamPtr file = platform::OpenStream(platform::ResolvePath(SaveSlotPath(i)));
        // A damaged count is cut to what the file holds.
        if (file) MenuItems[static_cast<size_t>(i)] = file->ReadString();
    }
}

int TLoadGameMenu::Draw(int grid) {
    TWristMenu& w = *Parent;
    w.DrawBackground();
    const int color = Rend->GetColorValue();
    platform::SetFont(Rend->FontMENU);
    for (int i = 0; i < SAVE_SLOTS; ++i) {
        const int y = w.WinY + kSlotTop + kSlotStep * i;
        Rend->SetColor16(i == MenuPos && AnimState == 1 ? w.WinSelTextColor : w.WinTextColor);
        Rend->DrawRec(static_cast<float>(w.WinX + 5), static_cast<float>(y - 1), static_cast<float>(w.WinW - 10), 10);
        Rend->SetColor16(w.WinBackColor);
        Rend->DrawRec(static_cast<float>(w.WinX + 6), static_cast<float>(y), static_cast<float>(w.WinW - 12), 8);
        Rend->SetColor16(i == MenuPos ? w.WinSelTextColor : w.WinTextColor);
        const std::string name = static_cast<size_t>(i) < MenuItems.size() ? MenuItems[static_cast<size_t>(i)] : "";
        if (!name.empty()) {
            // Unclipped, a long name runs on over the box; what lies past the
            // screen's edge is left out (a damaged save's name may be huge).
            const int x = w.WinX + kNameInset;
            const size_t onScreen = platform::CharsThatFit(name, static_cast<int>(Rend->Width) - x) + 1;
            Rend->DrawTxt(name.substr(0, onScreen), static_cast<float>(x), static_cast<float>(y));
        } else {
            const std::string& empty = Lang().MsgEmpty;
            Rend->DrawTxt(empty, static_cast<float>(w.WinX + (w.WinW - platform::TextWidth(empty)) / 2),
                          static_cast<float>(y));
        }
    }
    DrawFrame(grid, color);
    return 0;
}

// Drawing, the edit field and the cut of the old name all use this width, so they agree: a window
// 200 wide leaves 186 pixels.
int TLoadGameMenu::NameRoom() const { return Parent->WinW - 2 * kNameInset; }

TWristMenuScreen::ScreenKeys TLoadGameMenu::SlotKeys() {
    ReadSlotNames();
    ScreenKeys keys;
    // These screens look at F1 before Escape.
    keys.helpBeforeEscape = true;
    return keys;
}

void TLoadGameMenu::ShowFailure(const std::string& text) {
    AskKey(text, {});
    Draw(0);
}

void TLoadGameMenu::ShowBusy() {
    Draw(1);
    Rend->Refresh();
    Draw(1);
}

int TLoadGameMenu::MenuLoop() {
    ScreenKeys keys = SlotKeys();
    keys.enter = [this](int& result) {
        // Enter on a slot without a file does nothing. The disk is asked again here, not the names
        // read on entry.
        if (!SlotExists(MenuPos)) return false;
        ShowBusy();
        TMainMenu& main = (*Parent->MainScreen);
        // A save that cannot be played leaves the running game as it was,
        // and the slot list stays open.
        if (main.Game->LoadGame(MenuPos) != 0) {
            ShowFailure(Lang().LoadMenuFailed);
            return false;
        }
        // Returns only when play has ended or been left for the menu; the slot list then closes
        // too.
        main.PlayGame();
        result = 0;
        return true;
    };
    return ScreenLoop(SAVE_SLOTS, keys);
}

int TSaveGameMenu::MenuLoop() {
    ScreenKeys keys = SlotKeys();
    keys.enter = [this](int& result) {
        TWristMenu& w = *Parent;
        AnimState = 1;
        Draw(0);
        auto edit = TEdit::Create(w.WinX + kNameInset, w.WinY + kSlotTop + kSlotStep * MenuPos, NameRoom(), 8,
                                  Rend->PaletteColor(w.WinSelTextColor), Rend->PaletteColor(w.WinBackColor), Rend);
        platform::SetFont(Rend->FontMENU);
        // A name longer than the box scrolls in it.
        edit->Text = SlotExists(MenuPos) ? MenuItems[static_cast<size_t>(MenuPos)] : "";
        const int answer = edit->EditText();
        platform::SetFont(Rend->FontDEF);
        if (answer != kKeyEnter) return false;
        ShowBusy();
        if ((*Parent->MainScreen).Game->SaveGame(edit->Text, MenuPos) != 0) {
            ShowFailure(Lang().SaveMenuFailed);
            ReadSlotNames();
            return false;
        }
        result = 0;
        return true;
    };
    return ScreenLoop(SAVE_SLOTS, keys);
}
