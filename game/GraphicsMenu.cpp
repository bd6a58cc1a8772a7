/*
 * Lets the player edit a copy of the display settings and open the result as the new graphics
 * mode. Init builds the lists of modes once; MenuLoop then copies the settings into the edited
 * values and finds them in those lists. Enter changes one edited value at a time and rebuilds the
 * texts that Draw puts beside the items. The settings themselves change only on apply, which
 * closes the graphics and starts them again, falling back to the earlier mode when that fails.
 */
#include "game/GraphicsMenu.h"

#include "foundation/IniParser.h"
#include "foundation/Log.h"
#include "platform/Font.h"
#include "platform/Graphics.h"

#include <algorithm>

namespace {

constexpr int kValueColumn = 90;
// The row sets only where the item is drawn: its index stays 4, but it stands 8 * 7 = 56 pixels
// below the first item instead of 32.
constexpr int kApplyRow = 7;  // the apply item stands three rows below the others

template <typename T>
void InsertFrontOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.insert(list.begin(), value);
}

std::string ResolutionText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

template <typename T>
int IndexOf(const std::vector<T>& list, const T& value, int otherwise) {
    auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? otherwise : static_cast<int>(it - list.begin());
}

} // namespace

std::vector<int> DistinctRates(const std::vector<platform::DisplayMode>& modes) {
    std::vector<int> rates;
    for (const platform::DisplayMode& m : modes) InsertFrontOnce(rates, m.hz);
    return rates;
}

std::vector<std::string> DistinctResolutions(const std::vector<platform::DisplayMode>& modes) {
    std::vector<std::string> list;
    for (const platform::DisplayMode& m : modes) InsertFrontOnce(list, ResolutionText(m.width, m.height));
    return list;
}

int TGraphicsMenu::Init(TWristMenu* parent, const std::string& title) {
    TWristMenuScreen::Init(parent, title);
    GetRates();
    GetResolutions();
    ItemsX = 15;
    SetMenuItems(Lang().GraphicsMenuItems);
    return 0;
}

int TGraphicsMenu::GetRates() {
    Rates = DistinctRates(platform::ListDisplayModes());
    return 0;
}

int TGraphicsMenu::GetResolutions() {
    Resolutions = DistinctResolutions(platform::ListDisplayModes());
    return 0;
}

int TGraphicsMenu::GetCurrentSettings() {
    const TSettings& s = *Parent->Settings;
    FWidth = s.Width;
    FHeight = s.Height;
    FHz = s.Hz;
    FBits = s.Bits;
    FWindowed = s.Windowed;
    return 0;
}

// Changes the settings object in memory only; nothing is written to a file here.
int TGraphicsMenu::SaveCurrentSettings() {
    TSettings& s = *Parent->Settings;
    s.Width = FWidth;
    s.Height = FHeight;
    s.Hz = FHz;
    s.Bits = FBits;
    s.Windowed = FWindowed;
    return 0;
}

int TGraphicsMenu::UpdateInfos() {
    const TLanguage& lang = Lang();
    Infos = {ResolutionText(FWidth, FHeight), std::to_string(FBits) + " Bit", std::to_string(FHz) + " Hz",
             FWindowed != 0 ? lang.MsgOn : lang.MsgOff};
    return 0;
}

int TGraphicsMenu::Draw(int grid) {
    TWristMenu& w = *Parent;
    w.DrawBackground();
    // Read before SetItemColor runs for the rows, so the icons and the frame all get the colour in
    // force on entry.
    const int color = Rend->GetColorValue();
    platform::SetFont(Rend->FontMENU);
    const int count = static_cast<int>(MenuItems.size());
    for (int i = 0; i < count; ++i) {
        const bool apply = i == count - 1;
        const int blink = SetItemColor(i);
        const float x = static_cast<float>(w.WinX + ItemsX);
        const float y = static_cast<float>(w.WinY + ItemsY + 8 * (apply ? kApplyRow : i));
        // The last item has no value beside it, and the size check covers Infos while it is still
        // empty, before the first UpdateInfos.
        if (!apply && i < static_cast<int>(Infos.size()))
            Rend->DrawTxt(": " + Infos[static_cast<size_t>(i)], static_cast<float>(w.WinX + kValueColumn),
                          static_cast<float>(w.WinY + 15 + 8 * i));
        Rend->DrawTxt(MenuItems[static_cast<size_t>(i)], x, y);
        DrawItemIcon(i, blink, x, y, color);
    }
    DrawFrame(grid, color);
    return 0;
}

