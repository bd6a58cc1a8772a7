#pragma once

#include "platform/Audio.h"
#include "world/AIActor.h"

#include <cstdint>

// The slug, class id 7: crawls 2 pixels every 8 frames, squats now and then
// and leaves a harmful puddle behind; a shot stuns it. Actions: 0 squatting,
// 1 walking, 2 in the air, 6 stunned. Cells: 0 and 1 walking, 2 squatting,
// 3 stunned.
class TSlug : public TAIActor {
public:
    TSlug();

    int32_t PooTimer = 0;  // frames until the next squat
    platform::Sound PooSound;

    // A squat: after 30 counts of the timer the puddle drops and the walk
    // goes on; the next squat comes 200 to 599 frames later.
    virtual void Poo();

    void LoadSounds() override;
    void LoadSprites() override;
    void Update() override;
    void CollideWith(const std::shared_ptr<TPhysicsObject>& other) override;
    TCollisionPartners CollisionPartners() const override { return TCollisionPartners::None; }
    void Hurt(int amount) override;
    void StartFalling() override;
    void Walk() override;
    void Act() override;
    void Die() override;

    // The actor's record, then int32 PooTimer.
    void ReadState(platform::Stream& s) override;
    void WriteState(platform::Stream& s) override;
};

// The slug's puddle, class id 301: lies still for 149 frames (the second
// cell from the 100th), hurting the hero who touches it, then goes. Shots
// fly through it. The physics object's record.
class TSlugPoo : public TPhysicsObject {
public:
    TSlugPoo();

    // Keeps the level, resource manager and object list only.
    void Init(const TLevelMapPtr& map, const TNoiseMakerPtr& snd, const TCameraPtr& cam,
              const TRessourceManagerPtr& resman, const TObjectListPtr& list) override;
    void LoadSounds() override {}
    void LoadSprites() override;
    void Update() override;
    int GetImageIndex() override { return PicNum; }
};

constexpr int SLUG_STATE_SIZE = ACTOR_STATE_SIZE + 4;
