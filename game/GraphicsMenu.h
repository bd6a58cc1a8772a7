#pragma once

#include "game/WristMenu.h"
#include "platform/DisplayModes.h"

// Steps through the display's resolutions and refresh rates, colour depths
// and the windowed switch, and opens the graphics mode chosen. Edits that
// are not applied are dropped when the screen is left.
class TGraphicsMenu : public TWristMenuScreen {
public:
    std::vector<std::string> Infos;        // values beside the first four items
    std::vector<int> Rates;                // distinct refresh rates of the display's modes
    std::vector<std::string> Resolutions;  // distinct "<width>x<height>" of its modes
    int RatePos = 0;                       // rate shown
    int ResPos = 0;                        // resolution shown
    int FWidth = 0, FHeight = 0;           // the mode being edited
    int FBits = 0;
    int FHz = 0;
    int FWindowed = 0;

    // The two lists are built here, from the modes of the display in use.
    int Init(TWristMenu* parent, const std::string& title) override;
    int Draw(int grid) override;
    // Returns 0.
    int MenuLoop() override;
    // The settings' mode into the edited values, and back.
    virtual int GetCurrentSettings();
    virtual int SaveCurrentSettings();
    virtual int GetRates();
    virtual int GetResolutions();
    virtual int UpdateInfos();
};

// Each value once, in the reverse order of its first appearance in the list.
std::vector<int> DistinctRates(const std::vector<platform::DisplayMode>& modes);
std::vector<std::string> DistinctResolutions(const std::vector<platform::DisplayMode>& modes);

// Item indexes.
constexpr int GRAPHICS_RESOLUTION = 0;
constexpr int GRAPHICS_DEPTH = 1;
constexpr int GRAPHICS_RATE = 2;
constexpr int GRAPHICS_WINDOWED = 3;
constexpr int GRAPHICS_APPLY = 4;
