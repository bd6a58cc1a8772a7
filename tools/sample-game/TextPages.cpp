// Data/Text: the help pages, the victory text, and Data/Graphics/Help: the
// frame around the pages and the pictures they show, drawn by code. The
// pages are 8-bit text with CR LF line ends; between them they use every
// line command (^P page, ^E end, ^G picture, ^/ comment, in either case) and
// the colour code ^C.
#include "SampleGame.h"

#include "platform/Png.h"
#include "platform/Stream.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace sample {

namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kDark = 0xFF201008;
constexpr uint32_t kBronze = 0xFF8C5A1C;
constexpr uint32_t kGold = 0xFFE0B040;
constexpr uint32_t kPale = 0xFFFCE8A0;

using Picture = platform::PixelBuffer;

// A bevelled bar: dark outline, gold face, a light top-left edge and a
// bronze bottom-right edge.
void Bevel(Picture& p, int x, int y, int w, int h) {
    p.FillRect(x, y, w, h, kDark);
    p.FillRect(x + 1, y + 1, w - 2, h - 2, kBronze);
    p.FillRect(x + 2, y + 2, w - 4, h - 4, kGold);
    p.FillRect(x + 1, y + 1, w - 2, 1, kPale);
    p.FillRect(x + 1, y + 1, 1, h - 2, kPale);
}

// Rivets along a bar, every `step` pixels.
void Rivets(Picture& p, int x0, int y0, int dx, int dy, int count) {
    for (int i = 0; i < count; ++i) {
        int x = x0 + i * dx, y = y0 + i * dy;
        p.FillRect(x, y, 2, 2, kBronze);
        p.SetPixel(x, y, kPale);
    }
}

// The frame: top 320 x 8 at (0, 0), sides 8 x 232 at (0, 8) and (312, 8),
// bottom 304 x 24 at (8, 216) with a sunken plate where the page number
// ends (x 294, y 226 on the screen).
Picture BorderTop() {
    Picture p(320, 8, kClear);
    Bevel(p, 0, 0, 320, 8);
    Rivets(p, 12, 3, 24, 0, 13);
    return p;
}

Picture BorderSide() {
    Picture p(8, 232, kClear);
    Bevel(p, 0, 0, 8, 232);
    Rivets(p, 3, 10, 0, 24, 9);
    return p;
}

Picture BorderBottom() {
    Picture p(304, 24, kClear);
    Bevel(p, 0, 0, 304, 24);
    // The plate behind the page number: screen x 250 to 298, y 222 to 238.
    p.FillRect(242, 6, 48, 16, kDark);
    p.FillRect(243, 7, 46, 14, 0xFF400C0C);
    p.FillRect(243, 21, 46, 1, kPale);
    Rivets(p, 12, 11, 24, 0, 9);
    return p;
}

// The game's emblem: a gem in a gold ring, 64 x 48.
Picture Logo() {
    Picture p(64, 48, kClear);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const int dx = x - 32, dy = (y - 24) * 4 / 3;
            const int d = dx * dx + dy * dy;
            if (d <= 22 * 22 && d >= 17 * 17) p.SetPixel(x, y, d >= 20 * 20 ? kBronze : kGold);
            const int diamond = std::abs(dx) + std::abs(y - 24);
            if (diamond <= 12) p.SetPixel(x, y, dx < 0 ? 0xFF54FCFC : (y < 24 ? 0xFF00A8A8 : 0xFF007070));
            if (diamond == 12) p.SetPixel(x, y, kDark);
        }
    return p;
}

