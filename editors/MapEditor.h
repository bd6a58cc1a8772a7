#pragma once

#include "editors/PropertiesMenu.h"
#include "foundation/CloseRoute.h"
#include "foundation/Renderer.h"
#include "platform/Image.h"
#include "platform/PixelBuffer.h"
#include "world/Level.h"
#include "world/MapItems.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The level editor: a start menu (new level, open level, quit) and an edit
// loop in which the mouse paints tiles into the three tile layers and places
// map items, links and markers into the info layer. Levels are read and
// written as the game reads them (TLevelMap). The window's pixels are the
// renderer's virtual pixels (scale 1).
class TMapEditor {
public:
    int WinWidth = 800, WinHeight = 600;
    int MapCamX = 0, MapCamY = 0;  // map cell in the map field's top-left corner
    int MapFieldWidth = 0, MapFieldHeight = 0, MapPosX = 0, MapPosY = 0;
    int ChipCamY = 0;  // first tile row shown in the tile selector
    int ChipFieldWidth = 0, ChipFieldHeight = 0, ChipPosX = 0, ChipPosY = 0;
    int ObjCamY = 0;  // first row shown in the object selector
    int ObjFieldWidth = 0, ObjFieldHeight = 0, ObjPosX = 0, ObjPosY = 0;
    int StatusPosY = 0;
    uint8_t StatusHeight = 0;
    TLevelMapPtr Level;
    platform::ImagePtr ColPic;     // the 23 collision shapes, 16 x 16
    platform::ImagePtr Actors;     // the object sheet, 16 x 16 cells
    platform::ImagePtr HexDigits;  // 0-9, A-F in black, 5 x 8 cells
    // Corners of a right-button drag in cells of the field dragged over;
    // SelectX1 = SelectY1 = -1: no drag.
    int SelectX1 = 0, SelectX2 = 0, SelectY1 = 0, SelectY2 = 0;
    // The selection stamped by the left button: (SArrayX + 1) x (SArrayY + 1)
    // values, [x, y]. Tile numbers in the tile modes, info values in the
    // object mode; the other mode's selection is parked.
    TLayer SelectArray;
    int SArrayX = 0, SArrayY = 0;
    TLayer TileSelectArray;
    int TSArrayX = 0, TSArrayY = 0;
    TLayer ObjSelectArray;
    int OSArrayX = 0, OSArrayY = 0;
    uint8_t SelectField = 0;  // where the drag began: 1 map, 2 tile selector, 3 object selector
    int mode = 0;             // 0 background, 1 main layer, 2 foreground, 3 info layer
    int ActorIDCount = 0;     // whole cells of the object sheet
    std::string Name;         // file the level is saved to; "" never saved
    std::string url;          // file last chosen to open
    uint8_t DrawGrid = 1;     // collision overlay
    uint8_t DrawSelectFrame = 0;
    float Transparancy = 0.5f;  // alpha of the layers other than the current one
    int CurrentMouseX = 0, CurrentMouseY = 0;
    TRendererPtr Rend;
    TPropertiesMenuPtr PropertiesMenu;
    TMapItemDictionaryPtr MapItems;

    TMapEditor() = default;
    virtual ~TMapEditor();
    TMapEditor(const TMapEditor&) = delete;
    TMapEditor& operator=(const TMapEditor&) = delete;

    // Opens the editor's window and loads its pictures, dialog and item table.
    static std::shared_ptr<TMapEditor> Create();

    // ---- set-up, files and menus ----
    virtual void Level2Properties();
    virtual void Properties2Level();
    // 1 when a level was opened; 0 when the requester was cancelled or the
    // level or its tile set could not be read (the user told, the level that
    // was open kept).
    virtual uint8_t LoadLevel();
    // The start menu; 0 when the user quits.
    virtual int MainLoop();
    // 1 when the level was written; 0 when the requester was cancelled or
    // the file could not be written (the user is told).
    virtual uint8_t SaveLevel(uint8_t saveAs);
    // The mask of the layers to save.
    virtual uint8_t LayersUsed();
    virtual void InitEditor();
    // 0 when the user leaves the level.
    virtual int EditLoop();
    // The last `digits` characters of the value as eight hexadecimal digits.
    virtual std::string HexEx(int value, int digits);
    // 1 when a new level was made; 0 when the dialog was cancelled or there
    // is no tile set to make it with (the user told).
    virtual int NewLevel();

