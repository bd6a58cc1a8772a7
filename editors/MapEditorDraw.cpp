// The map editor's drawing: the map field with its layers, the selectors,
// the drag frame and the preview; pre-loading of the tile pictures and the
// export of a whole level as one PNG picture.
#include "editors/MapEditor.h"
#include "editors/TilePreload.h"

#include "foundation/GlobalConsts.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Png.h"
#include "platform/System.h"
#include "world/TileSize.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kWhite = 0xFFFFFF;
// The 23 shapes count from 0; DrawMap draws no shape for a higher collision number.
constexpr int kLastShape = 22;
// The export's progress box is shown at most this often.
constexpr uint32_t kProgressEveryMs = 40;

float F(int v) { return static_cast<float>(v); }
int Int(float v) { return static_cast<int>(v); }

// Where the progress box of the pre-loading and the export stands.
int BoxX(const TRenderer& r) { return Int((r.Width - 200) / 2); }
// Both positions rely on the 200 x 40 box of DrawProgressBox: in an 800 x 600 view it stands at
// 300, 280. A change of the box size has to be made in both places.
int BoxY(const TRenderer& r) { return Int((r.Height - 40) / 2); }

// The size of the exported picture: the level without its two-cell border.
int64_t PictureWidth(const TLevel& l) { return int64_t{l.MapWidth - 4} * TW(); }
// Widened to 64 bits before the multiplication, so a huge level cannot overflow. At 16-pixel tiles
// a level of 100 x 50 cells gives 1536 x 736 pixels.
int64_t PictureHeight(const TLevel& l) { return int64_t{l.MapHeight - 4} * TH(); }
bool HasInnerCells(const TLevel& l) { return l.MapWidth > 4 && l.MapHeight > 4; }
bool PictureFits(const TLevel& l) {
    const int64_t w = PictureWidth(l), h = PictureHeight(l);
    // The sides are tested first, so the product is only formed from two numbers already known to
    // be small enough.
    return w <= EDIT_PNG_MAX_SIDE && h <= EDIT_PNG_MAX_SIDE && w * h <= EDIT_PNG_MAX_PIXELS;
}

// The cells of a selector, row by row from its scroll row, with the white
// line along its right edge.
void DrawSelectorCells(TRenderer& r, int fx, int fy, int fw, int fh, int camY,
                       const std::function<void(int n, int x, int y)>& cell) {
    r.SetColorValue(EDIT_FIELD_COLOR);
    r.DrawRec(F(fx), F(fy), F(fw), F(fh));
    r.SetColorValue(kWhite);
    const int perRow = fw / TW();
    // The first number shown follows from the scroll row: a field 288 wide with 16-pixel tiles
    // holds 18 per row, so scroll row 3 starts at 54. The numbers run on until the field is full.
    int n = camY * perRow;
    for (int j = 0; j < fh / TH(); ++j)
        for (int i = 0; i < perRow; ++i) cell(n++, fx + i * TW(), fy + j * TH());
    // Drawn in whatever colour the cells left behind, so a cell callback has to end with white, as
    // DrawMapItem does.
    r.DrawRec(F(fx + fw), F(fy), 1, F(fh));
}

} // namespace

void TMapEditor::DrawMap() {
    Rend->SetColorValue(EDIT_FIELD_COLOR);
    Rend->DrawRec(F(MapPosX), F(MapPosY), F(MapFieldWidth), F(MapFieldHeight));
    Rend->SetColorValue(kWhite);
    const TTileSetPtr& ts = Level->FTileSet;
    const platform::ImagePtr pic = ts ? ts->TilePic : nullptr;
    const TLayer* tileLayers[3] = {&Level->BackgroundMap, &Level->LevelMap, &Level->LevelOverMap};
    // The layer being edited is opaque and the others are drawn with Transparancy, which makes the
    // current one stand out.
    auto alphaFor = [this](int layerMode) { platform::SetAlpha(mode == layerMode ? 1.0f : Transparancy); };
    for (int i = 0; i < MapFieldWidth / TW(); ++i) {
        for (int j = 0; j < MapFieldHeight / TH(); ++j) {
            const int x = i + MapCamX, y = j + MapCamY;
            // A level smaller than the field, or scrolled near its end, leaves the remaining cells
            // in the field colour.
            if (x >= Level->MapWidth || y >= Level->MapHeight) continue;
            const float px = F(MapPosX + i * TW()), py = F(MapPosY + j * TH());
            for (int l = 0; l < 3; ++l) {
                alphaFor(l);
                if (ts) Rend->DrawImg(pic, px, py, ts->GetImageIndex(tileLayers[l]->Get(x, y)));
            }
            alphaFor(3);
            DrawMapItem(Level->InfoLayer.Get(x, y), MapPosX + i * TW(), MapPosY + j * TH());
            if (DrawGrid == 1 && ts) {
                const int c = Level->GetCollisionID(x, y);
                // The collision shapes fade together with the main layer, not with whichever layer
                // was drawn last.
                alphaFor(1);
                if (c <= kLastShape) Rend->DrawImg(ColPic, px, py, c);
            }
        }
    }
    // The selectors and the preview are drawn after the map and set no alpha of their own; without
    // this they would take over that of the last cell.
    platform::SetAlpha(1);
}

