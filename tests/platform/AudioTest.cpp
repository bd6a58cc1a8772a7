#include "TestUtil.h"

#include "platform/Audio.h"
#include "platform/Incbin.h"
#include "platform/Stream.h"

#include <SDL_mixer.h>
#include <ogg/ogg.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

class AudioTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        SKIP_WITHOUT_SOX();
        ASSERT_TRUE(MakeTone("tone.wav", 0.2));
        ASSERT_TRUE(MakeTone("tone.ogg", 0.2, 660));
        ASSERT_TRUE(StartAudio());
        ch_ = AllocateChannel();
        ASSERT_TRUE(ch_.Valid());
    }
    void TearDown() override {
        FreeChannel(ch_);
        TempDirTest::TearDown();
    }
    Channel ch_;
};

int DeviceHz() {
    int hz = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&hz, &format, &channels) ? hz : 0;
}

bool Sox(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"sox"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv) == 0;
}

// Little-endian bytes of a number.
std::string Le(uint32_t v, int bytes) {
    std::string b;
    for (int i = 0; i < bytes; ++i) b += static_cast<char>(v >> (8 * i));
    return b;
}

// A WAV file of the given chunks (id, body), each padded to an even length.
std::string Wave(const std::vector<std::pair<std::string, std::string>>& chunks) {
    std::string body = "WAVE";
    for (const auto& [id, bytes] : chunks) {
        body += id + Le(static_cast<uint32_t>(bytes.size()), 4) + bytes;
        if (bytes.size() & 1) body += '\0';
    }
    return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

// The 16 bytes every format chunk begins with.
std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits) {
    return Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * blockAlign, 4) + Le(blockAlign, 2) + Le(bits, 2);
}

// The Ogg Vorbis file with another rate in its identification header (the
// first page, its checksum made anew).
std::string WithRate(std::string ogg, uint32_t rate) {
    const size_t segments = uint8_t(ogg.at(26));
    ogg_page page{};
    page.header = reinterpret_cast<unsigned char*>(ogg.data());
    page.header_len = static_cast<long>(27 + segments);
    page.body = page.header + page.header_len;
    for (size_t i = 0; i < segments; ++i) page.body_len += page.header[27 + i];
    for (int i = 0; i < 4; ++i) page.body[12 + i] = static_cast<unsigned char>(rate >> (8 * i));
    ogg_page_checksum_set(&page);
    return ogg;
}

// An Ogg Vorbis file that plays the audio of a short one over and over for
// about the given time: its packets again and again, their sample
// positions carried on, each page closed where the short one closed one.
std::string RepeatedOgg(const std::string& ogg, double seconds, int rate) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* in = ogg_sync_buffer(&sync, static_cast<long>(ogg.size()));
    std::copy(ogg.begin(), ogg.end(), in);
    ogg_sync_wrote(&sync, static_cast<long>(ogg.size()));
    ogg_stream_state read;
    ogg_page page;
    std::vector<std::pair<std::string, int64_t>> packets;  // bytes, position or -1
    bool started = false;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        if (!started) ogg_stream_init(&read, ogg_page_serialno(&page));
        started = true;
        ogg_stream_pagein(&read, &page);
        ogg_packet p;
        while (ogg_stream_packetout(&read, &p) == 1)
            packets.emplace_back(std::string(reinterpret_cast<const char*>(p.packet), static_cast<size_t>(p.bytes)), p.granulepos);
    }
    if (started) ogg_stream_clear(&read);
    ogg_sync_clear(&sync);
    if (packets.size() < 4) return {};

    std::string out;
    ogg_stream_state write;
    ogg_stream_init(&write, 7);
    auto flush = [&] {
        while (ogg_stream_flush(&write, &page)) {
            out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
            out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
        }
    };
    int64_t number = 0;
    auto put = [&](const std::string& bytes, int64_t position, bool last) {
        ogg_packet p{};
        p.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
        p.bytes = static_cast<long>(bytes.size());
        p.b_o_s = number == 0;
        p.e_o_s = last;
        p.granulepos = position;
        p.packetno = number++;
        ogg_stream_packetin(&write, &p);
        if (number == 1 || number == 3 || position >= 0) flush();
    };
    for (size_t i = 0; i < 3; ++i) put(packets[i].first, 0, false);
    const int64_t length = packets.back().second;
    const int64_t rounds = static_cast<int64_t>(seconds * rate) / length;
    for (int64_t r = 0; r < rounds; ++r)
        for (size_t i = 3; i < packets.size(); ++i) {
            const int64_t at = packets[i].second;
            put(packets[i].first, at < 0 ? -1 : at + r * length, r + 1 == rounds && i + 1 == packets.size());
        }
    flush();
    ogg_stream_clear(&write);
    return out;
}

} // namespace

