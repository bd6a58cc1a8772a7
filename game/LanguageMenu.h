#pragma once

#include "game/WristMenu.h"

// The language files of the data folder, the one in use marked; choosing
// one loads it at once. Screens built before keep their titles and items
// until the program restarts, which the screen says.
class TLanguageMenu : public TWristMenuScreen {
public:
    // Returns 0.
    int MenuLoop() override;
    // MenuItems: LANGUAGE_BUILT_IN, then the names of the language files.
    virtual int GetLanguages();
    // State 0 for the language in use (entry 0 when none matches), 1 for
    // the others.
    virtual int MarkLanguage();
};

inline constexpr const char* LANGUAGE_FOLDER = "Data/Languages/";
inline constexpr const char* LANGUAGE_BUILT_IN = "English (Default)";
// The list counts its entries in a byte.
constexpr size_t LANGUAGE_MAX_FILES = 255;
