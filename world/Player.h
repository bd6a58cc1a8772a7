#pragma once

#include "world/Actor.h"

#include <cstdint>
#include <memory>

class TGameState;
using TGameStatePtr = std::shared_ptr<TGameState>;

// The actor steered by the player: the level hero or the world-map hero.
class TPlayer : public TActor {
public:
    TGameStatePtr GameState;
    uint8_t JumpKeyWasDown = 0;  // the jump input of the previous frame

    // Asked by the game loop every frame.
    virtual int IsDead() = 0;
    // Once per frame before the collision pass: directions and jump as held,
    // pogo and fire as newly pressed (each 1 or 0).
    virtual void ActOnInput(int right, int left, int up, int down, int jumpHeld, int pogoHit, int fireHit) = 0;
    // The bonus channel, always at priority 0 (every caller passes 0).
    virtual void PlayBonusSnd(const platform::Sound& sound, uint8_t priority);

    // The player's own channel: a new sound cuts the previous one.
    void PlaySnd(const platform::Sound& sound) override;
    void Free() override;
};

using TPlayerPtr = std::shared_ptr<TPlayer>;
