#pragma once

#include "game/WristMenu.h"

// The configure screen: the four settings screens.
class TOptionsMenu : public TWristMenuScreen {
public:
    // By index: graphics, audio, controls, language.
    std::vector<std::shared_ptr<TWristMenuScreen>> SubMenus;

    int Init(TWristMenu* parent, const std::string& title) override;
    // Returns 0.
    int MenuLoop() override;
};
