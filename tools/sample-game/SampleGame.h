#pragma once

// The sample game that the build generates into Data/ beside the program, so
// that the engine runs out of the box and every feature can be seen working.
// Each data file family has one writer; each answers false when a file could
// not be written.

#include <string>

namespace sample {

// Tile numbers of the sample tile set "sample". The picture cell of a tile
// is its number, except for the lava's further frames.
enum Tile : int {
    T_EMPTY = 0,
    T_ROCK = 1,
    // 2 to 7: the floor slopes, tile number = collision id.
    T_SLOPE_UPPER_FALLING = 2,
    T_SLOPE_LOWER_FALLING = 3,
    T_SLOPE_LOWER_RISING = 4,
    T_SLOPE_UPPER_RISING = 5,
    T_SLOPE_FALLING = 6,
    T_SLOPE_RISING = 7,
    T_PLATFORM = 8,
    // 9 to 14: blocks with sloped undersides, tile number = collision id.
    T_UNDERSIDE_FIRST = 9,
    T_SHOOTABLE = 15,
    // 16 to 21: one-way slopes, tile number = collision id.
    T_ONEWAY_SLOPE_FIRST = 16,
    T_ONEWAY_CEILING = 22,
    T_GRASS = 23,
    T_POLE = 24,
    T_SPIKES = 25,
    T_LAVA = 26,  // animated over cells 26, 27, 28
    T_LEVER_OFF = 29,
    T_LEVER_ON = 30,
    T_HEAD_SWITCH_OFF = 31,
    T_HEAD_SWITCH_ON = 32,
    T_DOOR_CLOSED = 33,
    T_DOOR_OPEN = 34,
    T_BRIDGE_GAP = 35,
    T_BRIDGE = 36,
    T_SOCKET_FIRST = 37,  // 37 to 43: gem sockets for keys 0 to 6
    T_SOCKET_FILLED_FIRST = 44,  // 44 to 47: sockets 0 to 3 with their gem
    T_TELEPORTER_LEFT = 48,
    T_TELEPORTER_RIGHT = 49,
    T_TELEPORTER_BASE_LEFT = 50,
    T_TELEPORTER_BASE_RIGHT = 51,
    T_AMMO = 52,
    T_LIFE = 53,
    T_POINTS_FIRST = 54,  // 54 to 59: 100, 200, 500, 1000, 2000, 5000 points
    T_DROP = 60,
    T_BUSH = 61,  // a main-layer tile drawn in front of the objects
    T_VINES = 62,
    T_CAVE_WALL = 63,
    T_HILLS = 64,
    T_WORLD_GRASS = 65,
    T_WORLD_PATH = 66,
    T_WORLD_WATER = 67,
    T_WORLD_TREES = 68,
    T_WORLD_HUT = 69,
    T_WORLD_BOULDER = 70,  // toggles to path when its level is completed
    T_WORLD_MOUND = 71,
    T_EDGE = 72,
    T_BRICKS = 73,
    T_DIRT = 74,
    T_MAX = 74,
};

// Map item numbers of game.ini; each equals the class id it creates, the
// markers (100 and up) create nothing and carry their info-layer value.
enum Item : int {
    I_WORLD_HERO = 1,
    I_HERO = 2,
    I_CLONE = 3,
    I_MUSHROOM = 4,
    I_SITTING_FENK = 5,
    I_BEXEL = 6,
    I_SLUG = 7,
    I_GLORP = 8,
    I_GLORP_GUARD = 9,
    I_RED_GLORPLET = 10,
    I_YELLOW_GLORPLET = 11,
    I_BLUE_GLORPLET = 12,
    I_GLORPLET = 13,
    I_HARD_SLUG = 14,  // a slug placed on the hard skill level only
    I_AMMO = 30,
    I_KEG = 31,
    I_BONUS100 = 32,
    I_BONUS200 = 33,
    I_BONUS500 = 34,
    I_BONUS1000 = 35,
    I_BONUS2000 = 36,
    I_BONUS5000 = 37,
    I_LIFE = 39,
    I_KEY_RED = 50,
    I_KEY_YELLOW = 51,
    I_KEY_BLUE = 52,
    I_KEY_GREEN = 53,
    I_MARKER_FIRST = 100,  // entrance, flag, toggle of level 1, then of level 2
    I_MAX = 105,
};

constexpr const char* TILESET_NAME = "sample";
constexpr const char* WORLDMAP_NAME = "WorldMap";
constexpr int LEVEL_COUNT = 2;
constexpr int SAMPLE_TILE = 16;

bool WriteGameIni();
bool WriteTileset();
bool WriteLevels();
bool WriteBackgrounds();
// Data/Graphics/Actors: Varn.png, MapVarn.png, varnshot.png.
bool WriteHeroPictures();

} // namespace sample

namespace sample {

// The items' and effects' pictures in Data/Graphics/Actors.
bool WriteItemPictures();
// The hero's and items' sounds in Data/Sounds; the sound that the build
// converts to Ogg Vorbis goes as WAV into SAMPLE_OGG_SOURCES, beside Data/.
bool WriteSounds();
constexpr const char* SAMPLE_OGG_SOURCES = "SampleSounds";
// The levels' music in Data/Music.
bool WriteMusic();
// Data/Graphics: progress window, Christmas hats, demo label, HUD and
// status screen.
bool WriteGameScreens();

} // namespace sample

namespace sample {

// Data/Graphics: the wrist-computer menu's background, grey grid and item
// icons, sized by the menu window of game.ini (written first).
bool WriteMenuPictures();
// Data/Graphics: the help menu's entry labels and cursor, and the lower edge
// of its frame in Data/Graphics/Help.
bool WriteHelpMenuPictures();
// Data/Graphics: the paddle games' paddles, balls and titles.
bool WriteMiniGamePictures();
// Data/Languages/Deutsch.ini: the user-interface texts in German.
bool WriteLanguages();

// Data/Text: the help menu's pages and the victory text "finale"; their
// frame and pictures in Data/Graphics/Help.
bool WriteTextPages();

// From Data/Tileset/sample.til: its INI form sample.ini and the chip-set
// sample.zlc over sample.png, for the tile set editor.
bool WriteTilesetForms();

// The map editor's object sheet Data/Graphics/Enemies/Enemies.png (after the
// pictures of the hero, the creatures and the items, whose first frames it
// shows).
bool WriteEditorPictures();

} // namespace sample
