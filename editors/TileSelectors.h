#pragma once

#include "foundation/Renderer.h"
#include "platform/Image.h"
#include "world/TileSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The full-screen grid pickers of the tile set editor: a grid of cells of the
// tile size with a caption above and a help line below; the keyboard moves a
// highlighted cell and Enter picks it. The kinds differ only in what a cell
// shows.
class TAbstractTileSelector {
public:
    virtual ~TAbstractTileSelector() = default;

    TRendererPtr Rend;
    int TileBG = 0;     // 0xRRGGBB behind the grid
    int TileCount = 0;  // cells 0 to TileCount - 1 can be chosen
    int TileNum = 0;    // the highlighted cell
    int PosX = 0, PosY = 0, Width = 0, Height = 0;
    int OffY = 0;  // first grid row shown
    uint8_t TilesPerRow = 0, RowsPerScreen = 0;
    std::string Caption;
    std::string Status;

    // Draws cell n with its top-left corner at (x, y); cells outside the
    // kind's range draw nothing.
    virtual void DrawTile(int n, int x, int y) = 0;
    // Lays the grid out on the renderer's virtual screen.
    virtual void Init(TRendererPtr rend);
    virtual void DrawScreen();
    // Modal: the chosen cell, or -1 when left with Escape.
    virtual int SelTile(int start);

protected:
    // The arrow and page keys of every picker; true when one of them acted.
    bool MoveHighlight();
    // Keys of a kind, tested after the movement keys and before Enter and
    // Escape; true when one of them acted.
    virtual bool ExtraKeys() { return false; }
    // Grid columns, never 0 (a tile wider than the grid still gets one).
    int Columns() const { return TilesPerRow > 0 ? TilesPerRow : 1; }
};

// The cells of one picture.
class TImageSelector : public TAbstractTileSelector {
public:
    platform::ImagePtr Image;

    void DrawTile(int n, int x, int y) override;
};

// The tiles of a tile set, each with its collision shape over it when
// DrawGrid is 1.
class TTileSelector : public TAbstractTileSelector {
public:
    TTileSetPtr TileSet;
    platform::ImagePtr ColPic;
    uint8_t DrawGrid = 0;

    void DrawTile(int n, int x, int y) override;
};

// The frames of one tile's animation, with keys to add and remove frames
// and to pick a frame's picture cell.
class TAnimEditor : public TAbstractTileSelector {
public:
    std::shared_ptr<TImageSelector> ImgSel;
    TTileSetPtr TileSet;
    std::vector<int32_t> Indizes;  // the frame list being edited

    void DrawTile(int n, int x, int y) override;
    // The edited frame list, or frames unchanged when left with Escape.
    std::vector<int32_t> EditAnims(const std::vector<int32_t>& frames);

protected:
    // Keypad + and - add and remove frames, Space picks the highlighted
    // frame's cell. SelTile answers the highlighted frame or -1; the
    // edited list is Indizes.
    bool ExtraKeys() override;
};

// Grid background and the box behind single tile pictures.
constexpr int TILESEL_BACKGROUND = 0xFCA470;
