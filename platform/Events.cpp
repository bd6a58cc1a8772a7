// The window's event pump: translates SDL's events into the polled input
// state of Input.h and routes the window's close button to the quit handler.

#include "platform/Graphics.h"
#include "platform/GraphicsInternal.h"
#include "platform/Input.h"
#include "platform/System.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <map>
#include <set>
#include <unistd.h>

namespace platform {

namespace {

// SDL scancodes (key positions) to the system's virtual-key codes. Letters
// follow the keyboard layout (see KeyCodeOf); the punctuation keys are named
// by their place on a German keyboard, as the key-name table names them.
std::array<uint8_t, SDL_NUM_SCANCODES> BuildKeyTable() {
    std::array<uint8_t, SDL_NUM_SCANCODES> t{};
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = uint8_t(65 + i);
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = uint8_t(49 + i);
    t[SDL_SCANCODE_0] = 48;
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = uint8_t(112 + i);
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F13 + i] = uint8_t(124 + i);
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = uint8_t(97 + i);
    t[SDL_SCANCODE_KP_0] = 96;
    t[SDL_SCANCODE_KP_MULTIPLY] = 106;
    t[SDL_SCANCODE_KP_PLUS] = 107;
    t[SDL_SCANCODE_KP_MINUS] = 109;
    t[SDL_SCANCODE_KP_PERIOD] = 110;
    t[SDL_SCANCODE_KP_COMMA] = 110;
    t[SDL_SCANCODE_KP_DIVIDE] = 111;
    t[SDL_SCANCODE_KP_ENTER] = 13;
    t[SDL_SCANCODE_BACKSPACE] = 8;
    t[SDL_SCANCODE_TAB] = 9;
    t[SDL_SCANCODE_RETURN] = 13;
    t[SDL_SCANCODE_PAUSE] = 19;
    t[SDL_SCANCODE_CAPSLOCK] = 20;
    t[SDL_SCANCODE_ESCAPE] = 27;
    t[SDL_SCANCODE_SPACE] = 32;
    t[SDL_SCANCODE_PAGEUP] = 33;
    t[SDL_SCANCODE_PAGEDOWN] = 34;
    t[SDL_SCANCODE_END] = 35;
    t[SDL_SCANCODE_HOME] = 36;
    t[SDL_SCANCODE_LEFT] = 37;
    t[SDL_SCANCODE_UP] = 38;
    t[SDL_SCANCODE_RIGHT] = 39;
    t[SDL_SCANCODE_DOWN] = 40;
    t[SDL_SCANCODE_PRINTSCREEN] = 44;
    t[SDL_SCANCODE_INSERT] = 45;
    t[SDL_SCANCODE_DELETE] = 46;
    t[SDL_SCANCODE_LGUI] = 91;
    t[SDL_SCANCODE_RGUI] = 92;
    t[SDL_SCANCODE_APPLICATION] = 93;
    t[SDL_SCANCODE_NUMLOCKCLEAR] = 144;
    t[SDL_SCANCODE_SCROLLLOCK] = 145;
    // Left and right modifiers apart: the key bindings store them so.
    t[SDL_SCANCODE_LSHIFT] = 160;
    t[SDL_SCANCODE_RSHIFT] = 161;
    t[SDL_SCANCODE_LCTRL] = 162;
    t[SDL_SCANCODE_RCTRL] = 163;
    t[SDL_SCANCODE_LALT] = 164;
    t[SDL_SCANCODE_RALT] = 165;
    t[SDL_SCANCODE_LEFTBRACKET] = 186;   // Ü
    t[SDL_SCANCODE_RIGHTBRACKET] = 187;  // +
    t[SDL_SCANCODE_COMMA] = 188;         // ,
    t[SDL_SCANCODE_SLASH] = 189;         // -
    t[SDL_SCANCODE_PERIOD] = 190;        // .
    t[SDL_SCANCODE_BACKSLASH] = 191;     // # (ANSI keyboards)
    t[SDL_SCANCODE_NONUSHASH] = 191;     // # (ISO keyboards)
    t[SDL_SCANCODE_SEMICOLON] = 192;     // Ö
    t[SDL_SCANCODE_MINUS] = 219;         // ß
    t[SDL_SCANCODE_GRAVE] = 220;         // ^
    t[SDL_SCANCODE_EQUALS] = 221;        // ´
    t[SDL_SCANCODE_APOSTROPHE] = 222;    // Ä
    t[SDL_SCANCODE_NONUSBACKSLASH] = 226;  // <
    return t;
}

int KeyCodeOf(const SDL_Keysym& key) {
    static const std::array<uint8_t, SDL_NUM_SCANCODES> table = BuildKeyTable();
    // A letter key gives the letter the layout puts on it (Z and Y change
    // places on a German keyboard).
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return 65 + (key.sym - SDLK_a);
    if (key.scancode < 0 || key.scancode >= SDL_NUM_SCANCODES) return 0;
    return table[key.scancode];
}

// Keys that type a control character, which text input does not deliver.
int TypedControlChar(int code) {
    switch (code) {
    case 8: case 9: case 13: case 27: return code;
    default: return 0;
    }
}

void InjectUtf8AsLatin1(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned cp;
        int extra;
        if (*p < 0x80) { cp = *p; extra = 0; }
        else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
        else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
        else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
        else { ++p; continue; }  // a stray continuation byte
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i) {
            if ((*p & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (*p & 0x3F);
            ++p;
        }
        // Only what Latin-1 can hold; control characters come from key events.
        if (ok && cp >= 32 && cp <= 255 && cp != 127) InjectChar(int(cp));
    }
}

struct Pads {
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    std::map<SDL_JoystickID, SDL_Joystick*> joysticks;
    float x = 0, y = 0;
    bool up = false;
};
Pads& P() {
    static Pads p;
    return p;
}

float AxisValue(int raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

void SetAxis(int axis, int raw) {
    Pads& p = P();
    if (axis == 0) p.x = AxisValue(raw);
    else if (axis == 1) p.y = AxisValue(raw);
    else return;
    InjectJoyAxis(p.x, p.y);
}

void CountPads() {
    Pads& p = P();
    InjectJoyCount(static_cast<int>(p.controllers.size() + p.joysticks.size()));
}

void OpenPad(int deviceIndex) {
    Pads& p = P();
    if (SDL_IsGameController(deviceIndex)) {
        if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex))
            p.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
    } else if (SDL_Joystick* j = SDL_JoystickOpen(deviceIndex)) {
        p.joysticks[SDL_JoystickInstanceID(j)] = j;
    }
    CountPads();
}

