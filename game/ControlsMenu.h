#pragma once

#include "game/WristMenu.h"

#include <cstdint>

// The eight game keys, each rebound by the next key pressed after Enter.
class TControlsMenu : public TWristMenuScreen {
public:
    std::vector<std::string> KeyTexts;  // names of the bound keys, in item order

    int Init(TWristMenu* parent, const std::string& title) override;
    int Draw(int grid) override;
    // Returns 0.
    int MenuLoop() override;
    virtual int SetKeyTexts();
    // Asks for the new key of the named action; the code of the key pressed.
    virtual int NewKey(const std::string& name);
};

// The settings field that item i binds: up, right, down, left, jump, pogo,
// fire, status.
inline constexpr int32_t TSettings::*CONTROLS_BINDINGS[] = {
    &TSettings::UpKey,   &TSettings::RightKey, &TSettings::DownKey, &TSettings::LeftKey,
    &TSettings::JumpKey, &TSettings::PogoKey,  &TSettings::FireKey, &TSettings::StatusKey};
constexpr int CONTROLS_COUNT = 8;
