#include "world/AIActor.h"

#include "world/Effects.h"
#include "world/GameMath.h"
#include "world/ObjectResources.h"
#include "world/TileSize.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

// --- TAIActor ----------------------------------------------------------------

void TAIActor::PlaySnd(const platform::Sound& sound) {
    if (!Snd || !Cam) return;
    // Heard within the view widened by four box half-widths on each side and
    // by one and a half box heights above and below.
    int64_t dx = std::llabs(static_cast<int64_t>(X) - (static_cast<int64_t>(Cam->X) + Cam->ScreenWidth / 2));
    if (dx >= Cam->ScreenWidth / 2 + 4 * BlockX) return;
    int64_t dy = std::llabs(static_cast<int64_t>(Y) - (static_cast<int64_t>(Cam->Y) + Cam->ScreenHeight / 2));
    if (static_cast<double>(dy) >= Cam->ScreenHeight / 2 + 1.5 * BlockY) return;
    Snd->PlaySnd(sound);
}

void TAIActor::Turn() {
    if (Direction == 0) {
        Direction = 1;
        VelX = std::fabs(VelX);
    } else {
        Direction = 0;
        VelX = -std::fabs(VelX);
    }
}

void TAIActor::Die() {
    if (Action != 6) {
        Timer = 0;
        Action = 6;
        Do = 1;
        VelY = -2.0f;  // a small hop; VelX is kept
    }
    if (Do == 1) {
        AirMove();
        if (BlockedDown(0)) {
            // Landed: the stars appear, and it never moves again.
            Do = 0;
            auto stars = std::make_shared<TStunnedStars>();
            stars->Init(Map, Snd, Cam, ResMan, ObjectList);
            stars->LoadSprites();
            stars->X = Int(PosX);
            stars->Y = Int(PosY - static_cast<float>(BlockY));
            if (ObjectList) ObjectList->AddLast(stars);
        }
    }
    RiseAction(32);
    // Landing inside the air movement set it to 0.
    Action = 6;
}

void TAIActor::FacePlayer() {
    int32_t varnX = Map ? Map->VarnX : 0;
    Direction = PosX <= static_cast<float>(varnX) ? 1 : 0;
}

void TAIActor::TurnAtWall() {
    if (Action == 6 || Action == 2) return;
    if ((Direction == 0 && BlockedLeft()) || (Direction == 1 && BlockedRight())) Turn();
}

void TAIActor::TurnAtLedge() {
    PosX -= VelX;
    PlaceOnGround();
    if (BlockedDown(0)) {
        Turn();
    } else {
        // Still no floor after the step back: it falls.
        Action = 2;
        Timer = 0;
    }
}

void TAIActor::ThrowOff() {
    if (Action != 6) {
        Timer = 0;
        IsForeGround = 1;
        Action = 6;
        int32_t varnX = Map ? Map->VarnX : 0;
        int64_t away = static_cast<int64_t>(X) - varnX;
        VelX = away < 0 ? -3.0f : 3.0f;  // straight above the hero: to the right
        VelY = -5.0f;
    }
    RiseAction(32);
    Action = 6;
    PosX += VelX;
    PosY += VelY;
    VelY += Gravity;
    X = Int(PosX);
    Y = Int(PosY);
    // The margins of the hero's own death flight.
    if (!Cam) return;
    int64_t sx = static_cast<int64_t>(X) - Cam->X, sy = static_cast<int64_t>(Y) - Cam->Y;
    if (sx < -25 || sx > Cam->ScreenWidth + 25 || sy < -25 || sy > Cam->ScreenHeight + 50) KillSelf();
}

std::shared_ptr<TActor> TAIActor::Self() { return std::dynamic_pointer_cast<TActor>(weak_from_this().lock()); }

// --- TProjectile -------------------------------------------------------------

void TProjectile::Act() {
    if (Action == 5) {
        Fly();
    } else if (Action == 6) {
        Die();
    } else {
        Action = 5;
    }
}

void TProjectile::Fly() {
    switch (Direction) {
    case 0:
        if (BlockedLeft()) return Die();
        PosX += VelX;
        break;
    case 1:
        if (BlockedRight()) return Die();
        PosX += VelX;
        break;
    case 2:
        if (BlockedUp(0)) return Die();
        PosY += VelY;
        break;
    case 3:
        if (BlockedDown(0)) return Die();
        PosY += VelY;
        break;
    default:
        break;
    }
    X = Int(PosX);
    Y = Int(PosY);
    // Far outside the level: gone without a hit.
    int64_t w = Map ? static_cast<int64_t>(Map->MapWidth) * TW() : 0;
    int64_t h = Map ? static_cast<int64_t>(Map->MapHeight) * TH() : 0;
    if (X < -100 || Y < -100 || X > w + 100 || Y > h + 100) KillSelf();
}

// --- TVarnShot ---------------------------------------------------------------

TVarnShot::TVarnShot() {
    ClassID = 300;
    Anims = 1;
    PicW = 16;
    PicH = 16;
    BlockX = 7;
    BlockY = 15;
    PicNum = 0;
}

void TVarnShot::LoadSounds() { DieSound = ActorSound(ResMan, "varn_shot_hit"); }

void TVarnShot::LoadSprites() { Pic = ActorPicture(ResMan, "varnshot.png", 16, 16, 0, 6); }

int TVarnShot::GetImageIndex() { return PicNum; }

void TVarnShot::Fly() {
    TProjectile::Fly();
    // Also after a hit or the removal in this call.
    RiseAction(15);
    PicNum = Timer / 4;
}

void TVarnShot::Hurt(int) { Die(); }

void TVarnShot::Die() {
    if (Action != 6) {
        // The lowest shootable block from the bottom row up, in its own
        // column or the next one ahead.
        const int cx = X / TW() + static_cast<int>(Sign(VelX));
        if (Map) {
            for (int i = 0; i <= BlockY; ++i) {
                const int cy = static_cast<int>((static_cast<int64_t>(Y) - i) / TH());
                if (Map->GetCollisionID(cx, cy) == 15) {
                    Map->LevelMap.Set(cx, cy, 0);
                    break;
                }
            }
        }
        PlaySnd(DieSound);
        Timer = 0;
    }
    Timer = SatInt(static_cast<int64_t>(Timer) + 1);
    Action = 6;
    PicNum = Timer < 5 ? 4 : 5;
    if (Timer > 10) KillSelf();
}

void TVarnShot::CollideWith(const std::shared_ptr<TPhysicsObject>& other) {
    if (!other || Action == 6) return;
    // The hero, other shots, items and the like.
    const int id = other->ClassID;
    if (id == 2 || (id >= 30 && id <= 300)) return;
    // Not an actor (the slug's puddle), or already stunned or thrown off.
    auto actor = std::dynamic_pointer_cast<TActor>(other);
    if (!actor || actor->Action == 6) return;
    Die();
    actor->Hurt(1);
}
