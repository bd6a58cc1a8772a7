#pragma once

#include "foundation/Language.h"

#include <cstdint>
#include <memory>
#include <string>

// The user's choices: graphics mode, frame limit, volumes, key bindings, HUD
// switch, language and the command-line options. Three layers, each
// overriding the one before: the game constants' defaults, "varn.ini", the
// command line; the language file named by the result is loaded last.
class TIniParser;

class TSettings {
public:
    void LoadSettings();
    // The settings file's values alone, over the game constants' defaults.
    void ReadSettings(TIniParser& ini);
    void LoadLanguage(const std::string& name);
    // Writes "varn.ini" anew; false when it could not be written.
    bool SaveSettings();
    // Applies the program arguments; help, the mode list and an unknown word
    // end the program.
    void ParseParameters();

    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Bits = 0;
    int32_t Hz = 0;
    int32_t Windowed = 0;
    int32_t MaxFrames = 0;  // -1 after "nolimit"
    float MusicVol = 0;
    float SoundVol = 0;
    int32_t UpKey = 0;
    int32_t DownKey = 0;
    int32_t LeftKey = 0;
    int32_t RightKey = 0;
    int32_t JumpKey = 0;
    int32_t PogoKey = 0;
    int32_t FireKey = 0;
    int32_t StatusKey = 0;
    uint8_t HudEnabled = 0;
    int32_t writelog = 1;
    int32_t xmasmode = 0;
    int32_t Mode = 0;  // 0 game, 1 map editor, 2 tile set editor, 3 text viewer
    int32_t skipintro = 0;
    std::string textfile;
    std::string levelname;
    std::string LanguageFile;
    std::shared_ptr<TLanguage> Language;

private:
    // The frame limit as the settings file gave it; "nolimit" lasts one run.
    int32_t savedMaxFrames_ = 0;
};

constexpr const char* kSettingsFile = "varn.ini";

// The word without one leading "-", "/", "\", "+" or "*".
std::string StripOptionPrefix(const std::string& word);
void PrintCommandLineHelp();
void PrintGraphicsModes();
// The program file's name without folder and extension, upper-cased.
std::string GetProgramBaseName();
