#pragma once

#include <array>
#include <cstdint>

// Frame-counted auto-repeat over the polled key-down states: a held key counts
// as pressed on its first frame, again after `delay` frames, then every
// `interval` frames. One counter per virtual-key code, shared by every loop
// that watches the key, so moving from one menu into another while the key
// stays down continues the count.
extern std::array<uint8_t, 256> KeyRepeatCounters;

// Call once per frame for each watched key; 1 when the key counts as pressed
// in this frame, else 0. Every caller passes delay 20 and interval 4.
uint8_t KeyRepeat(uint8_t key, uint8_t delay, uint8_t interval);
// KeyRepeat with that timing, for the widgets and the tools' pickers.
bool Repeats(int key);

// Forgets all keyboard input (key-down states, pending hits, typed characters)
// and every repeat counter, so the key that closed a modal loop does not act
// again in the loop below it.
void ClearKeys();

// Forgets all keyboard input as the platform's flush does (key-down states,
// pending hits, typed characters) and the mouse buttons' states and clicks,
// so that the key or click that ended one screen does not act in the next;
// with repeatCounters set, every repeat counter restarts too, as after
// ClearKeys.
void ForgetHits(bool repeatCounters = false);

// The unit's start-up: all counters 0.
void KeyRepeatModuleInit();
