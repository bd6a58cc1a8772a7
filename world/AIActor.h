#pragma once

#include "world/Actor.h"

// The base of every computer-controlled actor (creatures and the hero's
// shot): Act runs once per frame for each of them before any Update.
//
// The creatures and the shot are so far their class ids, bases and
// save-state records. Until their own work brings their behaviour, the
// operations every one of them supplies do nothing here, and they keep
// still.
class TAIActor : public TActor {
public:
    virtual void Act() {}

    void LoadSounds() override {}
    void LoadSprites() override {}
    void PlaySnd(const platform::Sound&) override {}
    void CollideWith(const std::shared_ptr<TPhysicsObject>&) override {}
    void Hurt(int) override {}
};

// A computer-controlled actor that flies straight.
class TProjectile : public TAIActor {};

// The hero's shot, class id 300; the actor's record.
class TVarnShot : public TProjectile {
public:
    TVarnShot() { ClassID = 300; }
};
