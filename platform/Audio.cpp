#include "platform/Audio.h"

#include "platform/Stream.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Larger audio files are refused before reading them: music of several
// minutes stays far below this.
constexpr int64_t kMaxAudioFileBytes = 128 * 1024 * 1024;

struct ChannelState {
    bool used = false;
    float volume = 1.0f;
    Sound current;  // holds the playing sample alive
};

struct State {
    int opened = 0;  // 0 not tried, 1 open, -1 failed
    std::string driver;
    std::vector<ChannelState> channels;
};

// Never destroyed: samples must not be freed while the program exits with
// the mixer still running.
State& S() {
    static State* s = new State;
    return *s;
}

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

ChannelState* StateOf(int index) {
    State& s = S();
    if (index < 0 || index >= static_cast<int>(s.channels.size())) return nullptr;
    return &s.channels[static_cast<size_t>(index)];
}

int FrameBytes() {
    int hz = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&hz, &format, &channels)) return 0;
    return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
}

// A decoded sound may take this much memory in the device's format: minutes
// of music, far more than any game's sound needs.
constexpr double kMaxDecodedBytes = 256.0 * 1024 * 1024;

uint32_t Le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

void SetLe32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = static_cast<char>(v >> (8 * i));
}

// SDL sizes its buffers by the lengths a WAV file states: a chunk length
// past the end of the file is cut to what the file holds. The longest the
// samples may last then follows from the data chunks and the format;
// negative for a WAV file without a rate or channels.
double WaveSeconds(std::string& b) {
    if (Le32(b, 4) > b.size() - 8) SetLe32(b, 4, static_cast<uint32_t>(b.size() - 8));
    double seconds = 0.0;
    uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0, byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const size_t left = b.size() - at - 8;
        uint32_t len = Le32(b, at + 4);
        if (len > left) SetLe32(b, at + 4, len = static_cast<uint32_t>(left));
        if (b.compare(at, 4, "fmt ") == 0 && len >= 16) {
            tag = Le16(b, at + 8);
            channels = Le16(b, at + 10);
            rate = Le32(b, at + 12);
            byteRate = Le32(b, at + 16);
            blockAlign = Le16(b, at + 20);
            bits = Le16(b, at + 22);
        } else if (b.compare(at, 4, "data") == 0) {
            if (rate == 0 || channels == 0) return -1.0;
            // The longest the samples may last: by the stated byte rate, and
            // by the frames of the format (4-bit ADPCM packs two a byte).
            const double frameBytes = tag == 2 || tag == 0x11 ? channels / 2.0
                                      : blockAlign ? blockAlign
                                                   : std::max(1.0, channels * (bits / 8.0));
            seconds = std::max(seconds, len / std::max(frameBytes, 0.5) / rate);
            if (byteRate) seconds = std::max(seconds, double(len) / byteRate);
        }
        at += 8 + size_t(len) + (len & 1);
    }
    return seconds;
}

// SDL_mixer decodes an Ogg Vorbis file whole before the sound exists. How
// long it may last is bounded from its pages, found as libogg finds them
// (checksums included): no audio packet yields more than half the long
// block of its stream, so the packets, the largest long block and the
// lowest rate of the file's Vorbis headers bound it, whatever the pages'
// positions claim. Negative for an Ogg file without a Vorbis stream.
double OggVorbisSeconds(const std::string& b) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    int64_t packets = 0;
    uint32_t rate = 0;
    uint32_t longBlock = 0;
    ogg_page page;
    for (size_t fed = 0;;) {
        const int found = ogg_sync_pageout(&sync, &page);
        if (found < 0) continue;  // bytes skipped up to the next page
        if (found > 0) {
            packets += ogg_page_packets(&page);
            // A stream begins with a page of its identification header.
            const unsigned char* h = page.body;
            if (ogg_page_bos(&page) && page.body_len >= 30 && std::memcmp(h, "\x01vorbis", 7) == 0) {
                const uint32_t hz = uint32_t{h[12]} | uint32_t{h[13]} << 8 | uint32_t{h[14]} << 16 | uint32_t{h[15]} << 24;
                if (hz > 0) rate = rate ? std::min(rate, hz) : hz;
                // Decoders refuse long blocks beyond 2^13 samples.
                longBlock = std::max(longBlock, uint32_t{1} << std::min(h[28] >> 4, 13));
            }
            continue;
        }
        if (fed == b.size()) break;
        // Fed in pieces: libogg holds only what it has not handed out yet.
        const size_t n = std::min<size_t>(b.size() - fed, 65536);
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(n));
        if (!buffer) break;
        std::memcpy(buffer, b.data() + fed, n);
        ogg_sync_wrote(&sync, static_cast<long>(n));
        fed += n;
    }
    ogg_sync_clear(&sync);
    return rate ? double(packets) * (longBlock / 2) / rate : -1.0;
}

