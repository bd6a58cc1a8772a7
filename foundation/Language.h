#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The user-interface texts and key names of one language, read from
// "Data/Languages/<name>.ini" with a built-in English text for every entry.
class TIniParser;

class TLanguage {
public:
    void LoadLanguage(const std::string& name);
    // The texts of a language file already read; built-in ones where it
    // has none.
    void ReadLanguage(TIniParser& ini);

    std::vector<std::string> KeyNames;
    int32_t YesKey{};
    int32_t MenuArrowsX{};
    int32_t MenuArrowsY{};
    std::string MenuArrows;
    std::string MenuPressAnyKey;
    std::string MenuEscAbort;
    int32_t MenuEnterX{};
    int32_t MenuEnterY{};
    std::string MenuEnter;
    int32_t MenuEscBackX{};
    int32_t MenuEscBackY{};
    std::string MenuEscBack;
    int32_t MenuEscQuitX{};
    int32_t MenuEscQuitY{};
    std::string MenuEscQuit;
    std::string MsgLoading;
    std::string MsgEnterMap;
    std::string MsgDied;
    std::string MsgTryAgain;
    std::string MsgExitToMap;
    std::string MsgGameover;
    std::string MsgPaused;
    std::string MsgScreenshot;
    std::string MsgDebug;
    std::string MsgEmpty;
    std::string MsgOn;
    std::string MsgOff;
    std::string MsgGodmode;
    std::string MsgCoords;
    std::string MsgFramerate;
    std::string MsgDrawMap;
    std::string MsgDrawOver;
    std::string MsgDrawObjects;
    std::string MsgDrawGrid;
    std::string MsgSlomo;
    std::string MsgFreeItems;
    std::string MsgRestartMap;
    std::string MsgSoundPause;
    std::string MsgSoundResume;
    std::string MsgBlendMode;
    std::string MsgLightblend;
    std::string MsgShadeblend;
    std::string MainMenuTitle;
    std::vector<std::string> MainMenuItems;
    std::string MainMenuAskQuit;
    std::string MainMenuKeyQuit;
    std::string NewgameMenuTitle;
    std::vector<std::string> NewgameMenuItems;
    std::string NewgameIngame;
    std::string NewgameAccept;
    std::string LoadMenuTitle;
    std::string SaveMenuTitle;
    // Shown when a slot cannot be loaded or saved.
    std::string LoadMenuFailed;
    std::string SaveMenuFailed;
    std::string OptionsMenuTitle;
    std::vector<std::string> OptionsMenuItems;
    std::string GraphicsMenuTitle;
    std::vector<std::string> GraphicsMenuItems;
    std::string AudioMenuTitle;
    std::vector<std::string> AudioMenuItems;
    std::string ControlsMenuTitle;
    std::vector<std::string> ControlsMenuItems;
    std::string ControlsMenuNewKey;
    std::string LanguageMenuTitle;
    std::string LanguageMenuRestart;
    std::string MinigamesMenuTitle;
    std::vector<std::string> MinigamesMenuItems;
    std::string BatrixWin;
    std::string BatrixWinAll;
    std::string BatrixLose;
    std::string BatrixLoseAll;
    std::string SkullNBonesWin;
    std::string SkullNBonesWinAll;
    std::string SkullNBonesLose;
    std::string SkullNBonesLoseAll;
    std::string ErrorFileNotReadable;
    std::string ErrorNoPlayer;
};

// The text with every occurrence of what replaced by with: how the screens
// fill in the placeholders the texts carry ("%1", "%FILENAME%").
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with);
