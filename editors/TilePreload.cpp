/*
 * Draws each picture cell once at the renderer's bottom-right corner, beyond the visible area,
 * while a progress box stays on screen. The box itself goes out on two flips first; then each
 * group of cells ends with a longer bar and a flip.
 */
#include "editors/TilePreload.h"

#include "foundation/GlobalConsts.h"
#include "platform/Graphics.h"

#include <algorithm>

namespace {

constexpr int kBoxW = 200, kBoxH = 40, kBarW = 192, kBarColor = 9;

} // namespace

void PreloadTilePictures(TRenderer& rend, TTileSet& tileSet) {
    const int cells = tileSet.TileCells;
    // Pictures of fewer than ten cells have no tenth to group by: one
    // group then holds every cell.
    const int group = cells >= 10 ? std::min(cells / 10, 255) : std::max(cells, 1);
    // The division drops a remainder, so the loop below runs one pass beyond this number: 95 cells
    // give groups of 9 and 10 full groups, and the eleventh pass draws cells 90 to 94.
    const int groups = cells / group;
    const float wx = static_cast<float>(static_cast<int>((rend.Width - kBoxW) / 2));
    const float wy = static_cast<float>(static_cast<int>((rend.Height - kBoxH) / 2));
    // Once for each screen buffer.
    for (int i = 0; i < 2; ++i) {
        platform::Cls();
        rend.DrawWindow(wx, wy, kBoxW, kBoxH);
        rend.SetColor16(GameConsts->WIN_TEXTCOLOR);
        rend.DrawTxtCentered("Pre-Loading Images...", wy + 10);
        rend.DrawRec(wx + 2, wy + 24, 196, 14);
        rend.SetColor16(GameConsts->WIN_BACKCOLOR);
        rend.DrawRec(wx + 4, wy + 26, kBarW, 10);
        platform::Flip(false);
    }
    rend.SetColor16(kBarColor);
    for (int g = 0; g <= groups; ++g) {
        for (int k = 0; k < group; ++k) {
            const int cell = g * group + k;
            if (cell < cells) rend.DrawImg(tileSet.TilePic, rend.Width, rend.Height, cell);
        }
        // The extra pass would overshoot, hence the cap; a picture without cells has 0 groups,
        // hence the divisor of at least 1.
        const int bar = std::min(kBarW, kBarW * (g + 1) / std::max(groups, 1));
        rend.DrawRec(wx + 4, wy + 26, static_cast<float>(bar), 10);
        platform::Flip(false);
    }
    rend.SetColorValue(0xFFFFFF);
}
