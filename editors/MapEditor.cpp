// The map editor's set-up, its files and its menus.
#include "editors/MapEditor.h"

#include "foundation/Dialogs.h"
#include "foundation/GlobalConsts.h"
#include "foundation/KeyCodes.h"
#include "foundation/Log.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Png.h"
#include "platform/System.h"
#include "world/CollisionPictures.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

// Shown by NewLevel when the dialog's list of tile sets is empty, and used by ApplyTileSet as the
// failure text for an empty name.
constexpr const char* kNoTileSet = "There is no tile set in Data/Tileset/: a level needs one.";

const char* ModeName(int mode) {
    static const char* const names[] = {"Background", "Level Map", "Foreground", "Actors", "Info Layer"};
    return mode >= 0 && mode < 5 ? names[mode] : "";
}

// Whether the game finds the file the level names: folder + name + one of
// the extensions (a name that would leave the folder is never found).
bool NameOnDisk(const char* folder, const std::string& name, std::initializer_list<const char*> extensions) {
    // Tested before any path is built from the name, so a refused name never reaches the file
    // system and simply counts as missing.
    if (!platform::DataNameAllowed(name)) return false;
    for (const char* ext : extensions)
        if (platform::GetFileType(platform::ResolvePath(folder + name + ext)) == platform::FileType::File) return true;
    return false;
}

} // namespace

// Selects the first item equal to the level's name. A name that no item
// holds gets an entry of its own at the end of the list, selected, which
// says when the file is missing (the lists are read once, so a file may
// also have come later); choosing any other item replaces the name. The
// entry of the level opened before goes first.
void TMapEditor::ShowName(TComboBox& list, const std::string& name, bool emptyIsFirst, bool onDisk,
                          UnlistedName& unlisted) {
    // The old entry has to go before the search below. An entry for a file on disk holds the plain
    // name, so the search could find it, and the list would also grow with each level opened. The
    // range check keeps the erase inside the list if the list has changed since.
    if (unlisted.index >= 0 && unlisted.index < static_cast<int>(list.items.size())) {
        list.items.erase(list.items.begin() + unlisted.index);
        list.ItemCount = static_cast<int>(list.items.size());
    }
    // Index -1 sends SelectedName back to the list's own text until an entry is added again.
    unlisted = {};
    int index = -1;
    if (name.empty() && emptyIsFirst) {
        index = 0;
    } else {
        auto it = std::find(list.items.begin(), list.items.end(), name);
        if (it != list.items.end()) index = static_cast<int>(it - list.items.begin());
    }
    if (index < 0) {
        // With five items the new entry gets index 5 and ItemCount becomes 6. The bare name is
        // kept in unlisted because the text shown may carry the missing-file prefix, which must
        // not get into the level.
        index = static_cast<int>(list.items.size());
        list.items.push_back(onDisk ? name : PROPS_MISSING_FILE + name);
        list.ItemCount = index + 1;
        unlisted = {name, index};
    }
    // The clamp that follows moves TopItem only when it has to: with MaxLines 8 and index 10 the
    // allowed range is 3 to 10, so 0 becomes 3, 5 stays and 12 becomes 10.
    list.SelItem = index;
    // The selection in view when the list opens.
    list.TopItem = std::clamp(list.TopItem, std::max(0, index - std::max(list.MaxLines, 1) + 1), index);
}

// The added entry is tested first, since its text may be prefixed and only unlisted.name is the
// real name. With firstIsNone, item 0 stands for "no file" and gives an empty name, whatever its
// text says.
std::string TMapEditor::SelectedName(const TComboBox& list, bool firstIsNone, const UnlistedName& unlisted) {
    if (unlisted.index >= 0 && list.SelItem == unlisted.index) return unlisted.name;
    if (firstIsNone && list.SelItem == 0) return "";
    return list.GetText();
}

TMapEditor::~TMapEditor() = default;