// The four arrow keys, 64 x 40.
Picture ArrowKeys() {
    Picture p(64, 40, kClear);
    auto key = [&](int x, int y, int dir) {
        p.FillRect(x, y, 20, 18, kDark);
        p.FillRect(x + 1, y + 1, 18, 16, 0xFFD8D8D8);
        p.FillRect(x + 1, y + 15, 18, 2, 0xFF909090);
        // A triangle pointing up (0), left (1), down (2) or right (3).
        for (int i = 0; i < 5; ++i)
            for (int j = -i; j <= i; ++j) {
                int px = 0, py = 0;
                if (dir == 0) px = x + 10 + j, py = y + 5 + i;
                if (dir == 2) px = x + 10 + j, py = y + 12 - i;
                if (dir == 1) px = x + 7 + i, py = y + 8 + j;
                if (dir == 3) px = x + 12 - i, py = y + 8 + j;
                p.SetPixel(px, py, kDark);
            }
    };
    key(22, 1, 0);
    key(1, 21, 1);
    key(22, 21, 2);
    key(43, 21, 3);
    return p;
}

// The hero standing, 24 x 40.
Picture Hero() {
    Picture p(24, 40, kClear);
    p.FillRect(7, 2, 10, 10, kDark);
    p.FillRect(8, 3, 8, 8, 0xFFF0C090);  // face
    p.FillRect(7, 1, 10, 4, 0xFF2050C0);  // helmet
    p.FillRect(6, 12, 12, 14, kDark);
    p.FillRect(7, 13, 10, 12, 0xFF30A030);  // tunic
    p.FillRect(3, 14, 3, 9, 0xFFF0C090);    // arms
    p.FillRect(18, 14, 3, 9, 0xFFF0C090);
    p.FillRect(7, 26, 4, 12, 0xFF604020);   // legs
    p.FillRect(13, 26, 4, 12, 0xFF604020);
    p.FillRect(6, 37, 6, 3, kDark);
    p.FillRect(12, 37, 6, 3, kDark);
    return p;
}

// The four gem keys in a row, 56 x 16.
Picture Gems() {
    Picture p(56, 16, kClear);
    const uint32_t colours[4] = {0xFFFC5454, 0xFFFCFC54, 0xFF5454FC, 0xFF54FC54};
    for (int g = 0; g < 4; ++g)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 14; ++x) {
                const int d = std::abs(x - 7) + std::abs(y - 8);
                if (d < 7) p.SetPixel(g * 14 + x, y, d < 3 && y < 8 ? kPale : colours[g]);
                else if (d == 7) p.SetPixel(g * 14 + x, y, kDark);
            }
    return p;
}

struct PictureFile {
    const char* name;
    Picture (*draw)();
};

const PictureFile kPictures[] = {
    {"help_border_top.png", BorderTop},       {"help_border_left.png", BorderSide},
    {"help_border_right.png", BorderSide},    {"help_border_bottom.png", BorderBottom},
    {"help_image_logo.png", Logo},            {"help_image_keys.png", ArrowKeys},
    {"help_image_hero.png", Hero},            {"help_image_gems.png", Gems},
};

struct TextFile {
    const char* name;
    std::vector<std::string> lines;
};

