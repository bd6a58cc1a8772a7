#pragma once

#include "world/Player.h"

#include <cstdint>
#include <memory>

// The hero inside a level, class id 2: a state machine of actions driven by
// seven inputs a frame. Action numbers:
//   0 standing, 1 walking, 2 in the air, 3 on a ledge, 4 pogo, 6 dying,
//   7 looking up, 8 looking down, 9 teleporting, 10 using a switch,
//   11 using a gem socket, 12 on a pole, 13 shrugging, 14 reading.
// Movement, ledges, poles, looking, the idle animations and the record
// live in Varn.cpp; what the hero does with items, special tiles, damage,
// death and creatures' pushes, and its sounds and pictures, in
// VarnDamage.cpp.
class TVarn : public TPlayer {
public:
    TVarn();

    int32_t JumpAgain = 0;   // 1 when a new jump may start
    int32_t ShootTimer = 0;  // frames left of the shooting pose
    int32_t JumpTime = 0;    // frames since the jump or bounce began
    int32_t HelpTimer = 0;   // target x of a walk-to action
    int32_t Shoot = 0;       // pose: 0 none, 1 ahead, 2 up, 3 down
    uint8_t LastInput = 0;   // latest inputs as bits
    platform::Sound JumpSound;
    platform::Sound FallSound;
    platform::Sound HitCeilingSound;
    platform::Sound ShootSound;
    platform::Sound PogoSound;
    platform::Sound NoAmmoSound;
    platform::Sound GetBonusSound;
    platform::Sound GetAmmoSound;
    platform::Sound GetLifeSound;
    platform::Sound DieSound;
    platform::Sound GetDropSound;
    platform::Sound UseGemSound;

    // --- VarnDamage.cpp: death, pushes and kicks ---
    virtual void Die();
    virtual void DieAnimation();  // action 6
    // --- Varn.cpp: looking and ledges ---
    virtual void LookUp();    // action 7
    virtual void LookDown();  // action 8
    // --- VarnDamage.cpp ---
    virtual int IsDying();    // 1 in action 6
    // --- Varn.cpp ---
    virtual void Hangle();    // action 3
    // --- VarnDamage.cpp: a creature walking into the hero, the look-alike's kick ---
    virtual void PushLeft(const std::shared_ptr<TActor>& actor);
    virtual void PushRight(const std::shared_ptr<TActor>& actor);
    virtual void KickLeft();
    virtual void KickRight();
    // --- Varn.cpp: pogo, idle animations, pole ---
    virtual void Pogo();       // action 4
    virtual void Shrug();      // action 13
    virtual void ReadBook();   // action 14
    virtual void ClimbPole();  // action 12
    // --- VarnDamage.cpp: tiles and items under the hero, walk-to actions ---
    // Every frame after the action's step: item and hostile tiles under the body.
    virtual void CheckBonusItems();
    // A gem socket under the feet with its gem starts action 11.
    virtual void CheckKeyHolder();
    virtual void UseKeyGem();  // action 11
    virtual void UseObject();  // action 10
    virtual void Teleport();   // action 9

    // --- VarnDamage.cpp ---
    void LoadSounds() override;
    void LoadSprites() override;
    void CollideWith(const std::shared_ptr<TPhysicsObject>& other) override;
    void Hurt(int amount) override;
    int IsDead() override;
    // The switch (tile type 5) just above the head, hit from below: clicks,
    // toggles it and its linked cell. 1 when the tile was a switch.
    virtual int CeilingSwitchTest();
    // The same for the tile just below the feet, landed on.
    virtual int FloorSwitchTest();

    // --- Varn.cpp ---
    // The step of the current action, the tiles under the body, then the
    // position into the level's VarnX, VarnY.
    void Update() override;
    int GetImageIndex() override;
    void Stand() override;
    void HitCeiling() override;
    void StartFalling() override;
    void Walk() override;
    void Land() override;
    void HitGround() override;
    void Jump() override;
    // Directions and jump as held, pogo and fire as newly pressed.
    void ActOnInput(int right, int left, int up, int down, int jumpHeld, int pogoHit, int fireHit) override;

    // The actor's record, then JumpAgain, JumpTime, Shoot, ShootTimer,
    // HelpTimer (int32 each). Reading keeps JumpTime at -1 or above,
    // ShootTimer within 0 to 10 and Shoot within 0 to 3 (0 without time
    // left for the pose).
    void ReadState(platform::Stream& s) override;
    void WriteState(platform::Stream& s) override;

protected:
    // Action 12 at the centre of the pole's column.
    void GrabPole();
    // A shot from the hero: 1 ahead, 2 up, 3 down.
    void StartShot(int way);
    // Fire input in a firing action.
    void Fire(int up, int down);
    // Fire's way out of the pogo.
    void EndPogo();
};

constexpr int VARN_STATE_SIZE = ACTOR_STATE_SIZE + 20;
