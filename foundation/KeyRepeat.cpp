/*
 * Counts frames in one byte per key code to turn held keys into repeated presses; the flushing
 * functions drop pending input and can restart those counts.
 */
#include "foundation/KeyRepeat.h"

#include "platform/Input.h"

std::array<uint8_t, 256> KeyRepeatCounters{};

uint8_t KeyRepeat(uint8_t key, uint8_t delay, uint8_t interval) {
    uint8_t& c = KeyRepeatCounters[key];
    if (!platform::KeyDown(key)) {
        c = 0;
        return 0;
    }
    // With delay 20 and interval 4, frame 21 finds the count at 20, sets it to 16 and leaves 17,
    // so frames 25 and 29 fire next.
    uint8_t result = (c == 0 || c == delay) ? 1 : 0;
    // Counters wrap modulo 256 like the byte they are.
    if (c == delay) c = static_cast<uint8_t>(c - interval);
    c = static_cast<uint8_t>(c + 1);
    return result;
}

bool Repeats(int key) { return KeyRepeat(static_cast<uint8_t>(key), 20, 4) != 0; }

void ClearKeys() {
    platform::FlushKeys();
    KeyRepeatCounters.fill(0);
}

void ForgetHits(bool repeatCounters) {
    if (repeatCounters) ClearKeys();
    else platform::FlushKeys();
    platform::FlushMouse();
}

void KeyRepeatModuleInit() {
    static bool done = false;
    if (done) return;
    done = true;
    KeyRepeatCounters.fill(0);
}
