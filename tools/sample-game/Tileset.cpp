// Data/Tileset/sample.til and its picture sheet sample.png, drawn by code:
// tiles of every collision shape, poles, hostile tiles, switches with their
// toggle pairs, a door and a bridge that toggle as groups, gem sockets, item
// tiles, a foreground tile, an animated tile and the world-map tiles.
#include "Colours.h"
#include "SampleGame.h"

#include "platform/Png.h"
#include "world/CollisionShapes.h"
#include "world/TileSet.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace sample {

namespace {

// Paints a sheet of square cells in memory, saves it as a PNG, then builds a TTileSet from a table
// and saves it beside the picture. WriteTileset drives both halves: it calls DrawCell for every
// cell index, DrawCell picks a painter by number, and the painter draws through a Cell that turns
// local coordinates into sheet pixels. TileTable separately gives the behaviour of the same
// numbers. Picture and behaviour are tied only by that shared number, so a new visible tile needs
// both a branch in DrawCell and a row in TileTable.
constexpr int S = SAMPLE_TILE;
constexpr int kColumns = 16;
constexpr int kCells = T_MAX + 1;
// Rounded up, so a partly used last row still gets its full height: 33 cells would need (33 + 15)
// / 16 = 3 rows.
constexpr int kRows = (kCells + kColumns - 1) / kColumns;

constexpr uint32_t kRock = 0xFF707888;
constexpr uint32_t kDirt = 0xFF8B5A2B;
constexpr uint32_t kGrass = 0xFF3CB043;
constexpr uint32_t kWood = 0xFFB07030;
constexpr uint32_t kMetal = 0xFFA8A8B8;
constexpr uint32_t kGold = 0xFFD4A017;
constexpr uint32_t kDark = 0xFF202028;
// The gem colours of keys 0 to 6: red, yellow, blue, green, then three
// colours no key has.
constexpr uint32_t kGem[7] = {0xFFFC5454, 0xFFFCFC54, 0xFF5454FC, 0xFF54FC54, 0xFFFC54FC, 0xFF54FCFC, 0xFFFCFCFC};

// A fixed speckle pattern, the same on every run.
int Noise(int x, int y, int seed) {
    // Unsigned arithmetic, because the products are meant to wrap, which would be undefined for
    // signed ints.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(seed) * 144665u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The remainder 0 to 4 becomes one of five brightness steps: -12, -6, 0, 6 or 12.
    return static_cast<int>((h ^ (h >> 16)) % 5) * 6 - 12;
}

// Drawing inside one cell of the sheet; pixels outside the cell are dropped.
class Cell {
public:
    // Cells run left to right, then down: index 18 is column 2 of row 1, so its origin is (2 * S,
    // S). The buffer is held by reference and must outlive the Cell.
    Cell(platform::PixelBuffer& pic, int index) : pic_(pic), ox_(index % kColumns * S), oy_(index / kColumns * S) {}

    void Px(int x, int y, uint32_t c) {
        // Every drawing method ends here, so shapes may overrun their cell without spilling into
        // the neighbouring tile.
        if (x >= 0 && y >= 0 && x < S && y < S) pic_.SetPixel(ox_ + x, oy_ + y, c);
    }
    void Fill(int x, int y, int w, int h, uint32_t c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Px(i, j, c);
    }
    // A textured area: colour c with speckles, lighter top row, darker bottom.
    void Textured(int x, int y, int w, int h, uint32_t c, int seed) {
        // The noise takes cell-local coordinates, so two cells filled with the same colour and
        // seed get identical speckles.
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Px(i, j, Shade(c, Noise(i, j, seed)));
    }
    // The dark edges are drawn last and therefore own the top right and bottom left corners, where
    // they cross the light ones.
    void Bevel(int x, int y, int w, int h, uint32_t c) {
        Fill(x, y, w, 1, Shade(c, 40));
        Fill(x, y, 1, h, Shade(c, 40));
        Fill(x, y + h - 1, w, 1, Shade(c, -50));
        Fill(x + w - 1, y, 1, h, Shade(c, -50));
    }
    void Disc(int cx, int cy, int r, uint32_t c) {
        for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i)
                if (i * i + j * j <= r * r) Px(cx + i, cy + j, c);
    }
    void Ring(int cx, int cy, int r, uint32_t c) {
        for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i) {
                int d = i * i + j * j;
                // Keeps a band about two pixels thick: radius 4 accepts squared distances 5 to 16.
                // A radius of 1 would draw nothing.
                if (d <= r * r && d > (r - 2) * (r - 2)) Px(cx + i, cy + j, c);
            }
    }

