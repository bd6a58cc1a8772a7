/*
 * Fills a TLanguage with the texts, menu labels, key names and help positions of one language
 * file. LoadLanguage parses the file and hands the parser to ReadLanguage, which asks for each
 * value by section and key with a built-in default. A missing or too large file leaves the
 * parser's table empty, so the same path then yields the built-in set. ReplaceAll stands apart and
 * swaps a marker inside a text for another string.
 */
#include "foundation/Language.h"

#include "foundation/IniParser.h"
#include "foundation/KeyCodes.h"
#include "foundation/KeyNames.h"
#include "foundation/Log.h"

#include <initializer_list>

namespace {

// A menu's items: the built-in list fixes their number; each can be renamed.
void ReadItems(TIniParser& ini, const char* section, std::vector<std::string>& items,
               std::initializer_list<const char*> builtIn) {
    // Starting from the built-in list drops the labels of an earlier load and supplies the
    // defaults for the loop.
    items.assign(builtIn.begin(), builtIn.end());
    // Item numbers in the file start at 1, so items[0] comes from "item1"; with three built-in
    // items an "item4" is never asked for.
    for (size_t k = 0; k < items.size(); ++k) items[k] = ini.GetString(section, "item" + std::to_string(k + 1), items[k]);
}

} // namespace

void TLanguage::LoadLanguage(const std::string& name) {
    TIniParser ini;
    // A refused name reads like a missing file: the built-in texts.
    const std::string path = "Data/Languages/" + name + ".ini";
    // The result of the load needs no check: a failed load leaves an empty table, in which each
    // lookup gives its default.
    if (AcceptDataName(name, path)) ini.LoadIniFile(path);
    ReadLanguage(ini);
}

