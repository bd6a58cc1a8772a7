/*
 * Creates, opens, imports, edits and saves tile sets through menus and a form driven by the
 * keyboard. MainLoop offers the start menu, and each of its choices but the last tries to put a
 * tile set into TileSet; on success EditLoop runs the form on it. There slot_, CurrentTile and
 * row_ say what is being edited: EnterRow changes the data, UpdateEdits copies it back into the
 * text fields, and DrawForm shows both. An empty FileName means that saving has to ask for a path.
 * Closing the window sets two flags, which the loops turn into a question about saving and then
 * into an exit.
 */
#include "editors/TileEditor.h"

#include "editors/TilePreload.h"
#include "foundation/CloseRoute.h"
#include "foundation/Dialogs.h"
#include "foundation/GlobalConsts.h"
#include "foundation/IniParser.h"
#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Log.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Png.h"
#include "platform/Stream.h"
#include "platform/System.h"
#include "world/CollisionPictures.h"
#include "world/CollisionShapes.h"
#include "world/TileSize.h"

#include <algorithm>

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kRows = 12;
// Rows shown while the current slot is empty: the tile set rows and ID.
constexpr int kLastEmptySlotRow = 4;
// Chip-set pictures are cut into cells of this size, whatever the tile size.
constexpr int kChipCell = 16;
// Pictures larger than this are not copied into the tile set folder.
constexpr int64_t kMaxPictureFile = int64_t{256} * 1024 * 1024;

constexpr const char* kSelectStatus = "ENTER: Select, ESC: Cancel";
constexpr const char* kInfoText =
    "This area will be used in later versions to display some information on the properties you are editing.";

float F(int v) { return static_cast<float>(v); }

// A non-negative remainder, for the byte-sized fields.
int Mod(int32_t v, int m) { return ((v % m) + m) % m; }

// An empty tile table of n slots, bounded by what a tile set file may hold.
void ResizeTable(TTileSet& ts, int32_t maxTile) {
    // MaxTile is the index of the last slot, so the table has one slot more: 99 gives 100 slots
    // and -1 none. On a table already in use, tiles below the new end stay, those beyond it are
    // dropped, and added slots are null.
    ts.MaxTile = std::clamp<int32_t>(maxTile, -1, TILESET_MAX_TILE);
    ts.Tiles.resize(static_cast<size_t>(ts.MaxTile + 1));
}

// A ToggleTile of -1 means that the tile has no partner. The animation starts with a single frame,
// the given picture cell.
TTilePtr NewTile(int32_t id, int32_t cell) {
    auto t = std::make_shared<TTile>();
    t->ID = id;
    t->ToggleTile = -1;
    t->ImageIndex = {cell};
    return t;
}

std::shared_ptr<TEdit> NewField(const TRendererPtr& rend, int x, int y, int w, int digits) {
    auto e = TEdit::Create(x, y, w, 10, rend->PaletteColor(0), rend->PaletteColor(15), rend);
    e->DrawBorder = 1;
    e->Filter = digits;
    return e;
}

void InitSelector(TAbstractTileSelector& sel, const TRendererPtr& rend, const std::string& caption,
                  const std::string& status) {
    sel.Init(rend);
    sel.Caption = caption;
    sel.Status = status;
}

} // namespace

TTileEditorPtr TTileEditor::Create() {
    TileEditorModuleInit();
    auto e = std::make_shared<TTileEditor>();
    // Its own window, at once: the tile set editor keeps no log and has no
    // graphics mode to announce.
    if (!platform::OpenGraphics(640, 480, 0, 60, 0)) EndWithoutWindow();
    e->Rend = TRenderer::Create(-1, -1);
    e->Rend->SetFrameLimit(TOOL_FRAME_LIMIT);
    e->TileSet = std::make_shared<TTileSet>();
    e->TileBG = TILESEL_BACKGROUND;
    return e;
}

// Shows a message for the slow step that follows. The Refresh is needed because the caller goes
// straight on to load or save, without drawing a frame of its own.
void TTileEditor::ShowStatus(const std::string& text) {
    platform::Cls();
    Rend->DrawMsg(text);
    Rend->Refresh();
}

// An empty failure text means success and shows nothing. The result is true when something was
// refused, so callers can leave with "if (Refuse(...)) return 0", and "return !Refuse(...)" with a
// text shows it and gives false.
bool TTileEditor::Refuse(const std::string& title, const std::string& failure) {
    if (failure.empty()) return false;
    platform::Cls();
    ShowMessageBox(title, failure, Rend);
    return true;
}

