// Data/Graphics: the pictures of the running game around the level: the
// progress window's cells, the Christmas hats over them, the demo label,
// the HUD with its digits, and the status screen with its key gems. The
// game draws the numbers, the level's title and the skill itself; the
// pictures carry the frames and labels around them.
#include "SampleGame.h"

#include "platform/Png.h"

#include <cstdlib>
#include <string>

namespace sample {

namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kInk = 0xFF101018;
constexpr uint32_t kPanel = 0xFF283850;
constexpr uint32_t kRim = 0xFF8890B8;
constexpr uint32_t kLabel = 0xFFFCFC54;
constexpr uint32_t kDigit = 0xFFFCFCFC;

// 5 x 7 glyphs, one string of five bits a row.
const char* Glyph(char ch) {
    switch (ch) {
    case '0': return "01110100011001110101110011000101110";
    case '1': return "00100011000010000100001000010001110";
    case '2': return "01110100010000100010001000100011111";
    case '3': return "11111000100010000010000011000101110";
    case '4': return "00010001100101010010111110001000010";
    case '5': return "11111100001111000001000011000101110";
    case '6': return "00110010001000011110100011000101110";
    case '7': return "11111000010001000100010000100001000";
    case '8': return "01110100011000101110100011000101110";
    case '9': return "01110100011000101111000010001001100";
    case 'A': return "01110100011000111111100011000110001";
    case 'C': return "01110100011000010000100001000101110";
    case 'D': return "11110100011000110001100011000111110";
    case 'E': return "11111100001000011110100001000011111";
    case 'F': return "11111100001000011110100001000010000";
    case 'I': return "01110001000010000100001000010001110";
    case 'K': return "10001100101010011000101001001010001";
    case 'L': return "10000100001000010000100001000011111";
    case 'M': return "10001110111010110101100011000110001";
    case 'N': return "10001100011100110101100111000110001";
    case 'O': return "01110100011000110001100011000101110";
    case 'P': return "11110100011000111110100001000010000";
    case 'R': return "11110100011000111110101001001010001";
    case 'S': return "01111100001000001110000010000111110";
    case 'T': return "11111001000010000100001000010000100";
    case 'U': return "10001100011000110001100011000101110";
    case 'V': return "10001100011000110001100010101000100";
    case 'X': return "10001100010101000100010101000110001";
    case 'Y': return "10001100010101000100001000010000100";
    default: return "00000000000000000000000000000000000";
    }
}

// Text of glyphs 6 pixels apart, each pixel scale x scale, with a shadow
// one pixel down and right.
void Text(platform::PixelBuffer& pic, int x, int y, const std::string& text, uint32_t colour, int scale = 1) {
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < text.size(); ++k) {
            const char* g = Glyph(text[k]);
            for (int j = 0; j < 7; ++j)
                for (int i = 0; i < 5; ++i)
                    if (g[j * 5 + i] == '1') {
                        int px = x + (static_cast<int>(k) * 6 + i) * scale, py = y + j * scale;
                        if (pass == 0) pic.FillRect(px + 1, py + 1, scale, scale, kInk);
                        else pic.FillRect(px, py, scale, scale, colour);
                    }
        }
    }
}

int TextWidth(const std::string& text, int scale = 1) { return (static_cast<int>(text.size()) * 6 - 1) * scale; }

// A panel with a light rim and a dark outline.
void Panel(platform::PixelBuffer& pic, int x, int y, int w, int h, uint32_t fill) {
    pic.FillRect(x, y, w, h, kInk);
    pic.FillRect(x + 1, y + 1, w - 2, h - 2, kRim);
    pic.FillRect(x + 2, y + 2, w - 4, h - 4, fill);
}

// A dark field for numbers the game draws.
void Inset(platform::PixelBuffer& pic, int x, int y, int w, int h) {
    pic.FillRect(x, y, w, h, kInk);
    pic.FillRect(x, y + h - 1, w, 1, kRim);
}

void Gem(platform::PixelBuffer& pic, int cx, int cy, int r, uint32_t colour) {
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i) {
            int d = std::abs(i) + std::abs(j);
            if (d < r) pic.SetPixel(cx + i, cy + j, j < 0 ? 0xFFFCFCFC : colour);
            else if (d == r) pic.SetPixel(cx + i, cy + j, kInk);
        }
}

bool Save(const platform::PixelBuffer& pic, const std::string& file) {
    return platform::SavePng(pic, "Data/Graphics/" + file, 9);
}

// Six steps of loading: a door that opens as the bar below it fills.
bool WriteProgress() {
    constexpr int w = 48, h = 64;
    platform::PixelBuffer pic(w * 6, h, kClear);
    for (int c = 0; c < 6; ++c) {
        int x = c * w;
        Panel(pic, x, 0, w, h, kPanel);
        pic.FillRect(x + 13, 12, 22, 34, kInk);
        pic.FillRect(x + 14, 13, 20, 33, c == 5 ? 0xFF080810 : 0xFF8B5A2B);
        if (c < 5) pic.FillRect(x + 30, 30, 2, 2, kLabel);  // the handle
        pic.FillRect(x + 6, 52, 36, 6, kInk);
        pic.FillRect(x + 7, 53, 34 * c / 5, 4, 0xFF54FC54);
    }
    return Save(pic, "progress.png");
}