// Each member set here is overwritten on every call, so no text of a previously read language
// stays in it.
void TLanguage::ReadLanguage(TIniParser& ini) {

    // Has to come before the loop, whose defaults are the entries of this new table. Entry 0 is
    // not read from the file.
    KeyNames = BuildKeyNameTable();
    for (int i = 1; i <= 255; ++i) KeyNames[i] = ini.GetString("keys", "keys[" + std::to_string(i) + "]", KeyNames[i]);
    // The file gives a key code, not a letter: "YesKey = 74" selects J, while "YesKey = J" has no
    // digits and reads as 0.
    YesKey = ini.GetInt("keys", "YesKey", kKeyY);

    // Numbers follow the parser's integer syntax: "10%" reads as 10, and an empty value gives the
    // default, here 3.
    MenuArrowsX = ini.GetInt("menus", "arrows_x", 3);
    MenuArrowsY = ini.GetInt("menus", "arrows_y", 85);
    // For texts an empty value counts: "arrows_t =" gives an empty string, and only a missing key
    // gives the default.
    MenuArrows = ini.GetString("menus", "arrows_t", "Arrows move");
    MenuEnterX = ini.GetInt("menus", "enter_x", 88);
    MenuEnterY = ini.GetInt("menus", "enter_y", 85);
    MenuEnter = ini.GetString("menus", "enter_t", "Enter selects");
    MenuEscBackX = ini.GetInt("menus", "esc_back_x", 38);
    MenuEscBackY = ini.GetInt("menus", "esc_back_y", 93);
    MenuEscBack = ini.GetString("menus", "esc_back_t", "ESC to back out");
    MenuEscQuitX = ini.GetInt("menus", "esc_quit_x", 51);
    MenuEscQuitY = ini.GetInt("menus", "esc_quit_y", 93);
    MenuEscQuit = ini.GetString("menus", "esc_quit_t", "ESC to quit");
    MenuPressAnyKey = ini.GetString("menus", "press_any_key", "Press any key");
    // Shares its default with esc_back_t but has its own key, so a translation has to set both.
    MenuEscAbort = ini.GetString("menus", "escape_abort", "ESC to back out");
    MainMenuTitle = ini.GetString("main menu", "title", "Main Menu");
    ReadItems(ini, "main menu", MainMenuItems, {"NEW GAME", "LOAD GAME", "SAVE GAME", "CONFIGURE", "RETURN TO DEMO", "END GAME", "BATRIX & CO", "QUIT", "RETURN TO GAME"});
    MainMenuAskQuit = ini.GetString("main menu", "ask", "REALLY QUIT?");
    // The Y here is only text. A file that sets YesKey to another code has to reword this line and
    // the one in "newgame menu" to match.
    MainMenuKeyQuit = ini.GetString("main menu", "info1", "PRESS Y TO QUIT");
    NewgameMenuTitle = ini.GetString("newgame menu", "title", "New Game Menu");
    ReadItems(ini, "newgame menu", NewgameMenuItems, {"BEGIN EASY GAME", "BEGIN NORMAL GAME", "BEGIN HARD GAME"});
    NewgameIngame = ini.GetString("newgame menu", "ingame", "YOU'RE IN A GAME");
    NewgameAccept = ini.GetString("newgame menu", "info1", "PRESS Y FOR NEW GAME");
    LoadMenuTitle = ini.GetString("load menu", "title", "Load Menu");
    SaveMenuTitle = ini.GetString("save menu", "title", "Save Menu");
    LoadMenuFailed = ini.GetString("load menu", "failed", "THIS GAME CANNOT BE LOADED");
    SaveMenuFailed = ini.GetString("save menu", "failed", "THE GAME COULD NOT BE SAVED");
    OptionsMenuTitle = ini.GetString("options menu", "title", "Configure");
    ReadItems(ini, "options menu", OptionsMenuItems, {"GRAPHICS", "AUDIO", "CONTROLS", "LANGUAGE"});
    GraphicsMenuTitle = ini.GetString("graphics menu", "title", "Graphics Menu");
    ReadItems(ini, "graphics menu", GraphicsMenuItems, {"Resolution", "Color depth", "Refresh rate", "Windowed", "Apply settings"});
    AudioMenuTitle = ini.GetString("audio menu", "title", "Audio Menu");
    ReadItems(ini, "audio menu", AudioMenuItems, {"Sound volume", "Music volume"});
    ControlsMenuTitle = ini.GetString("controls menu", "title", "Controls Setup");
    ReadItems(ini, "controls menu", ControlsMenuItems, {"Up", "Right", "Down", "Left", "Jump", "Pogo", "Fire", "Status"});
    ControlsMenuNewKey = ini.GetString("controls menu", "newkey", "Press new \"%1\" key");
    LanguageMenuTitle = ini.GetString("language menu", "title", "Language Menu");
    LanguageMenuRestart = ini.GetString("language menu", "restart", "You need to restart the game for all changes to take effect.");
    MinigamesMenuTitle = ini.GetString("minigames menu", "title", "Batrix & Co");
    MsgLoading = ini.GetString("messages", "loading", "Loading...");
    MsgEnterMap = ini.GetString("messages", "enter_map", "Varn enters \"%1\"");
    MsgDied = ini.GetString("messages", "has_died", "You didn't make it past");
    MsgTryAgain = ini.GetString("messages", "try_again", "Try Again");
    MsgExitToMap = ini.GetString("messages", "exit_to_map", "Exit to %1");
    MsgGameover = ini.GetString("messages", "game_over", "GAME OVER!");
    MsgPaused = ini.GetString("messages", "paused", "PAUSED");
    MsgScreenshot = ini.GetString("messages", "screenshot", "Screen saved");
    MsgDebug = ini.GetString("messages", "debug", "Debug keys active");
    MsgEmpty = ini.GetString("messages", "empty", "empty");
    MsgOn = ini.GetString("messages", "on", "on");
    MsgOff = ini.GetString("messages", "off", "off");
    MsgGodmode = ini.GetString("messages", "godmode", "God mode");
    MsgCoords = ini.GetString("messages", "coords", "Coords");
    MsgFramerate = ini.GetString("messages", "framerate", "Draw framerate");
    MsgDrawMap = ini.GetString("messages", "draw_map", "Draw map");
    MsgDrawOver = ini.GetString("messages", "draw_over", "Draw over");
    MsgDrawObjects = ini.GetString("messages", "draw_objects", "Draw objects");
    MsgDrawGrid = ini.GetString("messages", "draw_grid", "Draw collision grid");
    MsgSlomo = ini.GetString("messages", "slomo", "Slow motion");
    MsgFreeItems = ini.GetString("messages", "free_items", "Free Items!");
    MsgRestartMap = ini.GetString("messages", "restart_map", "Restarting map...");
    MsgSoundPause = ini.GetString("messages", "sounds_pause", "Sounds paused");
    MsgSoundResume = ini.GetString("messages", "sounds_resume", "Sounds resumed");
    MsgBlendMode = ini.GetString("messages", "blendmode", "Blend mode:");
    MsgLightblend = ini.GetString("messages", "lightblend", "LIGHTBLEND");
    MsgShadeblend = ini.GetString("messages", "shadeblend", "SHADEBLEND");
    BatrixWin = ini.GetString("batrix", "win", "You won!");
    BatrixWinAll = ini.GetString("batrix", "win_all", "PADDLE MASTER!");
    BatrixLose = ini.GetString("batrix", "lose", "You lost!");
    BatrixLoseAll = ini.GetString("batrix", "lose_all", "THE BLUBBOK LIVES!");
    // The same key names as in "batrix", kept apart by the section. The spaces inside a section
    // name are part of it.
    SkullNBonesWin = ini.GetString("skull n bones", "win", "You won!");
    SkullNBonesWinAll = ini.GetString("skull n bones", "win_all", "BONE MASTER!");
    SkullNBonesLose = ini.GetString("skull n bones", "lose", "You lost!");
    SkullNBonesLoseAll = ini.GetString("skull n bones", "lose_all", "BONE DUST!");
    ErrorFileNotReadable = ini.GetString("errors", "file_not_readable", "%FILENAME% could not be read.");
    ErrorNoPlayer = ini.GetString("errors", "no_player", "ERROR: There's no Player on this Map!");
    // These labels are fixed; a language file can change only the title of this menu.
    MinigamesMenuItems = {"BATRIX", "SKULL 'N' BONES"};
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // An empty search text matches at every position, so the loop below would never end.
    if (what.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains the marker is
    // not replaced again: "a" with "a" replaced by "aa" gives "aa", as the next search starts at
    // 2, the end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
