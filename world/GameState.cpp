#include "world/GameState.h"

#include "foundation/GlobalConsts.h"
#include "world/GameMath.h"
#include "world/Varn.h"

#include <algorithm>

void TGameState::Free() {
    if (Player) Player->Free();
    Player.reset();
    ActionQueue.reset();
}

// ReadState must take the same fields in the same order and widths. A change here also changes
// GAMESTATE_STATE_SIZE: 3 * 4 + 5 = 17.
void TGameState::WriteState(platform::Stream& s) {
    s.WriteInt(Score);
    s.WriteByte(Lives);
    s.WriteByte(Ammo);
    s.WriteByte(Keys);
    s.WriteByte(Drops);
    s.WriteInt(NextLife);
    s.WriteInt(GodMode);
    s.WriteByte(Skill);
}

void TGameState::ReadState(platform::Stream& s) {
    // A game's score starts at 0 and only grows, and its threshold is a
    // score to reach: a threshold at or below 0 would give a life on every
    // call, whatever the points.
    Score = std::max(s.ReadInt(), 0);
    Lives = s.ReadByte();
    Ammo = s.ReadByte();
    Keys = s.ReadByte();
    Drops = s.ReadByte();
    NextLife = std::max(s.ReadInt(), 1);
    GodMode = s.ReadInt();
    Skill = s.ReadByte();
}

// With Keys at 5 (binary 101), key 2 gives 1 and key 1 gives 0.
uint8_t TGameState::HasKey(uint8_t key) { return key < 8 ? (Keys >> key) & 1 : 0; }

void TGameState::SetKeyState(uint8_t key, uint8_t on) {
    // Keys has eight bits; a higher key has no bit to set.
    if (key > 7) return;
    uint8_t bit = static_cast<uint8_t>(1u << key);
    if (on) Keys |= bit;
    else Keys &= static_cast<uint8_t>(~bit);
}

void TGameState::Init(uint8_t skill) {
    ActionQueue = std::make_shared<TActionQueue>();
    GodMode = 0;
    Skill = skill;
    Score = 0;
    Drops = 0;
    Lives = GameConsts->DEF_LIVES;
    Ammo = GameConsts->DEF_AMMO;
    Keys = 0;
    NextLife = GameConsts->DEF_NEXT_LIFE_SCORE;
}

void TGameState::PlayLifeSound() {
    // The one-up sound is the level hero's; the world-map hero has none, and
    // its life comes silently.
    auto* hero = dynamic_cast<TVarn*>(Player.get());
    if (hero && hero->Snd) hero->Snd->BonusSnd(hero->GetLifeSound, 255);
}

void TGameState::AddScore(int points) {
    Score = SatInt(static_cast<int64_t>(Score) + points);
    // Saturates: a threshold doubled past the largest int stays there and
    // stands for one no score reaches (scores saturate at the same value),
    // so past it no further life is given.
    if (Score >= NextLife && NextLife < INT32_MAX) {
        PlayLifeSound();
        AddLife(1);
        NextLife = SatInt(static_cast<int64_t>(NextLife) * 2);
    }
}

uint8_t TGameState::AddDrop(uint8_t drops) {
    Drops = static_cast<uint8_t>(Drops + drops);
    // A threshold of 0 would give lives for ever.
    int perLife = std::max<int>(1, GameConsts->DEF_NEXT_LIFE_DROPS);
    uint8_t gave = 0;
    // With a threshold of 100, 230 drops give two lives and leave 30 towards the next.
    while (Drops >= perLife) {
        PlayLifeSound();
        Drops = static_cast<uint8_t>(Drops - perLife);
        AddLife(1);
        gave = 1;
    }
    return gave;
}

void TGameState::AddAmmo(int shots) {
    Ammo = static_cast<uint8_t>(std::min<int64_t>(static_cast<int64_t>(Ammo) + shots, GameConsts->MAX_AMMO));
}

// The sum is an int, so 250 + 10 meets the cap as 260 instead of wrapping to 4 first.
void TGameState::AddLife(uint8_t lives) { Lives = static_cast<uint8_t>(std::min<int>(Lives + lives, GameConsts->MAX_LIVES)); }

void TGameState::LoseAmmo(uint8_t /*shots*/) {
    if (Ammo > 0) --Ammo;
}

void TGameState::LoseLife(int lives) {
    if (Lives > 0) Lives = static_cast<uint8_t>(Lives - lives);
}
