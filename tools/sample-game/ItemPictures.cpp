// Data/Graphics/Actors: the items' picture strips (two frames: the second
// one lit up, so that the items blink), the pick-up pictures of their
// values, the drop's splash, the stars over stunned creatures, the world
// map's flag and the snowflake, drawn by code.
#include "Colours.h"
#include "SampleGame.h"

#include "platform/FileSystem.h"
#include "platform/Png.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace sample {

namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kBlack = 0xFF101018;
constexpr uint32_t kWhite = 0xFFFCFCFC;
constexpr uint32_t kYellow = 0xFFFCFC54;

// Drawing inside one cell of a strip of cells side by side.
class Cell {
public:
    Cell(platform::PixelBuffer& pic, int index, int w, int h) : pic_(pic), ox_(index * w), w_(w), h_(h) {}

    int W() const { return w_; }
    int H() const { return h_; }
    void Px(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) pic_.SetPixel(ox_ + x, y, c);
    }
    void Fill(int x, int y, int w, int h, uint32_t c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Px(i, j, c);
    }
    // Filled, with a one-pixel dark outline.
    void Box(int x, int y, int w, int h, uint32_t c) {
        Fill(x, y, w, h, kBlack);
        Fill(x + 1, y + 1, w - 2, h - 2, c);
        Fill(x + 1, y + 1, w - 2, 1, Shade(c, 50));
    }
    void Disc(int cx, int cy, int r, uint32_t c) {
        for (int j = -r - 1; j <= r + 1; ++j)
            for (int i = -r - 1; i <= r + 1; ++i) {
                int d = i * i + j * j;
                if (d <= r * r) Px(cx + i, cy + j, c);
                else if (d <= (r + 1) * (r + 1)) Px(cx + i, cy + j, kBlack);
            }
    }
    // A diamond of half size r.
    void Diamond(int cx, int cy, int r, uint32_t c) {
        for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i) {
                int d = std::abs(i) + std::abs(j);
                if (d < r) Px(cx + i, cy + j, j < 0 ? Shade(c, 40) : c);
                else if (d == r) Px(cx + i, cy + j, kBlack);
            }
    }
    // A four-pointed sparkle.
    void Sparkle(int cx, int cy, int r, uint32_t c) {
        for (int k = -r; k <= r; ++k) {
            Px(cx + k, cy, c);
            Px(cx, cy + k, c);
        }
    }

private:
    platform::PixelBuffer& pic_;
    int ox_, w_, h_;
};

using Painter = std::function<void(Cell&, int frame)>;

// A strip of count cells of w x h, each painted by paint.
bool WriteStrip(const std::string& file, int w, int h, int count, const Painter& paint) {
    platform::PixelBuffer pic(w * count, h, kClear);
    for (int i = 0; i < count; ++i) {
        Cell c(pic, i, w, h);
        paint(c, i);
    }
    return platform::SavePng(pic, "Data/Graphics/Actors/" + file, 9);
}

// An item of two frames: as drawn, then lit up with a sparkle.
Painter Item(std::function<void(Cell&, int light)> draw) {
    return [draw](Cell& c, int frame) {
        draw(c, frame == 1 ? 40 : 0);
        if (frame == 1) c.Sparkle(c.W() - 4, 3, 2, kWhite);
    };
}

// 3 x 5 pixel glyphs of the pick-up values: a row of 3 bits per line.
const char* Glyph(char ch) {
    switch (ch) {
    case '0': return "111101101101111";
    case '1': return "010110010010111";
    case '2': return "111001111100111";
    case '5': return "111100111001111";
    case '8': return "111101111101111";
    case 'U': return "101101101101111";
    case 'P': return "111101111100100";
    case '+': return "000010111010000";
    default: return "000000000000000";
    }
}

