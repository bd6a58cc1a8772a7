// Data/Graphics: the wrist computer behind every menu (its background with
// the window, the grey grid laid over it under a message, the item icons),
// the paddle games' pictures and the help menu's pictures, drawn by code at
// the sizes the game draws them at.
#include "Colours.h"
#include "SampleGame.h"

#include "foundation/GlobalConsts.h"
#include "incbin/DrawnIntro.h"
#include "platform/FileSystem.h"
#include "platform/Png.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace sample {

namespace {

using platform::PixelBuffer;

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

uint32_t Opaque(uint32_t rgb) { return 0xFF000000 | rgb; }

// 3 x 5 pixel capitals, digits and a few signs: a row of 3 bits per line.
const char* Glyph(char ch) {
    switch (ch) {
    case 'A': return "010101111101101";
    case 'B': return "110101110101110";
    case 'C': return "011100100100011";
    case 'D': return "110101101101110";
    case 'E': return "111100110100111";
    case 'F': return "111100110100100";
    case 'G': return "011100101101011";
    case 'H': return "101101111101101";
    case 'I': return "111010010010111";
    case 'J': return "001001001101010";
    case 'K': return "101101110101101";
    case 'L': return "100100100100111";
    case 'M': return "101111111101101";
    case 'N': return "110101101101101";
    case 'O': return "010101101101010";
    case 'P': return "110101110100100";
    case 'Q': return "010101101110011";
    case 'R': return "110101110101101";
    case 'S': return "011100010001110";
    case 'T': return "111010010010010";
    case 'U': return "101101101101111";
    case 'V': return "101101101101010";
    case 'W': return "101101111111101";
    case 'X': return "101101010101101";
    case 'Y': return "101101010010010";
    case 'Z': return "111001010100111";
    case '0': return "111101101101111";
    case '1': return "010110010010111";
    case '2': return "111001111100111";
    case '3': return "111001011001111";
    case '\'': return "010010000000000";
    case '&': return "010101010101011";
    default: return "000000000000000";
    }
}

// Advance of a glyph: its width (apostrophes are narrow) and a one-pixel gap.
int Advance(char ch, int scale) { return (ch == '\'' ? 1 : 3) * scale + 1; }

int TextWidth(const std::string& text, int scale) {
    int w = 0;
    for (char ch : text) w += Advance(ch, scale);
    return w - 1;  // no gap after the last glyph
}

// Text at (x, y), each glyph pixel a scale x scale square, with an optional
// one-pixel shadow below and to the right.
void DrawText(PixelBuffer& pic, const std::string& text, int x, int y, int scale, uint32_t colour,
              uint32_t shadow = kClear) {
    for (int pass = shadow == kClear ? 1 : 0; pass < 2; ++pass) {
        int cx = x;
        for (char ch : text) {
            const char* g = Glyph(ch);
            int dx = ch == '\'' ? -1 : 0;  // the narrow glyph's middle column
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 3; ++i) {
                    if (g[j * 3 + i] != '1') continue;
                    int px = cx + (i + dx) * scale, py = y + j * scale;
                    if (pass == 0) pic.FillRect(px + 1, py + 1, scale, scale, shadow);
                    else pic.FillRect(px, py, scale, scale, colour);
                }
            cx += Advance(ch, scale);
        }
    }
}

bool InDisc(int x, int y, float cx, float cy, float r) {
    float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
    return dx * dx + dy * dy <= r * r;
}

void FillDisc(PixelBuffer& pic, float cx, float cy, float r, uint32_t c) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x)
            if (InDisc(x, y, cx, cy, r)) pic.SetPixel(x, y, c);
}

// A rectangle with rounded corners of radius r.
void FillRounded(PixelBuffer& pic, int x, int y, int w, int h, int r, uint32_t c) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int cx = std::clamp(i, r, w - 1 - r), cy = std::clamp(j, r, h - 1 - r);
            if (r == 0 || InDisc(i, j, static_cast<float>(cx) + 0.5f, static_cast<float>(cy) + 0.5f,
                                 static_cast<float>(r) + 0.25f))
                pic.SetPixel(x + i, y + j, c);
        }
}

bool Save(const PixelBuffer& pic, const std::string& path) { return platform::SavePng(pic, path, 9); }

