// The game's menu screens at the game's frame limit over a screen that sits
// still: every frame ends in the limiter's sleep, never in a spin.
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
    struct Case {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"menu screen", [&] { screen.MenuLoop(); }},
        {"help menu", [&] { win_->HelpMenu->MenuLoop(); }},
    };
    for (const Case& c : cases) {
        IdleSecond idle({menutest::kEscape});
        const IdleCost cost = idle.Run(c.run);
        EXPECT_FALSE(idle.Overran()) << c.name;
        EXPECT_GE(cost.ms, 1000) << c.name << ": the clock moves only by sleeping";
        EXPECT_GE(cost.sleeps, 55) << c.name;
        EXPECT_LE(cost.flips + cost.kept, 62) << c.name << ": one frame per sixtieth of a second";
    }
}
