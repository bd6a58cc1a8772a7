#pragma once

#include "foundation/Renderer.h"
#include "foundation/Widgets.h"

#include <memory>
#include <string>
#include <vector>

// The map editor's modal dialog for a level's size, title, tile set,
// background picture with its scroll modes, and music. It only edits its own
// widgets and says whether the user confirmed; the editor copies values
// between the widgets and the level. The widgets keep their contents
// between uses.
class TPropertiesMenu {
public:
    int TextColor = 0;          // 0xRRGGBB: labels and text fields
    int BackColor = 0xFCFCFC;   // 0xRRGGBB: background of the text fields
    int X = 0, Y = 0;           // top-left corner of the window's content area
    int MenuPos = 0;            // selected row, 0 to 9
    TRendererPtr Rend;
    std::shared_ptr<TEdit> EditMapWidth;
    std::shared_ptr<TEdit> EditMapHeight;
    std::shared_ptr<TEdit> EditMapTitle;
    std::shared_ptr<TComboBox> ComboMapTileSet;
    std::shared_ptr<TComboBox> ComboMapBackground;
    std::shared_ptr<TComboBox> ComboMapBackgroundScrollX;
    std::shared_ptr<TComboBox> ComboMapBackgroundScrollY;
    std::shared_ptr<TComboBox> ComboMapMusic;
    std::shared_ptr<TButton> ButtonOK;
    std::shared_ptr<TButton> ButtonCancel;

    virtual ~TPropertiesMenu() = default;

    // "[kein Hintergrund]", then the pictures of "Data/Graphics/Backgrounds/".
    virtual std::vector<std::string> GetBackgroundList();
    // The ".til" files of "Data/Tileset/".
    virtual std::vector<std::string> GetTilesetList();
    // "[keine Musik]", then every file of "Data/Music/".
    virtual std::vector<std::string> GetMusicList();
    // Builds the widgets; the lists are read here, once.
    virtual void Init(TRendererPtr rend);
    // The dialog on a cleared screen.
    virtual void Draw();
    // 1 when left with "OK", 0 with "Abbrechen" or Escape.
    virtual int MenuLoop();
};

using TPropertiesMenuPtr = std::shared_ptr<TPropertiesMenu>;

// The items of the lists that stand for "none".
constexpr const char* PROPS_NO_BACKGROUND = "[kein Hintergrund]";
constexpr const char* PROPS_NO_MUSIC = "[keine Musik]";
// Before the name of a level's file that is not there, in the entry the
// editor adds for it: first, so that a long name cannot push it out of the
// list's box.
constexpr const char* PROPS_MISSING_FILE = "[Datei fehlt] ";

constexpr const char* PROPS_TILESET_FOLDER = "Data/Tileset/";
constexpr const char* PROPS_BACKGROUND_FOLDER = "Data/Graphics/Backgrounds/";
constexpr const char* PROPS_MUSIC_FOLDER = "Data/Music/";

void PropertiesMenuModuleInit();