private:
    platform::PixelBuffer& pic_;
    int ox_, oy_;
};

void DrawRock(Cell& c) {
    c.Textured(0, 0, S, S, kRock, 1);
    c.Bevel(0, 0, S, S, kRock);
}

void DrawDirt(Cell& c) { c.Textured(0, 0, S, S, kDirt, 2); }

void DrawGrass(Cell& c) {
    DrawDirt(c);
    c.Textured(0, 0, S, 4, kGrass, 3);
    c.Fill(0, 4, S, 1, Shade(kGrass, -60));
}

// Floor slopes: earth below the surface line, grass along it.
void DrawFloorSlope(Cell& c, int id) {
    for (int px = 0; px < S; ++px) {
        // The surface row comes from the world code's collision shapes, so the picture follows the
        // slope that the same id stands for. With top at 5, rows 5 to 7 are grass and the rest is
        // dirt; the rows above stay transparent.
        int top = CollisionTopRow(id, px, S, S);
        for (int py = top; py < S; ++py) c.Px(px, py, Shade(py - top < 3 ? kGrass : kDirt, Noise(px, py, 4)));
    }
}

// Blocks solid from above with a sloped underside: rock down to the line.
void DrawUndersideBlock(Cell& c, int id) {
    for (int px = 0; px < S; ++px) {
        int under = CollisionUndersideRow(id, px, S, S);
        // The last solid row is darkened on top of its speckle, which marks the sloped underside.
        for (int py = 0; py <= under; ++py) c.Px(px, py, Shade(kRock, Noise(px, py, 5) + (py == under ? -50 : 0)));
        // Drawn after the column, so the light top edge wins even where the block is only one row
        // thick.
        c.Px(px, 0, Shade(kRock, 40));
    }
}

// One-way slopes: a plank along the surface line only.
void DrawOneWaySlope(Cell& c, int id) {
    for (int px = 0; px < S; ++px) {
        int top = CollisionTopRow(id, px, S, S);
        // Near the bottom of the cell the plank is cut short by Px: a top of S - 1 leaves a single
        // row.
        for (int py = top; py < top + 3; ++py) c.Px(px, py, py == top ? Shade(kWood, 40) : kWood);
    }
}

void DrawPlank(Cell& c, int height) {
    c.Fill(0, 0, S, height, kWood);
    c.Fill(0, 0, S, 1, Shade(kWood, 40));
    c.Fill(0, height - 1, S, 1, Shade(kWood, -60));
    // Nail marks on the middle row; for a height of 5 that is row 2, between the light and dark
    // edges.
    for (int x = 3; x < S; x += 5) c.Px(x, height / 2, Shade(kWood, -70));
}

void DrawShootable(Cell& c) {
    c.Textured(0, 0, S, S, Shade(kRock, 30), 6);
    c.Bevel(0, 0, S, S, Shade(kRock, 30));
    for (int i = 2; i < S - 2; ++i) {
        // The remainders scatter the dots into two cracks, one across within rows 5 to 9 and one
        // down within columns 4 to 10. For i = 2 the dots land at (2, 9) and (10, 2).
        c.Px(i, (i * 7) % 5 + 5, kDark);
        c.Px((i * 3) % 7 + 4, i, kDark);
    }
}

void DrawOneWayCeiling(Cell& c) {
    c.Fill(0, S - 3, S, 3, kMetal);
    c.Fill(0, S - 1, S, 1, Shade(kMetal, -70));
    // The notches are two rows high, so the dark bottom line drawn before them stays unbroken.
    for (int x = 1; x < S; x += 4) c.Fill(x, S - 3, 1, 2, kDark);
}

