#include "world/Varn.h"

TVarn::TVarn() {
    ClassID = 2;
    Anims = 20;
    PicW = 48;
    PicH = 48;
    BlockX = 7;
    BlockY = 31;
}

void TVarn::LookUp() {}
void TVarn::LookDown() {}
void TVarn::Hangle() {}
void TVarn::Pogo() {}
void TVarn::Shrug() {}
void TVarn::ReadBook() {}
void TVarn::ClimbPole() {}
void TVarn::Update() {}
int TVarn::GetImageIndex() { return TActor::GetImageIndex(); }
void TVarn::Stand() { TActor::Stand(); }
void TVarn::HitCeiling() { TActor::HitCeiling(); }
void TVarn::StartFalling() { TActor::StartFalling(); }
void TVarn::Walk() { TActor::Walk(); }
void TVarn::Land() { TActor::Land(); }
void TVarn::HitGround() { TActor::HitGround(); }
void TVarn::Jump() { TActor::Jump(); }
void TVarn::ActOnInput(int, int, int, int, int, int, int) {}
void TVarn::GrabPole() {}
void TVarn::StartShot(int) {}
void TVarn::Fire(int, int) {}
void TVarn::EndPogo() {}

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
