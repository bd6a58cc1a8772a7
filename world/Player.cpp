/*
 * Passes a player's sounds on to Snd, when there is one, and drops GameState on Free.
 */
#include "world/Player.h"

#include "world/GameState.h"

void TPlayer::PlayBonusSnd(const platform::Sound& sound, uint8_t /*priority*/) {
    if (Snd) Snd->BonusSnd(sound, 0);
}

void TPlayer::PlaySnd(const platform::Sound& sound) {
    if (Snd) Snd->PlayerSnd(sound);
}

void TPlayer::Free() {
    TActor::Free();
    GameState.reset();
}
