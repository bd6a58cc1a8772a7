#pragma once

#include "world/Player.h"

// The hero walking the world map, class id 1: a figure seen from above that
// walks in eight directions through the open tiles and asks the game loop
// to enter a level when an action input is pressed on an entrance marker.
// No gravity, no jumping, no damage, no death.
//
// Direction on the map, with the row of the picture sheet it shows:
//   1 right (row 0), 0 left (1), 2 up (2), 3 down (3), 7 down-right (4),
//   6 down-left (5), 4 up-left (6), 5 up-right (7).
class TMapVarn : public TPlayer {
public:
    TMapVarn();

    void LoadSounds() override {}
    // "Data/Graphics/Actors/MapVarn.png": nine rows of Anims 16 x 16 frames.
    void LoadSprites() override;
    void CollideWith(const std::shared_ptr<TPhysicsObject>&) override {}
    TCollisionPartners CollisionPartners() const override { return TCollisionPartners::None; }
    void Hurt(int) override {}
    int IsDead() override { return 0; }
    // Standing frame, or the step frame, in the row of Direction.
    int GetImageIndex() override;
    void Stand() override;
    // Up to two pixels per axis, a pixel at a time, each tested on the map.
    void Walk() override;
    // Directions set the velocity; a new jump press, pogo or fire on an
    // entrance queues "ENTER n".
    void ActOnInput(int right, int left, int up, int down, int jumpHeld, int pogoHit, int fireHit) override;
};
