#include "platform/Audio.h"

#include "platform/Stream.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace platform {

namespace {

// SDL's memory streams and conversions take int lengths: a file, or a
// buffer under conversion, of 2 GB or more cannot be handed to it. Sounds
// are bounded by what they take once decoded (kMaxDecodedBytes); this only
// keeps larger files from being read at all.
constexpr size_t kMaxSdlBytes = INT_MAX;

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

// The format every sample is converted to once, when it is loaded.
struct DeviceFormat {
    int hz = 0;
    SDL_AudioFormat format = 0;
    int channels = 0;
    int frameBytes = 0;
};

bool QueryDevice(DeviceFormat& d) {
    Uint16 format = 0;
    if (!Mix_QuerySpec(&d.hz, &format, &d.channels)) return false;
    d.format = format;
    d.frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * d.channels;
    return d.hz > 0 && d.frameBytes > 0;
}

int FrameBytes() {
    DeviceFormat d;
    return QueryDevice(d) ? d.frameBytes : 0;
}

// A decoded sound may take this much memory in the device's format: minutes
// of music, far more than any game's sound needs.
constexpr double kMaxDecodedBytes = 256.0 * 1024 * 1024;
// No sound is recorded at fewer samples a second (the telephone's 8000 are
// the fewest in use). A file that claims so is stretched to the device's
// rate: 1.4 KB at 1 Hz would take 247 MB.
constexpr int kMinHz = 1000;
// Nor at more (384 kHz is the highest studio rate). A link is decoded whole
// at its own rate before it is converted: 40 KB of Vorbis claiming 4 MHz
// would take 762 MB on the way.
constexpr int kMaxHz = 384000;

// Whether a sound of so many seconds, after the bytes already converted,
// stays within kMaxDecodedBytes in the device's format.
bool WithinDecodedBound(const DeviceFormat& dev, double seconds, double already = 0) {
    return already + seconds * dev.hz * dev.frameBytes <= kMaxDecodedBytes;
}

// A file's samples become a sound only at the rates of recordings and on
// the speakers SDL has (1 to 8).
bool PlayableFormat(long channels, long hz) { return channels >= 1 && channels <= 8 && hz >= kMinHz && hz <= kMaxHz; }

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

// An Ogg Vorbis file is decoded whole before the sound exists. How long it
// may last is bounded first from its pages and packets, found as libogg
// finds them (checksums included) and measured by the headers of their own
// stream: a packet yields at most half of its own block (the halves of
// neighbouring blocks overlap), long or short, whatever the pages'
// positions claim. Negative for an Ogg file without a Vorbis stream whose
// three headers are all there, or with one of more channels than speakers
// or fewer samples a second than any sound.
double OggVorbisSeconds(const std::string& b) {
    struct Stream {
        ogg_stream_state os;
        vorbis_info vi;
        vorbis_comment vc;
        int headers = 0;  // -1: not a Vorbis stream
        explicit Stream(int serial) {
            ogg_stream_init(&os, serial);
            vorbis_info_init(&vi);
            vorbis_comment_init(&vc);
        }
        ~Stream() {
            vorbis_comment_clear(&vc);
            vorbis_info_clear(&vi);
            ogg_stream_clear(&os);
        }
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
    };
    // More streams begin together in no sound file.
    constexpr size_t kMaxStreams = 16;
    std::map<int, std::unique_ptr<Stream>> streams;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    double seconds = 0.0;
    bool vorbis = false, refused = false;
    ogg_page page;
    for (size_t fed = 0; !refused;) {
        const int found = ogg_sync_pageout(&sync, &page);
        if (found < 0) continue;  // bytes skipped up to the next page
        if (found > 0) {
            const int serial = ogg_page_serialno(&page);
            if (ogg_page_bos(&page)) {
                if (streams.size() >= kMaxStreams && !streams.count(serial)) {
                    refused = true;
                    break;
                }
                streams[serial] = std::make_unique<Stream>(serial);
            }
            auto it = streams.find(serial);
            if (it == streams.end()) continue;
            Stream& s = *it->second;
            ogg_stream_pagein(&s.os, &page);
            ogg_packet p;
            for (int r; s.headers >= 0 && (r = ogg_stream_packetout(&s.os, &p)) != 0;) {
                if (r < 0) continue;  // a hole: packets lost
                if (s.headers < 3) {
                    if (vorbis_synthesis_headerin(&s.vi, &s.vc, &p) != 0) s.headers = -1;
                    else if (++s.headers == 3) {
                        vorbis = true;
                        // Vorbis leaves the speakers of more channels open.
                        if (!PlayableFormat(s.vi.channels, s.vi.rate)) refused = true;
                    }
                    continue;
                }
                const long block = vorbis_packet_blocksize(&s.vi, &p);
                if (block > 0) seconds += double(block / 2) / double(s.vi.rate);
            }
            if (s.headers < 0 || ogg_page_eos(&page)) streams.erase(it);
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
    return vorbis && !refused ? seconds : -1.0;
}

enum class SoundKind { None, Wave, OggVorbis };

SoundKind KindOf(const std::string& b) {
    if (b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0) return SoundKind::Wave;
    if (b.compare(0, 4, "OggS") == 0) return SoundKind::OggVorbis;
    return SoundKind::None;
}

// Only WAV and Ogg Vorbis files become sounds, and only those that take at
// most kMaxDecodedBytes once decoded into the device's format. WAV chunk
// lengths are cut to the file on the way.
bool AcceptSoundFile(std::string& b, SoundKind kind, const DeviceFormat& dev) {
    double seconds = -1.0;
    if (kind == SoundKind::Wave) seconds = WaveSeconds(b);
    else if (kind == SoundKind::OggVorbis) seconds = OggVorbisSeconds(b);
    if (seconds < 0) return false;
    return WithinDecodedBound(dev, seconds);
}

// Audio bytes in SDL's memory: a chunk marked as owning them frees them.
class SdlBytes {
public:
    SdlBytes() = default;
    SdlBytes(Uint8* data, size_t len) : data_(data), len_(len), capacity_(len) {}
    SdlBytes(SdlBytes&& o) noexcept
        : data_(std::exchange(o.data_, nullptr)), len_(std::exchange(o.len_, 0)), capacity_(std::exchange(o.capacity_, 0)) {}
    SdlBytes& operator=(SdlBytes&& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(len_, o.len_);
        std::swap(capacity_, o.capacity_);
        return *this;
    }
    SdlBytes(const SdlBytes&) = delete;
    SdlBytes& operator=(const SdlBytes&) = delete;
    ~SdlBytes() { SDL_free(data_); }

    Uint8* Data() const { return data_; }
    size_t Size() const { return len_; }
    Uint8* Release() {
        len_ = capacity_ = 0;
        return std::exchange(data_, nullptr);
    }
    // Room for at least the given size; the bytes beyond Size() are undefined.
    bool Reserve(size_t capacity) {
        if (capacity <= capacity_) return true;
        auto* grown = static_cast<Uint8*>(SDL_realloc(data_, capacity));
        if (!grown) return false;
        data_ = grown;
        capacity_ = capacity;
        return true;
    }
    bool Append(const void* bytes, size_t n) {
        if (n > kMaxSdlBytes - len_) return false;
        if (len_ + n > capacity_ && !Reserve(std::max(len_ + n, std::min(kMaxSdlBytes, capacity_ * 2)))) return false;
        std::memcpy(data_ + len_, bytes, n);
        len_ += n;
        return true;
    }
    void SetSize(size_t len) { len_ = std::min(len, capacity_); }
    // Gives back the room beyond Size().
    void Fit() {
        if (len_ == 0 || len_ == capacity_) return;
        if (auto* shrunk = static_cast<Uint8*>(SDL_realloc(data_, len_))) {
            data_ = shrunk;
            capacity_ = len_;
        }
    }

private:
    Uint8* data_ = nullptr;
    size_t len_ = 0, capacity_ = 0;
};

// A conversion of samples of one format to the device's; false when SDL
// knows no such conversion. Its factor is what a buffer must hold of room
// for each of its bytes while it is converted.
bool BuildConversion(SDL_AudioCVT& cvt, SDL_AudioFormat format, int channels, int hz, const DeviceFormat& dev) {
    if (channels < 1 || channels > 8 || hz < 1) return false;
    return SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), hz, dev.format, static_cast<Uint8>(dev.channels), dev.hz) >= 0;
}
size_t ConversionFactor(const SDL_AudioCVT& cvt) { return cvt.needed ? size_t(std::max(1, cvt.len_mult)) : 1; }

// Converts samples to the device's format in one pass over the whole
// buffer: SDL resamples a buffer it sees whole to its exact length at the
// new rate, where SDL_mixer's piecewise conversion played such sounds fast
// and lost their ends. The buffer
// grows in place to the room SDL needs; false when that would be 2 GB or
// more, or SDL cannot convert it.
bool ToDevice(SdlBytes& b, SDL_AudioFormat format, int channels, int hz, const DeviceFormat& dev) {
    SDL_AudioCVT cvt;
    if (!BuildConversion(cvt, format, channels, hz, dev)) return false;
    if (!cvt.needed || b.Size() == 0) return true;
    const size_t factor = ConversionFactor(cvt);
    if (b.Size() > kMaxSdlBytes / factor || !b.Reserve(b.Size() * factor)) return false;
    cvt.buf = b.Data();
    cvt.len = static_cast<int>(b.Size());
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    b.SetSize(static_cast<size_t>(cvt.len_cvt));
    b.Fit();
    return true;
}

AudioSample SampleOf(SdlBytes b, const DeviceFormat& dev) {
    if (b.Size() > UINT32_MAX) return nullptr;
    // The mixer starts each round of a loop where the last one ended: a
    // part of a frame (a WAV file's odd end, kept whole by a block size
    // below the frame's) would put every later round out of step.
    b.SetSize(b.Size() - b.Size() % size_t(dev.frameBytes));
    // An empty sample still needs a valid pointer.
    static Uint8 empty = 0;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(b.Size() ? b.Data() : &empty, static_cast<Uint32>(b.Size()));
    if (!chunk) return nullptr;
    if (b.Size()) {
        chunk->allocated = 1;  // Mix_FreeChunk frees the bytes with the chunk
        b.Release();
    }
    return std::make_shared<AudioSampleData>(chunk);
}

AudioSample DecodeWave(std::string& bytes, const DeviceFormat& dev) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &len)) return nullptr;
    SdlBytes samples(data, len);
    std::string().swap(bytes);  // SDL holds the samples in memory of its own
    // Bounded again by the frames SDL made: it reads the first of several
    // format chunks and counts the frames of ADPCM blocks in an extensible
    // one, where the estimate before may have gone by others.
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes <= 0 || !PlayableFormat(spec.channels, spec.freq) ||
        !WithinDecodedBound(dev, double(samples.Size() / size_t(frameBytes)) / spec.freq))
        return nullptr;
    if (!ToDevice(samples, spec.format, spec.channels, spec.freq, dev)) return nullptr;
    return SampleOf(std::move(samples), dev);
}

