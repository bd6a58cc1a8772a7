// The map editor's input pass: selections from the map and the selectors,
// stamping, links and markers, scrolling, switches and layer modes.
#include "editors/MapEditor.h"

#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "platform/Dialogs.h"
#include "platform/Input.h"
#include "world/TileSize.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMouseLeft = 1, kMouseRight = 2;

// SelectField holds one of these during a right-button drag and names the field in which the drag
// began. UpdateInput compares it with the field under the pointer to notice a drag that has
// wandered into another one.
constexpr int kFieldMap = 1, kFieldTiles = 2, kFieldObjects = 3;

bool ObjectMode(int mode) { return mode >= 3; }

} // namespace

// Modes 0 to 2 pick a tile layer, the rest the info layer. The result is a reference into the
// level, so what PlaceTiles sets through it changes the level at once.
TLayer& TMapEditor::CurrentLayer() {
    switch (mode) {
    case 0: return Level->BackgroundMap;
    case 1: return Level->LevelMap;
    case 2: return Level->LevelOverMap;
    default: return Level->InfoLayer;
    }
}

int TMapEditor::CellsPerRow() const { return std::max(1, ChipFieldWidth / TW()); }

// The division truncates toward zero, so a pointer just left of the map field still gives cell
// MapCamX: with 16-pixel tiles, -5 / 16 is 0. The result means something only after MouseOverMap
// has tested the pixel rectangle.
int TMapEditor::PointerCellX() const { return (CurrentMouseX - MapPosX) / TW() + MapCamX; }
int TMapEditor::PointerCellY() const { return (CurrentMouseY - MapPosY) / TH() + MapCamY; }

uint8_t TMapEditor::MouseOverMap() {
    const int x = CurrentMouseX, y = CurrentMouseY;
    if (x < MapPosX || x >= MapPosX + MapFieldWidth || y < MapPosY || y >= MapPosY + MapFieldHeight) return 0;
    // A level smaller than the field leaves an unused strip to the right or below; a pointer there
    // is inside the rectangle but on no cell.
    return PointerCellX() < Level->MapWidth && PointerCellY() < Level->MapHeight ? 1 : 0;
}

// The pointer must be on an existing tile, not merely inside the selector. Without a tile set
// maxTile is -1, so even cell 0 is refused.
uint8_t TMapEditor::MouseOverChip() {
    if (ObjectMode(mode)) return 0;
    const int x = CurrentMouseX, y = CurrentMouseY;
    if (x < ChipPosX || x >= ChipPosX + ChipFieldWidth || y < ChipPosY || y >= ChipPosY + ChipFieldHeight) return 0;
    const int n = (x - ChipPosX) / TW() + ((y - ChipPosY) / TH() + ChipCamY) * CellsPerRow();
    const int maxTile = Level->FTileSet ? Level->FTileSet->MaxTile : -1;
    return n <= maxTile ? 1 : 0;
}

uint8_t TMapEditor::MouseOverObj() {
    if (!ObjectMode(mode)) return 0;
    const int x = CurrentMouseX, y = CurrentMouseY;
    if (x < ObjPosX || x >= ObjPosX + ObjFieldWidth || y < ObjPosY || y >= ObjPosY + ObjFieldHeight) return 0;
    const int n = (x - ObjPosX) / TW() + ((y - ObjPosY) / TH() + ObjCamY) * CellsPerRow();
    return n < ActorIDCount ? 1 : 0;
}

// Parks the current selection in one store and loads the other. Parking has to come first, because
// the second half overwrites SelectArray and its extents.
void TMapEditor::SwitchSelection(TLayer& park, int& parkX, int& parkY, const TLayer& back, int backX, int backY) {
    park = SelectArray;
    parkX = SArrayX;
    parkY = SArrayY;
    SelectArray = back;
    SArrayX = backX;
    SArrayY = backY;
}

