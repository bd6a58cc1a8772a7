// Data/Graphics/Enemies/Enemies.png: the map editor's object sheet, one
// 16 x 16 cell per map item number (cell n shows item n). The hero and the
// items take the first frame of their own pictures; the creatures without
// pictures of their own and the world-map markers are drawn here. Cell 0 and
// the numbers without an item stay transparent: the editor draws cell 0 in
// every empty info-layer cell.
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
constexpr uint32_t kOutline = 0xFF101018;
constexpr uint32_t kEye = 0xFFFCFCFC;

class Sheet {
public:
    Sheet() : pic_(kColumns * kCell, kRows * kCell, 0) {}

    void Px(int item, int x, int y, uint32_t c) {
        if (x < 0 || y < 0 || x >= kCell || y >= kCell) return;
        pic_.SetPixel((item % kColumns) * kCell + x, (item / kColumns) * kCell + y, c);
    }
    void Rect(int item, int x, int y, int w, int h, uint32_t c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Px(item, i, j, c);
    }
    // An outlined ellipse in the box (x, y, w, h).
    void Ellipse(int item, int x, int y, int w, int h, uint32_t c) {
        const float rx = w / 2.0f, ry = h / 2.0f, cx = x + rx, cy = y + ry;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const float dx = (i + 0.5f - cx) / rx, dy = (j + 0.5f - cy) / ry;
                const float d = dx * dx + dy * dy;
                if (d <= 1.0f) Px(item, i, j, d > 0.6f ? kOutline : c);
            }
    }
    // The first frame of a picture strip, shrunk to fit the cell by whole
    // steps, standing on the cell's bottom row; tint 0 keeps its colours.
    bool Picture(int item, const std::string& file, int frameW, int frameH, uint32_t tint = 0) {
        platform::PixelBuffer src;
        if (!platform::LoadPng("Data/Graphics/Actors/" + file, src)) return false;
        const int step = std::max((frameW + kCell - 1) / kCell, (frameH + kCell - 1) / kCell);
        const int w = frameW / step, h = frameH / step;
        const int ox = (kCell - w) / 2, oy = kCell - h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t c = src.GetPixel(x * step, y * step);
                if ((c >> 24) == 0) continue;
                if (tint) c = (c & 0xFF000000) | (((c & 0xFEFEFE) >> 1) + ((tint & 0xFEFEFE) >> 1));
                Px(item, ox + x, oy + y, c);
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

// A creature: a body of w x h standing on the cell's bottom, with two eyes.
void Creature(Sheet& s, int item, int w, int h, uint32_t body) {
    const int x = (kCell - w) / 2, y = kCell - h;
    s.Ellipse(item, x, y, w, h, body);
    const int eyeY = y + h / 3;
    s.Px(item, x + w / 3, eyeY, kEye);
    s.Px(item, x + w - 1 - w / 3, eyeY, kEye);
}

// A world-map marker of a level: entrance, flag place or toggled tile, with
// the level number as dots along the bottom.
void Marker(Sheet& s, int item, int kind, int level) {
    s.Rect(item, 0, 0, kCell, kCell, 0xFF303848);
    if (kind == MARKER_ENTRANCE) {
        s.Rect(item, 4, 3, 8, 10, 0xFF8B5A2B);
        s.Px(item, 10, 8, 0xFFFCFC54);
    } else if (kind == MARKER_FLAG) {
        s.Rect(item, 4, 2, 1, 11, kEye);
        s.Rect(item, 5, 2, 6, 4, 0xFFFC5454);
    } else {
        s.Ellipse(item, 3, 3, 10, 10, 0xFF54FC54);
    }
    for (int k = 0; k < level; ++k) s.Px(item, 2 + k * 2, 14, kEye);
}

} // namespace

bool WriteEditorPictures() {
    Sheet s;
    bool ok = s.Picture(I_WORLD_HERO, "MapVarn.png", 16, 16) && s.Picture(I_HERO, "Varn.png", 48, 48) &&
              s.Picture(I_CLONE, "Varn.png", 48, 48, 0xFF909090) && s.Picture(I_BEXEL, "Varn.png", 48, 48, 0xFFA040C0);
    struct Body {
        int item, w, h;
        uint32_t colour;
    };
    const Body bodies[] = {
        {I_MUSHROOM, 12, 14, 0xFFE04040},      {I_SITTING_FENK, 12, 10, 0xFFA07040},
        {I_SLUG, 14, 7, 0xFF60C040},           {I_GLORP, 16, 14, 0xFF4060E0},
        {I_GLORP_GUARD, 16, 15, 0xFF304090},   {I_RED_GLORPLET, 8, 8, 0xFFE04040},
        {I_YELLOW_GLORPLET, 8, 8, 0xFFE0E040}, {I_BLUE_GLORPLET, 8, 8, 0xFF4080F0},
        {I_GLORPLET, 8, 8, 0xFF40C060},        {I_HARD_SLUG, 14, 7, 0xFFC04040},
    };
    for (const Body& b : bodies) Creature(s, b.item, b.w, b.h, b.colour);
    struct ItemPicture {
        int item;
        const char* file;
        int w, h;
    };
    const ItemPicture items[] = {
        {I_AMMO, "item_stunzor.png", 16, 16},          {I_KEG, "item_keg_o_brumol.png", 32, 25},
        {I_BONUS100, "item_tazzik_gum.png", 16, 16},   {I_BONUS200, "item_marshmallow.png", 16, 16},
        {I_BONUS500, "item_chocolate_milk.png", 16, 16}, {I_BONUS1000, "item_pimbar.png", 16, 16},
        {I_BONUS2000, "item_sugar_zoggles_cereal.png", 16, 16}, {I_BONUS5000, "item_bag_o_sugar.png", 16, 16},
        {I_LIFE, "item_lumo.png", 16, 16},             {I_KEY_RED, "item_gem_red.png", 16, 16},
        {I_KEY_YELLOW, "item_gem_yellow.png", 16, 16}, {I_KEY_BLUE, "item_gem_blue.png", 16, 16},
        {I_KEY_GREEN, "item_gem_green.png", 16, 16},
    };
    for (const ItemPicture& p : items) ok = ok && s.Picture(p.item, p.file, p.w, p.h);
    const int kinds[3] = {MARKER_ENTRANCE, MARKER_FLAG, MARKER_TOGGLE};
    for (int level = 1; level <= LEVEL_COUNT; ++level)
        for (int k = 0; k < 3; ++k) Marker(s, I_MARKER_FIRST + (level - 1) * 3 + k, kinds[k], level);
    static_assert(I_MAX < kColumns * kRows, "every item has a cell");
    return ok && s.Save();
}

} // namespace sample
