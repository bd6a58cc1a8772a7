#pragma once

#include "platform/Image.h"

// The pictures of the collision shapes as the tools and the game's grid view
// lay them over tiles: the embedded 23 cells of 16 x 16, with their white
// ground left out so that only the shapes' lines cover the tile below.
platform::ImagePtr LoadCollisionPictures();

constexpr const char* COLLISION_PICTURES = "incbin::incbin/colpics.png";