// Builds the editor in dependent steps: the constants give the window size, that gives the layout
// of the fields, and the renderer is made once the window is open. The close handler comes last,
// when the members it touches are set up.
std::shared_ptr<TMapEditor> TMapEditor::Create() {
    MapEditorModuleInit();
    auto e = std::make_shared<TMapEditor>();
    e->WinWidth = GameConsts->EDIT_MAPEDIT_WINWIDTH;
    e->WinHeight = GameConsts->EDIT_MAPEDIT_WINHEIGHT;
    e->ColPic = LoadCollisionPictures();
    e->HexDigits = platform::LoadAnimImage("incbin::incbin/hexdigits.png", 5, 8, 0, 16, -1);
    e->Level = TLevelMap::Create();

    const int tw = GameConsts->TILE_WIDTH, th = GameConsts->TILE_HEIGHT;
    // A first estimate, needed to find out how many whole tile rows fit. It is replaced below,
    // once the height of the map field is known.
    e->StatusHeight = static_cast<uint8_t>((th + 4) % 256);
    e->StatusPosY = e->WinHeight - e->StatusHeight;
    e->ChipPosX = 0;
    e->ChipPosY = 10;
    e->ChipFieldWidth = 288;
    e->ChipFieldHeight = ((e->WinHeight - (10 + e->StatusHeight)) / th) * th;
    e->MapPosY = 10;
    e->MapFieldWidth = ((e->WinWidth - 288) / tw) * tw;
    e->MapFieldHeight = ((e->WinHeight - (10 + e->StatusHeight)) / th) * th;
    // The map field is a whole number of tiles wide and sits at the right edge, so leftover pixels
    // fall between it and the selector. With 16-pixel tiles, a width of 810 leaves 522, the field
    // takes 512 and starts at 298.
    e->MapPosX = e->WinWidth - e->MapFieldWidth;
    // The status bar takes all that the rows leave over. At a height of 600 with 16-pixel tiles
    // the estimate is 20, 35 rows take 560, and the bar ends up 30 high, starting at 570.
    e->StatusHeight = static_cast<uint8_t>((e->WinHeight - (e->MapFieldHeight + 10)) % 256);
    e->StatusPosY = e->WinHeight - e->StatusHeight;
    // The object selector shares the tile selector's rectangle, because EditLoop draws just one of
    // the two, depending on the mode.
    e->ObjPosX = e->ChipPosX;
    e->ObjPosY = e->ChipPosY;
    e->ObjFieldWidth = e->ChipFieldWidth;
    e->ObjFieldHeight = e->ChipFieldHeight;
    e->ObjCamY = 0;

    if (!platform::OpenGraphics(e->WinWidth, e->WinHeight, 0, 60, 0))
        EndWithoutWindow(std::to_string(e->WinWidth) + " x " + std::to_string(e->WinHeight));
    e->Rend = TRenderer::Create(static_cast<float>(e->WinWidth), static_cast<float>(e->WinHeight));
    e->Rend->SetFrameLimit(TOOL_FRAME_LIMIT);
    e->PropertiesMenu = std::make_shared<TPropertiesMenu>();
    e->PropertiesMenu->Init(e->Rend);
    e->MapItems = std::make_shared<TMapItemDictionary>();
    e->MapItems->LoadDictionary();

    platform::PixelBuffer sheet;
    // The sheet is read as plain pixels first, just to count its cells: 320 x 160 pixels give 20 *
    // 10 = 200. If it cannot be read, the count stays 0.
    if (platform::LoadPng(EDIT_OBJECT_SHEET, sheet)) e->ActorIDCount = (sheet.Width() / 16) * (sheet.Height() / 16);
    e->Actors = LoadAnimImageLogged(EDIT_OBJECT_SHEET, 16, 16, 0, e->ActorIDCount, -1, 1, 1);

    platform::SetBlend(platform::Blend::Alpha);
    LogStart(0);
    // Closing the window asks what to do with the level, as Escape does.
    TMapEditor* self = e.get();
    // The handler holds a plain pointer. A shared pointer kept in the editor's own member would
    // make the editor own itself, and it would never be destroyed.
    e->closeRoute_.emplace([self] { self->OnWindowClosed(); });
    return e;
}