// A red cap with a white brim, leaning one way and the other.
bool WriteHats() {
    constexpr int w = 48, h = 36;
    platform::PixelBuffer pic(w * 2, h, kClear);
    for (int c = 0; c < 2; ++c) {
        int x = c * w;
        for (int j = 0; j < 22; ++j) {
            int half = 2 + j * 9 / 22, lean = (c == 0 ? 1 : -1) * (22 - j) / 3;
            pic.FillRect(x + 24 - half + lean, 6 + j, 2 * half, 1, 0xFFD02020);
        }
        pic.FillRect(x + 11, 28, 26, 6, 0xFFF4F4F4);
        pic.FillRect(x + 11, 33, 26, 1, 0xFFB0B0B0);
        int tip = x + 24 + (c == 0 ? 7 : -7);
        pic.FillRect(tip - 3, 2, 6, 6, 0xFFF4F4F4);
    }
    return Save(pic, "hats.png");
}

bool WriteDemoLabel() {
    const std::string text = "DEMO";
    platform::PixelBuffer pic(TextWidth(text, 2) + 12, 22, kClear);
    Panel(pic, 0, 0, pic.Width(), pic.Height(), kPanel);
    Text(pic, 6, 4, text, kLabel, 2);
    return Save(pic, "demo.png");
}

// The HUD as the game places it at (7, 4): the score's nine digits end at
// x 69, lives and ammunition (two digits each) at x 29 and 69, 8 pixels a
// digit.
bool WriteHud() {
    platform::PixelBuffer pic(84, 32, kClear);
    Panel(pic, 0, 0, 84, 32, kPanel);
    Inset(pic, 4, 3, 74, 10);
    Inset(pic, 20, 19, 18, 10);
    Inset(pic, 60, 19, 18, 10);
    // A heart for the lives, a bolt for the shots.
    const char* heart[7] = {"011000110", "111101111", "111111111", "011111110", "001111100", "000111000", "000010000"};
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 9; ++i)
            if (heart[j][i] == '1') pic.SetPixel(6 + i, 21 + j, 0xFFFC5454);
    for (int j = 0; j < 8; ++j) pic.FillRect(52 - j / 2, 20 + j, 2, 1, kLabel);
    return Save(pic, "hud.png");
}

bool WriteHudDigits() {
    platform::PixelBuffer pic(8 * 10, 8, kClear);
    for (int d = 0; d < 10; ++d) Text(pic, d * 8 + 1, 0, std::string(1, static_cast<char>('0' + d)), kDigit);
    return Save(pic, "hud_numbers.png");
}

// The status screen as the game places it (at 64, 52 on the 320 x 240
// screen): the level's title in the white field at (15, 22), the numbers
// ending at x 72 and 168, the key gems from (57, 96), the skill in the
// white field at (111, 79).
bool WriteStatus() {
    platform::PixelBuffer pic(192, 136, kClear);
    Panel(pic, 0, 0, 192, 136, kPanel);
    Text(pic, (192 - TextWidth("STATUS")) / 2, 6, "STATUS", kDigit);
    pic.FillRect(13, 20, 166, 24, kInk);
    Text(pic, 16, 46, "SCORE", kLabel);
    Inset(pic, 14, 55, 68, 10);
    Text(pic, 112, 46, "NEXT LIFE", kLabel);
    Inset(pic, 110, 55, 68, 10);
    Text(pic, 16, 80, "SKILL", kLabel);
    pic.FillRect(109, 77, 70, 14, kInk);
    Text(pic, 16, 97, "KEYS", kLabel);
    Inset(pic, 55, 95, 36, 10);
    Text(pic, 112, 97, "AMMO", kLabel);
    Inset(pic, 150, 95, 28, 10);
    Text(pic, 16, 113, "LIVES", kLabel);
    Inset(pic, 62, 111, 20, 10);
    Text(pic, 112, 113, "DROPS", kLabel);
    Inset(pic, 158, 111, 20, 10);
    return Save(pic, "status.png");
}

bool WriteKeyGems() {
    platform::PixelBuffer pic(8 * 4, 8, kClear);
    const uint32_t colours[4] = {0xFFFC5454, 0xFFFCFC54, 0xFF5454FC, 0xFF54FC54};
    for (int k = 0; k < 4; ++k) Gem(pic, k * 8 + 4, 4, 3, colours[k]);
    return Save(pic, "status_keys.png");
}

} // namespace

bool WriteGameScreens() {
    return WriteProgress() && WriteHats() && WriteDemoLabel() && WriteHud() && WriteHudDigits() && WriteStatus() &&
           WriteKeyGems();
}

} // namespace sample
