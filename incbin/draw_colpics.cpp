// Draws the collision-shape picture at build time: 23 cells of 16 x 16 side
// by side, cell i showing shape i on white, the lines that carry an object
// from above in yellow and the edges that stop it from below or from the
// side in red.  Usage: draw_colpics <output.png>
#include "incbin/DrawTool.h"
#include "world/CollisionShapes.h"

namespace {

constexpr int kSide = 16;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kYellow = 0xFFFCFC54;
constexpr uint32_t kRed = 0xFFFC5454;

void DrawShape(platform::PixelBuffer& pic, int id) {
    int left = id * kSide;
    for (int px = 0; px < kSide; ++px) {
        int under = CollisionUndersideRow(id, px, kSide, kSide);
        if (under >= 0) pic.SetPixel(left + px, under, kRed);
    }
    if (CollisionIsWall(id)) {
        for (int py = 0; py < kSide; ++py) {
            pic.SetPixel(left, py, kRed);
            pic.SetPixel(left + kSide - 1, py, kRed);
        }
    }
    // The block the shot removes shows a crack across it.
    if (id == 15) {
        for (int i = 3; i < kSide - 3; ++i) {
            pic.SetPixel(left + i, i, kRed);
            pic.SetPixel(left + kSide - 1 - i, i, kRed);
        }
    }
    // Carrying lines last: where an edge meets a surface, the surface shows.
    for (int px = 0; px < kSide; ++px) {
        int top = CollisionTopRow(id, px, kSide, kSide);
        if (top >= 0) pic.SetPixel(left + px, top, kYellow);
    }
}

} // namespace

int main(int argc, char** argv) {
    platform::PixelBuffer pic(COLLISION_SHAPES * kSide, kSide, kWhite);
    for (int id = 0; id < COLLISION_SHAPES; ++id) DrawShape(pic, id);
    return drawtool::Save(pic, "draw_colpics", argc, argv);
}