// The menu background: an arm with the wrist computer strapped to it over
// a night sky; the computer's screen is the menu window, in the menu's
// background colour, since the title's gap in the upper line is drawn in it.
PixelBuffer MenuBackground(const TGlobalConsts& c) {
    PixelBuffer pic(320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) pic.SetPixel(x, y, Lerp(0x0C0C24, 0x301840, static_cast<float>(y) / 240.0f));
    // Stars, the same every build.
    unsigned seed = 7;
    for (int i = 0; i < 90; ++i) {
        seed = seed * 1103515245u + 12345u;
        int x = static_cast<int>((seed >> 8) % 320);
        seed = seed * 1103515245u + 12345u;
        int y = static_cast<int>((seed >> 8) % 240);
        pic.SetPixel(x, y, i % 3 == 0 ? Opaque(0xFCFCFC) : Opaque(0x8888B0));
    }
    const int wx = c.MENU_POSX, wy = c.MENU_POSY, ww = c.MENU_WIDTH, wh = c.MENU_HEIGHT;
    const int cy = wy + wh / 2;
    // The forearm from the left edge to the right, with a little shading.
    for (int y = cy - 46; y <= cy + 46; ++y) {
        float t = std::abs(static_cast<float>(y - cy)) / 46.0f;
        for (int x = 0; x < 320; ++x) pic.SetPixel(x, y, Lerp(0xD8A070, 0x804828, t * t));
    }
    // The leather strap across the arm, stitched along both edges.
    const int strapX = wx - 34, strapW = ww + 68;
    for (int x = strapX; x < strapX + strapW; ++x) {
        float t = std::abs(static_cast<float>(x - (strapX + strapW / 2))) / (static_cast<float>(strapW) / 2.0f);
        for (int y = cy - 50; y <= cy + 50; ++y) pic.SetPixel(x, y, Lerp(0x503018, 0x201008, t));
    }
    for (int y = cy - 48; y <= cy + 48; y += 4) {
        pic.SetPixel(strapX + 2, y, Opaque(0xA08050));
        pic.SetPixel(strapX + strapW - 3, y, Opaque(0xA08050));
    }
    // The casing: a rounded metal block with a darker bezel round the screen.
    const int caseX = wx - 20, caseY = wy - 22, caseW = ww + 40, caseH = wh + 40;
    FillRounded(pic, caseX + 2, caseY + 3, caseW, caseH, 10, Opaque(0x101010));  // its shadow
    for (int j = 0; j < caseH; ++j) {
        PixelBuffer row(caseW, 1);
        FillRounded(row, 0, -j, caseW, caseH, 10, Lerp(0xC8CCD8, 0x50545C, static_cast<float>(j) / caseH));
        for (int i = 0; i < caseW; ++i)
            if (row.GetPixel(i, 0) != 0) pic.SetPixel(caseX + i, caseY + j, row.GetPixel(i, 0));
    }
    FillRounded(pic, wx - 5, wy - 5, ww + 10, wh + 10, 4, Opaque(0x18181C));
    pic.FillRect(wx - 2, wy - 2, ww + 4, wh + 4, Opaque(0x2C3030));
    // The screen itself.
    const bool inTable = c.MENU_BACKCOLOR >= 0 && static_cast<size_t>(c.MENU_BACKCOLOR) < c.ColorTable.size();
    pic.FillRect(wx, wy, ww, wh, Opaque(inTable ? static_cast<uint32_t>(c.ColorTable[c.MENU_BACKCOLOR]) : 0));
    // The maker's name above the screen and four buttons at the sides.
    DrawText(pic, "QUORVANE", wx + (ww - TextWidth("QUORVANE", 1)) / 2, caseY + 8, 1, Opaque(0x202428),
             Opaque(0xE8ECF0));
    for (int k = 0; k < 2; ++k) {
        float by = static_cast<float>(wy + 20 + 50 * k);
        FillDisc(pic, static_cast<float>(caseX + 10), by, 4.5f, Opaque(0x202020));
        FillDisc(pic, static_cast<float>(caseX + 10), by, 3.5f, Opaque(k == 0 ? 0xC03030 : 0x3060C0));
        FillDisc(pic, static_cast<float>(caseX + caseW - 10), by, 4.5f, Opaque(0x202020));
        FillDisc(pic, static_cast<float>(caseX + caseW - 10), by, 3.5f, Opaque(0x909098));
    }
    return pic;
}

// Every other pixel white: tinted with the window's background, it dims
// the screen under a message.
PixelBuffer GrayGrid(int w, int h) {
    PixelBuffer pic(w, h, kClear);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x + y) % 2 == 0) pic.SetPixel(x, y, kWhite);
    return pic;
}