// Returns true once the folder holds the picture, whether it was there before or was copied now.
// False means that the caller must give up; the user has then seen a message or declined to
// replace a file.
bool TTileEditor::PictureIntoTileSetFolder(const std::string& picture, const std::string& title) {
    // Tile sets name their picture without a folder and find it here.
    const std::string target = platform::ResolvePath(Dir + platform::BareName(picture) + ".png");
    // A picture chosen from the tile set folder is its own target. Comparing absolute paths finds
    // this even if the two are spelled differently, and saves reading the file.
    if (platform::AbsolutePath(platform::ResolvePath(picture)) == platform::AbsolutePath(target)) return true;
    std::string bytes, there;
    // The size is tested before the read, so an oversized file is not loaded into memory first.
    if (platform::GetFileSize(picture) > kMaxPictureFile || !platform::ReadWholeFile(picture, bytes))
        return !Refuse(title, "The picture could not be read.\nFile: " + picture);
    if (platform::GetFileType(target) != platform::FileType::None) {
        // An existing file with the same bytes needs no question. If it differs or cannot be read,
        // the user decides.
        if (platform::ReadWholeFile(target, there) && there == bytes) return true;
        const int choice = ChoiceMenu("Replace " + target + "?", {"Replace", "Cancel"}, Rend);
        // Anything but "Replace" counts as no, also leaving the menu with Escape.
        if (choice != 0) return false;
    }
    if (!platform::WriteFileAtomic(target, bytes))
        return !Refuse(title, "The picture could not be copied to " + target + ":\nno tile set was made.");
    return true;
}

// Returns 1 when TileSet holds a new set ready for editing, 0 when the user cancelled or a step
// failed.
uint8_t TTileEditor::NewTileSet() {
    const int choice = ChoiceMenu("New TileSet", {"Create Empty TileSet", "Create Tile for Each Cell", "Cancel"}, Rend);
    if (choice != 0 && choice != 1) return 0;
    const std::string path = platform::RequestFile("Open Image File", "PNG file:png", false, Dir);
    if (path.empty()) return 0;
    // Made aside: a picture that cannot be used leaves the editor as it was.
    auto tileSet = std::make_shared<TTileSet>();
    tileSet->ImageFile = platform::BareName(path);
    ShowStatus("Loading Graphics...");
    if (Refuse("New TileSet", tileSet->TryLoadGraphics(platform::ExtractDir(path)))) return 0;
    // The copy comes after the picture has proved loadable, so an unusable one does not land in
    // the tile set folder.
    if (!PictureIntoTileSetFolder(path, "New TileSet")) return 0;
    TileSet = tileSet;
    FileName = "";
    ShowStatus("Creating Tiles...");
    // Both choices start with one empty slot, number 0. The second then makes a slot for each
    // picture cell: 300 cells give MaxTile 299, with tile i showing cell i.
    ResizeTable(*TileSet, 0);
    if (choice == 1) {
        // A tile set file holds at most TILESET_MAX_TILE + 1 tiles; cells of
        // a bigger picture get none.
        ResizeTable(*TileSet, TileSet->TileCells - 1);
        for (int32_t i = 0; i <= TileSet->MaxTile; ++i) TileSet->Tiles[static_cast<size_t>(i)] = NewTile(i, i);
    }
    return 1;
}

void TTileEditor::PreloadPics() { PreloadTilePictures(*Rend, *TileSet); }

uint8_t TTileEditor::OpenTileSet() {
    const std::string path =
        platform::RequestFile("Open TileSet", "TileSet file:til; TileSet INI file:ini", false, Dir);
    if (path.empty()) return 0;
    // Lower-casing lets names such as "WORLD.TIL" pass the comparison below.
    const std::string ext = LowerAscii(platform::ExtractExt(path));
    if (ext != "til" && ext != "ini") return 0;
    const bool ini = ext == "ini";
    ShowStatus(ini ? "Loading TileSet INI..." : "Loading TileSet...");
    // A file that cannot be read is reported; the tile set stays as it was.
    if (Refuse("Open TileSet", ini ? TileSet->TryLoadTilesetIni(path) : TileSet->TryLoadTileset(path))) return 0;
    // The INI form is read only: it is saved as a new ".til" file.
    FileName = ini ? "" : path;
    return 1;
}

