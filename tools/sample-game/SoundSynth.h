#pragma once

// The sample game's sound synthesis (Sounds.cpp): samples at 22050 Hz,
// -1 to 1, and their 16-bit mono WAV file.

#include <string>
#include <vector>

namespace sample {

using Samples = std::vector<float>;

// A tone whose frequency runs from f0 to f1; shape 0 sine, 1 square,
// 2 triangle.
Samples Tone(double seconds, double f0, double f1, int shape, float volume);
// Noise that dies away over its length.
Samples Burst(double seconds, float volume);
// a, then b.
Samples Then(Samples a, const Samples& b);
// b added onto a from its start.
Samples Mix(Samples a, const Samples& b);
// Notes one after the other, each of the given length.
Samples Notes(const std::vector<double>& freqs, double each, int shape, float volume);
// The RIFF/WAVE file of the samples.
std::string Wav(const Samples& samples);

} // namespace sample
