#pragma once

#include "world/Player.h"

#include <cstdint>

// The hero inside a level, class id 2. So far its data and its save-state
// record; its actions, input handling, pick-ups and damage come with the
// hero's own work, and until then it stands still and ignores input.
class TVarn : public TPlayer {
public:
    TVarn() { ClassID = 2; }

    int32_t JumpAgain = 0;   // 1 when a new jump may start
    int32_t ShootTimer = 0;  // frames left of the shooting pose
    int32_t JumpTime = 0;    // frames since the jump or bounce began
    int32_t HelpTimer = 0;   // target x of a walk-to action
    int32_t Shoot = 0;       // pose: 0 none, 1 ahead, 2 up, 3 down
    uint8_t LastInput = 0;   // latest inputs as bits
    platform::Sound JumpSound;
    platform::Sound FallSound;
    platform::Sound HitCeilingSound;
    platform::Sound ShootSound;
    platform::Sound PogoSound;
    platform::Sound NoAmmoSound;
    platform::Sound GetBonusSound;
    platform::Sound GetAmmoSound;
    platform::Sound GetLifeSound;
    platform::Sound DieSound;
    platform::Sound GetDropSound;
    platform::Sound UseGemSound;

    void LoadSounds() override {}
    void LoadSprites() override {}
    void CollideWith(const std::shared_ptr<TPhysicsObject>&) override {}
    void Hurt(int) override {}
    int IsDead() override { return 0; }
    void ActOnInput(int, int, int, int, int, int, int) override {}

    // The actor's record, then JumpAgain, JumpTime, Shoot, ShootTimer,
    // HelpTimer (int32 each).
    void ReadState(platform::Stream& s) override;
    void WriteState(platform::Stream& s) override;
};

constexpr int VARN_STATE_SIZE = ACTOR_STATE_SIZE + 20;
