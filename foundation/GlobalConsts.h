#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The constants of "Data/game.ini": the game's title, screen and tile sizes,
// palette, menu and window layout, game-state limits and actor physics.
// Every key has a built-in default, so the program runs without the file;
// a size, position or physics value outside what a screen or a movement can
// be takes its default too.
class TIniParser;

class TGlobalConsts {
public:
    // Reads "Data/game.ini" (relative to the program's folder).
    static std::shared_ptr<TGlobalConsts> Create();
    // Reads the constants from any INI source (a path or "incbin::" name).
    static std::shared_ptr<TGlobalConsts> CreateFrom(const std::string& url);
    static std::shared_ptr<TGlobalConsts> CreateFromIni(TIniParser& ini);

    std::string GAMETITLE{};
    std::string TITLE_IMAGE{};
    uint8_t PLAYENGINEINTRO{};
    uint8_t EDIT_PRELOADPICS{};
    uint8_t EDIT_OPTIMIZEMAPS{};
    int32_t EDIT_MAPEDIT_WINWIDTH{};
    int32_t EDIT_MAPEDIT_WINHEIGHT{};
    std::string DEF_LANGUAGE{};
    float GR_WIDTH{};
    float GR_HEIGHT{};
    int32_t DEF_GWIDTH{};
    int32_t DEF_GHEIGHT{};
    int32_t DEF_GBITS{};
    int32_t DEF_GHERTZ{};
    int32_t DEF_MAXFPS{};
    int32_t DEF_WINDOWED{};
    float DEF_MUSICVOL{};
    float DEF_SOUNDVOL{};
    uint8_t MAX_AMMO{};
    uint8_t MAX_LIVES{};
    uint8_t DEF_AMMO{};
    uint8_t DEF_LIVES{};
    int32_t DEF_NEXT_LIFE_SCORE{};
    uint8_t DEF_NEXT_LIFE_DROPS{};
    std::vector<int32_t> ColorTable;
    std::string MENU_BG_IMAGE{};
    int32_t MENU_POSX{};
    int32_t MENU_POSY{};
    int32_t MENU_WIDTH{};
    int32_t MENU_HEIGHT{};
    int32_t MENU_BACKCOLOR{};
    int32_t MENU_TEXTCOLOR1{};
    int32_t MENU_TEXTCOLOR2{};
    int32_t MINICHEATS{};
    int32_t TILE_WIDTH{};
    int32_t TILE_HEIGHT{};
    int32_t WIN_BORDERSTYLE{};
    int32_t WIN_COLOR1{};
    int32_t WIN_COLOR2{};
    int32_t WIN_COLOR3{};
    int32_t WIN_BACKCOLOR{};
    int32_t WIN_TEXTCOLOR{};
    int32_t TXV_BACKCOLOR{};
    int32_t TXV_TEXTCOLOR{};
    int32_t TXV_MARGINLEFT{};
    int32_t TXV_MARGINRIGHT{};
    int32_t TXV_MARGINTOP{};
    int32_t TXV_MAXLINES{};
    int32_t TXV_LINEHEIGHT{};
    int32_t TXV_WINW{};
    int32_t TXV_WINH{};
    int32_t TXV_WINX{};
    int32_t TXV_WINY{};
    int32_t TXV_IMAGEPADDING{};
    int32_t TXV_PAGENUM_X{};
    int32_t TXV_PAGENUM_Y{};
    int32_t TXV_PAGENUM_COLOR{};
    std::string TXV_PAGENUM_FORMAT{};
    int32_t INTRO_TEXTCOLOR{};
    std::string INTRO_MUSIC{};
    std::string SCROLLER_TXT{};
    std::string SCROLLER_FONTFILE{};
    int32_t SCROLLER_FONTSIZE{};
    int32_t SCROLLER_COLOR{};
    int32_t SCROLLER_STARTBLOCK{};
    int32_t SCROLLER_SPEED{};
    std::string TF_VICTORY{};
    uint8_t HS_TEXT_COLOR{};
    uint8_t HS_BACK_COLOR{};
    int32_t HS_NAMES_X{};
    int32_t HS_NAMES_Y{};
    int32_t HS_NAMES_WIDTH{};
    int32_t HS_SCORES_X{};
    int32_t HS_SCORES_Y{};
    std::string LVL_WORLDMAP{};
    float PH_MAX_FALL_SPEED{};
    float PH_GRAVITY{};
    float PH_CW{};
};

// The one instance, built at start-up before any other code runs and only
// read afterwards (tests may replace it).
extern std::shared_ptr<TGlobalConsts> GameConsts;

void GlobalConstsModuleInit();

constexpr const char* kGameIniPath = "Data/game.ini";
