/*
 * Turns the game's ini file into one TGlobalConsts object, which the rest of the program reads
 * through GameConsts. Create and CreateFrom load a file and pass the parser to CreateFromIni,
 * which fills the fields with a default for each key. Sizes, positions and physics values go
 * through range helpers that replace an unusable number by its default; other values are stored as
 * read or narrowed to a byte. GlobalConstsModuleInit has to run before anything dereferences
 * GameConsts, as the dialogs do when they pick their window colours.
 */
#include "foundation/GlobalConsts.h"

#include "foundation/IniParser.h"
#include "platform/PixelBuffer.h"

#include <algorithm>

// Empty until GlobalConstsModuleInit has run. Objects made by CreateFrom or CreateFromIni do not
// land here by themselves.
std::shared_ptr<TGlobalConsts> GameConsts;

namespace {

// The 16 colours of the EGA palette.
constexpr int32_t kDefaultPalette[16] = {0x000000, 0x0000A8, 0x00A800, 0x00A8A8, 0xA80000, 0xA800A8, 0xA85400, 0xA8A8A8,
                                         0x545454, 0x5454FC, 0x54FC54, 0x54FCFC, 0xFC5454, 0xFC54FC, 0xFCFC54, 0xFCFCFC};
// More palette entries than any game needs; bounds the allocation.
constexpr int32_t kMaxColors = 4096;

// The table gets exactly as many entries as the clamped count. Code that indexes it cannot count
// on 16, as the ini may ask for fewer.
void ReadPalette(TIniParser& ini, TGlobalConsts& c) {
    // Clamped, not replaced by the default as the sizes further down are: 5000 gives 4096 entries,
    // and -3 gives an empty table.
    int32_t n = std::clamp(ini.GetInt("color table", "colors", 16), 0, kMaxColors);
    c.ColorTable.assign(static_cast<size_t>(n), 0);
    // The keys are "color0", "color1" and so on. A missing key below 16 takes its EGA colour, a
    // later one black; the test on i also keeps the index inside the 16 defaults.
    for (int32_t i = 0; i < n; ++i)
        c.ColorTable[static_cast<size_t>(i)] = ini.GetInt("color table", "color" + std::to_string(i), i < 16 ? kDefaultPalette[i] : 0);
}

// Sizes and positions are drawn scaled to the screen and reach the pixel
// arithmetic of every drawing call: a value no screen can have takes its
// default. The largest screen is the largest mode the platform opens.
constexpr int32_t kMaxScreenSide = platform::kMaxPictureSide;
// An actor moves by the physics values every frame: no step that large is a
// movement, and beyond it positions leave the range of the tile lookups.
constexpr float kMaxPhysicsStep = 1024.0f;

// A value out of range becomes def, not the nearest bound: a tile width of 0 with the default 16
// gives 16, not 1. def itself is not tested, so each caller has to pass one inside lo to hi.
int32_t IntIn(TIniParser& ini, const char* section, const char* key, int32_t def, int32_t lo, int32_t hi) {
    const int32_t v = ini.GetInt(section, key, def);
    return v >= lo && v <= hi ? v : def;
}

// Infinities and NaN take the default too.
float RealIn(TIniParser& ini, const char* section, const char* key, float def, float lo, float hi) {
    // Written as a test for being inside the range: every comparison with NaN is false, so NaN
    // falls through to def without a check of its own.
    const float v = ini.GetFloat(section, key, def);
    return v >= lo && v <= hi ? v : def;
}

// A screen's side, a tile's (both divide coordinates and picture sizes, so
// never 0), a font's size.
int32_t Side(TIniParser& ini, const char* section, const char* key, int32_t def) {
    return IntIn(ini, section, key, def, 1, kMaxScreenSide);
}
// A window's side, a line's height, a count of lines.
int32_t Size(TIniParser& ini, const char* section, const char* key, int32_t def) {
    // Unlike for Side, 0 is allowed here, so a window or a line height may be set to nothing, but
    // not to a negative number.
    return IntIn(ini, section, key, def, 0, kMaxScreenSide);
}
// A position, margin or padding: an offset within a screen either way.
int32_t Position(TIniParser& ini, const char* section, const char* key, int32_t def) {
    return IntIn(ini, section, key, def, -kMaxScreenSide, kMaxScreenSide);
}
// Both signs pass, so a gravity of -0.175 is kept, while 2000 takes the default. The section is
// fixed, as all physics values share it.
float PhysicsStep(TIniParser& ini, const char* key, float def) {
    return RealIn(ini, "actor physics", key, def, -kMaxPhysicsStep, kMaxPhysicsStep);
}

} // namespace

std::shared_ptr<TGlobalConsts> TGlobalConsts::Create() { return CreateFrom(kGameIniPath); }