// Rows start at y 10 and are 10 pixels apart; about 20 fit above the bottom
// of the frame. A picture at x 160 or more stands on the right.
const TextFile kTexts[] = {
    {"help",
     {
         "^/ The help page: keys, and how these pages are turned.",
         "^P",
         "^CFQUORVANE SAMPLE QUEST ^CE- HELP",
         "",
         "^G30,230,keys",
         "Walk with the arrow keys Left and Right. Up enters a level on the world map "
         "and works switches; Down looks down.",
         "",
         "^CBCtrl ^CEjumps, ^CBAlt ^CEbounces on the pogo stick, ^CBSpace ^CEshoots.",
         "",
         "  Return shows the status screen,",
         "  Escape leads back to the menu,",
         "  F1 opens this help.",
         "",
         "^/ every picture widens the margins of the rows beside it",
         "Turn these pages with ^CALeft ^CEand ^CARight, ^CEUp and Down, or Page Up and Page Down; "
         "Escape closes them.",
         "^p",
         "^CFTHE ^CEPOGO STICK",
         "",
         "^G40,12,hero",
         "Bouncing on the pogo stick takes you higher than any jump. Hold jump while "
         "bouncing to go higher still, and let go of everything to come to rest.",
         "",
         "Settings for keys, sound and graphics are in the options of the menu.",
         "^e",
         "This line comes after the end of the text and is never shown.",
     }},
    {"menu",
     {
         "^/ The menu on the wrist computer.",
         "^P",
         "^CFTHE MENU",
         "",
         "Up and Down choose an entry, Return opens it, Escape goes back one screen.",
         "",
         "^CANew game ^CEstarts on one of three skill levels.",
         "^CALoad ^CEand ^CASave ^CEkeep six games.",
         "^CAOptions ^CEhold sound, controls, graphics and the language.",
         "^CAHelp ^CEshows these pages.",
     }},
    {"game",
     {
         "^/ How to play: items, keys, creatures.",
         "^P",
         "^CFHOW TO PLAY",
         "",
         "^G60,240,gems",
         "Find the exit of each level: walk off its far side to return to the world map.",
         "",
         "Gems open the sockets of their colour; the doors beside them open too.",
         "",
         "Sweets give points, ^CBammunition ^CEgives shots, a helmet gives a life. "
         "A drop of brumol counts toward another life.",
         "^P",
         "^CFCREATURES",
         "",
         "Slugs crawl and leave slime; glorps and glorplets push you away. A shot stuns "
         "most of them for a while. ^CCSpikes and lava ^CEhurt at once.",
     }},
    {"story",
     {
         "^/ The story.",
         "^P",
         "^CFTHE STORY",
         "",
         "^G30,12,hero",
         "Varn, keeper of the four gems of the valley, woke to find them gone and the "
         "valley's creatures restless.",
         "",
         "Armed with a pogo stick and a pocket blaster, he sets off across the world map "
         "to bring the gems home.",
     }},
    {"order",
     {
         "^/ Where the full game would be ordered.",
         "^P",
         "^CFTHE FULL GAME",
         "",
         "This sample quest holds two levels and a world map. A game of your own is made "
         "of data files only: levels, tile sets, pictures, sounds and texts like this one.",
         "",
         "Build levels with the map editor: ^CBmapedit. ^CETile sets with the tile set "
         "editor: ^CBted. ^CECheck these pages with the text viewer: ^CBtextview.",
     }},
    {"about_qo",
     {
         "^/ About the engine.",
         "^P",
         "^CFABOUT QUORVANE",
         "",
         "^G26,236,logo",
         "A data-driven engine for side-scrolling platform games, with its level, tile "
         "set and text tools in one program.",
         "",
         "Gr\xFC\xDF" "e an alle, die mitgebaut haben.",
     }},
    {"finale",
     {
         "^/ Shown when the game is won (game.ini: text files, victory).",
         "^P",
         "^CEWELL DONE!",
         "",
         "^G30,236,logo",
         "The four gems are back in their ring, and the valley is quiet again.",
         "",
         "^G70,132,gems",
         "",
         "",
         "",
         "Thank you for playing the sample quest.",
         "^P",
         "^CFTHE END",
         "",
         "^cbSee you in the next game.",
         "^E",
         "^P",
         "A page after the end: not read.",
     }},
    // The attract sequence's crawl: one paragraph per line, wrapped by the
    // front end to the screen's width.
    {"ScrollerText",
     {
         "THE SAMPLE QUEST",
         "",
         "Long ago the four gems of the valley were taken from their ring, and the hills fell silent.",
         "",
         "One hero set out across the world map to bring them home, level by level, past slugs, "
         "glorps and mad mushrooms.",
         "",
         "Press any key to begin your own quest.",
     }},
};

bool WriteText(const TextFile& t) {
    std::string bytes;
    for (const std::string& line : t.lines) bytes += line + "\r\n";
    return platform::WriteFileAtomic(std::string("Data/Text/") + t.name + ".txt", bytes);
}

} // namespace

bool WriteTextPages() {
    for (const PictureFile& p : kPictures)
        if (!platform::SavePng(p.draw(), std::string("Data/Graphics/Help/") + p.name, 9)) return false;
    for (const TextFile& t : kTexts)
        if (!WriteText(t)) return false;
    return true;
}

} // namespace sample
