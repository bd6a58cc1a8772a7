#pragma once

#include <string>
#include <vector>

// A new 256-entry table naming the virtual-key codes: "KEY_<n>" for codes
// without a name of their own; German-layout names are Latin-1 bytes.
std::vector<std::string> BuildKeyNameTable();

// The lowest key code 1..255 hit since last asked, or 0. Resets the hit
// counts of the codes it tests, so higher codes stay pending.
int GetHitKey();
