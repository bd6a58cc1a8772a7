#pragma once

#include "game/TextView.h"

#include <string>

class TWristMenu;

// The help menu: a full-screen page of six entries, each leading to a paged
// text file. It belongs to the wrist-computer window but draws over the whole
// virtual screen, with its own border and pictures.
class THelpMenuScreen {
public:
    virtual ~THelpMenuScreen() = default;

    TWristMenu* Parent = nullptr;  // supplies the renderer and the pictures
    TTextViewPtr TextView;         // reloaded for every file

    // Makes the text view, over the window's renderer and pictures.
    virtual int Init(TWristMenu* parent);
    // Until Escape; every opening starts at the first entry. Returns 0.
    virtual int MenuLoop();
    // Shows the pages of the file at url from the first; nothing when there
    // is no file. Also shows the victory pages.
    virtual int ShowTextFile(const std::string& url);
};

// The help texts of the six entries, top to bottom.
inline constexpr const char* HELP_PICTURE_DIR = "Data/Graphics/Help/";
inline constexpr const char* HELP_TEXT_FILES[] = {"Data/Text/menu.txt",  "Data/Text/game.txt",
                                                  "Data/Text/story.txt", "Data/Text/order.txt",
                                                  "Data/Text/about_qo.txt", "Data/Text/help.txt"};
constexpr int HELP_ENTRIES = 6;
