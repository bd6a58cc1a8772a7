// Build tool: draws the mouse pointer picture, a 24 x 24 arrow with a black
// outline and a white body on a transparent ground.
//   draw_cursor <output.png>

#include "incbin/DrawTool.h"
#include "platform/PixelBuffer.h"

#include <vector>

namespace {

struct Point {
    float x, y;
};

// The arrow's outline, clockwise from the tip.
const std::vector<Point> kArrow = {{1, 1}, {13.5f, 13.5f}, {8.5f, 13.5f}, {12, 21},  {9.5f, 22},
                                   {6, 14.5f}, {1, 19}};

bool Inside(float x, float y) {
    bool in = false;
    for (size_t i = 0, j = kArrow.size() - 1; i < kArrow.size(); j = i++) {
        const Point& a = kArrow[i];
        const Point& b = kArrow[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

} // namespace

int main(int argc, char** argv) {
    const int size = 24;
    std::vector<bool> body(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) body[y * size + x] = Inside(x + 0.5f, y + 0.5f);
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < size && y < size && body[y * size + x]; };
    platform::PixelBuffer px(size, size, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!at(x, y)) continue;
            bool edge = !at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1);
            px.SetPixel(x, y, edge ? 0xFF000000u : 0xFFFFFFFFu);
        }
    }
    return drawtool::Save(px, "draw_cursor", argc, argv);
}
