#pragma once

#include "platform/Stream.h"
#include "world/LevelObject.h"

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

// Start-up of the level-object unit (once).
void ObjectsModuleInit();
