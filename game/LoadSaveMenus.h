#pragma once

#include "game/WristMenu.h"

constexpr int SAVE_SLOTS = 6;

// The six save slots as framed boxes with the name saved in each; Enter
// loads the chosen slot and plays it at once.
class TLoadGameMenu : public TWristMenuScreen {
public:
    int Draw(int grid) override;
    int MenuLoop() override;

protected:
    // MenuItems = the name at the head of each slot's file, "" without one.
    void ReadSlotNames();
    static bool SlotExists(int slot);
    // The greyed screen on display and drawn into the next frame as well,
    // while the game loads or saves.
    void ShowBusy();
    // Reads the slot names; the keys both slot screens share.
    ScreenKeys SlotKeys();
    // Width of the name field inside a slot's box.
    int NameRoom() const;
    // The text over the screen until a key, then the slot list again.
    void ShowFailure(const std::string& text);
};

// The slot list of the load screen; Enter types a name into the slot's box
// and saves the running game there, replacing what it held.
class TSaveGameMenu : public TLoadGameMenu {
public:
    int MenuLoop() override;
};
