#pragma once

#include "world/AIActor.h"

#include <cstdint>

// The glorplets in four colours (alike but for their sheet), which push the
// hero aside, and the large glorp and its armoured guard, which hurt him on
// contact. A shot stuns them (the guard after three). Actions: 0 standing,
// 1 walking, 2 in the air, 6 stunned. Cells: 0-3 walking, then the stunned
// cell (4; the guard's 7).
class TGlorplet : public TAIActor {
public:
    TGlorplet();

    void LoadSounds() override {}
    void LoadSprites() override;
    void Update() override;
    // Pushes the hero away unless stunned.
    void CollideWith(const std::shared_ptr<TPhysicsObject>& other) override;
    TCollisionPartners CollisionPartners() const override { return TCollisionPartners::Hero; }
    void Hurt(int amount) override;
    void StartFalling() override;
    // 2 pixels a frame, a step picture every 6 frames.
    void Walk() override;
    void Act() override;
    void Die() override;
};

class TRedGlorplet : public TGlorplet {
public:
    TRedGlorplet() { ClassID = 10; }
    void LoadSprites() override;
};

class TYellowGlorplet : public TGlorplet {
public:
    TYellowGlorplet() { ClassID = 11; }
    void LoadSprites() override;
};

class TBlueGlorplet : public TGlorplet {
public:
    TBlueGlorplet() { ClassID = 12; }
    void LoadSprites() override;
};

class TGlorp : public TGlorplet {
public:
    TGlorp();

    void LoadSprites() override;
    // Hurts the hero unless stunned.
    void CollideWith(const std::shared_ptr<TPhysicsObject>& other) override;
    TCollisionPartners CollisionPartners() const override { return TCollisionPartners::Hero; }
    // 1 pixel a frame.
    void Walk() override;
};

class TGlorpGuard : public TGlorp {
public:
    TGlorpGuard();

    uint8_t Health = 3;

    void LoadSprites() override;
    // Health down by the amount (byte arithmetic); stunned at 0.
    void Hurt(int amount) override;
    void Die() override;

    // The actor's record, then the byte Health.
    void ReadState(platform::Stream& s) override;
    void WriteState(platform::Stream& s) override;
};

constexpr int GLORPGUARD_STATE_SIZE = ACTOR_STATE_SIZE + 1;
