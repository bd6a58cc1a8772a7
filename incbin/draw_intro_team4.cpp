// Build tool: team logo 4, 110 x 80.
//   draw_intro_team4 <output.png>
#include "incbin/DrawnIntro.h"

int main(int argc, char** argv) { return drawtool::Save(drawnintro::Logo(110, 80, 0xFF8040C0u, 0xFFE0E0E0u), "draw_intro_team4", argc, argv); }
