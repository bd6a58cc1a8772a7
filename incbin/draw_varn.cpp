// Build tool: the engine intro's first word, 84 x 36.
//   draw_varn <output.png>
#include "incbin/DrawnIntro.h"

int main(int argc, char** argv) { return drawnintro::Save(drawnintro::Word("VARN", 84, 36), "draw_varn", argc, argv); }