// Six cells of 8 x 8, a pair per item state (plain, then lit): an arrow for
// an item, a hollow ring for an unmarked one, a cross for a disabled one.
PixelBuffer MenuIcons() {
    PixelBuffer pic(48, 8, kClear);
    const uint32_t dim = Opaque(0x206020), lit = Opaque(0x60FC60), off = Opaque(0x707070), offLit = Opaque(0xB0B0B0);
    for (int lightUp = 0; lightUp < 2; ++lightUp) {
        const int arrow = 8 * lightUp, ring = 16 + 8 * lightUp, cross = 32 + 8 * lightUp;
        const uint32_t on = lightUp ? lit : dim;
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i <= std::min(j, 4 - j); ++i) pic.SetPixel(arrow + 2 + i, 1 + j, on);
        if (lightUp) pic.SetPixel(arrow + 2, 3, Opaque(0xFCFCFC));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                float dx = static_cast<float>(x) - 3.0f, dy = static_cast<float>(y) - 3.5f;
                float d = std::sqrt(dx * dx + dy * dy);
                if (d >= 1.6f && d <= 2.7f) pic.SetPixel(ring + x, y, on);
            }
        for (int k = 0; k < 5; ++k) {
            pic.SetPixel(cross + 1 + k, 1 + k, lightUp ? offLit : off);
            pic.SetPixel(cross + 5 - k, 1 + k, lightUp ? offLit : off);
        }
    }
    return pic;
}

// The help menu's pictures; its page is palette colour 4, dark red.
constexpr uint32_t kGold = 0xFFE0B040, kGoldDark = 0xFF8C5A1C, kGoldLight = 0xFFFCE8A0, kOutline = 0xFF201008;

// A gold bar as the text pages' frame has, for the help menu's lower edge
// (304 x 8 at (8, 232), between the frame's sides).
PixelBuffer HelpBorderBottom() {
    PixelBuffer pic(304, 8, kOutline);
    pic.FillRect(1, 1, 302, 6, kGoldDark);
    pic.FillRect(2, 2, 300, 4, kGold);
    pic.FillRect(1, 1, 302, 1, kGoldLight);
    for (int x = 12; x < 300; x += 24) pic.FillRect(x, 3, 2, 2, kGoldDark);
    return pic;
}

// The heading and the six entries' labels, drawn at (96, 16): entry e's
// label stands beside the cursor at screen row 56 + 24 * e.
PixelBuffer HelpMenuItems(const std::vector<std::string>& labels) {
    PixelBuffer pic(200, 176, kClear);
    DrawText(pic, "HELP", (200 - TextWidth("HELP", 3)) / 2 - 24, 2, 3, kGoldLight, kOutline);
    for (size_t e = 0; e < labels.size(); ++e)
        DrawText(pic, labels[e], 8, 40 + 24 * static_cast<int>(e) + 3, 2, kGold, kOutline);
    return pic;
}

// A pointing arrow, 40 x 16, drawn at (48, 56 + 24 * entry).
PixelBuffer HelpMenuCursor() {
    PixelBuffer pic(40, 16, kClear);
    for (int pass = 0; pass < 2; ++pass) {
        const uint32_t c = pass == 0 ? kOutline : kGold;
        const int o = pass == 0 ? 1 : 0;  // the outline one pixel bigger
        pic.FillRect(8 - o, 7 - o, 18 + 2 * o, 3 + 2 * o, c);
        for (int j = -6 - o; j <= 6 + o; ++j) {
            const int len = 8 + o - std::abs(j);
            if (len > 0) pic.FillRect(26, 8 + j, len, 1, c);
        }
    }
    pic.FillRect(9, 7, 16, 1, kGoldLight);
    return pic;
}

// The paddle games draw their pictures over the menu window's background;
// the titles are tinted with the highlight colour, so they are drawn white.
constexpr uint32_t kInk = 0xFF202838;

// A paddle of 24 x 3: a dark bar with a light top edge.
PixelBuffer BatrixPaddle() {
    PixelBuffer pic(24, 3, kInk);
    pic.FillRect(1, 0, 22, 1, Opaque(0x5478FC));
    pic.SetPixel(0, 0, kClear);
    pic.SetPixel(23, 0, kClear);
    return pic;
}

// A round ball of 4 x 4.
PixelBuffer BatrixBall() {
    PixelBuffer pic(4, 4, Opaque(0xA80000));
    for (int c : {0, 3}) {
        pic.SetPixel(c, 0, kClear);
        pic.SetPixel(c, 3, kClear);
    }
    pic.SetPixel(1, 1, Opaque(0xFC5454));
    return pic;
}

// A bone of 24 x 3: a shaft with dark edges between two knobs.
PixelBuffer Bone() {
    const uint32_t bone = Opaque(0xFCF4DC);
    PixelBuffer pic(24, 3, bone);
    pic.FillRect(3, 0, 18, 1, kInk);
    pic.FillRect(3, 2, 18, 1, kInk);
    return pic;
}