TEST_F(AudioTest, RealWavAndOggLoadAndPlayToTheirEnd) {
    EXPECT_EQ(AudioDriverName(), "dummy");
    Sound wav = LoadSound("tone.wav", 0);
    Sound ogg = LoadSound("TONE.OGG", 0);  // names match without regard to case
    ASSERT_TRUE(wav);
    ASSERT_TRUE(ogg);
    EXPECT_FALSE(wav->Loops());
    // Both are 0.2 s long, converted to the device's one rate.
    ASSERT_GT(wav->sample->Frames(), 0);
    EXPECT_NEAR(ogg->sample->Frames(), wav->sample->Frames(), wav->sample->Frames() / 50);
    for (const Sound& s : {wav, ogg}) {
        auto start = Clock::now();
        ch_.Play(s);
        EXPECT_TRUE(ch_.Playing());
        EXPECT_EQ(ch_.Current(), s);
        EXPECT_TRUE(WaitUntilQuiet(ch_));
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        EXPECT_GE(ms, 150) << "the sound ended before it could have been heard";
    }
}

TEST_F(AudioTest, EmbeddedSoundLoadsThroughIncbinName) {
    static std::string bytes;  // registrations keep a pointer for the whole run
    if (bytes.empty()) {
        bytes = ReadFile("tone.ogg");
        RegisterIncbin("incbin/testtone.ogg", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    AudioSample s = LoadAudioSample("incbin::incbin/testtone.ogg");
    ASSERT_TRUE(s);
    EXPECT_GT(s->Frames(), 0);
    EXPECT_FALSE(LoadAudioSample("incbin::incbin/none.ogg"));
}

TEST_F(AudioTest, MissingEmptyAndDamagedFilesGiveNull) {
    WriteFile("empty.wav", "");
    WriteFile("text.ogg", "this is not a sound at all");
    std::string wav = ReadFile("tone.wav");
    WriteFile("cut.wav", wav.substr(0, 20));  // header cut short
    std::string ogg = ReadFile("tone.ogg");
    WriteFile("cut.ogg", ogg.substr(0, 40));
    for (const char* name : {"missing.wav", "empty.wav", "text.ogg", "cut.wav", "cut.ogg"}) {
        EXPECT_FALSE(LoadAudioSample(name)) << name;
        EXPECT_FALSE(LoadSound(name, 1)) << name;
    }
    EXPECT_FALSE(MakeSound(nullptr, 0));
}

TEST_F(AudioTest, WaveLengthsAreBoundedByTheFileAndTheDecodedSize) {
    // 8-bit mono PCM, 100 samples (or as many as given), with the stated
    // data length and rate (and channels and bits).
    auto wave = [](uint32_t dataLength, uint32_t rate, size_t samples = 100, uint16_t channels = 1, uint16_t bits = 8) {
        std::string b = "RIFF";
        auto le = [&b](uint32_t v, int n) {
            for (int i = 0; i < n; ++i) b += static_cast<char>(v >> (8 * i));
        };
        le(36 + 100, 4);
        b += "WAVEfmt ";
        le(16, 4);
        le(1, 2);
        le(channels, 2);
        le(rate, 4);
        le(rate, 4);
        le(channels == 1 ? 1 : 0, 2);
        le(bits, 2);
        b += "data";
        le(dataLength, 4);
        return b + std::string(samples, '\x80');
    };
    AudioSample plain = LoadAudioSampleFromMemory(wave(100, 11025));
    ASSERT_TRUE(plain);
    // A data chunk that claims 4 GB holds what the file holds.
    AudioSample claimed = LoadAudioSampleFromMemory(wave(0xFFFFFFFF, 11025));
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->Frames(), plain->Frames());
    // 4000 samples at 1 Hz last over an hour: at the device's rate they
    // would take more memory than any sound may; no rate at all is damage.
    EXPECT_FALSE(LoadAudioSampleFromMemory(wave(4000, 1, 4000)));
    EXPECT_FALSE(LoadAudioSampleFromMemory(wave(100, 0)));
    // Frame sizes past any int, without a block size to go by.
    EXPECT_FALSE(LoadAudioSampleFromMemory(wave(100, 11025, 100, 65281, 64520)));
    // As fuzzing found them: 65533 channels of 39195 bits and no block size;
    // a "WAVE" file without its "RIFF" whose data chunk claims 2.49 GB.
    const char found[] = "RIFF\x34\0\0\0WAVEfmt \x10\0\0\0\x01\0\xFD\xFF\xEE\xD4\xFF\xFF\0\0\x5F\x60\0\0\x1B\x99"
                         "data\x10\0\0\0\x80\x94\xA8\xBC\x80\x94\xA8\xBC\x80\x94\xA8\xBC\x80\x94\xA8\xBC";
    EXPECT_FALSE(LoadAudioSampleFromMemory(std::string(found, sizeof found - 1)));
    std::string headless = wave(2490000000u, 11025).substr(8);
    ASSERT_EQ(headless.substr(0, 4), "WAVE");
    EXPECT_FALSE(LoadAudioSampleFromMemory(headless));
}

TEST_F(AudioTest, WaveBoundHoldsForTheFramesSdlDecodes) {
    // Mono IMA ADPCM in an extensible format chunk: each block of 4096
    // bytes holds 8185 frames, which a count by the block size misses.
    auto ima = [](uint32_t rate, int blocks) {
        const std::string guid = Le(0x11, 4) + Le(0, 2) + Le(0x10, 2) + std::string("\x80\0\0\xAA\0\x38\x9B\x71", 8);
        std::string data;
        for (int i = 0; i < blocks; ++i) data += std::string(4, '\0') + std::string(4092, '\x77');
        return Wave({{"fmt ", Format(0xFFFE, 1, rate, 4096, 4) + Le(22, 2) + Le(8185, 2) + Le(4, 4) + guid}, {"data", data}});
    };
    AudioSample one = LoadAudioSampleFromMemory(ima(8000, 1));
    ASSERT_TRUE(one);
    EXPECT_NEAR(one->Frames(), 8185.0 * DeviceHz() / 8000, 1);
    // 190 blocks at 1000 Hz last 26 minutes: over 256 MB in the device's
    // format.
    EXPECT_FALSE(LoadAudioSampleFromMemory(ima(1000, 190)));
    // SDL goes by the first of two format chunks: 1.6 million 8-bit
    // samples at 1000 Hz, not at the 44100 Hz of the second.
    const std::string samples(1600000, '\x80');
    EXPECT_FALSE(LoadAudioSampleFromMemory(Wave({{"fmt ", Format(1, 1, 1000, 1, 8)}, {"fmt ", Format(1, 1, 44100, 1, 8)}, {"data", samples}})));
}

TEST_F(AudioTest, SoundsOutsideTheRatesOfRecordingsAreRefused) {
    // No sound is recorded that slowly; stretched to the device's rate, a
    // file of a few KB at a few Hz would take hundreds of MB. Nor that fast:
    // a link is decoded whole at its own rate before it is converted.
    const std::string ogg = ReadFile("tone.ogg");  // 0.2 s at 22050 Hz
    auto wave = [](uint32_t rate) { return Wave({{"fmt ", Format(1, 1, rate, 1, 8)}, {"data", std::string(1000, '\x80')}}); };
    struct Case {
        const char* what;
        std::string bytes;
        double seconds;  // 0: refused
    } cases[] = {
        {"WAV at 999 Hz", wave(999), 0},
        {"WAV at 1000 Hz", wave(1000), 1.0},
        {"Ogg at 999 Hz", WithRate(ogg, 999), 0},
        {"Ogg at 1000 Hz", WithRate(ogg, 1000), 0.2 * 22050 / 1000},
        {"WAV at 384 kHz", wave(384000), 1000.0 / 384000},
        {"WAV at 384,001 Hz", wave(384001), 0},
        {"Ogg at 384 kHz", WithRate(ogg, 384000), 0.2 * 22050 / 384000},
        {"Ogg at 384,001 Hz", WithRate(ogg, 384001), 0},
    };
    for (const Case& c : cases) {
        AudioSample s = LoadAudioSampleFromMemory(c.bytes);
        EXPECT_EQ(bool(s), c.seconds > 0) << c.what;
        if (s) {
            EXPECT_NEAR(s->Frames(), c.seconds * DeviceHz(), 2) << c.what;
        }
    }
}

TEST_F(AudioTest, SamplesHoldWholeFramesOnly) {
    // A block size of one byte keeps the odd end of a data chunk: a sample
    // with part of a frame at its end would shift every later round of a
    // loop out of step (left and right swapped, or noise).
    const std::string data(4 * 100 + 3, '\x10');
    for (int rate : {DeviceHz(), 22050}) {
        AudioSample s = LoadAudioSampleFromMemory(Wave({{"fmt ", Format(1, 2, uint32_t(rate), 1, 16)}, {"data", data}}));
        ASSERT_TRUE(s) << rate;
        EXPECT_EQ(s->Chunk()->alen % 4, 0u) << rate;
        EXPECT_NEAR(s->Frames(), 100.0 * DeviceHz() / rate, 1) << rate;
    }
}

TEST_F(AudioTest, OggVorbisIsBoundedBeforeItIsDecodedAndOtherKindsAreRefused) {
    ASSERT_TRUE(MakeTone("second.ogg", 1.0));
    const std::string second = ReadFile("second.ogg");
    // Five minutes of music load; half an hour would take over 256 MB in
    // the device's format (stereo, 16 bits), however few bytes it has.
    const std::string music = RepeatedOgg(second, 300, 22050);
    const std::string tooLong = RepeatedOgg(second, 1800, 22050);
    ASSERT_FALSE(music.empty());
    AudioSample five = LoadAudioSampleFromMemory(music);
    ASSERT_TRUE(five);
    AudioSample one = LoadAudioSampleFromMemory(second);
    ASSERT_TRUE(one);
    // Every repeat adds a few milliseconds where it joins the one before.
    EXPECT_NEAR(five->Frames(), 300.0 * one->Frames(), 0.03 * 300 * one->Frames());
    five.reset();
    EXPECT_LT(tooLong.size(), 16u * 1024 * 1024);
    EXPECT_FALSE(LoadAudioSampleFromMemory(tooLong));

    // Another kind SDL_mixer would decode whole, without any bound.
    ASSERT_TRUE(MakeTone("tone.flac", 0.2));
    EXPECT_FALSE(LoadAudioSample("tone.flac"));
}

TEST_F(AudioTest, OggVorbisAtAnyRateLastsAsLongAtTheDeviceRate) {
    // Converted whole, as WAV is, to a frame of the file's length: piece by
    // piece, SDL's conversion played it fast and lost its end.
    const int64_t devHz = DeviceHz();
    ASSERT_GT(devHz, 0);
    struct Case {
        int hz, channels;
        const char* seconds;
        int64_t frames;
    } cases[] = {{48000, 2, "3", 144000}, {96000, 2, "3", 288000},  {88200, 2, "1.5", 132300},
                 {32000, 1, "2", 64000},  {16000, 1, "1.2345", 19752}, {8000, 2, "0.75", 6000}};
    for (const Case& c : cases) {
        const std::string name = "at" + std::to_string(c.hz) + ".ogg";
        ASSERT_TRUE(Sox({"-n", "-r", std::to_string(c.hz), "-c", std::to_string(c.channels), name, "synth", c.seconds, "sine", "440",
                         "vol", "0.5"}));
        AudioSample s = LoadAudioSample(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->Frames(), c.frames * devHz / c.hz) << name;
    }
}

TEST_F(AudioTest, OggVorbisChannelsPlayOnTheSpeakersOfTheirName) {
    // A tone on one channel of a file; the stereo device hears the centre
    // on both sides alike, the others louder on their own side (SDL mixes
    // some of the rear and side speakers into the other).
    Uint16 format = 0;
    int hz = 0, devChannels = 0;
    ASSERT_TRUE(Mix_QuerySpec(&hz, &format, &devChannels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(devChannels, 2);
    enum Side { Left, Right, Both };
    struct Case {
        int channels, toneOn;
        Side heard;
    } cases[] = {
        {3, 1, Both}, {3, 2, Right},                                // L C R
        {5, 1, Both}, {5, 2, Right}, {5, 3, Left},                  // FL C FR RL RR
        {6, 0, Left}, {6, 1, Both},  {6, 2, Right}, {6, 4, Right},  // FL C FR RL RR LFE
        {7, 1, Both}, {7, 2, Right}, {7, 3, Left},  {7, 5, Both},   // FL C FR SL SR RC LFE
        {8, 1, Both}, {8, 2, Right}, {8, 3, Left},  {8, 6, Right},  // FL C FR SL SR RL RR LFE
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.channels) + " channels, tone on " + std::to_string(c.toneOn);
        std::vector<std::string> args{"-n", "-r", "44100", "-c", std::to_string(c.channels), "tone.ogg", "synth", "0.2", "sine", "440",
                                      "vol", "0.5", "remix"};
        for (int i = 0; i < c.channels; ++i) args.push_back(i == c.toneOn ? "1" : "0");
        ASSERT_TRUE(Sox(args)) << what;
        AudioSample s = LoadAudioSample("tone.ogg");
        ASSERT_TRUE(s) << what;
        const auto* pcm = reinterpret_cast<const int16_t*>(s->Chunk()->abuf);
        double left = 0, right = 0;
        for (int f = 0; f < s->Frames(); ++f) {
            left += double(pcm[2 * f]) * pcm[2 * f];
            right += double(pcm[2 * f + 1]) * pcm[2 * f + 1];
        }
        const double loud = std::max(left, right);
        ASSERT_GT(loud, 0.0) << what;
        switch (c.heard) {
        case Left: EXPECT_LT(right, loud / 2) << what; break;
        case Right: EXPECT_LT(left, loud / 2) << what; break;
        case Both: EXPECT_NEAR(left, right, loud / 20) << what; break;
        }
    }
}

TEST_F(AudioTest, OggLengthBoundCountsEachPacketByItsOwnBlock) {
    // A click track is nearly all short blocks (an eighth of a long one):
    // four minutes of it load, though as long blocks they would last over
    // 25 minutes and take more than 256 MB in the device's format. Every
    // repeat adds a few milliseconds where it joins the one before.
    ASSERT_TRUE(Sox({"-n", "-r", "44100", "-c", "1", "click.ogg", "synth", "0.001", "square", "1000", "pad", "0", "0.019", "repeat", "49"}));
    const std::string clicks = RepeatedOgg(ReadFile("click.ogg"), 240, 44100);
    ASSERT_FALSE(clicks.empty());
    AudioSample track = LoadAudioSampleFromMemory(clicks);
    ASSERT_TRUE(track);
    EXPECT_NEAR(track->Frames(), 240.0 * DeviceHz(), 0.05 * 240 * DeviceHz());
}

TEST_F(AudioTest, WaveFilesAreBoundedByTheirDecodedSizeNotTheirBytes) {
    // Thirteen minutes of CD-quality stereo: 132 MB in the file and as
    // many once decoded, half of what a sound may take.
    const uint32_t frames = 13 * 60 * 44100;
    std::string b = "RIFF";
    auto le = [&b](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b += static_cast<char>(v >> (8 * i));
    };
    le(36 + frames * 4, 4);
    b += "WAVEfmt ";
    for (uint32_t v : {16u, 1u | 2u << 16, 44100u, 44100u * 4, 4u | 16u << 16}) le(v, 4);
    b += "data";
    le(frames * 4, 4);
    b.resize(b.size() + size_t(frames) * 4, '\0');
    WriteFile("long.wav", b);
    b.clear();
    AudioSample s = LoadAudioSample("long.wav");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Frames(), int64_t(frames) * DeviceHz() / 44100);
}

TEST_F(AudioTest, LoopingSoundPausesResumesAndIsReplaced) {
    AudioSample sample = LoadAudioSample("tone.wav");
    ASSERT_TRUE(sample);
    Sound loop = MakeSound(sample, kSoundLoop);
    Sound once = MakeSound(sample, 0);
    EXPECT_EQ(loop->sample, once->sample);  // one decoded sample, two sounds
    ch_.Play(loop);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));  // over twice its length
    EXPECT_TRUE(ch_.Playing());

    // A paused channel does not count as playing: a loop waiting for the
    // sound to end must not hang on it.
    ch_.Pause();
    EXPECT_TRUE(ch_.Paused());
    EXPECT_FALSE(ch_.Playing());
    EXPECT_TRUE(WaitUntilQuiet(ch_, 10));
    ch_.Resume();
    EXPECT_FALSE(ch_.Paused());
    EXPECT_TRUE(ch_.Playing());

    // Starting a sound replaces the looping one, which then ends with it.
    ch_.Play(once);
    EXPECT_EQ(ch_.Current(), once);
    EXPECT_TRUE(WaitUntilQuiet(ch_));

    // An empty sound cuts the channel at once.
    ch_.Play(loop);
    AudioSample empty = CreateAudioSample(0, 11025, 1, 8);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Frames(), 0);
    Sound cut = MakeSound(empty, 0);
    ch_.Play(cut);
    EXPECT_FALSE(ch_.Playing());
    EXPECT_EQ(ch_.Current(), cut);

    // A null sound changes nothing.
    ch_.Play(loop);
    ch_.Play(nullptr);
    EXPECT_TRUE(ch_.Playing());
    EXPECT_EQ(ch_.Current(), loop);
    ch_.Stop();
    EXPECT_FALSE(ch_.Playing());
}

