// Data/Graphics/Enemies/Enemies.png: the map editor's object sheet, one
// 16 x 16 cell per map item number (cell n shows item n). The hero, the
// creatures and the items take the first frame of their own pictures; the
// world-map markers are drawn here. Cell 0 and the numbers without an item
// stay transparent: the editor draws cell 0 in every empty info-layer cell.
#include "SampleGame.h"

#include "platform/FileSystem.h"
#include "platform/Png.h"
#include "world/Level.h"

#include <algorithm>
#include <string>

namespace sample {

namespace {

constexpr int kCell = 16;
constexpr int kColumns = 18;  // the editor's object selector shows 18 a row
constexpr int kRows = 6;      // cells 0 to 107: every item of game.ini
constexpr uint32_t kLight = 0xFFFCFCFC;

class Sheet {
public:
    Sheet() : pic_(kColumns * kCell, kRows * kCell, 0) {}

    void Rect(int item, int x, int y, int w, int h, uint32_t c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (i >= 0 && j >= 0 && i < kCell && j < kCell)
                    pic_.SetPixel((item % kColumns) * kCell + i, (item / kColumns) * kCell + j, c);
    }
    // The first frame of a picture strip, shrunk to fit the cell by whole
    // steps, standing on the cell's bottom row.
    bool Picture(int item, const std::string& file, int frameW, int frameH) {
        platform::PixelBuffer src;
        if (!platform::LoadPng("Data/Graphics/Actors/" + file, src)) return false;
        const int step = std::max((frameW + kCell - 1) / kCell, (frameH + kCell - 1) / kCell);
        const int w = frameW / step, h = frameH / step;
        const int ox = (kCell - w) / 2, oy = kCell - h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t c = src.GetPixel(x * step, y * step);
                if (c >> 24) Rect(item, ox + x, oy + y, 1, 1, c);
            }
        return true;
    }
    bool Save() {
        return platform::CreateDirectory("Data/Graphics/Enemies") &&
               platform::SavePng(pic_, "Data/Graphics/Enemies/Enemies.png", 9);
    }

private:
    platform::PixelBuffer pic_;
};

// A world-map marker of a level: a door for its entrance, a flag for the
// flag place, a boulder for the tile toggled, and the level number as dots
// along the bottom.
void Marker(Sheet& s, int item, int kind, int level) {
    s.Rect(item, 0, 0, kCell, kCell, 0xFF303848);
    if (kind == MARKER_ENTRANCE) {
        s.Rect(item, 4, 3, 8, 10, 0xFF8B5A2B);
        s.Rect(item, 10, 8, 1, 1, 0xFFFCFC54);
    } else if (kind == MARKER_FLAG) {
        s.Rect(item, 4, 2, 1, 11, kLight);
        s.Rect(item, 5, 2, 6, 4, 0xFFFC5454);
    } else {
        s.Rect(item, 3, 5, 10, 8, 0xFF909098);
        s.Rect(item, 5, 3, 6, 2, 0xFF909098);
    }
    for (int k = 0; k < level; ++k) s.Rect(item, 2 + k * 2, 14, 1, 1, kLight);
}

} // namespace

bool WriteEditorPictures() {
    struct Frame {
        int item;
        const char* file;
        int w, h;  // frame size in the picture
    };
    const Frame frames[] = {
        {I_WORLD_HERO, "MapVarn.png", 16, 16},          {I_HERO, "Varn.png", 48, 48},
        {I_CLONE, "CloneVarn.png", 48, 48},             {I_MUSHROOM, "MadMushroom.png", 32, 32},
        {I_SITTING_FENK, "fenk_sitting.png", 21, 26},   {I_BEXEL, "Bexel.png", 48, 48},
        {I_SLUG, "slug.png", 24, 24},                   {I_GLORP, "glorp.png", 48, 48},
        {I_GLORP_GUARD, "glorpguard.png", 64, 64},      {I_RED_GLORPLET, "glorplet_red.png", 24, 24},
        {I_YELLOW_GLORPLET, "glorplet_yellow.png", 24, 24}, {I_BLUE_GLORPLET, "glorplet_blue.png", 24, 24},
        {I_GLORPLET, "glorplet_green.png", 24, 24},     {I_HARD_SLUG, "slug.png", 24, 24},
        {I_AMMO, "item_stunzor.png", 16, 16},           {I_KEG, "item_keg_o_brumol.png", 32, 25},
        {I_BONUS100, "item_tazzik_gum.png", 16, 16},    {I_BONUS200, "item_marshmallow.png", 16, 16},
        {I_BONUS500, "item_chocolate_milk.png", 16, 16}, {I_BONUS1000, "item_pimbar.png", 16, 16},
        {I_BONUS2000, "item_sugar_zoggles_cereal.png", 16, 16}, {I_BONUS5000, "item_bag_o_sugar.png", 16, 16},
        {I_LIFE, "item_lumo.png", 16, 16},              {I_KEY_RED, "item_gem_red.png", 16, 16},
        {I_KEY_YELLOW, "item_gem_yellow.png", 16, 16},  {I_KEY_BLUE, "item_gem_blue.png", 16, 16},
        {I_KEY_GREEN, "item_gem_green.png", 16, 16},
    };
    Sheet s;
    for (const Frame& f : frames)
        if (!s.Picture(f.item, f.file, f.w, f.h)) return false;
    const int kinds[3] = {MARKER_ENTRANCE, MARKER_FLAG, MARKER_TOGGLE};
    for (int level = 1; level <= LEVEL_COUNT; ++level)
        for (int k = 0; k < 3; ++k) Marker(s, I_MARKER_FIRST + (level - 1) * 3 + k, kinds[k], level);
    static_assert(I_MAX < kColumns * kRows, "every item has a cell");
    return s.Save();
}

} // namespace sample
