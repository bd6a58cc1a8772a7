// Build tool: the logo intro's first title word, 1635 x 200.
//   draw_intro_a <output.png>
#include "incbin/DrawnIntro.h"

int main(int argc, char** argv) { return drawtool::Save(drawnintro::Word("QUORVA", 1635, 200), "draw_intro_a", argc, argv); }
