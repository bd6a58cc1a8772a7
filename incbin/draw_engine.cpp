// Build tool: the engine intro's second word, 123 x 37.
//   draw_engine <output.png>
#include "incbin/DrawnIntro.h"

// The intro rests the two words overlapped by 40 pixels; the letters of
// both are drawn at one width, with a gap between the words, so that
// "VARN ENGINE" reads as one line.
constexpr int kLeftMargin = 28;

int main(int argc, char** argv) {
    return drawtool::Save(drawnintro::Word("ENGINE", 123, 37, kLeftMargin), "draw_engine", argc, argv);
}
