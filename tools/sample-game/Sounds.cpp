// Data/Sounds: the hero's and the items' sounds, synthesised here and written
// as 16-bit mono WAV files. The one-up jingle is written beside Data/ for the
// build to turn into Data/Sounds/varn_getlife.ogg (with sox), so that the game
// loads sounds of both kinds.
#include "SampleGame.h"
#include "SoundSynth.h"

#include "platform/FileSystem.h"
#include "platform/Stream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sample {

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A fixed noise sequence, the same on every run.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    uint32_t state_ = 12345u;
};

} // namespace

// A tone whose frequency runs from f0 to f1 over its length; shape 0 sine,
// 1 square, 2 triangle. Short fades at both ends keep it free of clicks.
Samples Tone(double seconds, double f0, double f1, int shape, float volume) {
    int n = static_cast<int>(seconds * kRate);
    Samples out(static_cast<size_t>(n));
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        double f = f0 + (f1 - f0) * t;
        phase += f / kRate;
        double p = phase - std::floor(phase);
        double v = shape == 0 ? std::sin(2 * kPi * p) : shape == 1 ? (p < 0.5 ? 1.0 : -1.0) : 4.0 * std::fabs(p - 0.5) - 1.0;
        double env = std::min({1.0, i / (0.004 * kRate), (n - i) / (0.01 * kRate)});
        out[static_cast<size_t>(i)] = static_cast<float>(v * env) * volume;
    }
    return out;
}

// Noise that dies away over its length.
Samples Burst(double seconds, float volume) {
    Noise noise;
    int n = static_cast<int>(seconds * kRate);
    Samples out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double decay = std::exp(-5.0 * i / n);
        out[static_cast<size_t>(i)] = noise.Next() * static_cast<float>(decay) * volume;
    }
    return out;
}

