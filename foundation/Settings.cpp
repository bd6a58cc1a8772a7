/*
 * Fills the settings of one run, applies the command line to them and writes them back.
 * LoadSettings has ReadSettings fill the fields first, then lets ParseParameters overwrite some of
 * them, and only then checks the graphics size and loads the language. SaveSettings writes the
 * fields as they stand, so a size or language from the command line reaches the file too; the
 * frame limit has its own rule there. GameConsts must be set up before loading, because the
 * defaults are read through it.
 */
#include "foundation/Settings.h"

#include "foundation/GlobalConsts.h"
#include "foundation/IniParser.h"
#include "foundation/KeyCodes.h"
#include "platform/DisplayModes.h"
#include "platform/FileSystem.h"
#include "platform/System.h"

namespace {

// A key binding indexes the 256 key names; anything else falls back.
int32_t KeyOrDefault(int32_t key, int32_t def) { return key >= 1 && key <= 255 ? key : def; }

} // namespace

// Only the first character goes: "/w" and "-w" both give "w", while "--w" gives "-w". The test for
// empty comes first because word[0] is read after it.
std::string StripOptionPrefix(const std::string& word) {
    if (!word.empty() && std::string("-/\\+*").find(word[0]) != std::string::npos) return word.substr(1);
    return word;
}

// Cuts at the last dot, so "game.v2.exe" gives "GAME.V2". A dot in first place is kept, as cutting
// there would leave an empty name.
std::string GetProgramBaseName() {
    std::string name = platform::StripDir(platform::ProgramPath());
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return UpperAscii(name);
}

void PrintCommandLineHelp() {
    // Plain text, tied neither to GameConsts nor to ParseParameters: a changed default or a new
    // option has to be entered here by hand.
    const std::string lines[] = {
        "",
        platform::AppTitle() + " - Kommandozeilenparameter:",
        "",
        GetProgramBaseName() + " [/W(IDTH) <x>] [/H(EIGHT) <x>] [/BPP <x>] [/HZ <x>] [/LM] [/NOLOG] [/?]",
        "",
        "  /W(IDTH)  <x> - Legt die horizontale Aufloesung auf <x> Pixel fest.",
        "                  (Standardwert: 640)",
        "  /H(EIGHT) <x> - Legt die vertikale Aufloesung auf <x> Pixel fest.",
        "                  (Standardwert: 480)",
        "",
        "  /BPP <x> - Legt die Farbtiefe auf <x> Bit fest. 0 erzwingt Fenstermodus",
        "             (Standardwert: 32)",
        "  /HZ  <x> - Legt Bildrate auf <x> Hz fest. Beeinflusst Spielgeschwindigkeit.",
        "             (Standardwert: 60)",
        "  /LANG <x>      - Setzt Sprache auf <x>",
        "  /TESTLEVEL <x> - Startet Level \"<x>.zlm\"",
        "  /NOLOG         - Programm erstellt keine Log-Datei",
        "  /NOLIMIT       - Frame-Limiter wird deaktiviert.",
        "  /LM            - Listet unterstuetzte Grafikmodi auf.",
        "  /MAPEDIT       - Startet den Level-Editor.",
        "  /?             - Zeigt diesen Hilfetext an.",
    };
    for (const std::string& line : lines) platform::Print(line);
}

void PrintGraphicsModes() {
    platform::Print("Unterstuetzte Grafikmodi (WIDTH, HEIGHT, BPP, HZ):");
    // One mode per line, such as "640,480,32,60", in the order of the heading above.
    for (const platform::DisplayMode& m : platform::ListDisplayModes())
        platform::Print(std::to_string(m.width) + "," + std::to_string(m.height) + "," + std::to_string(m.depth) + "," +
                        std::to_string(m.hz));
}