// Vorbis orders the speakers of 3 to 8 channels otherwise than SDL: for
// each channel in SDL's order, the Vorbis channel it comes from (-1:
// silent). SDL's layouts of 3 and 5 channels have no centre: those files
// play as 5.1 with the missing speakers silent.
struct SpeakerMap {
    int channels;
    std::array<int, 8> from;
};
SpeakerMap SdlSpeakers(int vorbisChannels) {
    switch (vorbisChannels) {
    case 3: return {6, {0, 2, 1, -1, -1, -1}};       // L C R -> FL FR FC LFE BL BR
    case 5: return {6, {0, 2, 1, -1, 3, 4}};         // FL C FR RL RR
    case 6: return {6, {0, 2, 1, 5, 3, 4}};          // FL C FR RL RR LFE
    case 7: return {7, {0, 2, 1, 6, 5, 3, 4}};       // FL C FR SL SR RC LFE -> FL FR FC LFE BC SL SR
    case 8: return {8, {0, 2, 1, 7, 5, 6, 3, 4}};    // FL C FR SL SR RL RR LFE -> FL FR FC LFE BL BR SL SR
    default: return {vorbisChannels, {0, 1, 2, 3}};  // mono, stereo and quad agree
    }
}

struct MemoryFile {
    const std::string* bytes;
    size_t at;
};

