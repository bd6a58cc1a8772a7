#include "world/Creatures.h"

void TMadMushroom::ReadState(platform::Stream& s) {
    TAIActor::ReadState(s);
    Bounces = s.ReadInt();
    Health = s.ReadInt();
}

void TMadMushroom::WriteState(platform::Stream& s) {
    TAIActor::WriteState(s);
    s.WriteInt(Bounces);
    s.WriteInt(Health);
}