int TGraphicsMenu::MenuLoop() {
    GetCurrentSettings();
    UpdateInfos();
    // A rate or resolution the display does not list leaves the position as it was. The edited
    // value still shows the setting, and the first Enter on it steps to a listed one.
    RatePos = IndexOf(Rates, FHz, RatePos);
    ResPos = IndexOf(Resolutions, ResolutionText(FWidth, FHeight), ResPos);

    ScreenKeys keys;
    keys.enter = [this](int&) {
        switch (MenuPos) {
        case GRAPHICS_RESOLUTION:
            // A display without modes leaves nothing to step through.
            if (!Resolutions.empty()) {
                ResPos = (ResPos + 1) % static_cast<int>(Resolutions.size());
                const std::string& res = Resolutions[static_cast<size_t>(ResPos)];
                // The text is taken apart again at the x: "640x480" gives 640 from before position
                // 3 and 480 from position 4 on.
                const size_t x = res.find('x');
                FWidth = static_cast<int>(IniToInteger(res.substr(0, x)));
                FHeight = x == std::string::npos ? 0 : static_cast<int>(IniToInteger(res.substr(x + 1)));
            }
            break;
        case GRAPHICS_DEPTH:
            // Steps by 8 and wraps past 32 to 16: 16, 24, 32, then 40 - 24 = 16. A depth of 8 or
            // less is left behind after the first round.
            FBits += 8;
            if (FBits > 32) FBits -= 24;
            break;
        case GRAPHICS_RATE:
            if (!Rates.empty()) {
                RatePos = (RatePos + 1) % static_cast<int>(Rates.size());
                FHz = Rates[static_cast<size_t>(RatePos)];
            }
            break;
        case GRAPHICS_WINDOWED:
            FWindowed = FWindowed == 0 ? 1 : 0;
            break;
        case GRAPHICS_APPLY: {
            TSettings& s = *Parent->Settings;
            // Copied by value, because s refers to the settings that SaveCurrentSettings
            // overwrites. The open size is likewise read before the graphics close.
            const int width = s.Width, height = s.Height, bits = s.Bits, hz = s.Hz, windowed = s.Windowed;
            const int openW = platform::GraphicsWidth(), openH = platform::GraphicsHeight();
            SaveCurrentSettings();
            platform::CloseGraphics();
            // A window is opened with depth 0; the chosen depth stays in the settings for full
            // screen.
            if (!StartGraphics(s.Width, s.Height, s.Windowed != 0 ? 0 : s.Bits, s.Hz, 0)) {
                // Nothing could be drawn in no mode at all: back to the mode
                // of the settings as they were, else a window of the size
                // that was open.
                s.Width = width;
                s.Height = height;
                s.Bits = bits;
                s.Hz = hz;
                s.Windowed = windowed;
                // Brings the edited values back in line with the restored settings, so the menu
                // does not go on showing the mode that failed.
                GetCurrentSettings();
                if (!StartGraphics(s.Width, s.Height, s.Windowed != 0 ? 0 : s.Bits, s.Hz, 0))
                    StartGraphics(openW, openH, 0, 0, 0);
            }
            // Needed after either outcome, since the size of the screen may differ from before.
            Rend->CalcScales();
            break;
        }
        default:
            break;
        }
        UpdateInfos();
        return false;
    };
    ScreenLoop(static_cast<int>(MenuItems.size()), keys);
    return 0;
}