void TMapEditor::OnWindowClosed() {
    // While a level is being edited the request is only noted, so that EditLoop can offer to save
    // first. Without a level in the edit loop there is nothing to ask, and MainLoop ends.
    if (editing_) closeRequested_ = true;
    else quitProgram_ = true;
    // Escape ends whatever dialog is open, so the quit menu (or the end)
    // follows at once.
    PressEscape(true);
}

int TMapEditor::MainLoop() {
    const std::vector<std::string> items = {"New Map", "Edit Map", "Quit"};
    while (!quitProgram_) {
        const int choice = ChoiceMenu(platform::AppTitle(), items, Rend);
        // Closing the window sets this flag while the menu is still open and ends the menu through
        // Escape, so the choice returned then must not be acted on. A plain Escape matches none of
        // the choices and shows the menu again.
        if (quitProgram_) break;
        if (choice == 0) {
            if (NewLevel() == 1) EditLoop();
        } else if (choice == 1) {
            if (LoadLevel() == 1) EditLoop();
        } else if (choice == 2) {
            break;
        }
    }
    platform::Cls();
    Rend->DrawMsg("Quitting...");
    Rend->Refresh();
    return 0;
}

// Both outputs are written before they are checked, so callers may use them only after true. Both
// sides must lie in 1 to LEVEL_MAX_SIDE.
bool TMapEditor::DialogSize(int& width, int& height) {
    width = FieldNumber(PropertiesMenu->EditMapWidth->Text);
    height = FieldNumber(PropertiesMenu->EditMapHeight->Text);
    if (width >= 1 && width <= LEVEL_MAX_SIDE && height >= 1 && height <= LEVEL_MAX_SIDE) return true;
    // The literal is split after \xDF because a hexadecimal escape takes in every hex digit that
    // follows, and the "e" would become part of it.
    platform::Notify("Ein Level hat 1 bis " + std::to_string(LEVEL_MAX_SIDE) +
                     " Felder in jeder Richtung.\nDie Gr\xF6\xDF" "e wurde nicht ge\xE4ndert.");
    return false;
}

std::string TMapEditor::DialogTileSet() const {
    return SelectedName(*PropertiesMenu->ComboMapTileSet, false, unlistedTileset_);
}

bool TMapEditor::ApplyTileSet(const std::string& name) {
    // The name alone is not enough: a level may carry the name of a set that has not been loaded
    // yet.
    if (Level->FTileSet && name == Level->Tileset) return true;
    // TryLoadTileset takes no name, so the new one is put into the level first and the old one is
    // kept to be restored on failure. An empty name fails without a load being tried.
    const std::string before = Level->Tileset;
    Level->Tileset = name;
    const std::string failure = name.empty() ? kNoTileSet : Level->TryLoadTileset();
    if (failure.empty()) {
        ChipCamY = 0;  // the old set's rows may lie beyond the new one's end
        // Tiles picked from the old set that the new one lacks become 0.
        TLayer& tiles = mode >= 3 ? TileSelectArray : SelectArray;
        // In mode 3 SelectArray holds info values, which must not be measured against tile
        // numbers; the tile selection is then parked in TileSelectArray. With a MaxTile of 255, a
        // picked tile 300 becomes 0 and 40 stays.
        const int maxTile = Level->FTileSet->MaxTile;
        for (int x = 0; x < tiles.Width(); ++x)
            for (int y = 0; y < tiles.Height(); ++y)
                if (tiles.Get(x, y) > maxTile) tiles.Set(x, y, 0);
        return true;
    }
    Level->Tileset = before;
    platform::Notify(failure + "\nThe tile set was not changed.", true);
    return false;
}