void TMapEditor::DrawTileSelector() {
    const TTileSetPtr& ts = Level->FTileSet;
    DrawSelectorCells(*Rend, ChipPosX, ChipPosY, ChipFieldWidth, ChipFieldHeight, ChipCamY, [&](int n, int x, int y) {
        // Without a tile set the field keeps its background and edge line, but shows no cells.
        if (!ts) return;
        Rend->DrawImg(ts->TilePic, F(x), F(y), ts->GetImageIndex(n));
        if (DrawGrid == 1) Rend->DrawImg(ColPic, F(x), F(y), ts->GetCollisionInfo(n));
    });
}

void TMapEditor::DrawObjectSelector() {
    DrawSelectorCells(*Rend, ObjPosX, ObjPosY, ObjFieldWidth, ObjFieldHeight, ObjCamY,
                      [&](int n, int x, int y) { DrawMapItem(n, x, y); });
}

// Also used for the object selector, the preview and the PNG export, so a change here shows in all
// of them. A top byte other than 0, 1 or 2 draws nothing.
void TMapEditor::DrawMapItem(int value, int x, int y) {
    const int top = InfoTopByte(value);
    if (top == 0) {
        Rend->DrawImg(Actors, F(x), F(y), MapItems->GetImageIndex(value));
        return;
    }
    if (top != 1 && top != 2) return;
    // A box with the link's column above its row, or the marker's kind
    // above its number, three hexadecimal digits each.
    Rend->SetColor16(top == 1 ? 15 : 14);
    Rend->DrawRec(F(x), F(y), F(TW()), F(TH()));
    Rend->SetColor16(0);
    DrawHexDigits(value % 4096, x + 1, y, 3);
    DrawHexDigits((value / 4096) % 4096, x + 1, Int(F(y) + 0.5f * F(TH())), 3);
    // Pictures are drawn in the current colour, so it goes back to white for the next ones.
    Rend->SetColorValue(kWhite);
}

// Works from the last digit to the first: 0x1A3 with 3 digits puts 3 at x + 10, A at x + 5 and 1
// at x. Higher digits are dropped, and the unsigned copy keeps the remainder from going negative.
void TMapEditor::DrawHexDigits(int value, int x, int y, uint8_t digits) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int k = 1; k <= digits; ++k) {
        Rend->DrawImg(HexDigits, F(x + (digits - k) * 5), F(y), static_cast<int>(v % 16));
        v /= 16;
    }
}