TEST_F(AudioTest, SilenceHasItsLengthAtTheDeviceRate) {
    AudioSample one = CreateAudioSample(11025, 11025, 1, 8);
    AudioSample two = CreateAudioSample(22050, 22050, 2, 16);
    ASSERT_TRUE(one);
    ASSERT_TRUE(two);
    EXPECT_GT(one->Frames(), 0);
    EXPECT_NEAR(one->Frames(), two->Frames(), 2);  // both one second
    EXPECT_FALSE(CreateAudioSample(-1, 11025, 1, 8));
    EXPECT_FALSE(CreateAudioSample(10, 11025, 1, 12));
}

TEST_F(AudioTest, VolumeIsClampedAndKept) {
    struct Case {
        float set, want;
    } cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.7f, 1.0f}, {-0.2f, 0.0f}};
    for (const Case& c : cases) {
        ch_.SetVolume(c.set);
        EXPECT_FLOAT_EQ(ch_.Volume(), c.want) << c.set;
    }
}

TEST_F(AudioTest, ChannelsAreHandedOutInOrderAndReused) {
    Channel a = AllocateChannel();
    Channel b = AllocateChannel();
    ASSERT_TRUE(a.Valid());
    ASSERT_TRUE(b.Valid());
    EXPECT_GT(a.Index(), ch_.Index());
    EXPECT_EQ(b.Index(), a.Index() + 1);
    EXPECT_FLOAT_EQ(a.Volume(), 1.0f);
    Sound loop = LoadSound("tone.wav", kSoundLoop);
    a.Play(loop);
    int freed = a.Index();
    FreeChannel(a);
    EXPECT_FALSE(a.Valid());
    a.Play(loop);  // no channel: nothing happens
    EXPECT_FALSE(a.Playing());
    Channel c = AllocateChannel();
    EXPECT_EQ(c.Index(), freed);
    EXPECT_FALSE(c.Playing());  // the freed channel was stopped
    EXPECT_FALSE(c.Current());
    FreeChannel(b);
    FreeChannel(c);
}