// The parser lives only for this call; the object returned keeps its own values and does not refer
// back to it.
std::shared_ptr<TGlobalConsts> TGlobalConsts::CreateFrom(const std::string& url) {
    TIniParser ini;
    ini.LoadIniFile(url);
    return CreateFromIni(ini);
}

// Works on any parser already filled and leaves GameConsts alone. The last argument of GetInt,
// GetFloat and GetString, and the one before the bounds in the range helpers, is the value for a
// missing key. Fields are filled from top to bottom, and one default further down depends on a
// field read earlier.
std::shared_ptr<TGlobalConsts> TGlobalConsts::CreateFromIni(TIniParser& ini) {
    auto c = std::make_shared<TGlobalConsts>();
    c->GAMETITLE = ini.GetString("game", "title", "untitled game");
    c->TITLE_IMAGE = ini.GetString("game", "title_image", "title");
    c->PLAYENGINEINTRO = static_cast<uint8_t>(ini.GetInt("game", "play engine intro", 1));
    c->EDIT_PRELOADPICS = static_cast<uint8_t>(ini.GetInt("editors", "preload pics", 1));
    c->EDIT_OPTIMIZEMAPS = static_cast<uint8_t>(ini.GetInt("editors", "optimize maps", 1));
    c->EDIT_MAPEDIT_WINHEIGHT = Side(ini, "editors", "mapedit winheight", 480);
    c->EDIT_MAPEDIT_WINWIDTH = Side(ini, "editors", "mapedit winwidth", 640);
    c->DEF_LANGUAGE = ini.GetString("language", "Default language", "");
    // Real numbers, but with the bounds of the integer sides: 0 or 0.5 falls back to 320, so
    // dividing by it stays possible.
    c->GR_WIDTH = RealIn(ini, "graphics", "emulated width", 320.0f, 1.0f, float(kMaxScreenSide));
    c->GR_HEIGHT = RealIn(ini, "graphics", "emulated height", 240.0f, 1.0f, float(kMaxScreenSide));
    c->DEF_GWIDTH = Side(ini, "graphics", "default width", 640);
    c->DEF_GHEIGHT = Side(ini, "graphics", "default height", 480);
    // Depth, refresh rate, frame limit and window mode are stored as read; no range is applied
    // here.
    c->DEF_GBITS = ini.GetInt("graphics", "default color depth", 32);
    c->DEF_GHERTZ = ini.GetInt("graphics", "default refresh rate", 60);
    c->DEF_MAXFPS = ini.GetInt("graphics", "default framelimit", 60);
    c->DEF_WINDOWED = ini.GetInt("graphics", "default start windowed", 1);
    c->DEF_MUSICVOL = ini.GetFloat("sound", "default music volume", 0.2f);
    c->DEF_SOUNDVOL = ini.GetFloat("sound", "default sound volume", 1.0f);
    // The field is one byte, so 255 is the highest limit it can hold, and it is the default for
    // both limits.
    c->MAX_AMMO = static_cast<uint8_t>(ini.GetInt("gamestate", "maximum ammo", 255));
    c->MAX_LIVES = static_cast<uint8_t>(ini.GetInt("gamestate", "maximum lives", 255));
    c->DEF_AMMO = static_cast<uint8_t>(ini.GetInt("gamestate", "default ammo", 5));
    c->DEF_LIVES = static_cast<uint8_t>(ini.GetInt("gamestate", "default lives", 3));
    // A threshold of 0 or below doubles to itself: a life on every score.
    c->DEF_NEXT_LIFE_SCORE = IntIn(ini, "gamestate", "default next life score", 20000, 1, INT32_MAX);
    c->DEF_NEXT_LIFE_DROPS = static_cast<uint8_t>(ini.GetInt("gamestate", "default next life drops", 100));
    ReadPalette(ini, *c);
    c->MENU_BG_IMAGE = ini.GetString("menus", "background image", "menu");
    // Positions may be negative, which puts a window partly off the screen; width and height go
    // through Size and may not.
    c->MENU_POSX = Position(ini, "menus", "window position x", 75);
    c->MENU_POSY = Position(ini, "menus", "window position y", 69);
    c->MENU_WIDTH = Size(ini, "menus", "window width", 159);
    c->MENU_HEIGHT = Size(ini, "menus", "window height", 101);
    c->MENU_BACKCOLOR = ini.GetInt("menus", "background color", 7);
    c->MENU_TEXTCOLOR1 = ini.GetInt("menus", "text color", 2);
    c->MENU_TEXTCOLOR2 = ini.GetInt("menus", "selected text color", 10);
    c->MINICHEATS = ini.GetInt("menus", "cheats allowed", 0);
    c->TILE_WIDTH = Side(ini, "collision info", "tile width", 16);
    c->TILE_HEIGHT = Side(ini, "collision info", "tile height", 16);
    c->WIN_BORDERSTYLE = ini.GetInt("windows", "border style", 0);
    c->WIN_COLOR1 = ini.GetInt("windows", "border color1", 9);
    c->WIN_COLOR2 = ini.GetInt("windows", "border color2", 3);
    c->WIN_COLOR3 = ini.GetInt("windows", "border color3", 11);
    // The dialogs pass this and the background colour to SetColor16, so they are colour numbers
    // and not RGB values.
    c->WIN_TEXTCOLOR = ini.GetInt("windows", "text color", 0);
    c->WIN_BACKCOLOR = ini.GetInt("windows", "background color", 15);
    c->TXV_BACKCOLOR = ini.GetInt("text view", "background color", 4);
    c->TXV_TEXTCOLOR = ini.GetInt("text view", "default text color", 14);
    // The margins accept negative values as well, up to one largest screen side either way.
    c->TXV_MARGINLEFT = Position(ini, "text view", "default margin left", 2);
    c->TXV_MARGINRIGHT = Position(ini, "text view", "default margin right", 2);
    c->TXV_MARGINTOP = Position(ini, "text view", "default margin top", 2);
    // A count, but held to the same bounds as a height in pixels; 0 is accepted.
    c->TXV_MAXLINES = Size(ini, "text view", "maximum lines", 25);
    c->TXV_LINEHEIGHT = Size(ini, "text view", "line height", 10);
    c->TXV_WINX = Position(ini, "text view", "window position x", 8);
    c->TXV_WINY = Position(ini, "text view", "window position y", 8);
    c->TXV_WINW = Size(ini, "text view", "window width", 304);
    c->TXV_WINH = Size(ini, "text view", "window height", 208);
    c->TXV_IMAGEPADDING = Position(ini, "text view", "image padding", 6);
    c->TXV_PAGENUM_X = Position(ini, "text view", "page number position x", 294);
    c->TXV_PAGENUM_Y = Position(ini, "text view", "page number position y", 226);
    c->TXV_PAGENUM_COLOR = ini.GetInt("text view", "page number color", 13);
    c->TXV_PAGENUM_FORMAT = ini.GetString("text view", "page number format", "%p/%m");
    c->INTRO_TEXTCOLOR = ini.GetInt("intro", "text color", 0x0FCFA800);
    c->INTRO_MUSIC = ini.GetString("intro", "music", "");
    c->SCROLLER_TXT = ini.GetString("scroller", "textfile", "ScrollerText");
    c->SCROLLER_FONTFILE = ini.GetString("scroller", "fontfile", "incbin::incbin/font.ttf");
    c->SCROLLER_FONTSIZE = Side(ini, "scroller", "fontsize", 20);
    c->SCROLLER_COLOR = ini.GetInt("scroller", "text color", 0xFFFFFF);
    c->SCROLLER_STARTBLOCK = ini.GetInt("scroller", "start block", -1);
    // The default is the frame limit read above, so DEF_MAXFPS has to be filled before this line.
    // With a frame limit of 50 in the ini and no speed key, the speed is 50.
    c->SCROLLER_SPEED = ini.GetInt("scroller", "speed", c->DEF_MAXFPS);
    c->TF_VICTORY = ini.GetString("text files", "victory", "finale");
    c->HS_TEXT_COLOR = static_cast<uint8_t>(ini.GetInt("highscores", "text color", 8));
    c->HS_BACK_COLOR = static_cast<uint8_t>(ini.GetInt("highscores", "back color", 7));
    c->HS_NAMES_X = Position(ini, "highscores", "names x", 24);
    c->HS_NAMES_Y = Position(ini, "highscores", "names y", 67);
    c->HS_NAMES_WIDTH = Size(ini, "highscores", "names width", 165);
    c->HS_SCORES_X = Position(ini, "highscores", "scores x", 295);
    c->HS_SCORES_Y = Position(ini, "highscores", "scores y", 67);
    c->LVL_WORLDMAP = ini.GetString("levels", "worldmap", "");
    // The three physics values may be fractions and are bounded to 1024 either way, so that one
    // frame's step stays within what the tile lookups can take.
    c->PH_MAX_FALL_SPEED = PhysicsStep(ini, "max fall speed", 5.0f);
    c->PH_GRAVITY = PhysicsStep(ini, "gravity", 0.175f);
    c->PH_CW = PhysicsStep(ini, "cw", 0.0625f);
    return c;
}

// Only the first call reads the ini; later ones leave GameConsts as it is, so pointers to its
// object stay valid and changes made to it since are kept.
void GlobalConstsModuleInit() {
    static bool done = false;
    if (done) return;
    done = true;
    // Assigned only once the object is completely filled, so GameConsts goes from empty to
    // complete in one step.
    GameConsts = TGlobalConsts::Create();
}
