#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace platform {

// Audio over SDL_mixer. The device opens on first use; a machine without a
// usable audio device gets SDL's dummy driver instead, so loading and playing
// go on (silently) and nothing else changes.
bool StartAudio();
// Name of the SDL audio driver in use ("" before StartAudio or when even the
// dummy driver failed).
std::string AudioDriverName();

// Decoded audio data (WAV or Ogg Vorbis), converted to the device format.
class AudioSampleData {
public:
    explicit AudioSampleData(Mix_Chunk* chunk);
    ~AudioSampleData();
    AudioSampleData(const AudioSampleData&) = delete;
    AudioSampleData& operator=(const AudioSampleData&) = delete;

    Mix_Chunk* Chunk() const { return chunk_; }
    // Length in sample frames of the device format.
    int Frames() const;

private:
    Mix_Chunk* chunk_;
};
using AudioSample = std::shared_ptr<AudioSampleData>;

// Loads a WAV or Ogg Vorbis file by path (relative to the program's folder,
// case-insensitive) or "incbin::<name>"; null when missing, undecodable, of
// another kind, at fewer than 1000 or more than 384,000 samples a second,
// or when it would take more than 256 MB once decoded (a file of 2 GB or
// more, past what SDL takes, is not read). Ogg Vorbis channels play on
// SDL's speakers of the same name (3 and 5 channels as 5.1).
AudioSample LoadAudioSample(const std::string& url);
// The same from bytes held in memory.
AudioSample LoadAudioSampleFromMemory(std::string bytes);
// Silence of the given length and format (samples 0 gives an empty sample);
// null beyond 256 MB in the device's format, as for files.
AudioSample CreateAudioSample(int samples, int hz, int channels, int bitsPerSample);

// Sound flags.
constexpr int kSoundLoop = 1;

// A playable sound: a sample with its flags. Several sounds may share one
// sample with different flags.
struct SoundData {
    AudioSample sample;
    int flags = 0;
    bool Loops() const { return (flags & kSoundLoop) != 0; }
};
using Sound = std::shared_ptr<const SoundData>;

// Null when the sample is null.
Sound MakeSound(const AudioSample& sample, int flags);
// LoadAudioSample + MakeSound.
Sound LoadSound(const std::string& url, int flags);

// One mixer channel. It plays one sound at a time: starting a sound replaces
// whatever played there, at the channel's volume. A default-constructed
// channel is no channel; every operation on it does nothing.
class Channel {
public:
    Channel() = default;

    bool Valid() const { return index_ >= 0; }
    int Index() const { return index_; }

    // Plays the sound (once, or until replaced when it loops); null: nothing.
    void Play(const Sound& sound) const;
    // Silences the channel at once.
    void Stop() const;
    // 0 (silent) to 1 (full); values outside are clamped.
    void SetVolume(float volume) const;
    float Volume() const;
    void Pause() const;
    void Resume() const;
    bool Paused() const;
    // True while a sound is audible on the channel. A paused channel does not
    // count as playing, so a loop waiting for a sound to end cannot hang on
    // a paused one.
    bool Playing() const;
    // The sound started last on the channel (kept alive while it may play).
    Sound Current() const;

private:
    friend Channel AllocateChannel();
    explicit Channel(int index) : index_(index) {}
    int index_ = -1;
};

// The next free mixer channel (lowest index first), at volume 1. An invalid
// channel only when the audio could not start at all.
Channel AllocateChannel();
// Stops the channel and gives it back for a later AllocateChannel.
void FreeChannel(Channel& channel);

} // namespace platform