void ClosePad(SDL_JoystickID id) {
    Pads& p = P();
    if (auto it = p.controllers.find(id); it != p.controllers.end()) {
        SDL_GameControllerClose(it->second);
        p.controllers.erase(it);
    }
    if (auto it = p.joysticks.find(id); it != p.joysticks.end()) {
        SDL_JoystickClose(it->second);
        p.joysticks.erase(it);
    }
    CountPads();
}

std::function<void()> g_quitHandler;
bool g_inQuitHandler = false;

// Termination signals: set by the handler, taken by the event pump.
volatile std::sig_atomic_t g_terminateRequested = 0;
volatile std::sig_atomic_t g_windowEventsUp = 0;

void OnTerminationSignal(int) {
    // Before the window's events run nothing of the user's is open: end at
    // once, as closing the window would (only async-signal-safe calls here).
    if (!g_windowEventsUp) ::_exit(0);
    g_terminateRequested = 1;
}

void Quit() {
    // A handler that asks first runs its own frames, which pump again: a
    // second close meanwhile is not handled twice.
    if (g_inQuitHandler) return;
    if (!g_quitHandler) Exit(0);
    // Also reset when the handler does not return (a test ending the
    // program by throwing).
    struct Running {
        Running() { g_inQuitHandler = true; }
        ~Running() { g_inQuitHandler = false; }
    } running;
    // A copy: the handler may replace itself.
    const std::function<void()> handler = g_quitHandler;
    handler();
}

void HandleEvent(const SDL_Event& e) {
    Pads& pads = P();
    switch (e.type) {
    case SDL_QUIT:
        Quit();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) Quit();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) detail::SetExposed(true);
        break;
    case SDL_KEYDOWN: {
        int code = KeyCodeOf(e.key.keysym);
        if (code) InjectKeyDown(code);
        if (int ch = TypedControlChar(code)) InjectChar(ch);
        break;
    }
    case SDL_KEYUP:
        if (int code = KeyCodeOf(e.key.keysym)) InjectKeyUp(code);
        break;
    case SDL_TEXTINPUT:
        InjectUtf8AsLatin1(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        InjectMouseMove(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int b = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2
                : e.button.button == SDL_BUTTON_MIDDLE ? 3 : 0;
        if (!b) break;
        InjectMouseMove(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) InjectMouseDown(b);
        else InjectMouseUp(b);
        break;
    }
    case SDL_MOUSEWHEEL:
        InjectMouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_JOYDEVICEADDED:
        // Both arrive for a game controller; open each device once.
        if (e.type == SDL_JOYDEVICEADDED && SDL_IsGameController(e.jdevice.which)) break;
        if (pads.up) OpenPad(e.type == SDL_JOYDEVICEADDED ? e.jdevice.which : e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
        ClosePad(e.jdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) SetAxis(0, e.caxis.value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) SetAxis(1, e.caxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        InjectJoyDown(e.cbutton.button);
        break;
    case SDL_CONTROLLERBUTTONUP:
        InjectJoyUp(e.cbutton.button);
        break;
    // Plain joysticks; a game controller's own joystick events are skipped.
    case SDL_JOYAXISMOTION:
        if (pads.joysticks.count(e.jaxis.which)) SetAxis(e.jaxis.axis, e.jaxis.value);
        break;
    case SDL_JOYBUTTONDOWN:
        if (pads.joysticks.count(e.jbutton.which)) InjectJoyDown(e.jbutton.button);
        break;
    case SDL_JOYBUTTONUP:
        if (pads.joysticks.count(e.jbutton.which)) InjectJoyUp(e.jbutton.button);
        break;
    default:
        break;
    }
}

} // namespace

namespace detail {

void InitSdlInput() {
    Pads& p = P();
    if (p.up) return;
    // No joystick support is no failure: the keyboard is enough.
    p.up = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    SDL_StartTextInput();
}

void PumpSdlEvents() {
    g_windowEventsUp = 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (g_terminateRequested) {
        g_terminateRequested = 0;
        Quit();
    }
}

} // namespace detail

void CatchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Installed before SDL starts its events, SDL keeps it (it only takes
    // signals still at their default).
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void SetQuitHandler(std::function<void()> handler) { g_quitHandler = std::move(handler); }
std::function<void()> GetQuitHandler() { return g_quitHandler; }

void RequestQuit() { Quit(); }

void InjectQuitRequest() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

} // namespace platform
