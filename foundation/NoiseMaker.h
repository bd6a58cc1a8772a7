#pragma once

#include "platform/Audio.h"

#include <cstdint>
#include <memory>

// The sound player: sound effects, music, the hero's sounds and bonus sounds
// on four channels of their own. A channel plays one sound at a time, so a
// new sound on it replaces the old one. Null sounds (missing files) are
// ignored everywhere.
class TNoiseMaker {
public:
    platform::Sound BGMusic;    // set by LoadMusic, played by PlayMus
    platform::Sound NullSound;  // empty: started on a channel to cut it
    platform::Channel SoundChannel;
    platform::Channel MusicChannel;
    platform::Channel PlayerSoundChannel;
    platform::Channel BonusSoundChannel;
    int Disabled = 0;           // non-zero while paused: nothing new starts
    uint8_t BonusPriority = 0;  // priority of the bonus sound started last
    float SndVol = 0.0f;        // sound, player and bonus channels
    float MusVol = 0.0f;        // music channel
    // The loudest volume a channel is given; SndVol and MusVol keep what
    // they are set to.
    static constexpr float MaxVolume = 2.0f;

    // Allocates the channels in the order sound, music, player, bonus; both
    // volumes 0 until the owner sets them.
    static std::shared_ptr<TNoiseMaker> Create();
    ~TNoiseMaker();

    void SetSndVol(float volume);
    void SetMusVol(float volume);
    void PlaySnd(const platform::Sound& sound);
    // Starts when the bonus channel is idle or priority >= BonusPriority, so
    // equal priority interrupts and 255 is always heard.
    void BonusSnd(const platform::Sound& sound, uint8_t priority);
    void PlayerSnd(const platform::Sound& sound);
    // Plays BGMusic (looping when loaded so); silences the music channel when
    // there is none or while paused.
    void PlayMus();
    // Cuts every channel, also while paused; volumes stay as set.
    void StopAll();
    void StopMusic();
    void LoadMusic(const platform::Sound& sound);
    // Pauses music, sound and player channels; a bonus sound plays to its end.
    void Pause();
    void Resume();
};

using TNoiseMakerPtr = std::shared_ptr<TNoiseMaker>;
