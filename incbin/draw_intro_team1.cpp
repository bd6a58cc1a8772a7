// Build tool: team logo 1, 70 x 64.
//   draw_intro_team1 <output.png>
#include "incbin/DrawnIntro.h"

int main(int argc, char** argv) { return drawtool::Save(drawnintro::Logo(70, 64, 0xFF2040C0u, 0xC0F0F0F0u), "draw_intro_team1", argc, argv); }
