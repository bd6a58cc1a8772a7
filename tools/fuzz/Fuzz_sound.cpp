// Sounds (WAV and Ogg Vorbis) decoded from memory on SDL's dummy audio
// driver, as the resource manager loads them.
#include "FuzzCheck.h"

#include "platform/Audio.h"

#include <cstdlib>

FUZZ_INIT({
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::StartAudio();
})

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::AudioSample sample = platform::LoadAudioSampleFromMemory(FuzzBytes(data, size));
    if (sample) FUZZ_CHECK(sample->Frames() >= 0);
    return 0;
}
