#pragma once

#include "platform/Stream.h"
#include "world/ActionQueue.h"

#include <cstdint>
#include <memory>

class TPlayer;
using TPlayerPtr = std::shared_ptr<TPlayer>;

// The values of one running game and the rules that change them.
class TGameState {
public:
    virtual ~TGameState() = default;

    int32_t Score = 0;
    uint8_t Lives = 0;
    uint8_t Ammo = 0;
    int32_t NextLife = 0;  // score of the next extra life
    uint8_t Keys = 0;      // one bit per gem key: red, yellow, blue, green
    uint8_t Drops = 0;     // towards the next extra life
    uint8_t Skill = 0;     // 1 easy, 2 normal, 4 hard
    int32_t GodMode = 0;
    TPlayerPtr Player;
    TActionQueuePtr ActionQueue;

    // Free of the player, then drops the player and the queue.
    virtual void Free();
    // The record: int32 Score, bytes Lives, Ammo, Keys, Drops, int32 NextLife,
    // int32 GodMode, byte Skill.
    virtual void WriteState(platform::Stream& s);
    // A damaged record's Score below 0 reads as 0, its NextLife below 1 as 1.
    virtual void ReadState(platform::Stream& s);
    // Bit key of Keys; 0 for keys 8 and above.
    virtual uint8_t HasKey(uint8_t key);
    // Keys 0 to 7; others are ignored.
    virtual void SetKeyState(uint8_t key, uint8_t on);
    // A new game: a new empty queue, the starting values; Player stays.
    virtual void Init(uint8_t skill);
    // One extra life at most per call, when the score reaches NextLife,
    // which then doubles; a NextLife of INT32_MAX (doubled past the int
    // range) is never reached.
    virtual void AddScore(int points);
    virtual void AddAmmo(int shots);
    // 1 when the drops gave at least one life.
    virtual uint8_t AddDrop(uint8_t drops);
    virtual void AddLife(uint8_t lives);
    // One shot less (never below 0), whatever shots says.
    virtual void LoseAmmo(uint8_t shots);
    virtual void LoseLife(int lives);

private:
    // The level hero's one-up sound on the bonus channel, at priority 255.
    void PlayLifeSound();
};

using TGameStatePtr = std::shared_ptr<TGameState>;

// Three int32 and five bytes.
constexpr int GAMESTATE_STATE_SIZE = 17;