void TSettings::LoadSettings() {
    const TGlobalConsts& c = *GameConsts;
    TIniParser ini;
    ini.LoadIniFile(kSettingsFile);
    ReadSettings(ini);

    // Must follow ReadSettings, as both write the same fields and the later one wins: width 800 in
    // the file and "/w 1024" give 1024. It must precede the size check, so that "/w 0" is caught
    // as well.
    ParseParameters();

    // The graphics size divides the virtual screen's scale: never 0 or less.
    if (Width <= 0) Width = c.DEF_GWIDTH > 0 ? c.DEF_GWIDTH : 640;
    // The default is tested too: a height of 0 with a DEF_GHEIGHT of 0 ends at 480.
    if (Height <= 0) Height = c.DEF_GHEIGHT > 0 ? c.DEF_GHEIGHT : 480;

    LoadLanguage(LanguageFile);
}

void TSettings::ReadSettings(TIniParser& ini) {
    const TGlobalConsts& c = *GameConsts;
    Width = ini.GetInt("graphics", "width", c.DEF_GWIDTH);
    Height = ini.GetInt("graphics", "height", c.DEF_GHEIGHT);
    Bits = ini.GetInt("graphics", "bpp", c.DEF_GBITS);
    Hz = ini.GetInt("graphics", "hz", c.DEF_GHERTZ);
    Windowed = ini.GetInt("graphics", "windowed", c.DEF_WINDOWED);
    MaxFrames = ini.GetInt("graphics", "max_fps", c.DEF_MAXFPS);
    // The default is given twice: GetInt uses it for a missing entry, KeyOrDefault for a number
    // outside 1 to 255. An entry of 300 therefore gives kKeyUp, as 0 does.
    UpKey = KeyOrDefault(ini.GetInt("controls", "up", kKeyUp), kKeyUp);
    DownKey = KeyOrDefault(ini.GetInt("controls", "down", kKeyDown), kKeyDown);
    LeftKey = KeyOrDefault(ini.GetInt("controls", "left", kKeyLeft), kKeyLeft);
    RightKey = KeyOrDefault(ini.GetInt("controls", "right", kKeyRight), kKeyRight);
    JumpKey = KeyOrDefault(ini.GetInt("controls", "jump", kKeyCtrlLeft), kKeyCtrlLeft);
    PogoKey = KeyOrDefault(ini.GetInt("controls", "pogo", kKeyAltLeft), kKeyAltLeft);
    FireKey = KeyOrDefault(ini.GetInt("controls", "fire", kKeySpace), kKeySpace);
    StatusKey = KeyOrDefault(ini.GetInt("controls", "status", kKeyEnter), kKeyEnter);
    // Kept as written, also outside 0 to 2: the audio menu shows such a value
    // and steps it back into range, and the sound player bounds what it plays.
    MusicVol = ini.GetFloat("sound", "music_volume", c.DEF_MUSICVOL);
    SoundVol = ini.GetFloat("sound", "sound_volume", c.DEF_SOUNDVOL);
    HudEnabled = static_cast<uint8_t>(ini.GetInt("interface", "hud enabled", 1));
    LanguageFile = ini.GetString("language", "name", c.DEF_LANGUAGE);
    // Taken before ParseParameters can put -1 into MaxFrames, so that SaveSettings still knows the
    // file's own value.
    savedMaxFrames_ = MaxFrames;
}

void TSettings::LoadLanguage(const std::string& name) {
    // Filled before it replaces Language, so whoever still holds the old pointer keeps the old
    // table.
    auto language = std::make_shared<TLanguage>();
    language->LoadLanguage(name);
    Language = std::move(language);
}