void DrawPole(Cell& c) {
    c.Fill(6, 0, 4, S, kGold);
    c.Fill(6, 0, 1, S, Shade(kGold, 50));
    c.Fill(9, 0, 1, S, Shade(kGold, -70));
}

void DrawSpikes(Cell& c) {
    for (int k = 0; k < 4; ++k)
        for (int py = 0; py < 8; ++py)
            for (int px = 0; px <= py / 2; ++px) {
                // Each half of a spike is py / 2 + 1 pixels wide, so the last row spans eight
                // pixels while spikes stand only four apart. Later spikes paint over the feet of
                // earlier ones, and Px trims the outer two.
                c.Px(k * 4 + 1 - px, S - 8 + py, kMetal);
                c.Px(k * 4 + 2 + px, S - 8 + py, Shade(kMetal, -50));
            }
}

void DrawLava(Cell& c, int frame) {
    for (int py = 0; py < S; ++py)
        for (int px = 0; px < S; ++px) {
            // Diagonal bands that repeat every 8 pixels, with 3, 3 and 2 pixels per colour. Each
            // frame moves the pattern by 5, and it joins up across neighbouring tiles as long as S
            // is a multiple of 8.
            int wave = (px + frame * 5 + py * 3) % 8;
            c.Px(px, py, wave < 3 ? 0xFFFCA000 : wave < 6 ? 0xFFE04000 : 0xFFFCFC54);
        }
}

void DrawLever(Cell& c, bool on) {
    c.Fill(4, 10, 8, 5, kMetal);
    c.Bevel(4, 10, 8, 5, kMetal);
    int dir = on ? 1 : -1;
    // dir * i is halved with truncation toward zero, so both positions mirror exactly: i = 3 gives
    // column 9 when on and 7 when off. The shaft ends at column 11 or 5, under the knob.
    for (int i = 0; i < 7; ++i) c.Px(8 + dir * i / 2, 10 - i, kDark);
    c.Disc(8 + dir * 3, 3, 2, on ? kGem[3] : kGem[0]);
}

void DrawHeadSwitch(Cell& c, bool on) {
    c.Fill(0, 0, S, S, kMetal);
    c.Bevel(0, 0, S, S, kMetal);
    uint32_t mark = on ? kGem[3] : kGem[0];
    c.Fill(7, 3, 2, 6, mark);
    c.Fill(7, 11, 2, 2, mark);
}

void DrawDoor(Cell& c, bool open) {
    if (open) {
        // Only the two posts are painted; the space between them stays transparent so the
        // background shows through.
        c.Fill(0, 0, 2, S, Shade(kWood, -40));
        c.Fill(S - 2, 0, 2, S, Shade(kWood, -40));
        return;
    }
    c.Fill(0, 0, S, S, kWood);
    for (int x = 0; x < S; x += 4) c.Fill(x, 0, 1, S, Shade(kWood, -50));
    c.Fill(0, 3, S, 2, kMetal);
    c.Fill(0, 11, S, 2, kMetal);
}

void DrawBridgeGap(Cell& c) {
    // The wood colour with alpha 0x80, a half-transparent hint of where the bridge will appear.
    for (int x = 0; x < S; x += 3) c.Px(x, 0, 0x80B07030);
}

void DrawSocket(Cell& c, int key, bool filled) {
    c.Fill(3, 9, 10, 7, kRock);
    c.Bevel(3, 9, 10, 7, kRock);
    c.Ring(8, 7, 4, kGem[key]);
    // Radius 2 fills exactly the hole the ring leaves, since the ring starts beyond a squared
    // distance of 4.
    if (filled) c.Disc(8, 7, 2, Shade(kGem[key], 40));
}

void DrawTeleporter(Cell& c, bool right) {
    for (int py = 0; py < S; ++py) c.Px(right ? S - 2 : 1, py, kMetal);
    c.Fill(0, 0, S, 2, kMetal);
    // The beams stop short of the post but run to the opposite edge, so a left and a right half
    // placed side by side join without a gap.
    for (int py = 3; py < S; py += 3) c.Fill(right ? 0 : 3, py, S - 3, 1, 0xA054FCFC);
}

