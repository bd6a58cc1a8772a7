// Data/Sounds: the creatures' sounds, synthesised like the hero's.
#include "CreatureData.h"
#include "SoundSynth.h"

#include "platform/FileSystem.h"
#include "platform/Stream.h"

#include <string>

namespace sample {

bool WriteCreatureSounds() {
    struct Def {
        const char* name;
        Samples samples;
    };
    const Def sounds[] = {
        // A wet plop.
        {"slug_poo", Mix(Tone(0.14, 210, 60, 0, 0.6f), Burst(0.05, 0.2f))},
        // A short boing and a long, high one.
        {"madshroom_bounce", Tone(0.14, 180, 460, 2, 0.45f)},
        {"hopsel_bounce", Mix(Tone(0.26, 240, 980, 2, 0.45f), Tone(0.26, 480, 1960, 0, 0.1f))},
    };
    if (!platform::CreateDirectory("Data/Sounds")) return false;
    for (const Def& d : sounds)
        if (!platform::WriteFileAtomic(std::string("Data/Sounds/") + d.name + ".wav", Wav(d.samples))) return false;
    return true;
}

} // namespace sample
