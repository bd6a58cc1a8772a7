#include "world/Glorplet.h"

void TGlorpGuard::ReadState(platform::Stream& s) {
    TGlorp::ReadState(s);
    Health = s.ReadByte();
}

void TGlorpGuard::WriteState(platform::Stream& s) {
    TGlorp::WriteState(s);
    s.WriteByte(Health);
}