// Returns 1 only when the file was written. EscapeMenu relies on this to stay in the editor if a
// save is cancelled or fails.
uint8_t TTileEditor::Save(uint8_t saveAs) {
    std::string path = FileName;
    if (path.empty() || saveAs == 1) path = platform::RequestFile("Save TileSet as", "TileSet file:til", true, Dir);
    // Cancelled: nothing is written, and the tile set has no file name any
    // more, so the next Save asks again.
    if (path.empty()) {
        FileName = "";
        ClearKeys();
        return 0;
    }
    ShowStatus("Saving TileSet...");
    if (TileSet->SaveTileset(path) != 0) {
        // The file that was there is intact; the user must know the edits
        // are not in it.
        ShowMessageBox("Save TileSet", "TileSet could not be saved.\nFile: " + path, Rend);
        ClearKeys();
        return 0;
    }
    // The new name is taken over after the write succeeded, so a failed "Save As" leaves the
    // former name in place.
    FileName = path;
    ClearKeys();
    return 1;
}

void TTileEditor::UpdateEdits() {
    // The fields are created in EditLoop; before that there is nothing to fill.
    if (!EditImageFile) return;
    EditImageFile->Text = TileSet->ImageFile;
    EditMaxTile->Text = std::to_string(TileSet->MaxTile);
    EditEdgeTile->Text = std::to_string(TileSet->EdgeTile);
    if (!CurrentTile) return;
    const TTile& t = *CurrentTile;
    // TileInfo packs two values: bit 7 is the "InFront" flag and the lower seven bits are the tile
    // type, so 130 shows as 1 and 2. The order here must match the labels in DrawForm and the
    // Edits indices in EnterRow.
    const int values[7] = {t.ID, t.Collision, t.TileInfo / 128, t.TileInfo % 128, t.TileGroup, t.ToggleTile, t.AnimDelay};
    for (size_t i = 0; i < Edits.size(); ++i) Edits[i]->Text = std::to_string(values[i]);
}

// Makes a slot current. An empty slot, or a number outside the table, gives a null CurrentTile,
// which the form shows as "NOT IN LIST".
void TTileEditor::SelectSlot(int slot) {
    slot_ = slot;
    CurrentTile = slot >= 0 && static_cast<size_t>(slot) < TileSet->Tiles.size() ? TileSet->Tiles[static_cast<size_t>(slot)]
                                                                                 : nullptr;
    UpdateEdits();
}

// Gives true and a value only if the input ended with Enter. Otherwise value stays untouched, and
// the abandoned text remains in the field until UpdateEdits, at the end of EnterRow, writes the
// real number back.
bool TTileEditor::EditNumber(TEdit& edit, int32_t& value) {
    if (edit.EditText() != kKeyEnter) return false;
    value = FieldNumber(edit.Text);
    return true;
}

