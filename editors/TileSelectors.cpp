#include "editors/TileSelectors.h"

#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "world/TileSize.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kWhite = 0xFFFFFF;

float F(int v) { return static_cast<float>(v); }

} // namespace

void TAbstractTileSelector::Init(TRendererPtr rend) {
    Rend = std::move(rend);
    PosY = 10;
    Width = 288;
    Height = static_cast<int>(Rend->Height - F(2 * PosY));
    // The grid is cut down to whole cells: with tiles of 16 x 16 the width stays 288 and gives 18
    // columns, while a height of 220 becomes 208 and gives 13 rows.
    Width -= Width % TW();
    Height -= Height % TH();
    PosX = static_cast<int>((Rend->Width - F(Width)) / 2);
    TilesPerRow = static_cast<uint8_t>(Width / TW());
    RowsPerScreen = static_cast<uint8_t>(Height / TH());
    TileBG = TILESEL_BACKGROUND;
}

void TAbstractTileSelector::DrawScreen() {
    TRenderer& r = *Rend;
    r.SetClsColor16(15);
    platform::Cls();
    r.SetColor16(0);
    r.DrawTxtCentered(Caption, 0);
    const float statusY = F(PosY + Height);
    r.DrawTxtRect(Status, 0, statusY, r.Width, r.Height - statusY, 1, 1);
    r.DrawRec(F(PosX - 1), F(PosY - 1), F(Width + 2), F(Height + 2));
    r.SetColorValue(TileBG);
    r.DrawRec(F(PosX), F(PosY), F(Width), F(Height));
    r.SetColorValue(kWhite);
    if (TileNum < 0 || TileNum >= TileCount) return;
    const int tw = TW(), th = TH();
    for (int row = 0; row < RowsPerScreen; ++row) {
        for (int col = 0; col < TilesPerRow; ++col) {
            // Scrolled far from the cells (a start value from a file), a
            // place's number may lie beyond int; only cells draw anything.
            const int64_t cell = (int64_t{OffY} + row) * TilesPerRow + col;
            if (cell < 0 || cell >= TileCount) continue;
            const int n = static_cast<int>(cell);
            const int x = PosX + col * tw, y = PosY + row * th;
            DrawTile(n, x, y);
            if (n != TileNum) continue;
            r.DrawRec(F(x), F(y), F(tw), 1);
            r.DrawRec(F(x), F(y), 1, F(th));
            r.DrawRec(F(x + tw - 1), F(y), 1, F(th));
            r.DrawRec(F(x), F(y + th - 1), F(tw), 1);
        }
    }
}

bool TAbstractTileSelector::MoveHighlight() {
    // Wide arithmetic: the highlight and the scroll may start anywhere in
    // int (a value read from a file), and a step must not wrap. The new
    // highlight lies between 0 and the old one, or between the old one and
    // the last cell, so it stays an int.
    const int64_t t = Columns(), rows = RowsPerScreen;
    // Back: not below 0, scrolling up once (a page: as far as needed).
    auto back = [&](int64_t step, bool page) {
        TileNum = static_cast<int>(std::max<int64_t>(0, TileNum - step));
        while (TileNum < OffY * t) {
            --OffY;
            if (!page) break;
        }
        return true;
    };
    auto ahead = [&](int64_t step, bool page) {
        TileNum = static_cast<int>(std::min<int64_t>(TileCount - 1, TileNum + step));
        while (TileNum >= (OffY + rows) * t) {
            ++OffY;
            if (!page) break;
        }
        return true;
    };
    // The first key that applies acts; the keys after it are not polled.
    if (Repeats(kKeyUp)) return back(t, false);
    if (Repeats(kKeyLeft)) return back(1, false);
    if (Repeats(kKeyPageUp)) return back(t * (rows - 1), true);
    if (Repeats(kKeyDown)) return ahead(t, false);
    if (Repeats(kKeyRight)) return ahead(1, false);
    if (Repeats(kKeyPageDown)) return ahead(t * (rows - 1), true);
    return false;
}