// Handles one pass and returns 1 when a button or key had an effect, otherwise 0. The mode keys
// come last, so the mouse and selection steps above them see the same mode throughout the pass.
uint8_t TMapEditor::UpdateInput() {
    const int tw = TW(), th = TH(), perRow = CellsPerRow();
    uint8_t changed = 0;
    CurrentMouseX = Rend->GetMouseX();
    CurrentMouseY = Rend->GetMouseY();
    const int x = CurrentMouseX, y = CurrentMouseY;
    DrawSelectFrame = 0;

    if (platform::MouseDown(kMouseLeft) && MouseOverMap()) {
        changed = 1;
        PlaceTiles();
    }

    // A start corner of -1/-1 means that no drag is running. The answer is taken before the
    // corners change below, so the first pass of a drag and the pass of its release can both be
    // told apart from the ones between.
    const bool noDrag = SelectX1 == -1 && SelectY1 == -1;
    if (platform::MouseDown(kMouseRight)) {
        DrawSelectFrame = 1;
        changed = 1;
        if (MouseOverChip() || MouseOverObj()) {
            const bool objects = ObjectMode(mode);
            const int left = objects ? ObjPosX : ChipPosX, top = objects ? ObjPosY : ChipPosY;
            SelectX2 = (x - left) / tw;
            SelectY2 = (y - top) / th + (objects ? ObjCamY : ChipCamY);
            if (noDrag) {
                SelectX1 = SelectX2;
                SelectY1 = SelectY2;
                SelectField = objects ? kFieldObjects : kFieldTiles;
            }
            // A drag that began elsewhere restarts here: the release takes
            // the cell under the pointer.
            if (SelectField != (objects ? kFieldObjects : kFieldTiles)) {
                SelectX1 = SelectX2;
                SelectY1 = SelectY2;
                DrawSelectFrame = 0;
            }
        } else if (MouseOverMap()) {
            const int cx = PointerCellX(), cy = PointerCellY();
            if (noDrag) {
                SelectField = kFieldMap;
                SelectX1 = cx;
                SelectY1 = cy;
                const int32_t selected = SelectArray.Get(0, 0);
                if (mode == 3 && SArrayX == 0 && SArrayY == 0 && InfoTopByte(selected) == 1) {
                    // The click aims the selected link at this cell (with
                    // Shift at the top-left cell of its tile group).
                    int lx = cx, ly = cy;
                    const uint8_t g = Level->GetTileGroup(lx, ly);
                    if ((platform::KeyDown(kKeyShiftLeft) || platform::KeyDown(kKeyShiftRight)) && g != 0) {
                        while (Level->GetTileGroup(lx - 1, ly) == g) --lx;
                        while (Level->GetTileGroup(lx, ly - 1) == g) --ly;
                    }
                    // A link's target is packed as 12 bits of row above 12 bits of column: cell
                    // (5, 3) adds 3 * 4096 + 5 = 12293 to INFO_LINK.
                    SelectArray.Set(0, 0, INFO_LINK + (ly % 4096) * 4096 + (lx % 4096));
                    // Dropping the drag keeps the release from replacing the link just aimed with
                    // a block of map cells. While the button stays down, the next pass counts as a
                    // new click and aims again.
                    SelectX1 = SelectY1 = -1;
                    DrawSelectFrame = 0;
                }
            }
            SelectX2 = cx;
            SelectY2 = cy;
            // A drag that began in a selector is dropped on entering the map. With the button
            // still down, the next pass starts a fresh one at the cell then under the pointer.
            if (SelectField != kFieldMap) {
                SelectX1 = SelectY1 = -1;
                DrawSelectFrame = 0;
            }
        }
    } else if (!noDrag) {
        // The release: the dragged block becomes the selection.
        changed = 1;
        // The extents are the index of the last column and row, so one cell gives 0. They must be
        // taken before the corners are sorted: a drag from column 7 to 4 gives extent 3 and start
        // 4, in an array 4 wide.
        SArrayX = std::abs(SelectX2 - SelectX1);
        SArrayY = std::abs(SelectY2 - SelectY1);
        SelectX1 = std::min(SelectX1, SelectX2);
        SelectY1 = std::min(SelectY1, SelectY2);
        SelectArray.Resize(SArrayX + 1, SArrayY + 1);
        // The field under the pointer at the release decides how the cells are read: as tile
        // numbers, object entries or cells of the current layer.
        const bool overChip = MouseOverChip(), overObj = MouseOverObj(), overMap = MouseOverMap();
        const TLayer& layer = CurrentLayer();
        const int maxTile = Level->FTileSet ? Level->FTileSet->MaxTile : 0;
        for (int ix = 0; ix <= SArrayX; ++ix) {
            for (int iy = 0; iy <= SArrayY; ++iy) {
                // Selector cells are numbered row by row: with 8 per row, column 2 of row 3 is 2 +
                // 8 * 3 = 26.
                const int n = (SelectX1 + ix) + perRow * (SelectY1 + iy);
                int32_t v = 0;
                if (overChip) {
                    // Cells past the tile set's end show picture cell 0 and
                    // are taken as tile 0: a block holds only tiles that exist.
                    v = n <= maxTile ? n : 0;
                } else if (overObj) {
                    const int32_t d = MapItems->GetRawData(n);
                    // An entry without a top byte is stored by its number. Others are stored as
                    // their raw data, whose top byte the link and marker steps test in the
                    // selection.
                    v = InfoTopByte(d) == 0 ? n : d;
                } else if (overMap) {
                    // Corners recorded in another field may lie outside the
                    // level; such cells read as 0.
                    v = layer.Get(SelectX1 + ix, SelectY1 + iy);
                }
                SelectArray.Set(ix, iy, v);
            }
        }
        SelectX1 = SelectY1 = -1;
    }

    // Every pass polls the repeat keys, so holding one repeats at its pace.
    const bool plus = KeyRepeat(kKeyPadPlus, 20, 4) != 0;
    const bool minus = KeyRepeat(kKeyPadMinus, 20, 4) != 0;
    // The number (bits 12-23) of a single selected marker; its kind stays.
    const struct {
        bool hit;
        // Adding 4095 modulo 4096 counts down by one without going negative: 5 becomes 4100 % 4096
        // = 4, and 0 wraps to 4095.
        int step;
    } markerKeys[2] = {{plus, 1}, {minus, 4095}};
    for (const auto& key : markerKeys) {
        const int32_t v = SelectArray.Get(0, 0);
        if (!key.hit || mode != 3 || SArrayX != 0 || SArrayY != 0 || InfoTopByte(v) != 2) continue;
        changed = 1;
        const int number = (InfoHigh(v) + key.step) % 4096;
        SelectArray.Set(0, 0, static_cast<int32_t>((static_cast<uint32_t>(v) & ~0xFFF000u) | (uint32_t(number) << 12)));
    }

    // The camera stops once the last column is in view: a 64-cell level in a field 20 cells wide
    // scrolls up to 44. If the level is narrower than the field, the limit is negative and nothing
    // scrolls.
    if (platform::KeyDown(kKeyRight) && MapCamX < Level->MapWidth - MapFieldWidth / tw) {
        ++MapCamX;
        changed = 1;
    }
    if (platform::KeyDown(kKeyDown) && MapCamY < Level->MapHeight - MapFieldHeight / th) {
        ++MapCamY;
        changed = 1;
    }
    if (platform::KeyDown(kKeyLeft) && MapCamX > 0) {
        --MapCamX;
        changed = 1;
    }
    if (platform::KeyDown(kKeyUp) && MapCamY > 0) {
        --MapCamY;
        changed = 1;
    }

    if (platform::KeyDown(kKeyPageDown)) {
        changed = 1;
        if (!ObjectMode(mode)) {
            const int maxTile = Level->FTileSet ? Level->FTileSet->MaxTile : 0;
            // The step is made first and taken back if it went too far. With MaxTile 99 and 10
            // tiles per row there are 99 / 10 + 1 = 10 rows, so a field 6 rows high stops at row
            // 4.
            if (++ChipCamY + ChipFieldHeight / th > maxTile / perRow + 1) --ChipCamY;
        } else {
            if (++ObjCamY + ObjFieldHeight / th > ActorIDCount / perRow + 1) --ObjCamY;
        }
    }
    if (platform::KeyDown(kKeyPageUp)) {
        changed = 1;
        int& cam = ObjectMode(mode) ? ObjCamY : ChipCamY;
        if (cam > 0) --cam;
    }

    if (platform::KeyHit(kKeyZ)) {
        changed = 1;
        DrawGrid = static_cast<uint8_t>(1 - DrawGrid);
    }
    if (platform::KeyHit(kKeyT)) {
        changed = 1;
        // Cycles 0, 0.5, 1 and back to 0. The thresholds lie slightly above the stored values, so
        // no exact float comparison is needed.
        Transparancy = Transparancy < 0.01f ? 0.5f : (Transparancy < 0.51f ? 1.0f : 0.0f);
    }

    // One mode key a pass; the others wait (their hits stay unasked).
    const int modeKeys[3] = {kKeyF2, kKeyF3, kKeyF4};
    bool handled = false;
    for (int m = 0; m < 3 && !handled; ++m) {
        if (!platform::KeyHit(modeKeys[m])) continue;
        // Tile and object selections are swapped only when the kind of mode changes. Going from
        // one tile layer to another keeps the selection, so a block can be picked in one layer and
        // stamped into the next.
        if (ObjectMode(mode))
            SwitchSelection(ObjSelectArray, OSArrayX, OSArrayY, TileSelectArray, TSArrayX, TSArrayY);
        mode = m;
        handled = true;
    }
    if (!handled && platform::KeyHit(kKeyF5)) {
        // F5 in object mode must not swap, or the object selection would be parked in the tile
        // store.
        if (!ObjectMode(mode))
            SwitchSelection(TileSelectArray, TSArrayX, TSArrayY, ObjSelectArray, OSArrayX, OSArrayY);
        mode = 3;
        handled = true;
    }
    if (!handled && platform::KeyHit(kKeyF9)) {
        EditProperties();
        handled = true;
    }
    if (handled) changed = 1;
    return changed;
}