// Runs in a fresh process of its own: the audio device opens once per run.
TEST(AudioFallbackTest, UnusableDriverFallsBackToDummy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            bool ok = StartAudio() && AudioDriverName() == "dummy" && AllocateChannel().Valid() &&
                      CreateAudioSample(100, 11025, 1, 8) != nullptr;
            std::exit(ok ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Runs in a fresh process of its own, where the mixer is opened at 48000 Hz
// before the platform starts it (and then keeps that rate, as it keeps a
// rate a sound card chose): sounds take the rate the device has.
class AudioDeviceRateTest : public TempDirTest {};

TEST_F(AudioDeviceRateTest, SoundsLastAsLongOnADeviceAt48000Hz) {
    SKIP_WITHOUT_SOX();
    ASSERT_TRUE(MakeTone("tone.wav", 0.5));
    ASSERT_TRUE(MakeTone("tone.ogg", 0.5));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            bool ok = Mix_OpenAudio(48000, MIX_DEFAULT_FORMAT, 2, 1024) == 0 && StartAudio();
            if (ok && DeviceHz() != 48000) ok = !std::fprintf(stderr, "device at %d Hz\n", DeviceHz());
            // Half a second at 22050 Hz, from both kinds of file and as silence.
            for (AudioSample s : {LoadAudioSample("tone.wav"), LoadAudioSample("tone.ogg"), CreateAudioSample(11025, 22050, 1, 8)})
                if (ok && (!s || s->Frames() != 24000)) ok = !std::fprintf(stderr, "%d frames\n", s ? s->Frames() : -1);
            std::exit(ok ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}
