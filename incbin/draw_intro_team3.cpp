// Build tool: team logo 3, 96 x 52.
//   draw_intro_team3 <output.png>
#include "incbin/DrawnIntro.h"

int main(int argc, char** argv) { return drawtool::Save(drawnintro::Logo(96, 52, 0xFF20A040u, 0x8060F080u), "draw_intro_team3", argc, argv); }