void TMapEditor::DrawPreview() {
    if (DrawSelectFrame == 1) {
        int fx, fy, fw, fh, camX = 0, camY;
        if (MouseOverObj()) {
            fx = ObjPosX, fy = ObjPosY, fw = ObjFieldWidth, fh = ObjFieldHeight, camY = ObjCamY;
        } else if (MouseOverMap()) {
            fx = MapPosX, fy = MapPosY, fw = MapFieldWidth, fh = MapFieldHeight, camX = MapCamX, camY = MapCamY;
        } else {
            fx = ChipPosX, fy = ChipPosY, fw = ChipFieldWidth, fh = ChipFieldHeight, camY = ChipCamY;
        }
        // The view port cuts the frame off at the edge of its field; it is set back to the whole
        // window before returning.
        Rend->SetViewPrt(F(fx), F(fy), F(fw), F(fh));
        // The drag may run in any direction: from column 5 back to 3 gives x0 = 3 and w = 3, both
        // corner cells included.
        const int x0 = std::min(SelectX1, SelectX2), y0 = std::min(SelectY1, SelectY2);
        const int w = std::abs(SelectX1 - SelectX2) + 1, h = std::abs(SelectY1 - SelectY2) + 1;
        const int left = (x0 - camX) * TW() + fx, top = (y0 - camY) * TH() + fy;
        Rend->DrawRec(F(left), F(top), 1, F(h * TH()));
        Rend->DrawRec(F(left), F(top), F(w * TW()), 1);
        Rend->DrawRec(F(left + w * TW() - 1), F(top), 1, F(h * TH()));
        Rend->DrawRec(F(left), F(top + h * TH() - 1), F(w * TW()), 1);
        Rend->SetViewPrt(0, 0, F(WinWidth), F(WinHeight));
        return;
    }
    const int cx = PointerCellX(), cy = PointerCellY();
    // The whole selection must fit into the level, or no preview is shown. SArrayX is the last
    // offset: in a level 20 wide, a selection of two columns fits at cell 18 (18 + 1 = 19), one of
    // three does not.
    if (!MouseOverMap() || cx + SArrayX >= Level->MapWidth || cy + SArrayY >= Level->MapHeight ||
        CurrentMouseX <= MapPosX || CurrentMouseY <= MapPosY)
        return;
    Rend->SetColor16(0);
    Rend->DrawTxt("X=" + std::to_string(cx) + "; Y=" + std::to_string(cy), 0, F(StatusPosY));
    Rend->SetColorValue(kWhite);
    const TTileSetPtr& ts = Level->FTileSet;
    for (int x = 0; x <= SArrayX; ++x) {
        for (int y = 0; y <= SArrayY; ++y) {
            const int32_t v = SelectArray.Get(x, y);
            const int px = MapPosX + (cx - MapCamX + x) * TW(), py = MapPosY + (cy - MapCamY + y) * TH();
            if (mode >= 3) DrawMapItem(v, px, py);
            else if (ts) Rend->DrawImg(ts->TilePic, F(px), F(py), ts->GetImageIndex(v));
        }
    }
}

// Only draws; the caller adds the bar and flips. The cleared inner strip is 192 wide, which is the
// width of a full bar.
void TMapEditor::DrawProgressBox(const std::string& text) {
    const float wx = F(BoxX(*Rend)), wy = F(BoxY(*Rend));
    platform::Cls();
    Rend->DrawWindow(wx, wy, 200, 40);
    Rend->SetColor16(GameConsts->WIN_TEXTCOLOR);
    Rend->DrawTxtCentered(text, wy + 10);
    Rend->DrawRec(wx + 2, wy + 24, 196, 14);
    Rend->SetColor16(GameConsts->WIN_BACKCOLOR);
    Rend->DrawRec(wx + 4, wy + 26, 192, 10);
}

void TMapEditor::DrawProgressBar(int width) {
    Rend->SetColor16(9);
    Rend->DrawRec(F(BoxX(*Rend) + 4), F(BoxY(*Rend) + 26), F(width), 10);
}

void TMapEditor::PreloadPics() {
    if (Level->FTileSet) PreloadTilePictures(*Rend, *Level->FTileSet);
}

void TMapEditor::SaveLevelPNG() {
    // Both checks come before the file requester, so the user is not asked for a name that cannot
    // be used. They also name the reason, which LevelToPixmap reports only as null.
    if (!HasInnerCells(*Level)) {
        platform::Notify("The level has no cells inside its border: there is no picture to save.");
        return;
    }
    if (!PictureFits(*Level)) {
        platform::Notify("The level is too large for one PNG picture (" + std::to_string(PictureWidth(*Level)) + " x " +
                         std::to_string(PictureHeight(*Level)) + " pixels; at most " +
                         std::to_string(EDIT_PNG_MAX_SIDE) + " pixels a side and " +
                         std::to_string(EDIT_PNG_MAX_PIXELS) + " in all): nothing was saved.");
        return;
    }
    const std::string file = platform::RequestFile("Save As PNG...", "Portable Network Grapfics:PNG", true, "");
    if (file.empty()) return;
    std::shared_ptr<platform::PixelBuffer> p = LevelToPixmap();
    DrawProgressBox("Saving PNG...");
    DrawProgressBar(192);
    platform::Flip(false);
    Rend->SetColorValue(kWhite);
    // A missing picture skips the write and gives the same message as a failed one.
    if (!p || !platform::SavePng(*p, file, 9))
        platform::Notify("The picture could not be written to \"" + file + "\".", true);
}

