#pragma once

#include "platform/Audio.h"
#include "world/Actor.h"

#include <memory>

// The base of every computer-controlled actor (creatures and the hero's
// shot): Act runs once per frame for each of them, after the collision pass
// and before any object's Update. Action 5 is a projectile's flight, 6 the
// stunned or thrown-off state of a creature and a shot's hit animation.
class TAIActor : public TActor {
public:
    // The per-frame decision step.
    virtual void Act() = 0;
    // Reverses the walking direction and the sign of VelX with it.
    virtual void Turn();
    // The stunned state: a small hop, stars once it lands, then still for
    // good in action 6. Called to start it and every frame while in it.
    virtual void Die();
    // Facing the hero's x of the level.
    virtual void FacePlayer();

    // The shared sound channel, and only while the actor is near the view.
    void PlaySnd(const platform::Sound& sound) override;

protected:
    // Act's turn when the wall ahead touches the box (not in the air or
    // stunned).
    void TurnAtWall();
    // StartFalling of the walkers: the step is taken back; on ground there
    // they turn, else they fall.
    void TurnAtLedge();
    // Thrown off the screen, away from the hero, through every tile; gone
    // once out of the view. Called to start it and every frame while in it.
    void ThrowOff();
    // This actor as a shared reference, for the hero's push calls; null
    // when nothing owns it.
    std::shared_ptr<TActor> Self();
};

// A computer-controlled actor that flies straight in its direction (0 left,
// 1 right, 2 up, 3 down) until it meets a wall or leaves the level far
// behind.
class TProjectile : public TAIActor {
public:
    platform::Sound DieSound;  // played when it hits something

    // Action 5 flies, 6 runs the hit; any other action becomes 5, so a new
    // projectile starts moving with its second Act.
    void Act() override;
    // One step of the flight.
    virtual void Fly();
};

// The hero's shot, class id 300: stuns or hurts the first actor it touches,
// breaks one shootable block where it ends, shows its splash and goes.
class TVarnShot : public TProjectile {
public:
    TVarnShot();

    void LoadSounds() override;
    void LoadSprites() override;
    // PicNum: the sheet has no left-facing cells.
    int GetImageIndex() override;
    // The flight, then the flight picture (also in the frame it ends).
    void Fly() override;
    void Hurt(int amount) override;
    // The hit: on its first call the block, the sound and the splash; gone
    // once its timer passes 10.
    void Die() override;
    void CollideWith(const std::shared_ptr<TPhysicsObject>& other) override;
};