    // ---- editing input ----
    virtual uint8_t MouseOverMap();
    virtual uint8_t MouseOverChip();
    virtual uint8_t MouseOverObj();
    // One input pass; 1 when something needs a redraw.
    virtual uint8_t UpdateInput();
    virtual void ResizeMap(int width, int height);

    // ---- drawing ----
    virtual void DrawMap();
    virtual void DrawTileSelector();
    virtual void DrawObjectSelector();
    // Stamps the selection at the pointer's cell, all or nothing.
    virtual void PlaceTiles();
    virtual void DrawPreview();
    virtual void DrawMapItem(int value, int x, int y);
    virtual void DrawHexDigits(int value, int x, int y, uint8_t digits);
    // The out-of-bounds notice.
    virtual void Beep();
    virtual void PreloadPics();
    virtual void SaveLevelPNG();
    // The level without its two-cell border, each cell as the editor draws
    // it; null when the level has no inner cells or is too large for one
    // picture (EDIT_PNG_MAX_SIDE, EDIT_PNG_MAX_PIXELS).
    virtual std::shared_ptr<platform::PixelBuffer> LevelToPixmap();

private:
    // A level name that none of a list's files holds, and the entry added
    // to the list for it.
    struct UnlistedName {
        std::string name;
        int index = -1;  // of the entry; -1: the level's name is listed
    };
    static void ShowName(TComboBox& list, const std::string& name, bool emptyIsFirst, bool onDisk,
                         UnlistedName& unlisted);
    // The name the list's selection gives the level.
    static std::string SelectedName(const TComboBox& list, bool firstIsNone, const UnlistedName& unlisted);

    TLayer& CurrentLayer();
    // The cell under the pointer in the map field (may lie outside the level).
    int PointerCellX() const;
    int PointerCellY() const;
    int CellsPerRow() const;
    // The dialog's size, or false (the user told) when a level cannot have
    // it (1 to LEVEL_MAX_SIDE cells a side).
    bool DialogSize(int& width, int& height);
    // The tile set chosen in the dialog.
    std::string DialogTileSet() const;
    // Loads the tile set of that name for the level (nothing when it is
    // loaded already); false, with the user told and the level's tile set
    // kept, when it cannot be read.
    bool ApplyTileSet(const std::string& name);
    // Runs the dialog and, on OK, applies it to the open level; a refused
    // size or tile set brings the dialog back; a cancel changes nothing
    // (the fields keep what was typed).
    void EditProperties();
    // The menu of Escape and of closing the window; true: leave the level.
    bool EscapeMenu();
    // The progress box of pre-loading and exporting, with its empty bar.
    void DrawProgressBox(const std::string& text);
    void DrawProgressBar(int width);
    // Parks the selection of one half (tile modes, object mode) and brings
    // back the other's.
    void SwitchSelection(TLayer& park, int& parkX, int& parkY, const TLayer& back, int backX, int backY);
    void OnWindowClosed();

    UnlistedName unlistedTileset_, unlistedBackground_, unlistedMusic_;
    bool editing_ = false;        // the edit loop runs
    bool closeRequested_ = false;  // the window was closed while editing
    bool quitProgram_ = false;    // end the editor at the next chance
    std::optional<TCloseRoute> closeRoute_;
};

using TMapEditorPtr = std::shared_ptr<TMapEditor>;

// The export of a level as one picture is refused beyond these sizes (a
// 4096 x 4096 level would need gigabytes): sides the picture loaders read
// back, and a quarter of a gigabyte of pixels.
constexpr int EDIT_PNG_MAX_SIDE = platform::kMaxPictureSide;
constexpr int64_t EDIT_PNG_MAX_PIXELS = int64_t{64} * 1024 * 1024;

constexpr const char* EDIT_OBJECT_SHEET = "Data/Graphics/Enemies/Enemies.png";
constexpr const char* EDIT_LEVEL_FOLDER = "Data/Levels/";
constexpr int EDIT_FIELD_COLOR = 0xFCA470;

void MapEditorModuleInit();