void TTileEditor::DrawForm() {
    TRenderer& r = *Rend;
    const int tw = TW(), th = TH();
    const int half = static_cast<int>(r.Width / 2);
    r.SetClsColor16(15);
    platform::Cls();
    r.SetColor16(0);
    r.DrawTxt("TILESET INFO", 10, 0);
    r.DrawTxt("Tile Image:", 10, 10);
    r.DrawTxt("Max Tile:", 10, 34);
    r.DrawTxt("Edge Tile:", 10, 48);
    EditImageFile->Draw(0);
    EditMaxTile->Draw(0);
    EditEdgeTile->Draw(0);
    // EdgeTile may lie past the end of a table that RowMaxTile has shortened, so it is compared
    // with MaxTile before the lookup.
    TTile* edge = TileSet->EdgeTile <= TileSet->MaxTile ? TileSet->GetTile(TileSet->EdgeTile) : nullptr;
    if (edge) {
        r.SetColorValue(TileBG);
        r.DrawRec(129, 45, F(tw + 2), F(th + 2));
        r.SetColorValue(kWhite);
        if (!edge->ImageIndex.empty()) r.DrawImg(TileSet->TilePic, 130, 46, edge->ImageIndex[0]);
        r.SetColor16(0);
    }
    r.DrawTxt("Current Tile: " + std::to_string(slot_), 10, 64);
    r.DrawRec(F(half - 1), 0, 1, r.Height);
    r.DrawTxtRect(kInfoText, F(half + 4), 0, r.Width - F(half + 4), r.Height, 0, 0);

    if (CurrentTile) {
        const TTile& t = *CurrentTile;
        static const char* const labels[8] = {"ID:",        "Collision:",  "InFront:",   "TileType:",
                                              "ToggleGrp:", "ToggleTile:", "AnimDelay:", "Image(s):"};
        for (int i = 0; i < 8; ++i) r.DrawTxt(labels[i], 10, F(78 + 14 * i));
        for (const auto& e : Edits) e->Draw(0);
        const int frames = static_cast<int>(t.ImageIndex.size());
        // If the animation has more frames than fit, the last place shows dots instead of a
        // picture: with room for 19, a tile of 25 frames shows 18 pictures and "...".
        const int shown = std::min(frames, framesPerLine_);
        r.SetColorValue(TileBG);
        r.DrawRec(129, 88, F(tw + 2), F(th + 2));
        r.DrawRec(129, 144, F(tw + 2), F(th + 2));
        r.DrawRec(9, 189, F(tw * shown + 2), F(th + 2));
        r.SetColorValue(kWhite);
        r.DrawImg(ColSel->Image, 130, 89, t.Collision);
        r.DrawImg(TileSet->TilePic, 130, 145, TileSet->GetImageIndex(TileSet->GetToggledTile(t.ID)));
        for (int i = 0; i < shown; ++i) {
            const float x = F(10 + i * tw);
            if (i == shown - 1 && frames > framesPerLine_) r.DrawTxt("...", x, 190);
            else r.DrawImg(TileSet->TilePic, x, 190, t.ImageIndex[static_cast<size_t>(i)]);
        }
    } else {
        r.DrawTxt("NOT IN LIST", 10, 80);
    }
    r.SetColor16(12);
    // Form rows are 14 pixels apart, the same step as the labels and fields, so row_ alone gives
    // the marker's height: row 4 is at 24 + 56 = 80, beside "ID:".
    r.DrawRec(3, F(24 + 14 * row_), 4, 4);
    r.SetColorValue(kWhite);
}

// Changes the table size, with at least one slot left for the form to stand on. The tile selector
// keeps its own count and has to be told. If the current slot was cut off, the last one becomes
// current: slot 50 with a new maximum of 30 moves to 30.
void TTileEditor::RowMaxTile() {
    int32_t n = 0;
    if (!EditNumber(*EditMaxTile, n)) return;
    // Bounded by what a tile set file may hold (a bigger table would not
    // read back).
    ResizeTable(*TileSet, std::max(n, 0));
    TileSel->TileCount = TileSet->MaxTile + 1;
    SelectSlot(std::min(slot_, TileSet->MaxTile));
}

// On an empty slot, Enter creates a tile there. On a filled one, a new ID moves the tile to the
// slot of that number and replaces what was there; numbers outside the table are ignored.
void TTileEditor::RowID() {
    if (!CurrentTile) {
        CurrentTile = NewTile(slot_, 0);
        TileSet->Tiles[static_cast<size_t>(slot_)] = CurrentTile;
        return;
    }
    int32_t n = 0;
    if (!EditNumber(*Edits[0], n) || n < 0 || n > TileSet->MaxTile || n == CurrentTile->ID) return;
    // A tile's ID and its slot number must agree, so slot, ID and the new slot change together,
    // and the selection follows the tile.
    TileSet->Tiles[static_cast<size_t>(slot_)] = nullptr;
    CurrentTile->ID = n;
    TileSet->Tiles[static_cast<size_t>(n)] = CurrentTile;
    SelectSlot(n);
}

// Needs a current tile, which EnterRow checks before it gets here. The selector is shared with the
// edge tile and current tile rows, so its caption is changed for this call and then put back.
void TTileEditor::RowToggleTile() {
    TTile& t = *CurrentTile;
    const std::string caption = TileSel->Caption;
    TileSel->Caption = "Select Toggle Tile";
    const int chosen = TileSel->SelTile(t.ToggleTile == -1 ? t.ID : t.ToggleTile);
    TileSel->Caption = caption;
    if (chosen == -1) return;
    // Choosing the tile itself is stored as -1, the mark for "no partner"; the selector opens on
    // the tile's own number in that case.
    t.ToggleTile = chosen == t.ID ? -1 : chosen;
}

