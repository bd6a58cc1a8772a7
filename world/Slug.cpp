#include "world/Slug.h"

void TSlug::ReadState(platform::Stream& s) {
    TAIActor::ReadState(s);
    PooTimer = s.ReadInt();
}

void TSlug::WriteState(platform::Stream& s) {
    TAIActor::WriteState(s);
    s.WriteInt(PooTimer);
}