// Only WAV and Ogg Vorbis files become sounds, and only those that take at
// most kMaxDecodedBytes once decoded into the device's format (SDL_mixer
// would decode other kinds it knows whole and without any bound). WAV
// chunk lengths are cut to the file on the way.
bool AcceptSoundFile(std::string& b) {
    double seconds = -1.0;
    if (b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0) seconds = WaveSeconds(b);
    else if (b.compare(0, 4, "OggS") == 0) seconds = OggVorbisSeconds(b);
    if (seconds < 0) return false;
    int hz = 0, devChannels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&hz, &format, &devChannels)) return false;
    return seconds * hz * FrameBytes() <= kMaxDecodedBytes;
}

} // namespace

bool StartAudio() {
    State& s = S();
    if (s.opened != 0) return s.opened > 0;
    bool ok = OpenDevice();
    if (!ok) {
        // No usable device (or none at all): go on silently on the dummy driver.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = OpenDevice();
    }
    s.opened = ok ? 1 : -1;
    if (ok) {
        Mix_Init(MIX_INIT_OGG);
        const char* name = SDL_GetCurrentAudioDriver();
        s.driver = name ? name : "";
        // Channels are handed out by AllocateChannel only.
        Mix_AllocateChannels(0);
    }
    return ok;
}

std::string AudioDriverName() { return S().driver; }

AudioSampleData::AudioSampleData(Mix_Chunk* chunk, std::vector<uint8_t> ownedBytes) : chunk_(chunk), owned_(std::move(ownedBytes)) {}

AudioSampleData::~AudioSampleData() {
    // Mix_FreeChunk also halts every channel still playing it.
    if (chunk_) Mix_FreeChunk(chunk_);
}

int AudioSampleData::Frames() const {
    int frame = FrameBytes();
    return frame > 0 && chunk_ ? static_cast<int>(chunk_->alen / static_cast<Uint32>(frame)) : 0;
}

AudioSample LoadAudioSampleFromMemory(const std::string& file) {
    if (!StartAudio() || file.empty() || file.size() > static_cast<size_t>(kMaxAudioFileBytes)) return nullptr;
    std::string bytes = file;
    if (!AcceptSoundFile(bytes)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The chunk is decoded into memory of its own; the bytes are not kept.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return nullptr;
    return std::make_shared<AudioSampleData>(chunk);
}

AudioSample LoadAudioSample(const std::string& url) {
    StreamPtr s = OpenStream(url);
    if (!s) return nullptr;
    int64_t size = s->Size();
    if (size <= 0 || size > kMaxAudioFileBytes) return nullptr;
    return LoadAudioSampleFromMemory(s->ReadBytes(static_cast<size_t>(size)));
}

AudioSample CreateAudioSample(int samples, int hz, int channels, int bitsPerSample) {
    if (!StartAudio() || samples < 0 || hz <= 0 || channels < 1 || channels > 8) return nullptr;
    if (bitsPerSample != 8 && bitsPerSample != 16) return nullptr;
    int devHz = 0, devChannels = 0;
    Uint16 devFormat = 0;
    if (!Mix_QuerySpec(&devHz, &devFormat, &devChannels)) return nullptr;
    std::string bytes;
    if (samples > 0) {
        SDL_AudioFormat format = bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
        size_t len = static_cast<size_t>(samples) * static_cast<size_t>(channels) * static_cast<size_t>(bitsPerSample / 8);
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), hz, devFormat, static_cast<Uint8>(devChannels), devHz) < 0)
            return nullptr;
        if (len > static_cast<size_t>(kMaxAudioFileBytes)) return nullptr;
        cvt.len = static_cast<int>(len);
        std::string buf(len * static_cast<size_t>(std::max(1, cvt.len_mult)), '\0');
        // Silence of an unsigned 8-bit sample is its middle value.
        if (bitsPerSample == 8) std::fill(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(len), '\x80');
        cvt.buf = reinterpret_cast<Uint8*>(buf.data());
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
        buf.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len);
        bytes = std::move(buf);
    }
    // The chunk points into the bytes, which the sample keeps (a vector keeps
    // its buffer when moved); an empty sample still needs a valid pointer.
    std::vector<uint8_t> owned(bytes.begin(), bytes.end());
    static Uint8 empty = 0;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(owned.empty() ? &empty : owned.data(), static_cast<Uint32>(owned.size()));
    if (!chunk) return nullptr;
    return std::make_shared<AudioSampleData>(chunk, std::move(owned));
}