// Acts on the marked row. Rows 1 to 4 work on an empty slot too, while the later ones need a tile.
// Row 0, the picture's name, has no action.
void TTileEditor::EnterRow() {
    int32_t n = 0;
    const int32_t maxTile = TileSet->MaxTile;
    if (row_ == 1) {
        RowMaxTile();
    } else if (row_ == 2) {
        const int chosen = TileSel->SelTile(TileSet->EdgeTile);
        // The test leaves out both a cancelled selection, which gives -1, and numbers beyond the
        // table.
        if (chosen >= 0 && chosen <= maxTile) TileSet->EdgeTile = chosen;
    } else if (row_ == 3) {
        const int chosen = TileSel->SelTile(slot_);
        if (chosen >= 0 && chosen <= maxTile) SelectSlot(chosen);
    } else if (row_ == 4) {
        RowID();
    } else if (CurrentTile) {
        TTile& t = *CurrentTile;
        switch (row_) {
        case 5: {
            const int chosen = ColSel->SelTile(t.Collision);
            if (chosen != -1) t.Collision = static_cast<uint8_t>(chosen);
            break;
        }
        case 6:
            // Flips the "InFront" flag alone; the tile type in the lower bits stays.
            t.TileInfo ^= 0x80;
            break;
        case 7:
            // The type is reduced to seven bits so that it cannot spill into the flag: entering
            // 130 on a value of 0x85 gives 0x80 + 2 = 0x82.
            if (EditNumber(*Edits[3], n)) t.TileInfo = static_cast<uint8_t>((t.TileInfo & 0x80) + Mod(n, 128));
            break;
        case 8:
            if (EditNumber(*Edits[4], n)) t.TileGroup = static_cast<uint8_t>(Mod(n, 256));
            break;
        case 9:
            RowToggleTile();
            break;
        case 10:
            if (EditNumber(*Edits[6], n)) t.AnimDelay = static_cast<uint8_t>(Mod(n, 256));
            break;
        case 11:
            t.ImageIndex = AnimEdit->EditAnims(t.ImageIndex);
            break;
        default:
            break;
        }
    }
    // Brings all fields in line with the data, after a change as well as after an input that was
    // abandoned or reduced.
    UpdateEdits();
}

// Returns true when the form should be left. Saving alone stays in the form, and the two "& Quit"
// choices leave only if Save reports success.
bool TTileEditor::EscapeMenu() {
    // Cleared before the menu opens, so that finding it set afterwards means the window was closed
    // again while the menu was up.
    askPending_ = false;
    const int choice = ChoiceMenu(
        "Save Changes & Quit?", {"Save", "Save As", "Save & Quit", "Save As & Quit", "Quit Without Saving", "Cancel"}, Rend);
    bool leave = false;
    switch (choice) {
    case 0: Save(0); break;
    case 1: Save(1); break;
    case 2: leave = Save(0) == 1; break;
    case 3: leave = Save(1) == 1; break;
    case 4: leave = true; break;
    default: break;  // Cancel; Escape does nothing
    }
    // A closed window is answered by the choice, unless it was closed again
    // meanwhile; leaving keeps it, so the start menu quits too.
    if (!leave && !askPending_) quitRequested_ = false;
    return leave;
}

