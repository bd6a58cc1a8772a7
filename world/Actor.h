#pragma once

#include "platform/Audio.h"
#include "world/PhysicsObject.h"

#include <cstdint>

// The partners whose contact an actor's CollideWith can react to. With any
// other partner the call does nothing, and the collision pass leaves it out.
enum class TCollisionPartners : uint8_t {
    None,  // reacts to nothing
    Hero,  // only to the hero (class id 2)
    All,
};

// A physics object that stands, walks, falls and jumps on the tile map: the
// hero, the world-map hero, every creature and the shots. Action 0 stand,
// 1 walk, 2 in the air; subclasses add further actions.
class TActor : public TPhysicsObject {
public:
    int32_t Action = 0;
    int32_t Direction = 1;  // 0 left, 1 right; shots also 2 up, 3 down
    int32_t Do = 0;         // phase within the action, for subclasses
    int32_t Anims = 0;      // frames per facing; left frames follow right ones
    TCameraPtr Cam;
    TNoiseMakerPtr Snd;

    // Keeps all five references.
    void Init(const TLevelMapPtr& map, const TNoiseMakerPtr& snd, const TCameraPtr& cam,
              const TRessourceManagerPtr& resman, const TObjectListPtr& list) override;
    virtual void SetMap(const TLevelMapPtr& map);
    virtual void SetSnd(const TNoiseMakerPtr& snd);
    virtual void PlaySnd(const platform::Sound& sound) = 0;
    // Called by the collision pass when the boxes overlap.
    virtual void CollideWith(const std::shared_ptr<TPhysicsObject>& other) = 0;
    // Whom CollideWith reacts to; a class that narrows it keeps the two in
    // step.
    virtual TCollisionPartners CollisionPartners() const { return TCollisionPartners::All; }
    virtual void Hurt(int amount) = 0;
    // (PosX xor PosY xor camera X xor camera Y) mod n: a number that depends
    // on positions only, so recorded demos replay the same behaviour.
    virtual int MyRandom(int n);
    virtual void Stand();
    virtual void HitCeiling();
    virtual void StartFalling();
    // Puts the feet on the surface of the floor or slope under them.
    virtual void PlaceOnGround();
    virtual void GroundMove();
    virtual void Walk();
    virtual void Land();
    virtual void HitGround();
    // One tick in the air, in sub-steps of less than a pixel per axis.
    virtual void AirMove();
    virtual void Jump();
    // The pixel just above the box lies in a pole tile.
    virtual uint8_t IsOverPole();

    // Stand, Walk or Jump by Action.
    void Update() override;
    void Free() override;
    void ReadState(platform::Stream& s) override;
    void WriteState(platform::Stream& s) override;
    // PicNum facing right, PicNum + Anims facing left, 0 up or down.
    int GetImageIndex() override;

private:
    // Sub-step checks of AirMove against ceiling and floor; true when the
    // tick's movement ends.
    bool AirVertical();
    void AirHorizontal();
    void WarnBadMovement(float x0, float y0, float vx, float vy);
};

constexpr int ACTOR_STATE_SIZE = PHYSICSOBJECT_STATE_SIZE + 12;