size_t ReadMemory(void* to, size_t size, size_t count, void* source) {
    auto* f = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const size_t n = std::min(count, (f->bytes->size() - f->at) / size);
    std::memcpy(to, f->bytes->data() + f->at, n * size);
    f->at += n * size;
    return n;
}

// Decodes at the file's own rate, link by link of a chained file, each
// link converted whole once its samples are all there.
AudioSample DecodeOggVorbis(const std::string& bytes, const DeviceFormat& dev) {
    MemoryFile file{&bytes, 0};
    OggVorbis_File vf;
    // Front to back only: the file is read once, whole.
    const ov_callbacks calls{ReadMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&file, &vf, nullptr, 0, calls) != 0) return nullptr;
    struct Closer {
        OggVorbis_File* vf;
        ~Closer() { ov_clear(vf); }
    } closer{&vf};

    SdlBytes out;  // the links before, in the device's format
    SdlBytes run;  // the current link: 16-bit samples in SDL's speaker order
    long runHz = 0;
    int runChannels = 0;
    SpeakerMap map{};
    size_t factor = 1;
    const auto endRun = [&] {
        if (!ToDevice(run, AUDIO_S16SYS, map.channels, static_cast<int>(runHz), dev)) return false;
        if (out.Size() == 0) std::swap(out, run);
        else if (!out.Append(run.Data(), run.Size())) return false;
        run = SdlBytes();
        return true;
    };
    int16_t pcm[4096];
    std::vector<int16_t> mapped;
    for (;;) {
        int link = 0;
        const long n = ov_read(&vf, reinterpret_cast<char*>(pcm), sizeof pcm, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &link);
        if (n == OV_HOLE) continue;  // packets lost: the rest still plays
        if (n <= 0) break;           // the end, or damage past which nothing decodes
        const vorbis_info* vi = ov_info(&vf, -1);
        if (!vi || !PlayableFormat(vi->channels, vi->rate)) return nullptr;
        if (vi->rate != runHz || vi->channels != runChannels) {
            if (runHz && !endRun()) return nullptr;
            runHz = vi->rate;
            runChannels = vi->channels;
            map = SdlSpeakers(runChannels);
            SDL_AudioCVT cvt;
            if (!BuildConversion(cvt, AUDIO_S16SYS, map.channels, static_cast<int>(runHz), dev)) return nullptr;
            factor = ConversionFactor(cvt);
        }
        const size_t frames = static_cast<size_t>(n) / sizeof(int16_t) / static_cast<size_t>(runChannels);
        const int16_t* from = pcm;
        if (runChannels == 3 || runChannels > 4) {
            mapped.assign(frames * static_cast<size_t>(map.channels), 0);
            for (size_t f = 0; f < frames; ++f)
                for (int c = 0; c < map.channels; ++c)
                    if (map.from[size_t(c)] >= 0)
                        mapped[f * size_t(map.channels) + size_t(c)] = pcm[f * size_t(runChannels) + size_t(map.from[size_t(c)])];
            from = mapped.data();
        }
        if (!run.Append(from, frames * static_cast<size_t>(map.channels) * sizeof(int16_t))) return nullptr;
        // However the file's pages lied: no more than the decoded bound,
        // and only what SDL can convert.
        const double runFrames = double(run.Size()) / (double(map.channels) * sizeof(int16_t));
        if (!WithinDecodedBound(dev, runFrames / double(runHz), double(out.Size())) ||
            run.Size() > kMaxSdlBytes / factor)
            return nullptr;
    }
    if (runHz && !endRun()) return nullptr;
    return SampleOf(std::move(out), dev);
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
        const char* name = SDL_GetCurrentAudioDriver();
        s.driver = name ? name : "";
        // Channels are handed out by AllocateChannel only.
        Mix_AllocateChannels(0);
    }
    return ok;
}