// Runs the form on TileSet until EscapeMenu allows leaving. Selectors and fields are made anew for
// each run, because they hold on to the tile set and pictures of that run.
int TTileEditor::EditLoop() {
    // The form needs a slot to stand on; a tile set without any (an INI
    // form without tiles, an empty chip-set) gets an empty slot 0.
    if (TileSet->MaxTile < 0) ResizeTable(*TileSet, 0);
    // The table is brought to the length that MaxTile states, since the row methods index it by
    // slot number without a further check.
    TileSet->Tiles.resize(static_cast<size_t>(TileSet->MaxTile + 1));

    ColSel = std::make_shared<TImageSelector>();
    InitSelector(*ColSel, Rend, "Select Collision", kSelectStatus);
    ColSel->Image = LoadCollisionPictures();
    ColSel->TileCount = COLLISION_SHAPES;
    TileSel = std::make_shared<TTileSelector>();
    InitSelector(*TileSel, Rend, "Select Tile", kSelectStatus);
    TileSel->TileSet = TileSet;
    TileSel->TileCount = TileSet->MaxTile + 1;
    // The tile selector shares the collision pictures, so ColSel has to be set up first; likewise
    // ImgSel before AnimEdit.
    TileSel->ColPic = ColSel->Image;
    TileSel->DrawGrid = 1;
    ImgSel = std::make_shared<TImageSelector>();
    InitSelector(*ImgSel, Rend, "Select Image", kSelectStatus);
    ImgSel->Image = TileSet->TilePic;
    ImgSel->TileCount = TileSet->TileCells;
    AnimEdit = std::make_shared<TAnimEditor>();
    InitSelector(*AnimEdit, Rend, "Edit Animation",
                 "SPACE: Select Image, NUM+: More Frames, NUM-: Less Frames, ENTER: Accept, ESC: Cancel");
    AnimEdit->ImgSel = ImgSel;
    AnimEdit->TileSet = TileSet;

    for (int i = 0; i < static_cast<int>(Edits.size()); ++i) Edits[static_cast<size_t>(i)] = NewField(Rend, 80, 78 + 14 * i, 40, 1);
    EditImageFile = NewField(Rend, 10, 20, 140, 0);
    EditMaxTile = NewField(Rend, 80, 34, 40, 1);
    EditEdgeTile = NewField(Rend, 80, 48, 40, 1);

    if (GameConsts->EDIT_PRELOADPICS == 1) PreloadPics();
    // Keys left over from the menus are dropped, or the Enter that chose a file could act on the
    // form.
    ClearKeys();
    row_ = 0;
    // This has to follow the creation of the fields, because it fills them through UpdateEdits.
    SelectSlot(0);
    const int half = static_cast<int>(Rend->Width / 2);
    // The strip of frames must end before the dividing line: in a window 640 wide with 16-pixel
    // tiles, (320 - 10) / 16 gives 19.
    framesPerLine_ = ((half - 10) / TW()) % 256;

    // Only keys change the form: the frames between them are not drawn.
    bool draw = true;
    for (;;) {
        if (draw) DrawForm();
        const bool empty = !CurrentTile;
        bool acted = true;
        // A closed window is dealt with before any key, so that the save question comes first.
        if (askPending_) {
            if (EscapeMenu()) break;
        } else if (Repeats(kKeyUp)) {
            row_ = (row_ + kRows - 1) % kRows;
            // An empty slot offers rows 0 to 4 only. Up from row 0 wraps to 11 and is pulled back
            // to 4; Down from row 4 reaches 5 and goes on to 0.
            if (empty && row_ > kLastEmptySlotRow) row_ = kLastEmptySlotRow;
        } else if (Repeats(kKeyDown)) {
            row_ = (row_ + 1) % kRows;
            if (empty && row_ > kLastEmptySlotRow) row_ = 0;
        } else if (Repeats(kKeyPageDown)) {
            if (slot_ < TileSet->MaxTile) {
                SelectSlot(slot_ + 1);
                // Moving the marker to the "Current Tile" row also keeps it on a row that exists
                // if the new slot is empty.
                row_ = 3;
            }
        } else if (Repeats(kKeyPageUp)) {
            if (slot_ > 0) {
                SelectSlot(slot_ - 1);
                row_ = 3;
            }
        } else if (platform::KeyHit(kKeyEnter)) {
            EnterRow();
        } else if (platform::KeyHit(kKeyEscape)) {
            if (EscapeMenu()) break;
        } else {
            acted = false;
        }
        Rend->Refresh(draw);
        draw = acted;
    }
    ClearKeys();
    return 0;
}

// Builds a tile set from the collision numbers in s, for a picture of columns by rows cells. The
// result has no picture yet; ImportChipSet adds it. Null means that the file holds more entries
// than a tile table may have.
TTileSetPtr ReadChipSet(platform::Stream& s, int columns, int rows) {
    // One collision byte in every 4-byte integer; a trailing part is ignored.
    const int64_t count = s.Remaining() / 4;
    // Tested on the 64-bit count, before the cast below could cut a large one down to something
    // that looks valid.
    if (count - 1 > TILESET_MAX_TILE) return nullptr;
    const int32_t n = static_cast<int32_t>(count);
    auto ts = std::make_shared<TTileSet>();
    ResizeTable(*ts, n - 1);
    // Column by column; a cell beyond the table (the picture holds more
    // cells than the file integers) gets no tile.
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int32_t v = s.ReadInt();
            // The file runs down the columns, while tile numbers run along the rows. With 8
            // columns, the second integer belongs to column 0, row 1, and so to tile 8.
            const int32_t id = r * columns + c;
            // The skip comes after the read, so that the next cell still gets its own integer.
            if (id >= n) continue;
            TTilePtr t = NewTile(id, id);
            // One byte is kept, and negative numbers wrap into range: 300 becomes 44 and -1
            // becomes 255.
            t->Collision = static_cast<uint8_t>(Mod(v, 256));
            ts->Tiles[static_cast<size_t>(id)] = t;
        }
    }
    return ts;
}