// Stamps the whole selection with its top-left cell under the pointer, or nothing at all. In a
// level 64 wide, a block of 4 columns (SArrayX is 3) fits at column 60 but is refused at 61.
void TMapEditor::PlaceTiles() {
    const int cx = PointerCellX(), cy = PointerCellY();
    if (!MouseOverMap() || cx + SArrayX >= Level->MapWidth || cy + SArrayY >= Level->MapHeight) {
        Beep();
        return;
    }
    TLayer& layer = CurrentLayer();
    for (int x = 0; x <= SArrayX; ++x)
        for (int y = 0; y <= SArrayY; ++y) layer.Set(cx + x, cy + y, SelectArray.Get(x, y));
}

void TMapEditor::Beep() {
    platform::Notify("Level-Grenzen einhalten!");
    // The refused stamp came from a held button, which could otherwise still count after the
    // message and raise it again.
    platform::FlushMouse();
}

// Rebuilds the four layers at the new size and keeps the top-left part that both sizes share;
// cells beyond a smaller size are lost. Sizes outside 0 to LEVEL_MAX_SIDE are clamped.
void TMapEditor::ResizeMap(int width, int height) {
    width = std::clamp(width, 0, LEVEL_MAX_SIDE);
    height = std::clamp(height, 0, LEVEL_MAX_SIDE);
    const int keepW = std::min(width, Level->MapWidth), keepH = std::min(height, Level->MapHeight);
    for (TLayer* layer : {&Level->BackgroundMap, &Level->LevelMap, &Level->LevelOverMap, &Level->InfoLayer}) {
        TLayer resized(width, height);
        for (int x = 0; x < keepW; ++x)
            for (int y = 0; y < keepH; ++y) resized.Set(x, y, layer->Get(x, y));
        *layer = std::move(resized);
    }
    // The level's size is written after the copying, since keepW and keepH depend on the old one.
    Level->MapWidth = width;
    Level->MapHeight = height;
}