// Text of glyphs, twice the size, outlined, centred in the cell's top rows.
void Label(Cell& c, const std::string& text, uint32_t colour, int top) {
    int width = static_cast<int>(text.size()) * 4 - 1;  // 3 pixels and a gap each
    int scale = width * 2 <= c.W() - 2 ? 2 : 1;
    int x0 = (c.W() - width * scale) / 2;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < text.size(); ++k) {
            const char* g = Glyph(text[k]);
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 3; ++i) {
                    if (g[j * 3 + i] != '1') continue;
                    int x = x0 + (static_cast<int>(k) * 4 + i) * scale, y = top + j * scale;
                    if (pass == 0) c.Fill(x - 1, y - 1, scale + 2, scale + 2, kBlack);
                    else c.Fill(x, y, scale, scale, colour);
                }
        }
    }
}

void Candy(Cell& c, uint32_t colour, int light) { c.Disc(8, 9, 5, Shade(colour, light)); c.Px(6, 7, kWhite); }

bool WriteItems() {
    struct ItemPicture {
        const char* file;
        int w, h;
        std::function<void(Cell&, int light)> draw;
    };
    const ItemPicture items[] = {
        {"item_stunzor.png", 16, 16, [](Cell& c, int l) {  // a charge pack with a bolt
             c.Box(3, 3, 10, 12, Shade(0xFF5490FC, l));
             c.Fill(6, 1, 4, 2, kBlack);
             for (int j = 0; j < 6; ++j) c.Px(9 - j / 2, 5 + j, kYellow);
             for (int j = 0; j < 4; ++j) c.Px(8 - j / 2, 9 + j, kYellow);
         }},
        {"item_lumo.png", 16, 16, [](Cell& c, int l) {  // a glowing lamp
             c.Disc(8, 8, 5, Shade(0xFF54FC90, l));
             c.Fill(6, 14, 4, 2, kBlack);
             c.Px(6, 6, kWhite);
         }},
        {"item_keg_o_brumol.png", 32, 25, [](Cell& c, int l) {  // a keg with two bands
             c.Box(4, 2, 24, 23, Shade(0xFFB07030, l));
             c.Fill(4, 7, 24, 2, Shade(0xFF808890, l));
             c.Fill(4, 18, 24, 2, Shade(0xFF808890, l));
             c.Fill(14, 11, 4, 4, kBlack);
         }},
        {"item_tazzik_gum.png", 16, 16, [](Cell& c, int l) { Candy(c, 0xFFFC78C8, l); }},
        {"item_marshmallow.png", 16, 16, [](Cell& c, int l) { c.Box(4, 5, 8, 10, Shade(0xFFF0E0E8, l - 20)); }},
        {"item_chocolate_milk.png", 16, 16, [](Cell& c, int l) {  // a carton
             c.Box(4, 4, 8, 11, Shade(0xFF8B5A2B, l));
             c.Fill(5, 2, 6, 2, Shade(kWhite, l - 40));
             c.Fill(5, 8, 6, 3, Shade(kWhite, l - 20));
         }},
        {"item_pimbar.png", 16, 16, [](Cell& c, int l) {  // a wrapped bar
             c.Box(1, 6, 14, 6, Shade(0xFFFC5454, l));
             c.Fill(5, 7, 6, 4, Shade(0xFF6B3A1B, l));
         }},
        {"item_sugar_zoggles_cereal.png", 16, 16, [](Cell& c, int l) {  // a box with rings
             c.Box(3, 1, 10, 15, Shade(0xFFFCA830, l));
             c.Disc(6, 9, 1, Shade(0xFFFC5454, l));
             c.Disc(10, 11, 1, Shade(0xFF5454FC, l));
         }},
        {"item_bag_o_sugar.png", 16, 16, [](Cell& c, int l) {  // a tied sack
             c.Disc(8, 10, 5, Shade(0xFFE8E0D0, l - 20));
             c.Fill(7, 3, 3, 2, kBlack);
             c.Box(6, 9, 4, 4, kWhite);
         }},
        {"item_gem_red.png", 16, 16, [](Cell& c, int l) { c.Diamond(8, 8, 6, Shade(0xFFFC5454, l)); }},
        {"item_gem_yellow.png", 16, 16, [](Cell& c, int l) { c.Diamond(8, 8, 6, Shade(0xFFFCFC54, l - 20)); }},
        {"item_gem_blue.png", 16, 16, [](Cell& c, int l) { c.Diamond(8, 8, 6, Shade(0xFF5454FC, l)); }},
        {"item_gem_green.png", 16, 16, [](Cell& c, int l) { c.Diamond(8, 8, 6, Shade(0xFF54FC54, l)); }},
    };
    for (const ItemPicture& item : items)
        if (!WriteStrip(item.file, item.w, item.h, 2, Item(item.draw))) return false;
    return true;
}

