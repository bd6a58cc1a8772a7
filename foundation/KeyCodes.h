#pragma once

// The virtual-key codes the platform's input reports (1 to 255), for the
// keys the program asks for by name. KeyNames.h names every code for the
// controls menu.

constexpr int kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyEscape = 27, kKeySpace = 32;
constexpr int kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36;
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyDelete = 46;

// Digits and letters have the codes of their characters.
constexpr int kKey0 = '0', kKey1 = '1', kKey2 = '2', kKey3 = '3', kKey4 = '4';
constexpr int kKey5 = '5', kKey6 = '6', kKey7 = '7', kKey8 = '8', kKey9 = '9';
constexpr int kKeyA = 'A', kKeyB = 'B', kKeyC = 'C', kKeyD = 'D', kKeyE = 'E', kKeyF = 'F', kKeyG = 'G';
constexpr int kKeyH = 'H', kKeyI = 'I', kKeyJ = 'J', kKeyK = 'K', kKeyL = 'L', kKeyM = 'M', kKeyN = 'N';
constexpr int kKeyO = 'O', kKeyP = 'P', kKeyQ = 'Q', kKeyR = 'R', kKeyS = 'S', kKeyT = 'T', kKeyU = 'U';
constexpr int kKeyV = 'V', kKeyW = 'W', kKeyX = 'X', kKeyY = 'Y', kKeyZ = 'Z';

// The number pad.
constexpr int kKeyPad0 = 96, kKeyPad1 = 97, kKeyPad2 = 98, kKeyPad3 = 99, kKeyPad4 = 100;
constexpr int kKeyPad5 = 101, kKeyPad6 = 102, kKeyPad7 = 103, kKeyPad8 = 104, kKeyPad9 = 105;
constexpr int kKeyPadMultiply = 106, kKeyPadPlus = 107, kKeyPadMinus = 109, kKeyPadDivide = 111;

constexpr int kKeyF1 = 112, kKeyF2 = 113, kKeyF3 = 114, kKeyF4 = 115, kKeyF5 = 116, kKeyF6 = 117;
constexpr int kKeyF7 = 118, kKeyF8 = 119, kKeyF9 = 120, kKeyF10 = 121, kKeyF11 = 122, kKeyF12 = 123;
constexpr int kKeyShiftLeft = 160, kKeyShiftRight = 161, kKeyCtrlLeft = 162, kKeyAltLeft = 164;
