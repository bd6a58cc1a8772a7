#pragma once

#include "foundation/GlobalConsts.h"

// The tile size of the running game's constants, in pixels.
inline int TW() { return GameConsts->TILE_WIDTH; }
inline int TH() { return GameConsts->TILE_HEIGHT; }
