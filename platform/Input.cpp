/*
 * Turns pushed input events into state that a program polls. The Inject functions write one shared
 * InputState and the query functions read it, with no locking, so both sides belong on one thread.
 * A press is kept twice: as a down flag until release, and as a hit count until asked for or
 * flushed, so a quick tap between two polls still shows.
 */
#include "platform/Input.h"

#include "platform/Graphics.h"
#include "platform/System.h"

#include <array>
#include <deque>

namespace platform {

namespace {
constexpr int kJoyButtons = 32;
struct InputState {
    std::array<int, 256> hits{};
    std::array<bool, 256> down{};
    std::deque<int> chars;
    int mouseX = 0, mouseY = 0, mouseZ = 0;
    std::array<bool, 4> mouseDown{};
    std::array<int, 4> mouseHits{};
    int joyCount = 0;
    float joyX = 0, joyY = 0;
    std::array<bool, kJoyButtons> joyDown{};
    std::array<int, kJoyButtons> joyHits{};
};
InputState& I() {
    static InputState s;
    return s;
}
bool ValidKey(int code) { return code >= 0 && code < 256; }
// Buttons count from 1, so the mouse arrays have four entries and slot 0 stays unused.
bool ValidMouse(int b) { return b >= 1 && b <= 3; }
bool ValidJoy(int b) { return b >= 0 && b < kJoyButtons; }
} // namespace

int KeyHit(int code) {
    if (!ValidKey(code)) return 0;
    int n = I().hits[code];
    I().hits[code] = 0;
    return n;
}
bool KeyDown(int code) { return ValidKey(code) && I().down[code]; }

int GetChar() {
    if (I().chars.empty()) return 0;
    int c = I().chars.front();
    I().chars.pop_front();
    return c;
}

// A key held through a flush reads as released, so its next key-down event, even an auto-repeat,
// counts as a new hit.
void FlushKeys() {
    I().hits.fill(0);
    I().down.fill(false);
    I().chars.clear();
}

int WaitKey() {
    // The down flags stay, so auto-repeat of a key already held does not end the wait.
    I().hits.fill(0);
    for (;;) {
        // The lowest code wins: with hits on 27 and 32 in one round, 27 is returned and 32 stays
        // for KeyHit.
        for (int code = 1; code < 256; ++code) {
            if (I().hits[code]) {
                I().hits[code] = 0;
                return code;
            }
        }
        Delay(10);  // pumps events
        // A window uncovered meanwhile gets its picture back.
        if (ExposedSinceFlip()) Flip(false);
    }
}

int MouseX() { return I().mouseX; }
int MouseY() { return I().mouseY; }
int MouseZ() { return I().mouseZ; }
bool MouseDown(int b) { return ValidMouse(b) && I().mouseDown[b]; }
int MouseHit(int b) {
    if (!ValidMouse(b)) return 0;
    int n = I().mouseHits[b];
    I().mouseHits[b] = 0;
    return n;
}
// The pointer position and wheel total are kept.
void FlushMouse() {
    I().mouseDown.fill(false);
    I().mouseHits.fill(0);
}

int JoyCount() { return I().joyCount; }
float JoyX() { return I().joyX; }
float JoyY() { return I().joyY; }
bool JoyDown(int b) { return ValidJoy(b) && I().joyDown[b]; }
int JoyHit(int b) {
    if (!ValidJoy(b)) return 0;
    int n = I().joyHits[b];
    I().joyHits[b] = 0;
    return n;
}

void InjectKeyDown(int code) {
    if (!ValidKey(code)) return;
    if (!I().down[code]) ++I().hits[code];  // auto-repeat of a held key is not a new hit
    I().down[code] = true;
}
void InjectKeyUp(int code) {
    if (ValidKey(code)) I().down[code] = false;
}
// Only the low byte is queued: 0x141 arrives as 0x41.
void InjectChar(int ch) { I().chars.push_back(ch & 0xFF); }
void InjectMouseMove(int x, int y) {
    I().mouseX = x;
    I().mouseY = y;
}
void InjectMouseDown(int b) {
    if (!ValidMouse(b)) return;
    if (!I().mouseDown[b]) ++I().mouseHits[b];
    I().mouseDown[b] = true;
}
void InjectMouseUp(int b) {
    if (ValidMouse(b)) I().mouseDown[b] = false;
}
// Adds up over time, so callers compare two readings of MouseZ to get the movement.
void InjectMouseWheel(int delta) { I().mouseZ += delta; }
void InjectJoyAxis(float x, float y) {
    I().joyX = x;
    I().joyY = y;
}
void InjectJoyDown(int b) {
    if (!ValidJoy(b)) return;
    if (!I().joyDown[b]) ++I().joyHits[b];
    I().joyDown[b] = true;
}
void InjectJoyUp(int b) {
    if (ValidJoy(b)) I().joyDown[b] = false;
}
void InjectJoyCount(int count) { I().joyCount = count < 0 ? 0 : count; }
void ResetInput() { I() = InputState{}; }

} // namespace platform
