/*
 * Runs an enemy as a small state machine on Action, together with the puddle it leaves. Update
 * calls the method for the current action, while Act counts PooTimer down and starts the squat
 * once it reaches 0. Poo then builds the puddle, puts it into the shared object list and returns
 * to walking; from there the puddle ages by its own Timer until it removes itself.
 */
#include "world/Slug.h"

#include "world/GameMath.h"
#include "world/ObjectResources.h"

#include <cstdint>
#include <memory>

TSlug::TSlug() {
    ClassID = 7;
    Anims = 4;
    PicW = 24;
    PicH = 24;
    BlockX = 6;
    BlockY = 16;
}

void TSlug::LoadSounds() { PooSound = ActorSound(ResMan, "slug_poo"); }

void TSlug::LoadSprites() {
    Pic = ActorPicture(ResMan, "slug.png", 24, 24, 0, 2 * Anims);
    // Cached for the puddles.
    ActorPicture(ResMan, "slug_poo.png", 16, 7, 0, 2);
}

void TSlug::Update() {
    switch (Action) {
    case 0: Poo(); break;
    case 1: Walk(); break;
    case 2: Jump(); break;
    case 6: Die(); break;
    default: break;
    }
}

void TSlug::Act() {
    if (Action == 6 || Action == 2) return;
    // While it squats the timer stays at or below 0, so the squat runs here
    // as well as in Update: twice as fast as after a landing.
    if (PooTimer <= 0) Poo();
    // The test keeps the subtraction from overflowing.
    if (PooTimer > INT32_MIN) PooTimer -= 1;  // a saved value may sit at the end
    TurnAtWall();
}

void TSlug::Walk() {
    if (Action != 1) {
        Action = 1;
        Timer = 0;
    }
    RiseAction(16);
    if (Timer % 8 == 0) {
        TAIActor::Walk();
        // Alternates cells 0 and 1; after a squat, cell 2 gives (2 + 1) % 2 = 1. The sum is made
        // in 64 bits so that a large PicNum cannot overflow.
        PicNum = static_cast<int32_t>((static_cast<int64_t>(PicNum) + 1) % 2);
    }
}

void TSlug::Poo() {
    // Coming from another action restarts the count; later calls carry on with it.
    if (Action != 0) {
        Timer = 0;
        Action = 0;
    }
    PicNum = 2;
    RiseAction(60);
    if (Timer <= 30) return;
    PlaySnd(PooSound);
    auto poo = std::make_shared<TSlugPoo>();
    poo->X = Int(PosX);
    poo->Y = Int(PosY);
    // The order matters: LoadSprites needs the ResMan that Init stores, and Prep copies X and Y,
    // set above, into the float position.
    poo->Init(Map, Snd, Cam, ResMan, ObjectList);
    poo->LoadSprites();
    poo->Prep();
    // At the front: drawn behind every other object.
    if (ObjectList) ObjectList->AddFirst(poo);
    PooTimer = MyRandom(400) + 200;
    Action = 1;
    Timer = 0;
}

void TSlug::StartFalling() { TurnAtLedge(); }

void TSlug::CollideWith(const std::shared_ptr<TPhysicsObject>&) {}

void TSlug::Hurt(int) { Die(); }

void TSlug::Die() {
    TAIActor::Die();
    PicNum = 3;
}

// Reads in the order WriteState writes; PooTimer follows the base record.
void TSlug::ReadState(platform::Stream& s) {
    TAIActor::ReadState(s);
    PooTimer = s.ReadInt();
}

void TSlug::WriteState(platform::Stream& s) {
    TAIActor::WriteState(s);
    s.WriteInt(PooTimer);
}

TSlugPoo::TSlugPoo() {
    ClassID = 301;
    PicW = 16;
    PicH = 7;
    BlockX = 6;
    BlockY = 6;
}

void TSlugPoo::Init(const TLevelMapPtr& map, const TNoiseMakerPtr&, const TCameraPtr&,
                    const TRessourceManagerPtr& resman, const TObjectListPtr& list) {
    Map = map;
    ResMan = resman;
    ObjectList = list;
}

void TSlugPoo::LoadSprites() { Pic = ActorPicture(ResMan, "slug_poo.png", 16, 7, 0, 2); }

void TSlugPoo::Update() {
    RiseAction(151);
    // Timer 99 still shows cell 0, 100 to 149 show cell 1, and 150 removes the puddle.
    if (Timer < 100) PicNum = 0;
    else if (Timer < 150) PicNum = 1;
    else KillSelf();
}