int TMapEditor::NewLevel() {
    if (PropertiesMenu->ComboMapTileSet->ItemCount == 0) {
        platform::Notify(kNoTileSet);
        return 0;
    }
    for (;;) {
        if (PropertiesMenu->MenuLoop() != 1) return 0;
        int width = 0, height = 0;
        if (!DialogSize(width, height)) continue;
        // The new level is made aside: a tile set that cannot be read
        // leaves the editor as it was, and the dialog comes back.
        auto level = TLevelMap::Create();
        // Properties2Level and ApplyTileSet work on the Level member, so the new level has to
        // stand there while they run. On failure the second swap brings the old level back
        // untouched.
        std::swap(level, Level);
        Properties2Level();
        if (!ApplyTileSet(Level->Tileset)) {
            std::swap(level, Level);
            continue;
        }
        // Properties2Level only stored the numbers; the four layers get their cells here, before
        // the border is written into them.
        for (TLayer* layer : {&Level->BackgroundMap, &Level->LevelMap, &Level->LevelOverMap, &Level->InfoLayer})
            layer->Resize(Level->MapWidth, Level->MapHeight);
        const int w = Level->MapWidth, h = Level->MapHeight;
        // The border is two cells thick: at a width of 20 it covers columns 0, 1, 18 and 19. A
        // level with a side of 4 or less consists of edge tiles entirely. EdgeTile comes from the
        // tile set, so this must follow ApplyTileSet.
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (x < 2 || y < 2 || w - 1 - x < 2 || h - 1 - y < 2)
                    Level->LevelMap.Set(x, y, Level->FTileSet->EdgeTile);
        // With no name, the next "Save" asks for a file instead of overwriting that of the level
        // edited before.
        Name = "";
        return 1;
    }
}

uint8_t TMapEditor::LoadLevel() {
    url = platform::RequestFile("Level", "map", false, EDIT_LEVEL_FOLDER);
    if (url.empty()) return 0;
    platform::Cls();
    Rend->DrawMsg("Loading Level...");
    platform::Flip(true);
    // Read aside: a file that cannot be opened leaves the level that was
    // open as it was.
    auto level = TLevelMap::Create();
    std::string failure = level->TryLoadLevel(url, 0);
    if (failure.empty()) failure = level->TryLoadTileset();
    if (!failure.empty()) {
        platform::Notify(failure + "\nThe level was not opened.", true);
        return 0;
    }
    // Name, Level and the dialog change together, and only after both reads succeeded.
    // Level2Properties reads the Level member, so it has to come after the assignment.
    Name = url;
    Level = level;
    Level2Properties();
    return 1;
}

uint8_t TMapEditor::SaveLevel(uint8_t saveAs) {
    // The chosen path stays local until the file is written. A failed or cancelled "Save As"
    // therefore leaves Name at the file used before.
    std::string path = Name;
    if (Name.empty() || saveAs == 1) {
        path = platform::RequestFile("Save Map As...", "map", true, EDIT_LEVEL_FOLDER);
        if (path.empty()) return 0;
    }
    if (Level->SaveLevel(path, LayersUsed()) != 0) {
        platform::Notify("The level could not be saved to \"" + path + "\": it is not saved.", true);
        return 0;
    }
    Name = path;
    return 1;
}

uint8_t TMapEditor::LayersUsed() {
    // 15 has all four layer bits set, so every layer is saved whether it holds anything or not.
    if (GameConsts->EDIT_OPTIMIZEMAPS == 0) return 15;
    const TLayer* layers[4] = {&Level->BackgroundMap, &Level->LevelMap, &Level->LevelOverMap, &Level->InfoLayer};
    uint8_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        bool used = false;
        for (int x = 0; x < Level->MapWidth && !used; ++x)
            for (int y = 0; y < Level->MapHeight && !used; ++y) used = layers[i]->Get(x, y) != 0;
        // Bit i stands for layers[i]. If just the main layer and the info layer hold a non-zero
        // cell, the mask is 2 + 8 = 10; an entirely empty level gives 0.
        if (used) mask = static_cast<uint8_t>(mask | (1 << i));
    }
    return mask;
}

