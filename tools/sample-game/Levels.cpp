// Data/Levels: the world map and the levels, laid out as text grids (one
// character a tile cell) and written through TLevelMap.SaveLevel, as the map
// editor writes them: placements and markers in the info layer.
#include "SampleGame.h"

#include "world/Level.h"

#include <cstdio>
#include <map>
#include <vector>

namespace sample {

namespace {

// What one grid character puts into its cell; -1 leaves a layer alone.
struct CellDef {
    int main = T_EMPTY;
    int info = 0;   // map item number, marker or link
    int over = -1;  // foreground layer
};

using Legend = std::map<char, CellDef>;

// Every cell of one character links to the first cell of another in row
// order: the top-left cell of a door, the base of a teleporter.
struct Link {
    char from;
    char to;
};

struct LevelDef {
    std::string file;
    std::string title;
    std::string background;  // "" none
    std::string music;
    uint8_t scrollX, scrollY;
    int backTile;  // background layer behind every cell, T_EMPTY for none
    Legend legend;
    std::vector<std::string> grid;
    std::vector<Link> links;
};

CellDef Tile(int t) { return {t, 0, -1}; }
CellDef Item(int item) { return {T_EMPTY, item, -1}; }

// Characters every level shares.
Legend BaseLegend(Legend extra) {
    Legend l = {
        {'.', Tile(T_EMPTY)},  {'#', Tile(T_ROCK)},   {'=', Tile(T_GRASS)},      {'%', Tile(T_DIRT)},
        {'E', Tile(T_EDGE)},   {'-', Tile(T_PLATFORM)}, {'H', Tile(T_POLE)},     {'^', Tile(T_SPIKES)},
        {'~', Tile(T_LAVA)},   {'X', Tile(T_SHOOTABLE)}, {'D', Tile(T_DOOR_CLOSED)}, {'@', Item(I_HERO)},
    };
    for (auto& [c, d] : extra) l[c] = d;
    return l;
}

LevelDef GreenHills() {
    LevelDef d;
    d.file = "Level1";
    d.title = "Green Hills";
    d.background = "hills";
    d.music = "hills";
    d.scrollX = 2;  // half speed: a distant view
    d.scrollY = 0;
    d.backTile = T_EMPTY;
    d.legend = BaseLegend({
        {'/', Tile(T_SLOPE_RISING)},        {'\\', Tile(T_SLOPE_FALLING)},
        {'a', Tile(T_SLOPE_LOWER_RISING)},  {'b', Tile(T_SLOPE_UPPER_RISING)},
        {'c', Tile(T_SLOPE_UPPER_FALLING)}, {'d', Tile(T_SLOPE_LOWER_FALLING)},
        {'f', Tile(T_BUSH)},                {'V', {T_EMPTY, 0, T_VINES}},
        {'L', Tile(T_LEVER_OFF)},           {'T', Tile(T_HEAD_SWITCH_OFF)},
        {'_', Tile(T_BRIDGE_GAP)},          {'o', Tile(T_AMMO)},
        {'l', Tile(T_LIFE)},                {'*', Tile(T_DROP)},
        {'1', Tile(T_POINTS_FIRST)},        {'2', Tile(T_POINTS_FIRST + 1)},
        {'3', Tile(T_POINTS_FIRST + 2)},    {'4', Tile(T_POINTS_FIRST + 3)},
        {'5', Tile(T_POINTS_FIRST + 4)},    {'6', Tile(T_POINTS_FIRST + 5)},
        {'A', Item(I_AMMO)},                {'K', Item(I_KEG)},
        {'$', Item(I_BONUS100)},
        {'M', Item(I_MUSHROOM)},            {'g', Item(I_GLORPLET)},
        {'s', Item(I_SLUG)},                {'S', Item(I_SITTING_FENK)},
        {'h', Item(I_HARD_SLUG)},
    });
    // The lever opens the door; the switch block over the lava, hit from
    // below, lays the bridge. The right edge is the way out.
    d.grid = {
        "EE.............................#..........................#.....",
        "EE.............................#..........................#.....",
        "EE.............................#..........................#.....",
        "EE.............................#..........................#.....",
        "EE.............................#...H......................#.....",
        "EE.............................#...H.l3*..................#.....",
        "EE.............................#...H-----.................#.....",
        "EE.............................#...H......................#.....",
        "EE.............................#...H......................#.....",
        "EE.............................#...H......................#.....",
        "EE...................12*.......#...H......................#.....",
        "EE...$$$............-----......#...H..T...................#.....",
        "EE.............................DVVVH......K.......M.......X.....",
        "EE...........A.o...........L...D...H............/====cd...X.....",
        "EE..@..ff.ab======\\.....s...S..D...H..h......../%%%%%%%\\g.X.45..",
        "EE========%%%%%%%%%==^^^================_____===================",
        "EE%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%~~~~~%%%%%%%%%%%%%%%%%%%",
        "EE%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    };
    d.links = {{'L', 'D'}, {'T', '_'}};
    return d;
}

LevelDef CrystalCaves() {
    LevelDef d;
    d.file = "Level2";
    d.title = "Crystal Caves";
    d.background = "caves";
    d.music = "caves";
    d.scrollX = 1;  // moves with the map
    d.scrollY = 1;
    d.backTile = T_CAVE_WALL;
    d.legend = BaseLegend({
        // One-way slopes (collision 16 to 21) and blocks with sloped undersides (9 to 14).
        {'1', Tile(T_ONEWAY_SLOPE_FIRST)},     {'2', Tile(T_ONEWAY_SLOPE_FIRST + 1)},
        {'3', Tile(T_ONEWAY_SLOPE_FIRST + 2)}, {'4', Tile(T_ONEWAY_SLOPE_FIRST + 3)},
        {'5', Tile(T_ONEWAY_SLOPE_FIRST + 4)}, {'6', Tile(T_ONEWAY_SLOPE_FIRST + 5)},
        {'k', Tile(T_UNDERSIDE_FIRST)},        {'l', Tile(T_UNDERSIDE_FIRST + 1)},
        {'m', Tile(T_UNDERSIDE_FIRST + 2)},    {'n', Tile(T_UNDERSIDE_FIRST + 3)},
        {'o', Tile(T_UNDERSIDE_FIRST + 4)},    {'p', Tile(T_UNDERSIDE_FIRST + 5)},
        {'v', Tile(T_ONEWAY_CEILING)},         {'W', Tile(T_BRICKS)},
        // Gem sockets and their keys.
        {'R', Tile(T_SOCKET_FIRST)},           {'Y', Tile(T_SOCKET_FIRST + 1)},
        {'B', Tile(T_SOCKET_FIRST + 2)},       {'G', Tile(T_SOCKET_FIRST + 3)},
        {'r', Item(I_KEY_RED)},                {'y', Item(I_KEY_YELLOW)},
        {'b', Item(I_KEY_BLUE)},               {'g', Item(I_KEY_GREEN)},
        // Two teleporters, each two tiles wide over its base: the lower one
        // ("<>" over "()") and the upper one ("{}" over "[]") lead to each other.
        {'{', Tile(T_TELEPORTER_LEFT)},        {'}', Tile(T_TELEPORTER_RIGHT)},
        {'[', Tile(T_TELEPORTER_BASE_LEFT)},   {']', Tile(T_TELEPORTER_BASE_RIGHT)},
        {'<', Tile(T_TELEPORTER_LEFT)},        {'>', Tile(T_TELEPORTER_RIGHT)},
        {'(', Tile(T_TELEPORTER_BASE_LEFT)},   {')', Tile(T_TELEPORTER_BASE_RIGHT)},
        // The doors of the yellow and blue sockets and of the green cage.
        {'Q', Tile(T_DOOR_CLOSED)},            {'U', Tile(T_DOOR_CLOSED)},
        {'J', Tile(T_DOOR_CLOSED)},
        {'T', Tile(T_HEAD_SWITCH_OFF)},        {'_', Tile(T_BRIDGE_GAP)},
        {'+', Item(I_BONUS500)},               {':', Item(I_BONUS2000)},
        {';', Item(I_BONUS5000)},              {'&', Item(I_LIFE)},
        {'!', Item(I_BONUS1000)},              {'?', Item(I_BONUS200)},
        {'z', Item(I_GLORP)},                  {'Z', Item(I_GLORP_GUARD)},
        {'c', Item(I_CLONE)},                  {'x', Item(I_BEXEL)},
        {'e', Item(I_RED_GLORPLET)},           {'t', Item(I_YELLOW_GLORPLET)},
        {'w', Item(I_BLUE_GLORPLET)},          {'s', Item(I_SLUG)},
        {'h', Item(I_HARD_SLUG)},
    });
    // The red gem opens the first door; the teleporter lifts the hero onto
    // the upper gallery, where the yellow gem opens the way to the slope
    // down to the exit. Through the grate in the gallery floor the hero drops
    // into the lower cave (a switch block lays a bridge over the lava, the
    // blue gem opens the alcove with the green gem) and climbs the pole back
    // up; the green gem opens the cage at the foot of the slope.
    d.grid = {
        "EE##############################################################",
        "EE##############################################################",
        "EE.............#..........#.....................#...............",
        "EE.............#..........#.....................#...............",
        "EE.............#..........#.....................Q...............",
        "EE.............#..........#.....................Q...............",
        "EE.............#..........#.{}..................Q...............",
        "EE.............#..........#.[]...?!:.y..t..Y....Q...............",
        "EE.............#..........############vvvv###H###5..............",
        "EE.............#..........#.okl.mnp..........H..#.5.............",
        "EE.............#..........#..................H..#..5............",
        "EE.....+.......#..........#.............WWWWWH..#...5...........",
        "EE...+.........#..........#.............W;&gWH..#WWWW5..........",
        "EE........r....D..........#....T.....b..W...WH..#W..W.5.........",
        "EE......6---12.D..........#.............W...WH..#W..J..5........",
        "EE.....6.......D....<>....#.............W...UH..#W;+J...5.......",
        "EE..@34....R...D.c..()..e.#...h...z.Z..BW...UH..#W?!J..G.5.s.w..",
        "EE##############################___#############################",
        "EE##############################~~~#############################",
        "EE##############################################################",
    };
    d.links = {{'R', 'D'}, {'<', '['}, {'>', '['}, {'{', '('}, {'}', '('}, {'Y', 'Q'}, {'B', 'U'}, {'G', 'J'}, {'T', '_'}};
    return d;
}

LevelDef WorldMap() {
    LevelDef d;
    d.file = WORLDMAP_NAME;
    d.title = "World Map";
    d.scrollX = 0;
    d.scrollY = 0;
    d.backTile = T_EMPTY;
    d.music = "worldmap";
    d.legend = {
        {'T', Tile(T_WORLD_TREES)},
        {',', Tile(T_WORLD_GRASS)},
        {'.', Tile(T_WORLD_PATH)},
        {'~', Tile(T_WORLD_WATER)},
        {'@', {T_WORLD_PATH, I_WORLD_HERO, -1}},
        // Entrance and flag place of each level; the boulders in the river
        // give way once level 1 is completed.
        {'1', {T_WORLD_HUT, InfoMarker(1, MARKER_ENTRANCE), -1}},
        {'f', {T_WORLD_MOUND, InfoMarker(1, MARKER_FLAG), -1}},
        {'o', {T_WORLD_BOULDER, InfoMarker(1, MARKER_TOGGLE), -1}},
        {'2', {T_WORLD_HUT, InfoMarker(2, MARKER_ENTRANCE), -1}},
        {'F', {T_WORLD_MOUND, InfoMarker(2, MARKER_FLAG), -1}},
    };
    d.grid = {
        "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
        "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
        "TT,,,,,,,,,,,,,~~~,,,,,,,,,,TT",
        "TT,,,,,,,,,,,,,~~~,,,,,,,,,,TT",
        "TT,,,,,,,,,,,,,~~~,,,,,,,,,,TT",
        "TT,,@.....1f,,,~~~,,,,,,,,,,TT",
        "TT,,,,,,,,.,,,,~~~,,,,,,,,,,TT",
        "TT,,,,,,,,.,,,,~~~,,,,,,,,F,TT",
        "TT,,,,,,,,.....ooo........2,TT",
        "TT,,,,,,,,,,,,,~~~,,,,,,,,,,TT",
        "TT,,,,,,,,,,,,,~~~,,,,,,,,,,TT",
        "TT,,,,,,,,,,,,,~~~,,,,,,,,,,TT",
        "TT,,,,,,,,,,,,,~~~,,,,,,,,,,TT",
        "TT,,,,,,,,,,,,,~~~,,,,,,,,,,TT",
        "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
        "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
        // Below the hidden top border the map fills the screen's height.
        "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
    };
    return d;
}

// The n-th cell of a character in row order; false when there is none.
bool FindCell(const LevelDef& d, char c, int n, int& x, int& y) {
    for (y = 0; y < static_cast<int>(d.grid.size()); ++y)
        for (x = 0; x < static_cast<int>(d.grid[static_cast<size_t>(y)].size()); ++x)
            if (d.grid[static_cast<size_t>(y)][static_cast<size_t>(x)] == c && n-- == 0) return true;
    return false;
}

bool Fail(const LevelDef& d, const std::string& why) {
    std::fprintf(stderr, "sample-game: %s: %s\n", d.file.c_str(), why.c_str());
    return false;
}

// The layers that hold anything, as the map editor saves them.
uint8_t UsedLayers(const TLevelMap& m) {
    const TLayer* layers[4] = {&m.BackgroundMap, &m.LevelMap, &m.LevelOverMap, &m.InfoLayer};
    uint8_t mask = 0;
    for (int i = 0; i < 4; ++i)
        for (int x = 0; x < m.MapWidth && !(mask & (1 << i)); ++x)
            for (int y = 0; y < m.MapHeight; ++y)
                if ((*layers[i])(x, y) != 0) {
                    mask = static_cast<uint8_t>(mask | (1 << i));
                    break;
                }
    return mask;
}

bool WriteLevel(const LevelDef& d) {
    TLevelMap m;
    m.MapHeight = static_cast<int32_t>(d.grid.size());
    m.MapWidth = static_cast<int32_t>(d.grid.front().size());
    m.Title = d.title;
    m.Tileset = TILESET_NAME;
    m.Background = d.background;
    m.Music = d.music;
    m.ScrollX = d.scrollX;
    m.ScrollY = d.scrollY;
    for (TLayer* l : {&m.BackgroundMap, &m.LevelMap, &m.LevelOverMap, &m.InfoLayer}) l->Resize(m.MapWidth, m.MapHeight);
    for (int y = 0; y < m.MapHeight; ++y) {
        const std::string& row = d.grid[static_cast<size_t>(y)];
        if (static_cast<int>(row.size()) != m.MapWidth) return Fail(d, "row " + std::to_string(y) + " has another width");
        for (int x = 0; x < m.MapWidth; ++x) {
            auto it = d.legend.find(row[static_cast<size_t>(x)]);
            if (it == d.legend.end()) return Fail(d, std::string("no legend for '") + row[static_cast<size_t>(x)] + "'");
            const CellDef& c = it->second;
            m.LevelMap(x, y) = c.main;
            m.InfoLayer(x, y) = c.info;
            if (c.over >= 0) m.LevelOverMap(x, y) = c.over;
            m.BackgroundMap(x, y) = d.backTile;
        }
    }
    for (const Link& l : d.links) {
        int tx, ty, fx, fy;
        if (!FindCell(d, l.to, 0, tx, ty) || !FindCell(d, l.from, 0, fx, fy))
            return Fail(d, std::string("link ") + l.from + " -> " + l.to + " has no cell");
        for (int n = 0; FindCell(d, l.from, n, fx, fy); ++n) m.InfoLayer(fx, fy) = InfoLink(tx, ty);
    }
    return m.SaveLevel("Data/Levels/" + d.file + ".map", UsedLayers(m)) == 0;
}

} // namespace

bool WriteLevels() {
    for (const LevelDef& d : {WorldMap(), GreenHills(), CrystalCaves()})
        if (!WriteLevel(d)) return false;
    return true;
}

} // namespace sample