void DrawTeleporterBase(Cell& c, bool right) {
    c.Fill(0, S - 5, S, 5, kMetal);
    c.Bevel(0, S - 5, S, 5, kMetal);
    for (int py = 0; py < S - 5; py += 3) c.Fill(right ? 0 : 3, py, S - 3, 1, 0xA054FCFC);
}

void DrawAmmo(Cell& c) {
    for (int k = 0; k < 3; ++k) {
        c.Fill(3 + k * 4, 6, 3, 8, kGold);
        c.Fill(3 + k * 4, 4, 3, 2, Shade(kGold, -60));
    }
}

void DrawHeart(Cell& c) {
    c.Disc(5, 6, 3, kGem[0]);
    c.Disc(10, 6, 3, kGem[0]);
    // Each row starts one pixel further in and is two narrower. With S at 16 the widths run 12,
    // 10, down to 2, and the last pass has width 0 and draws nothing.
    for (int py = 7; py < 14; ++py) c.Fill(2 + (py - 7), py, S - 4 - 2 * (py - 7), 1, kGem[0]);
}

void DrawPoints(Cell& c, int level) {
    static constexpr uint32_t colours[6] = {0xFFC08040, 0xFFC0C0C0, 0xFFFCD700, 0xFF54FC54, 0xFF54FCFC, 0xFFFC54FC};
    // level must be 0 to 5, the size of the colour table. Integer halving gives radii 3, 3, 4, 4,
    // 5, 5, so neighbouring levels of equal size differ only by colour.
    c.Disc(8, 8, 3 + level / 2, colours[level]);
    c.Ring(8, 8, 3 + level / 2, Shade(colours[level], -60));
}

void DrawDrop(Cell& c) {
    c.Disc(8, 10, 4, 0xFF5490FC);
    // The tip widens from 1 to 5 pixels over rows 2 to 6 and runs into the top of the disc.
    for (int py = 2; py < 7; ++py) c.Fill(8 - (py - 2) / 2, py, 1 + (py - 2), 1, 0xFF5490FC);
    c.Px(6, 9, 0xFFFCFCFC);
}

void DrawBush(Cell& c) {
    c.Disc(4, 10, 4, Shade(kGrass, -30));
    c.Disc(11, 10, 4, Shade(kGrass, -20));
    c.Disc(8, 7, 5, kGrass);
    c.Fill(0, 14, S, 2, Shade(kGrass, -40));
}

void DrawVines(Cell& c) {
    // Each strand shifts one column every four rows, with a brighter pixel at the start of each
    // stretch.
    for (int x = 2; x < S; x += 5)
        for (int py = 0; py < S; ++py) c.Px(x + (py / 4) % 2, py, (py % 4) ? Shade(kGrass, -30) : kGrass);
}

void DrawWorldTile(Cell& c, int tile) {
    switch (tile) {
    case T_WORLD_GRASS: c.Textured(0, 0, S, S, 0xFF48A848, 7); break;
    case T_WORLD_PATH: c.Textured(0, 0, S, S, 0xFFD8C080, 8); break;
    case T_WORLD_WATER:
        c.Fill(0, 0, S, S, 0xFF3050C0);
        for (int y = 2; y < S; y += 5)
            for (int x = (y % 2) * 3; x < S; x += 6) c.Fill(x, y, 3, 1, 0xFF80A0FC);
        break;
    case T_WORLD_TREES:
        c.Textured(0, 0, S, S, 0xFF48A848, 7);
        c.Disc(8, 7, 6, 0xFF206020);
        c.Fill(7, 12, 2, 4, kDark);
        break;
    case T_WORLD_HUT:
        // The same colour and seed as the path tile, so the ground around the hut matches
        // adjoining path cells pixel for pixel. The boulder and the mound do likewise, and a
        // boulder that toggles to path leaves the ground unchanged.
        c.Textured(0, 0, S, S, 0xFFD8C080, 8);
        c.Fill(3, 7, 10, 8, kWood);
        for (int i = 0; i < 6; ++i) c.Fill(2 + i, 7 - i, 12 - 2 * i, 1, kGem[0]);
        c.Fill(7, 10, 3, 5, kDark);
        break;
    case T_WORLD_BOULDER:
        c.Textured(0, 0, S, S, 0xFFD8C080, 8);
        c.Disc(8, 8, 6, kRock);
        c.Disc(6, 6, 2, Shade(kRock, 40));
        break;
    case T_WORLD_MOUND:
        c.Textured(0, 0, S, S, 0xFFD8C080, 8);
        c.Disc(8, 11, 3, Shade(0xFFD8C080, -50));
        break;
    }
}