void TMapEditor::Level2Properties() {
    TPropertiesMenu& p = *PropertiesMenu;
    p.EditMapWidth->Text = std::to_string(Level->MapWidth);
    p.EditMapHeight->Text = std::to_string(Level->MapHeight);
    p.EditMapTitle->Text = Level->Title;
    ShowName(*p.ComboMapBackground, Level->Background, true,
             NameOnDisk(PROPS_BACKGROUND_FOLDER, Level->Background, {".png"}), unlistedBackground_);
    // The game plays a WAV or an Ogg Vorbis file of the name.
    ShowName(*p.ComboMapMusic, Level->Music, true, NameOnDisk(PROPS_MUSIC_FOLDER, Level->Music, {".wav", ".ogg"}),
             unlistedMusic_);
    ShowName(*p.ComboMapTileSet, Level->Tileset, false, NameOnDisk(PROPS_TILESET_FOLDER, Level->Tileset, {".til"}),
             unlistedTileset_);
    p.ComboMapBackgroundScrollX->SelItem = Level->ScrollX;
    p.ComboMapBackgroundScrollY->SelItem = Level->ScrollY;
}

// Copies the fields without touching the layers: NewLevel resizes them afterwards, EditProperties
// beforehand. Only the upper limit of the size is enforced here, so DialogSize must have accepted
// the fields first, as it has in both callers.
void TMapEditor::Properties2Level() {
    TPropertiesMenu& p = *PropertiesMenu;
    Level->MapWidth = std::min(FieldNumber(p.EditMapWidth->Text), LEVEL_MAX_SIDE);
    Level->MapHeight = std::min(FieldNumber(p.EditMapHeight->Text), LEVEL_MAX_SIDE);
    Level->Tileset = SelectedName(*p.ComboMapTileSet, false, unlistedTileset_);
    Level->Background = SelectedName(*p.ComboMapBackground, true, unlistedBackground_);
    Level->Music = SelectedName(*p.ComboMapMusic, true, unlistedMusic_);
    Level->Title = p.EditMapTitle->Text;
    Level->ScrollX = static_cast<uint8_t>(p.ComboMapBackgroundScrollX->SelItem);
    Level->ScrollY = static_cast<uint8_t>(p.ComboMapBackgroundScrollY->SelItem);
}

void TMapEditor::EditProperties() {
    for (;;) {
        // Cancelled: the level stays as it is, the fields as typed.
        if (PropertiesMenu->MenuLoop() != 1) return;
        int width = 0, height = 0;
        // The size is checked first, so a refused size never causes a tile set to be loaded.
        if (!DialogSize(width, height) || !ApplyTileSet(DialogTileSet())) continue;
        // ResizeMap gets the new size while the level still holds the old one; Properties2Level
        // then overwrites the old numbers, so the two calls cannot change places.
        ResizeMap(width, height);
        Properties2Level();
        return;
    }
}

void TMapEditor::InitEditor() {
    mode = 1;
    SelectX1 = SelectY1 = -1;
    // These are the last offsets of the selections, not their sizes: 0 matches the 1 x 1 arrays
    // below.
    SArrayX = SArrayY = TSArrayX = TSArrayY = OSArrayX = OSArrayY = 0;
    SelectArray.Resize(1, 1);
    TileSelectArray.Resize(1, 1);
    ObjSelectArray.Resize(1, 1);
    MapCamX = MapCamY = 0;
    ChipCamY = 0;
    if (GameConsts->EDIT_PRELOADPICS == 1) PreloadPics();
}