Sound MakeSound(const AudioSample& sample, int flags) {
    if (!sample) return nullptr;
    auto s = std::make_shared<SoundData>();
    s->sample = sample;
    s->flags = flags;
    return s;
}

Sound LoadSound(const std::string& url, int flags) { return MakeSound(LoadAudioSample(url), flags); }

void Channel::Play(const Sound& sound) const {
    ChannelState* st = StateOf(index_);
    if (!st || !sound || !sound->sample) return;
    Mix_Chunk* chunk = sound->sample->Chunk();
    if (!chunk || sound->sample->Frames() == 0) {
        // The mixer refuses to start an empty chunk; an empty sound silences
        // the channel instead, as if it had been started and ended at once.
        Mix_HaltChannel(index_);
    } else {
        Mix_PlayChannel(index_, chunk, sound->Loops() ? -1 : 0);
    }
    // Replace the reference only after the mixer has let go of the old chunk.
    st->current = sound;
}

void Channel::Stop() const {
    if (StateOf(index_)) Mix_HaltChannel(index_);
}

void Channel::SetVolume(float volume) const {
    ChannelState* st = StateOf(index_);
    if (!st) return;
    if (!(volume >= 0.0f)) volume = 0.0f;  // also NaN
    if (volume > 1.0f) volume = 1.0f;
    st->volume = volume;
    Mix_Volume(index_, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

float Channel::Volume() const {
    ChannelState* st = StateOf(index_);
    return st ? st->volume : 0.0f;
}

void Channel::Pause() const {
    if (StateOf(index_)) Mix_Pause(index_);
}

void Channel::Resume() const {
    if (StateOf(index_)) Mix_Resume(index_);
}

bool Channel::Paused() const { return StateOf(index_) && Mix_Paused(index_) != 0; }

bool Channel::Playing() const { return StateOf(index_) && Mix_Playing(index_) != 0 && Mix_Paused(index_) == 0; }

Sound Channel::Current() const {
    ChannelState* st = StateOf(index_);
    return st ? st->current : nullptr;
}

Channel AllocateChannel() {
    if (!StartAudio()) return Channel();
    State& s = S();
    size_t index = 0;
    while (index < s.channels.size() && s.channels[index].used) ++index;
    if (index == s.channels.size()) s.channels.emplace_back();
    if (Mix_AllocateChannels(-1) < static_cast<int>(s.channels.size())) Mix_AllocateChannels(static_cast<int>(s.channels.size()));
    ChannelState& st = s.channels[index];
    st = ChannelState{};
    st.used = true;
    Channel ch(static_cast<int>(index));
    Mix_HaltChannel(ch.Index());
    Mix_Resume(ch.Index());
    ch.SetVolume(1.0f);
    return ch;
}

void FreeChannel(Channel& channel) {
    ChannelState* st = StateOf(channel.Index());
    if (st) {
        Mix_HaltChannel(channel.Index());
        st->current = nullptr;
        st->used = false;
    }
    channel = Channel();
}

} // namespace platform