Samples Then(Samples a, const Samples& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// b added onto a from its start.
Samples Mix(Samples a, const Samples& b) {
    if (a.size() < b.size()) a.resize(b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i) a[i] += b[i];
    return a;
}

// Notes one after the other, each of the given length.
Samples Notes(const std::vector<double>& freqs, double each, int shape, float volume) {
    Samples out;
    for (double f : freqs) out = Then(out, Tone(each, f, f, shape, volume));
    return out;
}

void PutLE(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The RIFF/WAVE file of the samples: PCM, mono, 16 bits.
std::string Wav(const Samples& samples) {
    std::string data;
    for (float v : samples) {
        int s = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        PutLE(data, static_cast<uint16_t>(static_cast<int16_t>(s)), 2);
    }
    std::string out = "RIFF";
    PutLE(out, static_cast<uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);         // format chunk size
    PutLE(out, 1, 2);          // PCM
    PutLE(out, 1, 2);          // mono
    PutLE(out, kRate, 4);
    PutLE(out, kRate * 2, 4);  // bytes per second
    PutLE(out, 2, 2);          // bytes per sample frame
    PutLE(out, 16, 2);         // bits per sample
    out += "data";
    PutLE(out, static_cast<uint32_t>(data.size()), 4);
    return out + data;
}

namespace {

struct SoundDef {
    const char* name;
    std::function<Samples()> make;
};

const std::vector<SoundDef>& Sounds() {
    static const std::vector<SoundDef> sounds = {
        {"varn_jump", [] { return Tone(0.16, 300, 720, 1, 0.25f); }},
        {"varn_fall", [] { return Tone(0.28, 620, 180, 2, 0.4f); }},
        {"varn_helmethit", [] { return Mix(Burst(0.08, 0.5f), Tone(0.08, 160, 110, 0, 0.5f)); }},
        {"varn_pogo",
         [] {
             Samples s = Tone(0.22, 180, 420, 2, 0.45f);
             for (size_t i = 0; i < s.size(); ++i) s[i] *= 0.75f + 0.25f * static_cast<float>(std::sin(i * 2 * kPi * 18 / kRate));
             return s;
         }},
        {"varn_shoot", [] { return Mix(Tone(0.12, 1300, 380, 1, 0.2f), Burst(0.05, 0.15f)); }},
        // A dry click: the empty gun and every switch.
        {"varn_noammo", [] { return Then(Burst(0.006, 0.7f), Then(Samples(300, 0.0f), Burst(0.01, 0.4f))); }},
        {"get_ammo", [] { return Notes({520, 780}, 0.07, 1, 0.22f); }},
        {"get_score", [] { return Notes({880, 1320}, 0.06, 0, 0.5f); }},
        {"get_drop", [] { return Tone(0.08, 900, 1500, 0, 0.5f); }},
        {"get_gem", [] { return Mix(Notes({1568, 2093, 2637}, 0.07, 0, 0.35f), Tone(0.21, 3136, 3136, 0, 0.1f)); }},
        {"use_gem", [] { return Mix(Mix(Tone(0.45, 523, 523, 0, 0.25f), Tone(0.45, 659, 660, 0, 0.2f)), Tone(0.45, 784, 790, 0, 0.2f)); }},
        {"varn_die", [] { return Then(Notes({660, 560, 470, 390, 330}, 0.12, 2, 0.45f), Tone(0.3, 330, 110, 2, 0.45f)); }},
        {"varn_shot_hit", [] { return Mix(Burst(0.1, 0.5f), Tone(0.1, 240, 90, 1, 0.15f)); }},
        // Heard while a level loads; the loader waits for its end.
        {"EnterLevel", [] { return Notes({392, 523.25, 659.25, 783.99}, 0.08, 2, 0.35f); }},
    };
    return sounds;
}

// The one-up jingle, written for the build's Ogg Vorbis conversion.
Samples OneUp() { return Notes({523.25, 659.25, 783.99, 1046.5, 783.99, 1046.5}, 0.09, 1, 0.2f); }

// A looping tune: a bass note under each bar of an arpeggio, bars of
// four notes of the given length.
Samples Tune(const std::vector<std::vector<double>>& bars, double each, int shape) {
    Samples out;
    for (const std::vector<double>& bar : bars)
        out = Then(out, Mix(Notes(bar, each, shape, 0.18f), Tone(each * static_cast<double>(bar.size()), bar[0] / 2, bar[0] / 2, 0, 0.22f)));
    return out;
}

} // namespace

bool WriteMusic() {
    if (!platform::CreateDirectory("Data/Music")) return false;
    const struct {
        const char* name;
        Samples samples;
    } tunes[] = {
        {"worldmap", Tune({{261.63, 329.63, 392.0, 329.63}, {349.23, 440.0, 523.25, 440.0}, {392.0, 493.88, 587.33, 493.88}, {261.63, 329.63, 392.0, 523.25}}, 0.25, 2)},
        {"hills", Tune({{392.0, 493.88, 587.33, 783.99}, {329.63, 392.0, 493.88, 659.25}, {261.63, 329.63, 392.0, 523.25}, {293.66, 369.99, 440.0, 587.33}}, 0.18, 1)},
        {"caves", Tune({{220.0, 261.63, 329.63, 261.63}, {174.61, 220.0, 261.63, 220.0}, {196.0, 246.94, 293.66, 246.94}, {164.81, 207.65, 246.94, 329.63}}, 0.3, 0)},
    };
    for (const auto& t : tunes)
        if (!platform::WriteFileAtomic(std::string("Data/Music/") + t.name + ".wav", Wav(t.samples))) return false;
    return true;
}

bool WriteSounds() {
    if (!platform::CreateDirectory("Data/Sounds") || !platform::CreateDirectory(SAMPLE_OGG_SOURCES)) return false;
    for (const SoundDef& s : Sounds())
        if (!platform::WriteFileAtomic(std::string("Data/Sounds/") + s.name + ".wav", Wav(s.make()))) return false;
    return platform::WriteFileAtomic(std::string(SAMPLE_OGG_SOURCES) + "/varn_getlife.wav", Wav(OneUp()));
}

} // namespace sample
