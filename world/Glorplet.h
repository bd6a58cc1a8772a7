#pragma once

#include "world/AIActor.h"

#include <cstdint>

// The glorplets in four colours, the glorp and its guard: class ids, bases
// and save-state records so far; walking and pushing come with the
// creatures' own work.
class TGlorplet : public TAIActor {
public:
    TGlorplet() { ClassID = 13; }
};

class TRedGlorplet : public TGlorplet {
public:
    TRedGlorplet() { ClassID = 10; }
};

class TYellowGlorplet : public TGlorplet {
public:
    TYellowGlorplet() { ClassID = 11; }
};

class TBlueGlorplet : public TGlorplet {
public:
    TBlueGlorplet() { ClassID = 12; }
};

class TGlorp : public TGlorplet {
public:
    TGlorp() { ClassID = 8; }
};

class TGlorpGuard : public TGlorp {
public:
    TGlorpGuard() { ClassID = 9; }

    uint8_t Health = 3;

    // The actor's record, then the byte Health.
    void ReadState(platform::Stream& s) override;
    void WriteState(platform::Stream& s) override;
};

constexpr int GLORPGUARD_STATE_SIZE = ACTOR_STATE_SIZE + 1;
