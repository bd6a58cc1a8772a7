#pragma once

#include "platform/Audio.h"
#include "world/AIActor.h"
#include "world/Varn.h"

#include <cstdint>

// The creatures that shots do not stun (the mad mushroom, the clone, the
// seated creature) and the hero variant that no input moves.

// The mad mushroom, class id 4: bounces in place facing the hero, low, low,
// high; the fifth hit throws it off the screen (action 6). Touching it hurts
// the hero (the hero's side of the contact). Cells 0 and 1: blinking.
class TMadMushroom : public TAIActor {
public:
    TMadMushroom();

    int32_t Bounces = 0;  // position in the three-bounce cycle
    platform::Sound JumpSound;      // the low bounce
    platform::Sound JumpHighSound;  // the high bounce
    int32_t Health = 5;

    void LoadSounds() override;
    void LoadSprites() override;
    // Action 2 the air movement, 6 the throw-off; else nothing.
    void Update() override;
    void CollideWith(const std::shared_ptr<TPhysicsObject>& other) override;
    TCollisionPartners CollisionPartners() const override { return TCollisionPartners::None; }
    void Hurt(int amount) override;
    // Only back to action 0: the air movement has placed it.
    void Land() override;
    void Act() override;
    void Die() override;

    // The actor's record, then int32 Bounces and int32 Health.
    void ReadState(platform::Stream& s) override;
    void WriteState(platform::Stream& s) override;
};

// The clone, class id 3: a hero look-alike that walks, turns at walls but
// walks off ledges, and kicks the hero away; one shot throws it off. Cells:
// 0 standing, 1-4 walking, 5 rising, 6 and 7 falling.
class TClone : public TAIActor {
public:
    TClone();

    void LoadSounds() override {}
    void LoadSprites() override;
    // Kicks the hero away, also while being thrown off.
    void CollideWith(const std::shared_ptr<TPhysicsObject>& other) override;
    TCollisionPartners CollisionPartners() const override { return TCollisionPartners::Hero; }
    void Hurt(int amount) override;
    void Walk() override;
    // The air movement, kept out of walls on both sides.
    void Jump() override;
    void Act() override;
    void Die() override;
};

// The seated creature, class id 5: blinks (30 frames a cell) in action 3,
// where nothing moves it; shots end on it without effect.
class TSittingFenk : public TAIActor {
public:
    TSittingFenk();

    void LoadSounds() override {}
    void LoadSprites() override;
    // PicNum: the sheet has one facing only.
    int GetImageIndex() override;
    void CollideWith(const std::shared_ptr<TPhysicsObject>&) override {}
    TCollisionPartners CollisionPartners() const override { return TCollisionPartners::None; }
    void Hurt(int) override {}
    void Act() override;
    void Die() override {}
};

// The hero variant, class id 6: the hero's actions on a 16-cell sheet of its
// own, but no input moves it, nothing hurts it and it never dies. Only its
// jump and fall sounds are loaded.
class TBexel : public TVarn {
public:
    TBexel();

    void LoadSounds() override;
    void LoadSprites() override;
    void CollideWith(const std::shared_ptr<TPhysicsObject>&) override {}
    TCollisionPartners CollisionPartners() const override { return TCollisionPartners::None; }
    void Hurt(int) override {}
    int IsDead() override { return 0; }
    void ActOnInput(int, int, int, int, int, int, int) override {}
    // The camera up a pixel a frame; the picture is kept.
    void LookUp() override;
    // After 10 frames the camera down a pixel a frame; the picture is kept.
    void LookDown() override;
    // The hero's frame rule; a hero frame its sheet does not have (the idle
    // animations, the walk-to actions) shows the standing cell.
    int GetImageIndex() override;
};

constexpr int MADMUSHROOM_STATE_SIZE = ACTOR_STATE_SIZE + 8;
