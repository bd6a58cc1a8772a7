// Build tool: the engine intro's second word, 123 x 37.
//   draw_engine <output.png>
#include "incbin/DrawnIntro.h"

int main(int argc, char** argv) { return drawnintro::Save(drawnintro::Word("ENGINE", 123, 37), "draw_engine", argc, argv); }