int TAbstractTileSelector::SelTile(int start) {
    OffY = start / Columns();
    TileNum = start;
    // Only a key changes the grid: the frames between keys are not drawn.
    bool draw = true;
    for (;;) {
        if (draw) DrawScreen();
        const bool acted = MoveHighlight() || ExtraKeys();
        if (!acted) {
            if (platform::KeyHit(kKeyEnter)) return TileNum;
            if (platform::KeyHit(kKeyEscape)) return -1;
        }
        Rend->Refresh(draw);
        draw = acted;
    }
}

void TImageSelector::DrawTile(int n, int x, int y) {
    if (n < 0 || n >= TileCount || !Image) return;
    Rend->DrawImg(Image, F(x), F(y), n);
}

void TTileSelector::DrawTile(int n, int x, int y) {
    if (n < 0 || n >= TileCount) return;
    TTile* tile = TileSet ? TileSet->GetTile(n) : nullptr;
    // An animated tile is represented by its first frame. A slot without a drawable cell shows
    // "nil" instead, so it can still be seen and picked.
    const int cell = tile && !tile->ImageIndex.empty() ? tile->ImageIndex[0] : -1;
    if (!tile || !TileSet->TilePic || cell < 0 || cell >= TileSet->TileCells) {
        Rend->DrawTxt("nil", F(x), F(y));
        return;
    }
    Rend->DrawImg(TileSet->TilePic, F(x), F(y), cell);
    if (DrawGrid == 1 && ColPic) Rend->DrawImg(ColPic, F(x), F(y), TileSet->GetCollisionInfo(n));
}

void TAnimEditor::DrawTile(int n, int x, int y) {
    if (n < 0 || n >= TileCount || static_cast<size_t>(n) >= Indizes.size() || !TileSet || !TileSet->TilePic) return;
    const int cell = Indizes[static_cast<size_t>(n)];
    if (cell < 0 || cell >= TileSet->TileCells) return;
    Rend->DrawImg(TileSet->TilePic, F(x), F(y), cell);
}

bool TAnimEditor::ExtraKeys() {
    if (Repeats(kKeyPadPlus)) {
        // The tile set file holds at most this many frames per tile.
        if (TileCount < TILESET_MAX_FRAMES) {
            // A new frame goes to the end and starts with the cell of the first frame. TileCount
            // has to follow the list's size, because the movement keys clamp the highlight with
            // it.
            Indizes.push_back(Indizes.empty() ? 0 : Indizes.front());
            TileCount = static_cast<int>(Indizes.size());
        }
        return true;
    }
    if (Repeats(kKeyPadMinus)) {
        if (TileCount > 1) {
            Indizes.pop_back();
            TileCount = static_cast<int>(Indizes.size());
            if (TileNum >= TileCount) TileNum = TileCount - 1;
        }
        return true;
    }
    if (platform::KeyHit(kKeySpace)) {
        if (TileNum >= 0 && static_cast<size_t>(TileNum) < Indizes.size()) {
            int32_t& cell = Indizes[static_cast<size_t>(TileNum)];
            // Escape in the nested picker answers -1 and leaves the frame's cell as it was.
            const int chosen = ImgSel ? ImgSel->SelTile(cell) : -1;
            if (chosen != -1) cell = chosen;
        }
        return true;
    }
    return false;
}

std::vector<int32_t> TAnimEditor::EditAnims(const std::vector<int32_t>& frames) {
    // The copy is taken before Indizes changes, so Escape can return the original list even if the
    // caller passed Indizes itself.
    const std::vector<int32_t> kept = frames;
    Indizes = frames;
    // A tile always has a frame; an empty list gets frame 0 on cell 0.
    if (Indizes.empty()) Indizes.push_back(0);
    if (ImgSel && TileSet) {
        ImgSel->Image = TileSet->TilePic;
        ImgSel->TileCount = TileSet->TileCells;
    }
    TileCount = static_cast<int>(Indizes.size());
    if (SelTile(0) == -1) return kept;
    return Indizes;
}
