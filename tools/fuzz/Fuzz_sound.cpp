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
    // The dummy device plays 16-bit stereo: no sample takes more than the
    // 256 MB a decoded sound may, whatever its file claimed.
    if (sample) FUZZ_CHECK(sample->Frames() >= 0 && sample->Frames() <= 256 * 1024 * 1024 / 4);
    return 0;
}
