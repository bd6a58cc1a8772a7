#include "world/Varn.h"

void TVarn::ReadState(platform::Stream& s) {
    TPlayer::ReadState(s);
    JumpAgain = s.ReadInt();
    JumpTime = s.ReadInt();
    Shoot = s.ReadInt();
    ShootTimer = s.ReadInt();
    HelpTimer = s.ReadInt();
}

void TVarn::WriteState(platform::Stream& s) {
    TPlayer::WriteState(s);
    s.WriteInt(JumpAgain);
    s.WriteInt(JumpTime);
    s.WriteInt(Shoot);
    s.WriteInt(ShootTimer);
    s.WriteInt(HelpTimer);
}