bool TSettings::SaveSettings() {
    // Starts from an empty parser, so only what is set below ends up in the file. An entry added
    // to ReadSettings needs its line here too, with the same section and key, or the next save
    // drops it.
    TIniParser ini;
    ini.Init();
    ini.SetInt("graphics", "width", Width);
    ini.SetInt("graphics", "height", Height);
    ini.SetInt("graphics", "bpp", Bits);
    ini.SetInt("graphics", "hz", Hz);
    ini.SetInt("graphics", "windowed", Windowed);
    // Kept so the user's frame limit survives a save; "nolimit" is for one run.
    ini.SetInt("graphics", "max_fps", MaxFrames == -1 ? savedMaxFrames_ : MaxFrames);
    ini.SetInt("controls", "up", UpKey);
    ini.SetInt("controls", "down", DownKey);
    ini.SetInt("controls", "left", LeftKey);
    ini.SetInt("controls", "right", RightKey);
    ini.SetInt("controls", "jump", JumpKey);
    ini.SetInt("controls", "pogo", PogoKey);
    ini.SetInt("controls", "fire", FireKey);
    ini.SetInt("controls", "status", StatusKey);
    ini.SetFloat("sound", "music_volume", MusicVol);
    ini.SetFloat("sound", "sound_volume", SoundVol);
    ini.SetInt("interface", "hud enabled", HudEnabled);
    ini.SetString("language", "name", LanguageFile);
    return ini.SaveIniFile(kSettingsFile);
}

void TSettings::ParseParameters() {
    // The option still waiting for its value: "/w 800" takes two rounds of the loop. An option at
    // the very end, with no word after it, changes nothing.
    std::string pending;
    for (const std::string& arg : platform::ProgramArgs()) {
        std::string word = TrimText(LowerAscii(arg));
        if (!pending.empty()) {
            // Paths keep their letters: on most file systems a name that
            // differs only in case names another file.
            const std::string path = TrimText(arg);
            // Worked out for every value, though only the numeric options use it. The file options
            // take path instead, and the language takes the lower-cased word.
            int32_t number = static_cast<int32_t>(IniToInteger(word));
            if (pending == "width" || pending == "w") Width = number;
            else if (pending == "height" || pending == "h") Height = number;
            else if (pending == "bpp") Bits = number;
            else if (pending == "hz") Hz = number;
            else if (pending == "testlevel") levelname = path;
            else if (pending == "f" || pending == "file") textfile = path;
            else if (pending == "lang" || pending == "language") LanguageFile = word;
            // Without the clear and the continue, the value would go on to the option tests below
            // and end the program as an unknown word.
            pending.clear();
            continue;
        }
        // The prefix is optional and comes off option words only: a value was dealt with above, so
        // a number keeps its sign and a path its leading slash.
        std::string option = StripOptionPrefix(word);
        if (option == "help" || option == "?") {
            PrintCommandLineHelp();
            platform::Exit(0);
        } else if (option == "lm") {
            PrintGraphicsModes();
            platform::Exit(0);
        } else if (option == "mapedit") {
            // The three modes share one field, so the last one named wins: "/mapedit /ted" leaves
            // 2.
            Mode = 1;
        } else if (option == "ted") {
            Mode = 2;
        } else if (option == "textview") {
            Mode = 3;
        } else if (option == "nolog") {
            writelog = 0;
        } else if (option == "xmas") {
            xmasmode = 1;
        } else if (option == "skipintro") {
            skipintro = 1;
        } else if (option == "nolimit") {
            // A negative limit means none to the renderer, and -1 is also the mark by which
            // SaveSettings knows to write the saved limit instead.
            MaxFrames = -1;
        } else if (option == "width" || option == "w" || option == "height" || option == "h" || option == "bpp" ||
                   option == "hz" || option == "f" || option == "file" || option == "testlevel" || option == "lang" ||
                   option == "language") {
            // Kept without its prefix, as the chain above compares bare names. Each name in this
            // condition needs a branch there, or its value is swallowed without effect.
            pending = option;
        } else {
            platform::Print("Unbekannter Parameter: \"" + option + "\" Verwenden Sie \"/?\" um mehr zu erfahren.");
            // Status 1 tells a calling script of the refusal, where help and the mode list end
            // with 0. An empty argument that is not a value also ends here.
            platform::Exit(1);
        }
    }
}
