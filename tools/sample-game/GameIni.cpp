// Data/game.ini: the game's title, tile size, world map, crawl font and map
// items.
#include "SampleGame.h"

#include "foundation/GlobalConsts.h"
#include "foundation/IniParser.h"
#include "world/Level.h"

#include <cstdio>

namespace sample {

namespace {

struct MapItemEntry {
    int number;
    int acid;
    int skill;      // -1: every skill level (the key is left out)
    int direction;  // start direction: 0 left, 1 right
};

// Creatures face the hero, who starts on the left; the hero faces right.
constexpr MapItemEntry kItems[] = {
    {I_WORLD_HERO, 1, -1, 1},       {I_HERO, 2, -1, 1},           {I_CLONE, 3, -1, 0},
    {I_MUSHROOM, 4, -1, 0},         {I_SITTING_FENK, 5, -1, 0},   {I_BEXEL, 6, -1, 0},
    {I_SLUG, 7, -1, 0},             {I_GLORP, 8, -1, 0},          {I_GLORP_GUARD, 9, 6, 0},
    {I_RED_GLORPLET, 10, -1, 0},    {I_YELLOW_GLORPLET, 11, -1, 0}, {I_BLUE_GLORPLET, 12, -1, 0},
    {I_GLORPLET, 13, -1, 0},        {I_HARD_SLUG, 7, 4, 0},       {I_AMMO, 30, -1, 0},
    {I_KEG, 31, -1, 0},             {I_BONUS100, 32, -1, 0},      {I_BONUS200, 33, -1, 0},
    {I_BONUS500, 34, -1, 0},        {I_BONUS1000, 35, -1, 0},     {I_BONUS2000, 36, -1, 0},
    {I_BONUS5000, 37, -1, 0},       {I_LIFE, 39, -1, 0},          {I_KEY_RED, 50, -1, 0},
    {I_KEY_YELLOW, 51, -1, 0},      {I_KEY_BLUE, 52, -1, 0},      {I_KEY_GREEN, 53, -1, 0},
};

std::string Section(int n) { return "map item " + std::to_string(n); }

// An INI hexadecimal value: "$" and eight digits.
std::string Hex(int32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(v));
    return buf;
}

} // namespace

bool WriteGameIni() {
    TIniParser ini;
    ini.Init();
    ini.SetString("game", "title", "Quorvane Sample Quest");
    ini.SetInt("collision info", "tile width", SAMPLE_TILE);
    ini.SetInt("collision info", "tile height", SAMPLE_TILE);
    ini.SetString("levels", "worldmap", WORLDMAP_NAME);
    ini.SetString("scroller", "fontfile", "Data/Fonts/scroller.ttf");

    ini.SetInt("map items", "max item", I_MAX);
    for (const MapItemEntry& e : kItems) {
        ini.SetInt(Section(e.number), "acid", e.acid);
        if (e.skill >= 0) ini.SetInt(Section(e.number), "skill", e.skill);
        ini.SetInt(Section(e.number), "direction", e.direction);
    }
    // Markers for the map editor: no object, the data is the marker itself.
    const int kinds[3] = {MARKER_ENTRANCE, MARKER_FLAG, MARKER_TOGGLE};
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        for (int k = 0; k < 3; ++k) {
            int n = I_MARKER_FIRST + (level - 1) * 3 + k;
            ini.SetString(Section(n), "data", Hex(InfoMarker(level, kinds[k])));
        }
    }
    return ini.SaveIniFile(kGameIniPath);
}

} // namespace sample
