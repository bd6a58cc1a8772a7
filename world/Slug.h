#pragma once

#include "world/AIActor.h"

#include <cstdint>

// The slug, class id 7: its data and save-state record so far; crawling,
// squatting and its puddles come with the creature's own work.
class TSlug : public TAIActor {
public:
    TSlug() { ClassID = 7; }

    int32_t PooTimer = 0;  // frames until the next squat
    platform::Sound PooSound;

    // The actor's record, then int32 PooTimer.
    void ReadState(platform::Stream& s) override;
    void WriteState(platform::Stream& s) override;
};

// The slug's puddle, class id 301; the physics object's record.
class TSlugPoo : public TPhysicsObject {
public:
    TSlugPoo() { ClassID = 301; }

    void Init(const TLevelMapPtr&, const TNoiseMakerPtr&, const TCameraPtr&, const TRessourceManagerPtr&,
              const TObjectListPtr&) override {}
    void LoadSounds() override {}
    void LoadSprites() override {}
    void Update() override {}
    int GetImageIndex() override { return PicNum; }
};

constexpr int SLUG_STATE_SIZE = ACTOR_STATE_SIZE + 4;