std::string AudioDriverName() { return S().driver; }

AudioSampleData::AudioSampleData(Mix_Chunk* chunk) : chunk_(chunk) {}

AudioSampleData::~AudioSampleData() {
    // Mix_FreeChunk also halts every channel still playing it.
    if (chunk_) Mix_FreeChunk(chunk_);
}

int AudioSampleData::Frames() const {
    int frame = FrameBytes();
    return frame > 0 && chunk_ ? static_cast<int>(chunk_->alen / static_cast<Uint32>(frame)) : 0;
}

AudioSample LoadAudioSampleFromMemory(std::string bytes) {
    DeviceFormat dev;
    if (!StartAudio() || !QueryDevice(dev) || bytes.empty() || bytes.size() > kMaxSdlBytes) return nullptr;
    const SoundKind kind = KindOf(bytes);
    if (!AcceptSoundFile(bytes, kind, dev)) return nullptr;
    return kind == SoundKind::Wave ? DecodeWave(bytes, dev) : DecodeOggVorbis(bytes, dev);
}

AudioSample LoadAudioSample(const std::string& url) {
    StreamPtr s = OpenStream(url);
    if (!s) return nullptr;
    int64_t size = s->Size();
    if (size <= 0 || static_cast<uint64_t>(size) > kMaxSdlBytes) return nullptr;
    return LoadAudioSampleFromMemory(s->ReadBytes(static_cast<size_t>(size)));
}

AudioSample CreateAudioSample(int samples, int hz, int channels, int bitsPerSample) {
    DeviceFormat dev;
    if (!StartAudio() || !QueryDevice(dev) || samples < 0 || hz <= 0 || channels < 1 || channels > 8) return nullptr;
    if (bitsPerSample != 8 && bitsPerSample != 16) return nullptr;
    // Bounded as a decoded file is.
    if (!WithinDecodedBound(dev, double(samples) / hz)) return nullptr;
    const size_t len = static_cast<size_t>(samples) * static_cast<size_t>(channels) * static_cast<size_t>(bitsPerSample / 8);
    SdlBytes silence;
    if (len > kMaxSdlBytes || !silence.Reserve(len)) return nullptr;
    // Silence of an unsigned 8-bit sample is its middle value.
    if (len) std::memset(silence.Data(), bitsPerSample == 8 ? 0x80 : 0, len);
    silence.SetSize(len);
    if (!ToDevice(silence, bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS, channels, hz, dev)) return nullptr;
    return SampleOf(std::move(silence), dev);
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