std::shared_ptr<platform::PixelBuffer> TMapEditor::LevelToPixmap() {
    if (!HasInnerCells(*Level) || !PictureFits(*Level)) return nullptr;
    const platform::Blend blend = platform::GetBlend();
    // At scale 1 a tile covers exactly tw x th screen pixels, which the grabbing below counts on.
    // CalcScales at the end replaces this setting.
    platform::SetScale(1, 1);
    platform::SetAlpha(1);
    Rend->SetColorValue(kWhite);
    int clipX, clipY, clipW, clipH;
    platform::GetViewport(clipX, clipY, clipW, clipH);
    const int tw = TW(), th = TH();
    const TTileSetPtr& ts = Level->FTileSet;
    auto result = std::make_shared<platform::PixelBuffer>(static_cast<int>(PictureWidth(*Level)),
                                                          static_cast<int>(PictureHeight(*Level)), 0xFF000000);
    // A cell composed alone in the corner of a cleared screen is the same as
    // one composed in its own place among others, clipped to that place: so
    // the cells of a row are laid out over the screen at once, each in its
    // own clip rectangle, and read back a screen row at a time.
    const int across = std::max(1, platform::GraphicsWidth() / tw);
    // An 800 x 600 screen with 16-pixel tiles takes 50 cells across and 37 rows, 1850 in all. The
    // lower limit of 1 keeps the loops moving when a tile is larger than the screen.
    const int perScreen = across * std::max(1, platform::GraphicsHeight() / th);
    const int cells = Level->MapWidth - 4;
    platform::PixelBuffer strip;
    uint32_t shown = 0;
    for (int y = 2; y <= Level->MapHeight - 3; ++y) {
        for (int first = 0; first < cells; first += perScreen) {
            const int n = std::min(perScreen, cells - first);
            platform::Cls();
            for (int k = 0; k < n; ++k) {
                // Cells wrap over the screen like text: with 50 across, k = 53 lands at 48, 16 and
                // shows level column first + 55, the 2 skipping the left border.
                const int x = first + k + 2, sx = (k % across) * tw, sy = (k / across) * th;
                platform::SetViewport(sx, sy, tw, th);
                if (ts) {
                    for (const TLayer* layer : {&Level->BackgroundMap, &Level->LevelMap, &Level->LevelOverMap})
                        Rend->DrawImg(ts->TilePic, F(sx), F(sy), ts->GetImageIndex(layer->Get(x, y)));
                }
                DrawMapItem(Level->InfoLayer.Get(x, y), sx, sy);
            }
            // Screen rows are put back side by side in the picture. With 96 cells and 50 across,
            // the first strip is 50 cells wide and the second 46, pasted right after it.
            for (int row = 0; row * across < n; ++row) {
                const int m = std::min(across, n - row * across);
                platform::GrabPixels(strip, 0, row * th, m * tw, th);
                result->Paste(strip, (first + row * across) * tw, (y - 2) * th);
            }
        }
        // The clip still covers just the last cell; the progress box would be cut down to it.
        platform::SetViewport(clipX, clipY, clipW, clipH);
        // Showing a frame costs more than composing a row of a wide level:
        // the box is shown for the first and the last row and in between as
        // often as a person can follow it.
        const uint32_t now = platform::Millisecs();
        if (y == 2 || y == Level->MapHeight - 3 || now - shown >= kProgressEveryMs) {
            shown = now;
            DrawProgressBox("Converting to PNG...");
            // Rows count from the level's top border, so the last ones would overshoot: at a
            // height of 50 the final row 47 gives 196, limited to 192.
            DrawProgressBar(std::min(192, Int(192.0f * F(y) / F(Level->MapHeight - 4))));
            platform::Flip(false);
            // The bar leaves its own colour set, which would tint the tiles of the next row.
            Rend->SetColorValue(kWhite);
        }
    }
    Rend->CalcScales();
    platform::SetBlend(blend);
    return result;
}
