#pragma once

#include <cstdint>

namespace platform {

// Polled input by the system's virtual-key codes 1 to 255 (13 Enter,
// 27 Escape, 32 Space, 37-40 arrows, 112-123 F1-F12, 162 Ctrl Left,
// 164 Alt Left, ...). The graphics layer feeds it from the window's events
// at every pump; tests feed it directly.

// Number of times the key was pressed since it was last asked; asking resets it.
int KeyHit(int code);
bool KeyDown(int code);
// Next typed character (Latin-1, including 8, 9, 13 and 27), 0 when none.
int GetChar();
// Forgets all key states, key hits and typed characters.
void FlushKeys();
// Blocks until a key is hit and returns its code; pending hits are forgotten first.
int WaitKey();

int MouseX();  // real pixels
int MouseY();
bool MouseDown(int button);  // 1 left, 2 right, 3 middle
int MouseHit(int button);
int MouseZ();  // wheel position
void FlushMouse();

// Joystick axes -1 to 1 and buttons (0 based); 0 when no joystick.
// JoyCount: joysticks and game controllers attached now.
int JoyCount();
float JoyX();
float JoyY();
bool JoyDown(int button);
int JoyHit(int button);

// Feeding side.
void InjectKeyDown(int code);  // also counts a hit
void InjectKeyUp(int code);
void InjectChar(int ch);
void InjectMouseMove(int x, int y);
void InjectMouseDown(int button);
void InjectMouseUp(int button);
void InjectMouseWheel(int delta);
void InjectJoyAxis(float x, float y);
void InjectJoyDown(int button);
void InjectJoyUp(int button);
void InjectJoyCount(int count);
// Clears every input state (tests start from here).
void ResetInput();

} // namespace platform
