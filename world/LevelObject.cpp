#include "world/LevelObject.h"

#include <algorithm>

void TLevelObject::Free() {
    Map.reset();
    ObjectList.reset();
}

void TLevelObject::KillSelf() {
    // Held here: the list may have been the last owner.
    std::shared_ptr<TLevelObject> self = weak_from_this().lock();
    if (ObjectList) ObjectList->Remove(this);
    Free();
}

void TLevelObject::ReadState(platform::Stream& s) {
    X = s.ReadInt();
    Y = s.ReadInt();
    // Timers pick frames and table entries and count up to their class's
    // limit: one from a damaged record stays in the range that every class
    // counts in (a negative one would stay negative for ages).
    Timer = std::clamp(s.ReadInt(), 0, LEVELOBJECT_MAX_TIMER);
}

void TLevelObject::WriteState(platform::Stream& s) {
    s.WriteInt(ClassID);
    s.WriteInt(X);
    s.WriteInt(Y);
    s.WriteInt(Timer);
}

void TLevelObject::RiseAction(int limit) {
    // Wraps like the counter it is; only a damaged save game gets near.
    Timer = static_cast<int32_t>(static_cast<uint32_t>(Timer) + 1u);
    if (Timer >= limit) Timer = 0;
}

int TLevelObject::GetPosX() const { return X; }
int TLevelObject::GetPosY() const { return Y; }

void TVisibleObject::Free() {
    TLevelObject::Free();
    Pic.reset();
    ResMan.reset();
}

void TVisibleObject::ReadState(platform::Stream& s) {
    TLevelObject::ReadState(s);
    PicNum = s.ReadInt();
    IsForeGround = s.ReadByte();
}

void TVisibleObject::WriteState(platform::Stream& s) {
    TLevelObject::WriteState(s);
    s.WriteInt(PicNum);
    s.WriteByte(IsForeGround);
}
