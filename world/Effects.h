#pragma once

#include "world/LevelObject.h"

// The effects that a save game holds: stars over a stunned creature, the
// rising picture of a collected item and its splash, the world-map flag.
// So far their class ids, bases and save-state record (the visible
// object's, which they keep); what they show and when they go comes with
// the effects' own work. An effect draws PicNum and loads no sounds.
class TStunnedStars : public TVisibleObject {
public:
    TStunnedStars() { ClassID = 503; }

    void Init(const TLevelMapPtr&, const TNoiseMakerPtr&, const TCameraPtr&, const TRessourceManagerPtr&,
              const TObjectListPtr&) override {}
    void LoadSounds() override {}
    void LoadSprites() override {}
    void Update() override {}
    int GetImageIndex() override { return PicNum; }
};

class TPickUpSprite : public TVisibleObject {
public:
    TPickUpSprite() { ClassID = 500; }

    void Init(const TLevelMapPtr&, const TNoiseMakerPtr&, const TCameraPtr&, const TRessourceManagerPtr&,
              const TObjectListPtr&) override {}
    void LoadSounds() override {}
    void LoadSprites() override {}
    void Update() override {}
    int GetImageIndex() override { return PicNum; }
};

class TPickUpSplash : public TPickUpSprite {
public:
    TPickUpSplash() { ClassID = 501; }
};

class TFlag : public TVisibleObject {
public:
    TFlag() { ClassID = 502; }

    void Init(const TLevelMapPtr&, const TNoiseMakerPtr&, const TCameraPtr&, const TRessourceManagerPtr&,
              const TObjectListPtr&) override {}
    void LoadSounds() override {}
    void LoadSprites() override {}
    void Update() override {}
    int GetImageIndex() override { return PicNum; }
};
