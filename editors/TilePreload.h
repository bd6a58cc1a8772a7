#pragma once

#include "foundation/Renderer.h"
#include "world/TileSet.h"

// Draws every cell of the tile set's picture once, just outside the visible
// screen, behind a progress box, so that the first frames of an editor do
// not stall on making the textures. About ten groups, one flip each.
void PreloadTilePictures(TRenderer& rend, TTileSet& tileSet);