void DrawEdge(Cell& c) {
    c.Fill(0, 0, S, S, kDark);
    c.Bevel(0, 0, S, S, 0xFF404060);
}

void DrawBricks(Cell& c) {
    c.Fill(0, 0, S, S, 0xFF603028);
    for (int y = 0; y < S; y += 4) {
        c.Fill(0, y, S, 1, 0xFF402018);
        // Every second course moves its joints by half a brick: columns 0 and 8, then 4 and 12.
        for (int x = (y / 4 % 2) * 4; x < S; x += 8) c.Fill(x, y, 1, 4, 0xFF402018);
    }
}

void DrawCell(platform::PixelBuffer& pic, int index) {
    Cell c(pic, index);
    // In these three ranges the tile number is also the collision shape id, which is why the index
    // is passed straight to the shape functions. TileTable relies on the same equality.
    if (index >= 2 && index <= 7) return DrawFloorSlope(c, index);
    if (index >= 9 && index <= 14) return DrawUndersideBlock(c, index);
    if (index >= 16 && index <= 21) return DrawOneWaySlope(c, index);
    // Three consecutive cells are the frames of one animated tile; only the first has a row in
    // TileTable.
    if (index >= T_LAVA && index < T_LAVA + 3) return DrawLava(c, index - T_LAVA);
    if (index >= T_SOCKET_FIRST && index < T_SOCKET_FIRST + 7) return DrawSocket(c, index - T_SOCKET_FIRST, false);
    if (index >= T_SOCKET_FILLED_FIRST && index < T_SOCKET_FILLED_FIRST + 4) return DrawSocket(c, index - T_SOCKET_FILLED_FIRST, true);
    if (index >= T_POINTS_FIRST && index < T_POINTS_FIRST + 6) return DrawPoints(c, index - T_POINTS_FIRST);
    if (index >= T_WORLD_GRASS && index <= T_WORLD_MOUND) return DrawWorldTile(c, index);
    switch (index) {
    case T_ROCK: return DrawRock(c);
    case T_PLATFORM: return DrawPlank(c, 5);
    case T_SHOOTABLE: return DrawShootable(c);
    case T_ONEWAY_CEILING: return DrawOneWayCeiling(c);
    case T_GRASS: return DrawGrass(c);
    case T_POLE: return DrawPole(c);
    case T_SPIKES: return DrawSpikes(c);
    case T_LEVER_OFF: return DrawLever(c, false);
    case T_LEVER_ON: return DrawLever(c, true);
    case T_HEAD_SWITCH_OFF: return DrawHeadSwitch(c, false);
    case T_HEAD_SWITCH_ON: return DrawHeadSwitch(c, true);
    case T_DOOR_CLOSED: return DrawDoor(c, false);
    case T_DOOR_OPEN: return DrawDoor(c, true);
    case T_BRIDGE_GAP: return DrawBridgeGap(c);
    case T_BRIDGE: return DrawPlank(c, 5);
    case T_TELEPORTER_LEFT: return DrawTeleporter(c, false);
    case T_TELEPORTER_RIGHT: return DrawTeleporter(c, true);
    case T_TELEPORTER_BASE_LEFT: return DrawTeleporterBase(c, false);
    case T_TELEPORTER_BASE_RIGHT: return DrawTeleporterBase(c, true);
    case T_AMMO: return DrawAmmo(c);
    case T_LIFE: return DrawHeart(c);
    case T_DROP: return DrawDrop(c);
    case T_BUSH: return DrawBush(c);
    case T_VINES: return DrawVines(c);
    case T_CAVE_WALL: return c.Textured(0, 0, S, S, 0xFF403830, 9);
    case T_HILLS: return c.Textured(0, 0, S, S, 0xFF507850, 10);
    case T_EDGE: return DrawEdge(c);
    case T_BRICKS: return DrawBricks(c);
    case T_DIRT: return DrawDirt(c);
    default: return;  // cell 0 and unused cells stay fully transparent
    }
}

