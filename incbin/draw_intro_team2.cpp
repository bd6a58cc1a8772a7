// Build tool: team logo 2, 106 x 28.
//   draw_intro_team2 <output.png>
#include "incbin/DrawnIntro.h"

int main(int argc, char** argv) { return drawtool::Save(drawnintro::Logo(106, 28, 0xFFC02020u, 0xFFF0C040u), "draw_intro_team2", argc, argv); }
