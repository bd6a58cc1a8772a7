// The game's menu screens at the game's frame limit over a screen that sits
// still: every frame ends in the limiter's sleep, never in a spin, and only a
// changed picture is flipped.
#include "IdleTestUtil.h"
#include "MenuTestUtil.h"

using menutest::TTestScreen;

class MenuPacingTest : public MenuTest {};

TEST_F(MenuPacingTest, AMenuScreenAndTheHelpMenuSleepEveryFrame) {
    rend_->SetFrameLimit(60);  // as the front end sets it from the settings
    TTestScreen screen;
    screen.Init(win_.get(), "Idle");
    screen.MenuItems = {"ONE", "TWO"};
    screen.MenuStates = {0, 0};
    // A menu screen flips its first picture and each turn of the selection's
    // blink (every half second); the help menu only its first picture.
    ExpectIdleLoops({
        {"menu screen", [&] { screen.MenuLoop(); }, {menutest::kEscape}, 3},
        {"help menu", [&] { win_->HelpMenu->MenuLoop(); }, {menutest::kEscape}, 1},
    });
}