// One row of the table below. It is filled by position, so reordering the fields would silently
// change the meaning of the rows; delay may be left off.
struct TileDef {
    int number;
    uint8_t collision;
    uint8_t info;  // bit 7 foreground, bits 0-6 tile type
    uint8_t group;
    // The tile number this one changes into, or -1 for none.
    int toggle;
    std::vector<int32_t> cells;  // empty: the tile's own cell
    uint8_t delay = 0;
};

// Tile types the game acts on.
constexpr uint8_t kTeleporter = 1, kLever = 2, kHostile = 3, kPole = 4, kHeadSwitch = 5, kSocket = 10, kAmmo = 20,
                  kLife = 21, kPoints = 22, kDrop = 28, kForeground = 0x80;

// Fixed rows come first, then loops append the families whose values follow from their number. The
// order of rows does not matter, since WriteTileset files each one under its own number.
std::vector<TileDef> TileTable() {
    std::vector<TileDef> t = {
        {T_EMPTY, 0, 0, 0, -1, {}},
        {T_ROCK, 1, 0, 0, -1, {}},
        {T_PLATFORM, 8, 0, 0, -1, {}},
        {T_SHOOTABLE, 15, 0, 0, -1, {}},
        {T_ONEWAY_CEILING, 22, 0, 0, -1, {}},
        {T_GRASS, 1, 0, 0, -1, {}},
        {T_POLE, 0, kPole, 0, -1, {}},
        {T_SPIKES, 0, kHostile, 0, -1, {}},
        {T_LAVA, 0, kHostile, 0, -1, {T_LAVA, T_LAVA + 1, T_LAVA + 2}, 8},
        {T_LEVER_OFF, 0, kLever, 0, T_LEVER_ON, {}},
        {T_LEVER_ON, 0, kLever, 0, T_LEVER_OFF, {}},
        {T_HEAD_SWITCH_OFF, 1, kHeadSwitch, 0, T_HEAD_SWITCH_ON, {}},
        {T_HEAD_SWITCH_ON, 1, kHeadSwitch, 0, T_HEAD_SWITCH_OFF, {}},
        // Both tiles of each toggle pair carry the group, so whole blocks toggle.
        {T_DOOR_CLOSED, 1, 0, 1, T_DOOR_OPEN, {}},
        {T_DOOR_OPEN, 0, 0, 1, T_DOOR_CLOSED, {}},
        {T_BRIDGE_GAP, 0, 0, 2, T_BRIDGE, {}},
        {T_BRIDGE, 8, 0, 2, T_BRIDGE_GAP, {}},
        {T_TELEPORTER_LEFT, 0, kTeleporter, 0, -1, {}},
        {T_TELEPORTER_RIGHT, 0, kTeleporter, 0, -1, {}},
        {T_TELEPORTER_BASE_LEFT, 0, 0, 0, -1, {}},
        {T_TELEPORTER_BASE_RIGHT, 0, 0, 0, -1, {}},
        {T_AMMO, 0, kAmmo, 0, -1, {}},
        {T_LIFE, 0, kLife, 0, -1, {}},
        {T_DROP, 0, kDrop, 0, -1, {}},
        {T_BUSH, 0, kForeground, 0, -1, {}},
        {T_VINES, 0, 0, 0, -1, {}},
        {T_CAVE_WALL, 0, 0, 0, -1, {}},
        {T_HILLS, 0, 0, 0, -1, {}},
        {T_WORLD_GRASS, 0, 0, 0, -1, {}},
        {T_WORLD_PATH, 0, 0, 0, -1, {}},
        {T_WORLD_WATER, 1, 0, 0, -1, {}},
        {T_WORLD_TREES, 1, 0, 0, -1, {}},
        {T_WORLD_HUT, 0, 0, 0, -1, {}},
        {T_WORLD_BOULDER, 1, 0, 0, T_WORLD_PATH, {}},
        {T_WORLD_MOUND, 0, 0, 0, -1, {}},
        {T_EDGE, 1, 0, 0, -1, {}},
        {T_BRICKS, 1, 0, 0, -1, {}},
        {T_DIRT, 1, 0, 0, -1, {}},
    };
    // Number and collision shape are the same here. Ids 8 and 15 are left out of the loops because
    // the platform and the shootable block use those shapes.
    for (int id = 2; id <= 7; ++id) t.push_back({id, static_cast<uint8_t>(id), 0, 0, -1, {}});
    for (int id = 9; id <= 14; ++id) t.push_back({id, static_cast<uint8_t>(id), 0, 0, -1, {}});
    for (int id = 16; id <= 21; ++id) t.push_back({id, static_cast<uint8_t>(id), 0, 0, -1, {}});
    for (int k = 0; k < 7; ++k) {
        // Only keys 0 to 3 have a filled picture to change into: key 2 becomes
        // T_SOCKET_FILLED_FIRST + 2, while 4 to 6 get -1. The key is encoded in the type as
        // kSocket + k.
        int toggle = k < 4 ? T_SOCKET_FILLED_FIRST + k : -1;
        t.push_back({T_SOCKET_FIRST + k, 0, static_cast<uint8_t>(kSocket + k), 0, toggle, {}});
    }
    // Filled sockets have neither a type nor a toggle partner, so the table offers no way back to
    // empty.
    for (int k = 0; k < 4; ++k) t.push_back({T_SOCKET_FILLED_FIRST + k, 0, 0, 0, -1, {}});
    // Takes types 22 to 27, right up to kDrop at 28; a seventh level would collide with it.
    for (int k = 0; k < 6; ++k) t.push_back({T_POINTS_FIRST + k, 0, static_cast<uint8_t>(kPoints + k), 0, -1, {}});
    return t;
}

} // namespace