// Frames: 100 to 5000 points, extra life, extra life from drops, ammunition,
// key gem. The value sits in the top 12 rows; the picture is placed as 12
// rows high, so the rest hangs below the position.
bool WritePickUpImages() {
    return WriteStrip("goodies_pickupImages.png", 24, 16, 10, [](Cell& c, int frame) {
        static const char* values[] = {"100", "200", "500", "1000", "2000", "5000"};
        if (frame < 6) {
            Label(c, values[frame], kYellow, 1);
        } else if (frame < 8) {
            Label(c, "1UP", frame == 6 ? 0xFF54FC90 : 0xFF54C8FC, 1);
        } else if (frame == 8) {
            Label(c, "+8", 0xFF5490FC, 1);
        } else {
            c.Diamond(12, 6, 5, kWhite);
        }
    });
}

// A drop landing: the drop, then two rings of spray spreading.
bool WriteSplash() {
    return WriteStrip("goodies_pickup_splash.png", 16, 16, 3, [](Cell& c, int frame) {
        constexpr uint32_t kWater = 0xFF54C8FC;
        int spread = 2 + frame * 3;
        // Placed 8 rows high: row 7 is the position's row.
        for (int k = -1; k <= 1; k += 2) {
            c.Fill(8 + k * spread - 1, 5 - frame * 2, 2, 2, kWater);
            c.Px(8 + k * (spread + 2), 3 - frame, kWhite);
        }
        if (frame == 0) c.Disc(8, 5, 2, kWater);
        c.Fill(8 - spread, 8, spread * 2, 1, Shade(kWater, -60));
    });
}

// Three stars circling, a third of a turn further in each frame.
bool WriteStars() {
    return WriteStrip("stars.png", 24, 13, 3, [](Cell& c, int frame) {
        for (int k = 0; k < 3; ++k) {
            double a = (k + frame / 3.0) * 2.0 * 3.14159265358979 / 3.0;
            int x = 12 + static_cast<int>(std::lround(9.0 * std::cos(a)));
            int y = 6 + static_cast<int>(std::lround(4.0 * std::sin(a)));
            c.Sparkle(x, y, 2, kYellow);
            c.Px(x, y, kWhite);
        }
    });
}

// The flag: frames 0 to 6 hoist it up the pole, 7 to 10 wave it at the top.
bool WriteFlag() {
    return WriteStrip("flag.png", 32, 40, 11, [](Cell& c, int frame) {
        c.Fill(3, 2, 2, 38, 0xFF808890);
        c.Disc(4, 2, 1, 0xFFD4A017);
        int top = frame < 7 ? 28 - frame * 4 : 4;
        for (int x = 0; x < 24; ++x) {
            int wave = frame < 7 ? 0 : static_cast<int>(std::lround(2.0 * std::sin((x + (frame - 7) * 6) * 0.5)));
            for (int y = 0; y < 12; ++y) {
                uint32_t col = y < 6 ? 0xFFFC5454 : 0xFFFCFCFC;
                if (y == 0 || y == 11 || x == 23) col = kBlack;
                c.Px(5 + x, top + y + wave * x / 23, col);
            }
        }
    });
}

bool WriteSnowflake() {
    return WriteStrip("white.png", 3, 3, 1, [](Cell& c, int) {
        c.Px(1, 0, kWhite);
        c.Fill(0, 1, 3, 1, kWhite);
        c.Px(1, 2, kWhite);
    });
}

} // namespace

bool WriteItemPictures() {
    return platform::CreateDirectory("Data/Graphics/Actors") && WriteItems() && WritePickUpImages() && WriteSplash() &&
           WriteStars() && WriteFlag() && WriteSnowflake();
}

} // namespace sample
