#pragma once

#include "DemoBot.h"

#include "game/Game.h"

#include <string>
#include <vector>

namespace demos {

// One demo of the sample game: a level played by a script.
struct DemoScript {
    std::string file;   // Data/Demos/<file>.dmo
    std::string level;  // the level's path as the game loads it
    uint8_t skill;
    std::vector<Step> steps;
};

// The scripts, whose steps may look at the game.
std::vector<DemoScript> Scripts(const TGame& game);

} // namespace demos