// Returns false as soon as either file can't be saved. A failed picture leaves the .til unwritten,
// but a failed .til leaves the new picture in place. WriteTilesetForms reads both files, so this
// has to run before it.
bool WriteTileset() {
    platform::PixelBuffer sheet(kColumns * S, kRows * S, 0);
    // Covers the whole grid, including any cells past T_MAX in the last row, which DrawCell leaves
    // blank.
    for (int i = 0; i < kColumns * kRows; ++i) DrawCell(sheet, i);
    if (!platform::SavePng(sheet, std::string(TILESET_FOLDER) + TILESET_NAME + ".png", 9)) return false;

    TTileSet ts;
    ts.ImageFile = TILESET_NAME;
    ts.EdgeTile = T_EDGE;
    ts.MaxTile = T_MAX;
    // One slot per number including T_MAX itself. Numbers without a table row keep a null pointer,
    // which readers of Tiles must check for, as WriteIniForm does.
    ts.Tiles.resize(T_MAX + 1);
    for (const TileDef& d : TileTable()) {
        auto tile = std::make_shared<TTile>();
        tile->ID = d.number;
        tile->Collision = d.collision;
        tile->TileInfo = d.info;
        tile->TileGroup = d.group;
        tile->ToggleTile = d.toggle;
        // Never left empty: a still tile lists its own cell, and lava lists three. The INI form
        // depends on this when it stores the count minus one.
        tile->ImageIndex = d.cells.empty() ? std::vector<int32_t>{d.number} : d.cells;
        tile->AnimDelay = d.delay;
        // The number is used as the index unchecked, so it must lie in 0 to T_MAX; a repeated
        // number would replace the earlier row.
        ts.Tiles[static_cast<size_t>(d.number)] = tile;
    }
    return ts.SaveTileset(std::string(TILESET_FOLDER) + TILESET_NAME + ".til") == 0;
}

} // namespace sample
