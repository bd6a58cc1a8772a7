/*
 * Creates, places and animates the objects that are only for show. Init comes first, because
 * LoadSprites fetches its sheet through ResMan and a flake takes its lower limit from the map.
 * SetType or FlyTo then sets the position, and Update runs once per frame, mostly letting
 * RiseAction advance Timer and deriving the cell or the object's age from it. The snow maker has
 * no picture and instead puts a new flake into the shared ObjectList on each update.
 */
#include "world/Effects.h"

#include "foundation/GlobalConsts.h"
#include "platform/Random.h"
#include "world/GameMath.h"
#include "world/ObjectResources.h"

#include <memory>

void TSnowMaker::Init(const TLevelMapPtr& map, const TNoiseMakerPtr&, const TCameraPtr& cam,
                      const TRessourceManagerPtr& resman, const TObjectListPtr& list) {
    Map = map;
    Cam = cam;
    ResMan = resman;
    ObjectList = list;
}

void TSnowMaker::Update() {
    auto flake = std::make_shared<TSnowFlake>();
    flake->Init(Map, nullptr, Cam, ResMan, ObjectList);
    // Without a camera all three values are 0, so the range for X shrinks to the level's left
    // edge.
    float camX = Cam ? static_cast<float>(Cam->X) : 0.0f;
    float camY = Cam ? static_cast<float>(Cam->Y) : 0.0f;
    float width = Cam ? static_cast<float>(Cam->ScreenWidth) : 0.0f;
    // Also beside the view, so that the snow is there when it scrolls.
    flake->X = Int(platform::Rnd(camX - width, camX + 2.0f * width));
    // Starts up to 50 pixels above the view's top edge and falls into sight: camY 200 gives a Y
    // from 150 to 200.
    flake->Y = Int(camY - platform::Rnd(0.0f, 50.0f));
    flake->LoadSprites();
    if (ObjectList) ObjectList->AddLast(flake);
}

void TSnowMaker::Free() {
    TLevelObject::Free();
    Cam.reset();
    ResMan.reset();
}

TSnowFlake::TSnowFlake() {
    PicW = 3;
    PicH = 3;
    IsForeGround = 1;
}

void TSnowFlake::Init(const TLevelMapPtr& map, const TNoiseMakerPtr&, const TCameraPtr&,
                      const TRessourceManagerPtr& resman, const TObjectListPtr& list) {
    Map = map;
    ResMan = resman;
    ObjectList = list;
    // Just below the lowest visible row: the camera hides two tile rows.
    int height = map ? map->MapHeight : 0;
    // Computed in 64 bits so that an extreme map height saturates instead of overflowing. With
    // tiles 16 pixels high, 20 rows give 18 * 16 + 3 = 291.
    MaxY = SatInt((static_cast<int64_t>(height) - 2) * GameConsts->TILE_HEIGHT + PicH);
}

void TSnowFlake::LoadSprites() { Pic = ActorPicture(ResMan, "white.png", 3, 3, 0, 1); }

void TSnowFlake::Update() {
    Y += 1;
    // Truncation toward zero makes the drift one-sided: from X 100, a step of +0.7 gives 100.7 and
    // stays at 100, while -0.3 gives 99.7 and moves to 99. Left of 0 the drift goes right instead.
    X = Int(static_cast<float>(X) + platform::Rnd(-1.0f, 1.0f));
    if (Y > MaxY) KillSelf();
}

TStunnedStars::TStunnedStars() {
    ClassID = 503;
    PicW = 24;
    PicH = 13;
    IsForeGround = 1;
}

void TStunnedStars::Init(const TLevelMapPtr&, const TNoiseMakerPtr&, const TCameraPtr&,
                         const TRessourceManagerPtr& resman, const TObjectListPtr& list) {
    ResMan = resman;
    ObjectList = list;
}

void TStunnedStars::LoadSprites() { Pic = ActorPicture(ResMan, "stars.png", 24, 13, 0, 3); }

void TStunnedStars::Update() {
    // Timer wraps below 30, so the division gives cells 0 to 2, all that the sheet is loaded with.
    // Nothing here ends the animation.
    RiseAction(30);
    PicNum = Timer / 10;
}

TPickUpSprite::TPickUpSprite() {
    ClassID = 500;
    PicW = 24;
    PicH = 12;
    IsForeGround = 1;
}

void TPickUpSprite::Init(const TLevelMapPtr&, const TNoiseMakerPtr&, const TCameraPtr&,
                         const TRessourceManagerPtr& resman, const TObjectListPtr& list) {
    ResMan = resman;
    ObjectList = list;
}

void TPickUpSprite::SetType(int type, int x, int y) {
    X = x;
    Y = y;
    switch (type) {
    // The six class ids follow the order of the cells, so 35 shows cell 3. Changing either the ids
    // or the sheet breaks this subtraction.
    case 32: case 33: case 34: case 35: case 36: case 37: PicNum = type - 32; break;  // the points
    case 31: case 39: PicNum = 6; break;  // extra life
    case 38: PicNum = 7; break;           // extra life earned by drops
    case 30: PicNum = 8; break;           // ammunition
    case 50: case 51: case 52: case 53: PicNum = 9; break;  // key gem
    default: break;
    }
}

void TPickUpSprite::LoadSprites() { Pic = ActorPicture(ResMan, "goodies_pickupImages.png", 24, 16, 0, 10); }

void TPickUpSprite::Update() {
    // The limit lies far above the 31 updates this object lives, so Timer never wraps and serves
    // as its age.
    RiseAction(255);
    Y -= 1;
    if (Timer > 30) KillSelf();
}

TPickUpSplash::TPickUpSplash() {
    ClassID = 501;
    PicW = 16;
    PicH = 8;
}

void TPickUpSplash::SetType(int, int x, int y) {
    X = x;
    Y = y;
}

void TPickUpSplash::LoadSprites() { Pic = ActorPicture(ResMan, "goodies_pickup_splash.png", 16, 16, 0, 3); }

void TPickUpSplash::Update() {
    // Taken before Timer rises, so the last update still computes 29 / 10 = 2. After the rise it
    // would be 30 / 10 = 3, a cell beyond the three loaded.
    PicNum = Timer / 10;
    RiseAction(255);
    if (Timer >= 30) KillSelf();
}

TFlag::TFlag() {
    ClassID = 502;
    PicW = 32;
    PicH = 40;
}

void TFlag::FlyTo(int x, int y) {
    X = x;
    Y = y;
}

void TFlag::Init(const TLevelMapPtr&, const TNoiseMakerPtr&, const TCameraPtr&, const TRessourceManagerPtr& resman,
                 const TObjectListPtr&) {
    ResMan = resman;
}

void TFlag::LoadSprites() { Pic = ActorPicture(ResMan, "flag.png", 32, 40, 0, 11); }

void TFlag::Update() {
    RiseAction(32);
    // Timer runs from 0 to 31, so the quotient is 0 to 3 and the offset selects the last four of
    // the eleven cells: Timer 17 gives 2 + 7 = 9.
    PicNum = Timer / 8 + 7;
}
