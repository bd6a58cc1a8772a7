/*
 * Plays effects, hero sounds, bonus sounds and music by handing each request to a channel of its
 * own. Requests pass a check for a null sound and for the paused state, and bonus sounds a
 * priority check as well. The requested volumes are stored as given and limited only on their way
 * to a channel, so the stop methods can mute a channel and then set it back from the stored value.
 */
#include "foundation/NoiseMaker.h"

namespace {

// What a channel is given: the volumes the audio menu steps (0 to 2); a
// value from elsewhere above them plays as 2, one below or NaN as silence.
float Playable(float volume) {
    // The negated comparison also catches NaN, for which every ordered comparison is false; volume
    // < 0 would let it through.
    if (!(volume >= 0.0f)) return 0.0f;
    return volume > TNoiseMaker::MaxVolume ? TNoiseMaker::MaxVolume : volume;
}

} // namespace

std::shared_ptr<TNoiseMaker> TNoiseMaker::Create() {
    auto n = std::make_shared<TNoiseMaker>();
    n->SoundChannel = platform::AllocateChannel();
    n->MusicChannel = platform::AllocateChannel();
    n->PlayerSoundChannel = platform::AllocateChannel();
    n->BonusSoundChannel = platform::AllocateChannel();
    n->NullSound = platform::MakeSound(platform::CreateAudioSample(0, 11025, 1, 8), 0);
    n->SetSndVol(0.0f);
    n->SetMusVol(0.0f);
    return n;
}

TNoiseMaker::~TNoiseMaker() {
    platform::FreeChannel(SoundChannel);
    platform::FreeChannel(MusicChannel);
    platform::FreeChannel(PlayerSoundChannel);
    platform::FreeChannel(BonusSoundChannel);
}

void TNoiseMaker::SetSndVol(float volume) {
    SndVol = volume;
    const float playable = Playable(volume);
    SoundChannel.SetVolume(playable);
    PlayerSoundChannel.SetVolume(playable);
    BonusSoundChannel.SetVolume(playable);
}

void TNoiseMaker::SetMusVol(float volume) {
    MusVol = volume;
    MusicChannel.SetVolume(Playable(volume));
}

void TNoiseMaker::PlaySnd(const platform::Sound& sound) {
    if (sound && !Disabled) SoundChannel.Play(sound);
}

void TNoiseMaker::PlayerSnd(const platform::Sound& sound) {
    if (sound && !Disabled) PlayerSoundChannel.Play(sound);
}

void TNoiseMaker::BonusSnd(const platform::Sound& sound, uint8_t priority) {
    if (!sound || Disabled) return;
    // The stored priority counts only while the bonus channel is playing: after a sound of
    // priority 200 has ended, one of priority 10 starts and lowers BonusPriority to 10.
    if (BonusSoundChannel.Playing() && priority < BonusPriority) return;
    BonusSoundChannel.Play(sound);
    BonusPriority = priority;
}

void TNoiseMaker::LoadMusic(const platform::Sound& sound) { BGMusic = sound; }

void TNoiseMaker::PlayMus() {
    // Music requested while paused is replaced by the empty sound, so Resume does not bring it
    // back; PlayMus has to be called again.
    if (BGMusic && !Disabled)
        MusicChannel.Play(BGMusic);
    else
        MusicChannel.Play(NullSound);
}

// Mutes first, then replaces the sounds, and only then restores the volumes, so the old sounds are
// never turned up again.
void TNoiseMaker::StopAll() {
    SoundChannel.SetVolume(0.0f);
    PlayerSoundChannel.SetVolume(0.0f);
    BonusSoundChannel.SetVolume(0.0f);
    MusicChannel.SetVolume(0.0f);
    SoundChannel.Play(NullSound);
    PlayerSoundChannel.Play(NullSound);
    BonusSoundChannel.Play(NullSound);
    MusicChannel.Play(NullSound);
    SetMusVol(MusVol);
    SetSndVol(SndVol);
}

void TNoiseMaker::StopMusic() {
    MusicChannel.SetVolume(0.0f);
    MusicChannel.Play(NullSound);
    SetMusVol(MusVol);
}

void TNoiseMaker::Pause() {
    Disabled = 1;
    MusicChannel.Pause();
    SoundChannel.Pause();
    PlayerSoundChannel.Pause();
}

void TNoiseMaker::Resume() {
    Disabled = 0;
    MusicChannel.Resume();
    SoundChannel.Resume();
    PlayerSoundChannel.Resume();
}
