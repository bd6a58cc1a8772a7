#pragma once

#include "world/Player.h"

// The hero walking the world map, class id 1. It keeps the actor's record
// and declares no fields; its walking, picture and input come with the
// world-map hero's own work.
class TMapVarn : public TPlayer {
public:
    TMapVarn() { ClassID = 1; }

    void LoadSounds() override {}
    void LoadSprites() override {}
    void CollideWith(const std::shared_ptr<TPhysicsObject>&) override {}
    void Hurt(int) override {}
    int IsDead() override { return 0; }
    void ActOnInput(int, int, int, int, int, int, int) override {}
};
