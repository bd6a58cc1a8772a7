#pragma once

#include "platform/Stream.h"
#include "world/LevelObject.h"

#include <cstdint>
#include <memory>

class TActor;
class TPhysicsObject;

// A new object of the class that the id names (constructor only: no Init,
// no pictures, position 0, 0); null for 0 and for ids that name no class.
std::shared_ptr<TLevelObject> CreateObjectByClassID(int id);

// Reads an int32 class id and the record of that class. Null for an id that
// names no class, and then nothing more is read: a record holds no length,
// so the rest of the stream cannot be trusted.
std::shared_ptr<TLevelObject> CreateObjectFromStream(platform::Stream& s);

// 1 when the collision boxes of a and b overlap (strictly), else 0.
int ObjectsOverlap(const TActor& a, const TPhysicsObject& b);

// The same test on two boxes given as position (centre, bottom row), half
// width and height. Wide arithmetic: the positions may come from a save game.
constexpr int BoxesOverlap(int64_t ax, int64_t ay, int abx, int aby, int64_t bx, int64_t by, int bbx, int bby) {
    const int64_t dx = ax - bx;
    const int64_t dy = (ay - aby / 2) - (by - bby / 2);
    return (dx < 0 ? -dx : dx) < abx + bbx && (dy < 0 ? -dy : dy) < (aby + bby) / 2 ? 1 : 0;
}

// Start-up of the level-object unit (once).
void ObjectsModuleInit();
