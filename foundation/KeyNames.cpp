/*
 * Builds the key names in layers, a numbered name for each code first and the real names written
 * over it, and polls the input layer for a hit key.
 */
#include "foundation/KeyNames.h"

#include "platform/Input.h"

std::vector<std::string> BuildKeyNameTable() {
    std::vector<std::string> names(256);
    for (int i = 0; i < 256; ++i) names[i] = "KEY_" + std::to_string(i);

    const std::pair<int, const char*> named[] = {
        {8, "Backspace"},   {9, "Tab"},         {13, "Enter"},     {20, "Caps"},       {27, "ESC"},
        {32, "Space"},      {33, "PgUp"},       {34, "PgDn"},      {35, "End"},        {36, "Home"},
        {37, "Left"},       {38, "Up"},         {39, "Right"},     {40, "Down"},       {45, "Ins"},
        {46, "Del"},        {106, "Num *"},     {107, "Num +"},    {109, "Num -"},     {110, "Num ,"},
        {111, "Num /"},     {160, "Shift Left"}, {161, "Shift Right"}, {162, "Ctrl Left"}, {163, "Ctrl Right"},
        {164, "Alt Left"},  {186, "\xDC"},      {187, "+"},        {188, ","},         {189, "-"},
        {190, "."},         {191, "#"},         {192, "\xD6"},     {219, "\xDF"},      {220, "^"},
        {221, "\xB4"},      {222, "\xC4"},
    };
    for (const auto& [code, name] : named) names[code] = name;
    for (int d = 0; d <= 9; ++d) {
        names[48 + d] = std::string(1, static_cast<char>('0' + d));
        // Code 53 becomes "5" and code 101 becomes "Num 5".
        names[96 + d] = "Num " + std::to_string(d);
    }
    for (int l = 0; l < 26; ++l) names[65 + l] = std::string(1, static_cast<char>('A' + l));
    // F1 lands on code 112 and F12 on code 123.
    for (int f = 1; f <= 12; ++f) names[111 + f] = "F" + std::to_string(f);
    return names;
}

int GetHitKey() {
    // Code 0 is left out because 0 is the answer for no hit. Of two keys hit together the lower
    // code is returned first, the other by the next call.
    for (int code = 1; code <= 255; ++code)
        if (platform::KeyHit(code)) return code;
    return 0;
}
