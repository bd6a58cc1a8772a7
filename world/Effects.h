#pragma once

#include "world/LevelObject.h"

// Objects that only show something: snow, stars over a stunned creature,
// the rising picture of a collected item's value and its splash, the flag
// on the world map. None collides or moves under the physics; each is
// updated once per frame and most remove themselves after a fixed number
// of frames. A visible effect draws PicNum and loads no sounds.

// Festive snow: one new flake every frame, somewhere above the view or
// beside it. It writes and reads no save-state record, not even its class
// id, so save games leave it out.
class TSnowMaker : public TLevelObject {
public:
    TSnowMaker() { ClassID = 0; }

    TCameraPtr Cam;
    TRessourceManagerPtr ResMan;

    // Keeps the level, camera, resource manager and object list.
    void Init(const TLevelMapPtr& map, const TNoiseMakerPtr& snd, const TCameraPtr& cam,
              const TRessourceManagerPtr& resman, const TObjectListPtr& list) override;
    void LoadSounds() override {}
    void LoadSprites() override {}
    void Update() override;
    void Free() override;
    void ReadState(platform::Stream&) override {}
    void WriteState(platform::Stream&) override {}
};

// One flake: falls a pixel per frame, drifts left now and then, and goes
// once below the level's last visible row. No save-state record.
class TSnowFlake : public TVisibleObject {
public:
    void LoadSounds() override {}
    int GetImageIndex() override { return PicNum; }
    TSnowFlake();

    int32_t MaxY = 0;  // the flake goes once Y passes it

    // Keeps the level, resource manager and object list; MaxY from the
    // level's height.
    void Init(const TLevelMapPtr& map, const TNoiseMakerPtr& snd, const TCameraPtr& cam,
              const TRessourceManagerPtr& resman, const TObjectListPtr& list) override;
    void LoadSprites() override;
    void Update() override;
    void ReadState(platform::Stream&) override {}
    void WriteState(platform::Stream&) override {}
};

// Stars circling over a stunned creature until the level ends.
class TStunnedStars : public TVisibleObject {
public:
    void LoadSounds() override {}
    int GetImageIndex() override { return PicNum; }
    TStunnedStars();

    // Keeps the resource manager and object list.
    void Init(const TLevelMapPtr& map, const TNoiseMakerPtr& snd, const TCameraPtr& cam,
              const TRessourceManagerPtr& resman, const TObjectListPtr& list) override;
    void LoadSprites() override;
    void Update() override;
};

// The picture of a collected item's value, rising a pixel per frame; gone
// after 31 updates.
class TPickUpSprite : public TVisibleObject {
public:
    void LoadSounds() override {}
    int GetImageIndex() override { return PicNum; }
    TPickUpSprite();

    // Position, and the frame by the type: the collected item's class id or
    // 38 for a life earned by drops; other types keep frame 0.
    virtual void SetType(int type, int x, int y);

    // Keeps the resource manager and object list.
    void Init(const TLevelMapPtr& map, const TNoiseMakerPtr& snd, const TCameraPtr& cam,
              const TRessourceManagerPtr& resman, const TObjectListPtr& list) override;
    void LoadSprites() override;
    void Update() override;
};

// The splash of a collected drop: three frames in place, gone after 30
// updates.
class TPickUpSplash : public TPickUpSprite {
public:
    TPickUpSplash();

    // Position only; the type is not used.
    void SetType(int type, int x, int y) override;
    void LoadSprites() override;
    void Update() override;
};

// The flag over a completed level on the world map.
class TFlag : public TVisibleObject {
public:
    void LoadSounds() override {}
    int GetImageIndex() override { return PicNum; }
    TFlag();

    // Shown there at once.
    virtual void FlyTo(int x, int y);

    // Keeps the resource manager.
    void Init(const TLevelMapPtr& map, const TNoiseMakerPtr& snd, const TCameraPtr& cam,
              const TRessourceManagerPtr& resman, const TObjectListPtr& list) override;
    void LoadSprites() override;
    // Frames 7 to 10 in a loop, 8 frames each.
    void Update() override;
};
