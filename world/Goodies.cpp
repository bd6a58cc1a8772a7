/*
 * Gives the items their shared blinking, loading and pick-up behaviour, while the derived classes
 * mostly supply an id, a picture and a sound. Init must precede loading, which goes through
 * ResMan, and PickUp passes the same references on to the rising picture.
 */
#include "world/Goodies.h"

#include "world/Effects.h"
#include "world/ObjectResources.h"

#include <memory>

TGoodie::TGoodie() {
    PicW = 16;
    PicH = 16;
}

void TGoodie::Init(const TLevelMapPtr& map, const TNoiseMakerPtr& snd, const TCameraPtr& cam,
                   const TRessourceManagerPtr& resman, const TObjectListPtr& list) {
    Map = map;
    Snd = snd;
    Cam = cam;
    ResMan = resman;
    ObjectList = list;
}

void TGoodie::LoadItemSprites(const std::string& file, int blockX, int blockY, int cellW, int cellH) {
    Pic = ActorPicture(ResMan, file, cellW, cellH, 0, 2);
    BlockX = static_cast<uint8_t>(blockX);
    BlockY = static_cast<uint8_t>(blockY);
}

void TGoodie::LoadItemSound(const std::string& name) { PickUpSound = ActorSound(ResMan, name); }

void TGoodie::Update() {
    RiseAction(60);
    PicNum = Timer < 30 ? 0 : 1;
}

void TGoodie::PlaySnd(const platform::Sound& sound) {
    if (Snd) Snd->BonusSnd(sound, 0);
}

void TGoodie::PickUp() {
    auto sprite = std::make_shared<TPickUpSprite>();
    sprite->Init(Map, Snd, Cam, ResMan, ObjectList);
    sprite->LoadSprites();
    // The class id selects the cell: an item with id 34 shows cell 2.
    sprite->SetType(ClassID, X, Y);
    if (ObjectList) ObjectList->AddLast(sprite);
    // Virtual, so an extra life plays at its own priority. Removal comes last because the steps
    // before it use the item's position, references and sound.
    PlaySnd(PickUpSound);
    KillSelf();
}

void TGoodie::Free() {
    TPhysicsObject::Free();
    Snd.reset();
    Cam.reset();
}

void TLife::PlaySnd(const platform::Sound& sound) {
    if (Snd) Snd->BonusSnd(sound, 255);
}

TKegOBrumol::TKegOBrumol() {
    ClassID = 31;
    PicW = 32;
    PicH = 25;
}
