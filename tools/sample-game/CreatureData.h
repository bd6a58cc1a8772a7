#pragma once

// The creatures' part of the sample game.

namespace sample {

// Data/Graphics/Actors: the creatures' sheets; the clone's and the hero
// variant's are made from Varn.png, which must be written first.
bool WriteCreaturePictures();
// Data/Sounds: the creatures' sounds.
bool WriteCreatureSounds();

} // namespace sample
