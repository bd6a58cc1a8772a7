#pragma once

#include "world/AIActor.h"
#include "world/Varn.h"

#include <cstdint>

// The creatures that shots do not stun (the mad mushroom, the clone, the
// seated creature) and the hero variant: class ids, bases and save-state
// records so far; their behaviour comes with the creatures' own work.
class TMadMushroom : public TAIActor {
public:
    TMadMushroom() { ClassID = 4; }

    int32_t Bounces = 0;  // position in the three-bounce cycle
    platform::Sound JumpSound;
    platform::Sound JumpHighSound;
    int32_t Health = 5;

    // The actor's record, then int32 Bounces and int32 Health.
    void ReadState(platform::Stream& s) override;
    void WriteState(platform::Stream& s) override;
};

// The actor's record.
class TClone : public TAIActor {
public:
    TClone() { ClassID = 3; }
};

// The actor's record.
class TSittingFenk : public TAIActor {
public:
    TSittingFenk() { ClassID = 5; }
};

// The hero's record.
class TBexel : public TVarn {
public:
    TBexel() { ClassID = 6; }
};

constexpr int MADMUSHROOM_STATE_SIZE = ACTOR_STATE_SIZE + 8;