int TMapEditor::EditLoop() {
    InitEditor();
    editing_ = true;
    bool redraw = true;
    uint32_t lastIdle = 0;
    for (;;) {
        // Taken before UpdateInput runs, so that a pointer move found in this pass is noticed and
        // the preview follows it.
        const int oldX = CurrentMouseX, oldY = CurrentMouseY;
        // A window uncovered meanwhile has lost its picture.
        if (platform::ExposedSinceFlip()) redraw = true;
        // Stops at the first true test: a pass that redraws for the flag
        // reads no input.
        if (redraw || UpdateInput() == 1 || CurrentMouseX != oldX || CurrentMouseY != oldY) {
            platform::Cls();
            Rend->SetColor16(15);
            Rend->DrawRec(0, 0, static_cast<float>(WinWidth), 10);
            Rend->DrawRec(0, static_cast<float>(StatusPosY), static_cast<float>(WinWidth), StatusHeight);
            Rend->SetColor16(0);
            Rend->DrawTxt(std::string("Current Layer: ") + ModeName(mode), 0, 0);
            Rend->SetColorValue(0xFFFFFF);
            DrawMap();
            if (mode >= 3) DrawObjectSelector();
            else DrawTileSelector();
            DrawPreview();
            Rend->Refresh();
            redraw = false;
        } else {
            // F12 takes the picture on show now, not at the next redraw.
            if (platform::KeyHit(kScreenshotKey)) Rend->SaveScreenshot();
            // Idle passes are spaced 16 ms apart: 5 ms after the last one, the wait is 11. The
            // range test keeps the subtraction positive before it is made unsigned.
            const int d = platform::ElapsedMs(lastIdle, platform::Millisecs());
            if (d >= 0 && d < 16) platform::Delay(static_cast<uint32_t>(16 - d));
            lastIdle = platform::Millisecs();
        }
        if (platform::KeyHit(kKeyEscape) || closeRequested_) {
            // The request is copied and cleared before the menu opens. If the window is closed
            // again while the menu is up, the new request survives and brings the menu back on the
            // next pass.
            const bool closing = closeRequested_;
            closeRequested_ = false;
            redraw = true;
            if (EscapeMenu()) {
                // Left through the menu of a closed window: the editor ends.
                if (closing) quitProgram_ = true;
                editing_ = false;
                return 0;
            }
        }
    }
}

bool TMapEditor::EscapeMenu() {
    // The order of these texts fixes the case numbers below, so the two must be changed together.
    static const std::vector<std::string> items = {"Properties", "Save PNG",       "Save",
                                                   "Save As",    "Save & Quit",    "Save As & Quit",
                                                   "Quit Without Saving", "Cancel"};
    switch (ChoiceMenu("Save & Quit?", items, Rend)) {
    case 0: EditProperties(); return false;
    case 1: SaveLevelPNG(); return false;
    case 2: SaveLevel(0); return false;
    case 3: SaveLevel(1); return false;
    // The level is left only if it was really written; a cancelled requester or a failed write
    // returns to editing.
    case 4: return SaveLevel(0) == 1;
    case 5: return SaveLevel(1) == 1;
    case 6: return true;
    default: return false;  // "Cancel", or Escape in the menu
    }
}

// Cuts from the left of the eight digits: 255 with 4 digits gives "00FF", and 0x1234 with 2 gives
// "34". Eight or more digits return the whole text, zero or fewer an empty one, and -1 prints as
// FFFFFFFF.
std::string TMapEditor::HexEx(int value, int digits) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(value));
    const std::string hex = buf;
    if (digits <= 0) return "";
    return digits >= 8 ? hex : hex.substr(static_cast<size_t>(8 - digits));
}

void MapEditorModuleInit() {
    // Create calls this for each editor; the flag lets the three units below be initialised once.
    static bool done = false;
    if (done) return;
    done = true;
    PropertiesMenuModuleInit();
    LevelModuleInit();
    MapItemsModuleInit();
}
