/*
 * Runs the glorplets, the glorp and its guard as small state machines. Update calls the method for
 * the current Action, and Act returns a standing creature to walking and turns it at walls. The
 * larger kinds inherit both and replace the walk, the contact with the hero or the reaction to a
 * shot. A hit leads through Hurt to Die, and from then on Action 6 switches off contact and
 * walking.
 */
#include "world/Glorplet.h"

#include "world/ObjectResources.h"
#include "world/Varn.h"

#include <memory>

// --- TGlorplet and its colours -------------------------------------------------

TGlorplet::TGlorplet() {
    ClassID = 13;
    Anims = 5;
    PicW = 24;
    PicH = 24;
    BlockX = 8;
    BlockY = 19;
}

// Uses the cell size and Anims from the constructor, so those must match the sheet: Anims 5 loads
// ten cells.
void TGlorplet::LoadSprites() { Pic = ActorPicture(ResMan, "glorplet_green.png", PicW, PicH, 0, 2 * Anims); }
void TRedGlorplet::LoadSprites() { Pic = ActorPicture(ResMan, "glorplet_red.png", PicW, PicH, 0, 2 * Anims); }
void TYellowGlorplet::LoadSprites() { Pic = ActorPicture(ResMan, "glorplet_yellow.png", PicW, PicH, 0, 2 * Anims); }
void TBlueGlorplet::LoadSprites() { Pic = ActorPicture(ResMan, "glorplet_blue.png", PicW, PicH, 0, 2 * Anims); }

void TGlorplet::Update() {
    switch (Action) {
    case 0: Stand(); break;
    case 1: Walk(); break;
    case 2: Jump(); break;
    // Die runs again on every frame while stunned, so whatever it does must bear repeating.
    case 6: Die(); break;
    default: break;
    }
}

void TGlorplet::Act() {
    // Without this test the assignment below would set a stunned or airborne creature walking.
    if (Action == 6 || Action == 2) return;
    // One that stood (after bumping into a wall) walks on.
    Action = 1;
    TurnAtWall();
}

void TGlorplet::Walk() {
    // Coming from another state, the step cycle starts again at cell 0. Timer then stays below 24,
    // so Timer / 6 gives 0 to 3; at 13 it is cell 2.
    if (Action != 1) {
        Action = 1;
        Timer = 0;
    }
    RiseAction(24);
    TAIActor::Walk();
    PicNum = Timer / 6;
}

void TGlorplet::StartFalling() { TurnAtLedge(); }

void TGlorplet::CollideWith(const std::shared_ptr<TPhysicsObject>& other) {
    if (!other || other->ClassID != 2 || Action == 6) return;
    auto hero = std::dynamic_pointer_cast<TVarn>(other);
    if (!hero) return;
    // Equal positions push right. PosX keeps its fraction: at 100.5, a hero at 100 is pushed left.
    if (static_cast<float>(hero->GetPosX()) >= PosX) hero->PushRight(Self());
    else hero->PushLeft(Self());
}

// One hit is enough whatever the amount. Die is virtual, so a derived class's version runs.
void TGlorplet::Hurt(int) { Die(); }

void TGlorplet::Die() {
    TAIActor::Die();
    PicNum = 4;
}

// --- TGlorp --------------------------------------------------------------------

TGlorp::TGlorp() {
    ClassID = 8;
    Anims = 5;
    PicW = 48;
    PicH = 48;
    BlockX = 16;
    BlockY = 40;
}

void TGlorp::LoadSprites() { Pic = ActorPicture(ResMan, "glorp.png", PicW, PicH, 0, 2 * Anims); }

void TGlorp::Walk() {
    if (Action != 1) {
        Action = 1;
        Timer = 0;
    }
    // Sets its own speed instead of using TAIActor::Walk, which would move it at the glorplets'
    // pace.
    VelX = Direction == 1 ? 1.0f : -1.0f;
    GroundMove();
    RiseAction(24);
    PicNum = Timer / 6;
}

void TGlorp::CollideWith(const std::shared_ptr<TPhysicsObject>& other) {
    if (!other || other->ClassID != 2 || Action == 6) return;
    if (auto hero = std::dynamic_pointer_cast<TActor>(other)) hero->Hurt(1);
}

// --- TGlorpGuard ---------------------------------------------------------------

TGlorpGuard::TGlorpGuard() {
    ClassID = 9;
    Anims = 8;
    PicW = 64;
    PicH = 64;
    BlockX = 16;
    BlockY = 40;
}

void TGlorpGuard::LoadSprites() { Pic = ActorPicture(ResMan, "glorpguard.png", PicW, PicH, 0, 2 * Anims); }

void TGlorpGuard::Hurt(int amount) {
    Health = static_cast<uint8_t>(Health - amount);
    if (Health == 0) Die();
}

void TGlorpGuard::Die() {
    TGlorp::Die();
    // Must follow the inherited Die, which has just set cell 4, a walking-range index on the
    // guard's longer sheet.
    PicNum = 7;
}

void TGlorpGuard::ReadState(platform::Stream& s) {
    // The actor's part comes first and Health last, as WriteState puts them; otherwise all later
    // reads shift.
    TGlorp::ReadState(s);
    Health = s.ReadByte();
}

void TGlorpGuard::WriteState(platform::Stream& s) {
    TGlorp::WriteState(s);
    s.WriteByte(Health);
}
