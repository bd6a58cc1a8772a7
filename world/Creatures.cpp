/*
 * Implements three creatures and a hero variant as small overrides on the shared AI and hero
 * classes. Constructors set the picture and box sizes, the loaders fetch resources through ResMan,
 * and Act picks the action and picture. For the mushroom, Act and Update feed each other: Act
 * launches it from action 0 into 2, Update runs the air movement, and Land returns it to 0 for the
 * next launch. Action 6 is the throw-off, which replaces the normal behaviour.
 */
#include "world/Creatures.h"

#include "world/GameMath.h"
#include "world/ObjectResources.h"

#include <cstdint>
#include <memory>

// --- TMadMushroom --------------------------------------------------------------

TMadMushroom::TMadMushroom() {
    ClassID = 4;
    Anims = 2;
    PicW = 32;
    PicH = 32;
    BlockX = 9;
    BlockY = 31;
}

void TMadMushroom::LoadSounds() {
    JumpSound = ActorSound(ResMan, "madshroom_bounce");
    JumpHighSound = ActorSound(ResMan, "hopsel_bounce");
}

void TMadMushroom::LoadSprites() { Pic = ActorPicture(ResMan, "MadMushroom.png", PicW, PicH, 0, 2 * Anims); }

void TMadMushroom::Update() {
    if (Action == 2) Jump();
    else if (Action == 6) Die();
}

void TMadMushroom::Land() { Action = 0; }

void TMadMushroom::Act() {
    if (Action == 0) {
        // Straight up: VelX stays 0.
        Action = 2;
        if (Bounces < 2) {
            VelY = -3.0f;
            PlaySnd(JumpSound);
        } else {
            VelY = -5.0f;
            PlaySnd(JumpHighSound);
        }
        // The count runs 0, 1, 2, 0, so two low bounces precede each high one; adding in 64 bits
        // keeps even the largest stored count from overflowing.
        Bounces = static_cast<int32_t>((static_cast<int64_t>(Bounces) + 1) % 3);
    }
    if (Action != 6) {
        FacePlayer();
        RiseAction(30);
        PicNum = Timer % 10 > 5 ? 1 : 0;
    }
}

void TMadMushroom::CollideWith(const std::shared_ptr<TPhysicsObject>&) {}

void TMadMushroom::Hurt(int amount) {
    // Subtracted in 64 bits and saturated, since a loaded Health may be extreme. At 1 per hit, the
    // initial 5 reaches 0 on the fifth.
    Health = SatInt(static_cast<int64_t>(Health) - amount);
    if (Health <= 0) Die();
}

void TMadMushroom::Die() { ThrowOff(); }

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

// --- TClone --------------------------------------------------------------------

TClone::TClone() {
    ClassID = 3;
    Anims = 8;
    PicW = 48;
    PicH = 48;
    BlockX = 7;
    BlockY = 32;
}

void TClone::LoadSprites() { Pic = ActorPicture(ResMan, "CloneVarn.png", PicW, PicH, 0, 2 * Anims); }

void TClone::Act() {
    if (Action == 0) Walk();
    else if (Action == 6) Die();
    // Once it is being thrown off, walls must no longer turn it.
    if (Action == 6) return;
    // Walls on either side turn it on the ground; ledges do not.
    if ((BlockedLeft() && BlockedDown(0)) || (BlockedRight() && BlockedDown(0))) Turn();
}

void TClone::Walk() {
    PicNum = Timer / 6 + 1;
    RiseAction(24);
    TAIActor::Walk();
}

void TClone::Jump() {
    TAIActor::Jump();
    PushOut(PosX, 1.0f, [this] { return BlockedLeft() != 0; });
    // The right side is tested from one pixel further left, and the pixel is given back
    // afterwards, so the two sides are not probed from the same position.
    PosX -= 1.0f;
    PushOut(PosX, -1.0f, [this] { return BlockedRight() != 0; });
    PosX += 1.0f;
    if (VelY < 0.0f) PicNum = 5;
    else PicNum = Timer <= 24 ? 6 : 7;
    RiseAction(49);
}

void TClone::CollideWith(const std::shared_ptr<TPhysicsObject>& other) {
    if (!other || other->ClassID != 2) return;
    auto hero = std::dynamic_pointer_cast<TVarn>(other);
    if (!hero) return;
    // With equal positions the hero is kicked right.
    if (static_cast<float>(hero->GetPosX()) >= PosX) hero->KickRight();
    else hero->KickLeft();
}

void TClone::Hurt(int) { Die(); }

void TClone::Die() { ThrowOff(); }

// --- TSittingFenk --------------------------------------------------------------

TSittingFenk::TSittingFenk() {
    ClassID = 5;
    Anims = 2;
    PicW = 21;
    PicH = 26;
    BlockX = 0;
    BlockY = 0;
}

void TSittingFenk::LoadSprites() { Pic = ActorPicture(ResMan, "fenk_sitting.png", PicW, PicH, 0, Anims); }

int TSittingFenk::GetImageIndex() { return PicNum; }

void TSittingFenk::Act() {
    // Action 3: the actor's Update leaves it where it is.
    Action = 3;
    RiseAction(60);
    // Timer 0 to 29 gives cell 0, 30 to 59 cell 1.
    PicNum = Timer / 30;
}

// --- TBexel --------------------------------------------------------------------

TBexel::TBexel() {
    ClassID = 6;
    Anims = 8;
    PicW = 48;
    PicH = 48;
    BlockX = 7;
    BlockY = 31;
}

void TBexel::LoadSounds() {
    JumpSound = ActorSound(ResMan, "varn_jump");
    FallSound = ActorSound(ResMan, "varn_fall");
}

void TBexel::LoadSprites() { Pic = ActorPicture(ResMan, "Bexel.png", PicW, PicH, 0, 2 * Anims); }

void TBexel::LookUp() {
    // The 1 makes the move immediate, which also clears a pending vertical scroll that would
    // otherwise keep pulling the view toward its old target.
    if (Cam) Cam->SetCamY(SatInt(static_cast<int64_t>(Cam->Y) - 1), 1);
}

void TBexel::LookDown() {
    // Below 10 only the timer advances; from then on this method leaves it alone and moves the
    // camera instead.
    if (Timer < 10) RiseAction(20);
    else if (Cam) Cam->SetCamY(SatInt(static_cast<int64_t>(Cam->Y) + 1), 1);
}

int TBexel::GetImageIndex() {
    // Its sheet holds the hero's first Anims frames in both facings.
    if (Action >= 0 && Action <= 4 && PicNum >= 0 && PicNum < Anims) return TVarn::GetImageIndex();
    return Direction == 0 ? Anims : 0;
}
