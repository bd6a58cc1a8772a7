#include "world/Varn.h"

// Stand-ins for the hero's dealings with items, special tiles, damage and
// death: none of them does anything yet, so the hero collects nothing, is
// never hurt and never dies.

void TVarn::Die() {}
void TVarn::DieAnimation() {}
int TVarn::IsDying() { return 0; }
void TVarn::PushLeft(const std::shared_ptr<TActor>&) {}
void TVarn::PushRight(const std::shared_ptr<TActor>&) {}
void TVarn::KickLeft() {}
void TVarn::KickRight() {}
void TVarn::CheckBonusItems() {}
void TVarn::CheckKeyHolder() {}
void TVarn::UseKeyGem() {}
void TVarn::UseObject() {}
void TVarn::Teleport() {}
void TVarn::LoadSounds() {}
void TVarn::LoadSprites() {}
void TVarn::CollideWith(const std::shared_ptr<TPhysicsObject>&) {}
void TVarn::Hurt(int) {}
int TVarn::IsDead() { return 0; }
int TVarn::CeilingSwitchTest() { return 0; }
int TVarn::FloorSwitchTest() { return 0; }
