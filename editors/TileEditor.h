#pragma once

#include "editors/TileSelectors.h"
#include "foundation/Renderer.h"
#include "foundation/Widgets.h"
#include "world/TileSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TTileEditor;
using TTileEditorPtr = std::shared_ptr<TTileEditor>;

// The tile set editor: a start menu (new tile set from a picture, open a
// ".til" or INI tile set, import a chip-set), then a form of twelve rows that
// edits the tile set property by property; tile sets are saved as ".til".
class TTileEditor {
public:
    virtual ~TTileEditor() = default;

    TRendererPtr Rend;
    TTileSetPtr TileSet;
    TTilePtr CurrentTile;  // the tile in the current slot; null when it is empty
    std::shared_ptr<TImageSelector> ColSel;
    std::shared_ptr<TImageSelector> ImgSel;
    std::shared_ptr<TTileSelector> TileSel;
    std::shared_ptr<TAnimEditor> AnimEdit;
    // ID, Collision, InFront, TileType, ToggleGrp, ToggleTile, AnimDelay.
    std::array<std::shared_ptr<TEdit>, 7> Edits;
    std::shared_ptr<TEdit> EditMaxTile, EditEdgeTile, EditImageFile;
    std::string Dir = "Data/Tileset/";  // start folder of every file requester
    std::string FileName;               // where Save writes; "" = not chosen yet
    int TileBG = 0;

    // Opens the editor's 640 x 480 window with a renderer of the game's
    // virtual size; ends the program (exit code 255) when the window does
    // not open.
    static TTileEditorPtr Create();
    // 1 when a tile set is ready to edit. A picture or file that cannot be
    // used is reported with its reason and the tile set stays as it was.
    virtual uint8_t NewTileSet();
    virtual void PreloadPics();
    virtual uint8_t OpenTileSet();
    // 1 when the tile set was written; asks for a file name when there is
    // none yet or saveAs is 1. A cancelled question leaves no file name; a
    // failed write keeps the name there was.
    virtual uint8_t Save(uint8_t saveAs);
    virtual void UpdateEdits();
    // The form; 0 when the user leaves it.
    virtual int EditLoop();
    virtual uint8_t ImportChipSet();
    // 0 when the user quits. Closing the window meanwhile goes the same way
    // as Escape: the form asks whether to save first.
    virtual int MainLoop();

    // The current slot of the form.
    int CurrentSlot() const { return slot_; }

private:
    // Clears the screen and shows a one-line message box for one frame.
    void ShowStatus(const std::string& text);
    // A failure's reason in a message box; false when there is none.
    bool Refuse(const std::string& title, const std::string& failure);
    // Tile sets name their picture without a folder: one from elsewhere is
    // copied into Dir (asking before a different file of its name is
    // replaced). False when it is not there (the user told or cancelled).
    bool PictureIntoTileSetFolder(const std::string& picture, const std::string& title);
    // The form's pass: drawing, then one key.
    void DrawForm();
    // Enter on a row; the Escape menu (1: leave the form).
    void EnterRow();
    bool EscapeMenu();
    void SelectSlot(int slot);
    // Runs the text field; true (and the number in value) when accepted.
    bool EditNumber(TEdit& edit, int32_t& value);
    void RowMaxTile();
    void RowID();
    void RowToggleTile();
    // The window's close button: every modal loop ends as with Escape, then
    // the form asks whether to save and the start menu quits.
    void RequestQuit();

    int slot_ = 0;
    int row_ = 0;
    int framesPerLine_ = 0;
    bool quitRequested_ = false;  // the window was closed: quit once it is safe
    bool askPending_ = false;     // the form has not asked about it yet
};

// The tile set of a chip-set file over a picture of columns x rows cells of
// 16 x 16: one tile per 4-byte integer, its collision the low byte, cells
// taken column by column. Null when the file holds more tiles than a tile
// set can. The picture's name and cells are the caller's.
TTileSetPtr ReadChipSet(platform::Stream& s, int columns, int rows);

// The unit's start-up: the widgets and the tile sets first.
void TileEditorModuleInit();
