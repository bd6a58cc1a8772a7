// Build tool: the logo intro's second title word, 631 x 200.
//   draw_intro_b <output.png>
#include "incbin/DrawnIntro.h"

int main(int argc, char** argv) { return drawtool::Save(drawnintro::Word("NE", 631, 200), "draw_intro_b", argc, argv); }
