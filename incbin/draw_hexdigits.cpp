// Draws the map editor's hexadecimal digits at build time: 16 cells of 5 x 8
// side by side (0-9, A-F), each digit opaque black within the cell's left 4
// columns and top 7 rows, every other pixel transparent.
// Usage: draw_hexdigits <output.png>
#include "incbin/DrawTool.h"

namespace {

constexpr int kCellW = 5, kCellH = 8;
constexpr uint32_t kBlack = 0xFF000000;

// Seven rows of four pixels per digit, '#' set.
constexpr const char* kGlyphs[16][7] = {
    {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."},  // 0
    {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"},  // 1
    {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"},  // 2
    {"###.", "...#", "...#", ".##.", "...#", "...#", "###."},  // 3
    {"#..#", "#..#", "#..#", "####", "...#", "...#", "...#"},  // 4
    {"####", "#...", "#...", "###.", "...#", "...#", "###."},  // 5
    {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."},  // 6
    {"####", "...#", "...#", "..#.", "..#.", ".#..", ".#.."},  // 7
    {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."},  // 8
    {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."},  // 9
    {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"},  // A
    {"###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."},  // B
    {".###", "#...", "#...", "#...", "#...", "#...", ".###"},  // C
    {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."},  // D
    {"####", "#...", "#...", "###.", "#...", "#...", "####"},  // E
    {"####", "#...", "#...", "###.", "#...", "#...", "#..."},  // F
};

} // namespace

int main(int argc, char** argv) {
    platform::PixelBuffer pic(16 * kCellW, kCellH, 0);
    for (int d = 0; d < 16; ++d)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 4; ++x)
                if (kGlyphs[d][y][x] == '#') pic.SetPixel(d * kCellW + x, y, kBlack);
    return drawtool::Save(pic, "draw_hexdigits", argc, argv);
}