// Returns 1 when TileSet has been replaced by the imported one. The parts are gathered in sheet
// and tileSet, so leaving early keeps the previous tile set.
uint8_t TTileEditor::ImportChipSet() {
    const std::string path = platform::RequestFile("Open ChipSet", "ChipSet file:zlc", false, Dir);
    if (path.empty()) return 0;
    ShowStatus("Importing ChipSet...");
    platform::StreamPtr s = platform::OpenStream(path);
    if (!s) return 0;
    // The picture beside it, under the same name, becomes the tile set's
    // sheet; it is copied into the tile set folder where it lies elsewhere,
    // once everything else is known to be usable.
    auto sheet = std::make_shared<TTileSet>();
    sheet->ImageFile = platform::BareName(path);
    if (Refuse("Import ChipSet", sheet->TryLoadGraphics(platform::ExtractDir(path)))) return 0;
    const std::string picturePath = platform::ExtractDir(path) + sheet->ImageFile + ".png";
    platform::PixelBuffer picture;
    if (Refuse("Import ChipSet",
               platform::LoadPng(picturePath, picture) ? "" : "ChipSet image could not be read.\nFile: " + picturePath))
        return 0;
    // The picture is loaded a second time as plain pixels because its size gives the grid.
    // Division drops an incomplete cell at the edge: 100 pixels make 6 columns.
    TTileSetPtr tileSet = ReadChipSet(*s, picture.Width() / kChipCell, picture.Height() / kChipCell);
    s.reset();
    // The order of the two tests matters: a chip-set with too many entries is refused before its
    // picture is copied.
    if (Refuse("Import ChipSet", tileSet ? "" : "ChipSet file holds too many tiles.\nFile: " + path) ||
        !PictureIntoTileSetFolder(picturePath, "Import ChipSet"))
        return 0;
    tileSet->ImageFile = sheet->ImageFile;
    tileSet->TilePic = sheet->TilePic;
    tileSet->TileCells = sheet->TileCells;
    TileSet = tileSet;
    // Without a name, the first Save asks where the imported set should go.
    FileName = "";
    return 1;
}

// Called when the window is closed. One flag ends MainLoop, the other makes EditLoop ask about
// unsaved changes first; EscapeMenu may withdraw the first if the user decides to stay.
void TTileEditor::RequestQuit() {
    quitRequested_ = true;
    askPending_ = true;
    // Every modal loop of the editor ends on Escape without a change.
    PressEscape(true);
}

int TTileEditor::MainLoop() {
    quitRequested_ = askPending_ = false;
    // The route calls into this object, so it is kept local and lasts no longer than the loop.
    const TCloseRoute closeRoute([this] { RequestQuit(); });
    while (!quitRequested_) {
        // DrawForm sets a different clear colour, so the menu's own is restored on each round.
        Rend->SetClsColorValue(0);
        const int choice =
            ChoiceMenu(platform::AppTitle(), {"New TileSet", "Edit TileSet", "Import ChipSet", "Quit"}, Rend);
        // Closing the window also ends the menu, so the request is checked before the choice is
        // looked at.
        if (quitRequested_) break;
        uint8_t ready = 0;
        if (choice == 0) ready = NewTileSet();
        else if (choice == 1) ready = OpenTileSet();
        else if (choice == 2) ready = ImportChipSet();
        else break;
        // A cancelled or failed choice gives 0 and leads back to the menu without opening the
        // form.
        if (ready == 1) EditLoop();
    }
    platform::Cls();
    Rend->DrawMsg("Quitting...");
    Rend->Refresh();
    return 0;
}

// The flag makes repeated calls harmless; Create makes one each time an editor is built.
void TileEditorModuleInit() {
    static bool done = false;
    if (done) return;
    done = true;
    GuiModuleInit();
    TileSetModuleInit();
}
