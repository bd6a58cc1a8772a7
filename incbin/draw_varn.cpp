// Build tool: the engine intro's first word, 84 x 36.
//   draw_varn <output.png>
#include "incbin/DrawnIntro.h"

// Clear on the right where the second word overlaps it (see draw_engine).
constexpr int kRightMargin = 22;

int main(int argc, char** argv) {
    return drawtool::Save(drawnintro::Word("VARN", 84, 36, 0, kRightMargin), "draw_varn", argc, argv);
}