// A skull of 6 x 6 with dark eyes.
PixelBuffer Skull() {
    PixelBuffer pic(6, 6, kClear);
    const uint32_t bone = Opaque(0xFCF4DC);
    pic.FillRect(1, 0, 4, 1, kInk);
    pic.FillRect(0, 1, 6, 3, kInk);
    pic.FillRect(1, 1, 4, 3, bone);
    pic.FillRect(1, 4, 4, 2, kInk);
    pic.FillRect(2, 4, 2, 1, bone);
    pic.SetPixel(1, 2, kInk);
    pic.SetPixel(4, 2, kInk);
    return pic;
}

// A title picture, at most 48 x 10 between the two scores.
PixelBuffer GameTitle(const std::string& text, int scale) {
    PixelBuffer pic(48, 10, kClear);
    DrawText(pic, text, (48 - TextWidth(text, scale)) / 2, (10 - 5 * scale) / 2, scale, kWhite, Opaque(0x404040));
    return pic;
}

} // namespace

bool WriteMiniGamePictures() {
    return Save(BatrixPaddle(), "Data/Graphics/bx_paddle.png") && Save(BatrixBall(), "Data/Graphics/bx_ball.png") &&
           Save(GameTitle("BATRIX", 2), "Data/Graphics/bx_title.png") && Save(Bone(), "Data/Graphics/snb_bone.png") &&
           Save(Skull(), "Data/Graphics/snb_skull.png") &&
           Save(GameTitle("SKULL'N'BONES", 1), "Data/Graphics/snb_title.png");
}

bool WriteHelpMenuPictures() {
    if (!platform::CreateDirectory("Data/Graphics/Help")) return false;
    const std::vector<std::string> labels = {"MENUS", "THE GAME", "STORY", "ORDERING", "ABOUT QUORVANE", "HELP"};
    return Save(HelpBorderBottom(), "Data/Graphics/Help/help_border_bottom2.png") &&
           Save(HelpMenuItems(labels), "Data/Graphics/helpmenu_items.png") &&
           Save(HelpMenuCursor(), "Data/Graphics/helpmenu_cursor.png");
}

// The title picture of the attract sequence: the game's name over hills at
// dusk, one virtual screen in size.
PixelBuffer TitlePicture() {
    PixelBuffer pic(320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) pic.SetPixel(x, y, Lerp(0x102050, 0xE07840, static_cast<float>(y) / 240.0f));
    for (int x = 0; x < 320; ++x) {
        const float fx = static_cast<float>(x);
        const int top = 180 + static_cast<int>(18.0f * std::sin(fx / 37.0f) + 8.0f * std::sin(fx / 11.0f));
        for (int y = top; y < 240; ++y)
            pic.SetPixel(x, y, Lerp(0x286020, 0x0C2008, static_cast<float>(y - top) / 60.0f));
    }
    // The logo intro ends with its two title words shrunk to an eighth,
    // "QUORVA" ending at x 215 and "NE" from x 222 at y 6, tinted in the
    // intro's colour: here they are again, so the cross-fade into this
    // picture leaves the logo in place.
    const uint32_t gold = Opaque(0xCFA800), shadow = Opaque(0x202020);
    auto logo = [&](const std::string& word, int x, int w) {
        const PixelBuffer letters = drawnintro::Word(word, w, 25);
        for (int pass = 0; pass < 2; ++pass)
            for (int y = 0; y < letters.Height(); ++y)
                for (int i = 0; i < letters.Width(); ++i)
                    if (letters.GetPixel(i, y) >> 24)
                        pic.SetPixel(x + i + 1 - pass, 6 + y + 1 - pass, pass == 0 ? shadow : gold);
    };
    logo("QUORVA", 11, 204);
    logo("NE", 222, 79);
    const std::string sub = "THE SAMPLE QUEST";
    DrawText(pic, sub, (320 - TextWidth(sub, 2)) / 2, 44, 2, Opaque(0xFCE070), Opaque(0x202020));
    return pic;
}

bool WriteMenuPictures() {
    // The constants the game reads from the game.ini written before.
    const auto consts = TGlobalConsts::CreateFrom(kGameIniPath);
    const TGlobalConsts& c = *consts;
    return Save(MenuBackground(c), "Data/Graphics/" + c.MENU_BG_IMAGE + ".png") &&
           Save(GrayGrid(c.MENU_WIDTH, c.MENU_HEIGHT), "Data/Graphics/menu_graygrid.png") &&
           Save(MenuIcons(), "Data/Graphics/menu_icons.png") &&
           Save(TitlePicture(), "Data/Graphics/" + c.TITLE_IMAGE + ".png");
}

} // namespace sample
