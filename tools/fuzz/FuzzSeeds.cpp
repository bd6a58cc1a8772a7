// Writes small seed files for every fuzz target into <folder>/<target>/,
// made through the program's own writers: a run starts from files the game
// reads, a few hundred bytes each, not from the sample game's large ones.
#include "foundation/GlobalConsts.h"
#include "game/HighScores.h"
#include "platform/FileSystem.h"
#include "platform/Png.h"
#include "platform/Stream.h"
#include "world/Camera.h"
#include "world/GameState.h"
#include "world/Level.h"
#include "world/ObjectFactory.h"
#include "world/Slug.h"
#include "world/TileSet.h"
#include "world/Varn.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// Builds small inputs in memory and puts them on disk, one file per call to Seed. Control starts
// in main, which takes the output folder from its only argument into g_root, sets up the game
// constants and the object module, and then goes through the targets one after another. SmallLevel
// feeds both the level files and the saves that SaveGameSeed puts together, while other seeds are
// literal text or bytes. g_root must be set before the first call to Seed, which puts it in front
// of its paths.
std::string g_root;

// The root is created before the target folder inside it. A failed write is reported on stderr
// only: the remaining seeds are still written and the exit code stays 0.
void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
    platform::CreateDirectory(g_root);
    platform::CreateDirectory(g_root + "/" + target);
    if (!platform::WriteFileAtomic(g_root + "/" + target + "/" + name, bytes)) std::fprintf(stderr, "cannot write %s\n", name.c_str());
}

// Needs w >= 3 and h >= 1, since cells 0 to 2 of the top row are filled below.
TLevel SmallLevel(int w, int h) {
    TLevel l;
    l.MapWidth = w;
    l.MapHeight = h;
    l.Title = "Seed";
    l.Tileset = "sample";
    l.Background = "caves";
    l.Music = "caves";
    l.ScrollX = 1;
    // The layers get their size before any cell is set, and it must equal MapWidth x MapHeight.
    for (TLayer* layer : {&l.BackgroundMap, &l.LevelMap, &l.LevelOverMap, &l.InfoLayer}) layer->Resize(w, h);
    for (int x = 0; x < w; ++x) l.LevelMap(x, h - 1) = 1;
    // Three kinds of info value side by side: a link to cell (1, 1), a plain number and a marker.
    l.InfoLayer(0, 0) = InfoLink(1, 1);
    l.InfoLayer(1, 0) = 7;
    l.InfoLayer(2, 0) = InfoMarker(1, MARKER_ENTRANCE);
    return l;
}

// withWorldPath: the parked world map's path after its records, as saves
// hold it now (older ones end before it).
std::string SaveGameSeed(bool withWorld, bool withWorldPath = false) {
    // The order of the writes is the file format, so it has to follow the order in which a save is
    // read. withWorldPath has an effect only together with withWorld.
    platform::BufferStream s;
    s.WriteString("seed");
    s.WriteString("DATA/LEVELS/LEVEL1.MAP");
    TLevel map = SmallLevel(4, 3);
    map.WriteLevel(&s, 15);
    TCamera().WriteState(s);
    TGameState state;
    state.Init(2);
    state.WriteState(s);
    // The number of object records that follow: the hero and the slug. It must change when a
    // record is added or removed.
    s.WriteInt(2);
    TVarn hero;
    // With 16-pixel cells, 24 = 1 * 16 + 8 is the middle of column 1, and 47 = 2 * 16 + 15 the
    // bottom pixel of row 2, the last row of the 4 x 3 map.
    hero.X = 24;
    hero.Y = 47;
    hero.WriteState(s);
    TSlug slug;
    slug.WriteState(s);
    if (withWorld) {
        map.WriteLevel(&s, 15);
        TCamera().WriteState(s);
        // The parked map has no object records, so its count is zero.
        s.WriteInt(0);
        if (withWorldPath) s.WriteString("DATA/LEVELS/WORLDMAP.MAP");
    }
    return s.Bytes();
}

std::string WavSeed() {
    // 8-bit mono PCM at 11025 Hz, 16 samples.
    platform::BufferStream s;
    // WAV numbers are little-endian: 11025 is 0x2B11 and goes out as 11 2B 00 00.
    auto le32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) s.WriteByte(static_cast<uint8_t>(v >> (8 * i))); };
    auto le16 = [&](uint16_t v) { s.WriteByte(static_cast<uint8_t>(v)); s.WriteByte(static_cast<uint8_t>(v >> 8)); };
    s.WriteBytes("RIFF");
    // Counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data
    // chunk's header and 16 of samples, 52 in all.
    le32(36 + 16);
    s.WriteBytes("WAVEfmt ");
    le32(16);
    le16(1);
    le16(1);
    le32(11025);
    // Bytes per second, equal to the sample rate because a frame is one channel of one byte.
    le32(11025);
    le16(1);
    le16(8);
    s.WriteBytes("data");
    le32(16);
    // 8-bit PCM is unsigned with silence at 128; the samples run 128, 148, 168, 188 and repeat.
    // Their number must agree with both sizes written above.
    for (int i = 0; i < 16; ++i) s.WriteByte(static_cast<uint8_t>(128 + (i % 4) * 20));
    return s.Bytes();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    g_root = argv[1];
    GameConsts = TGlobalConsts::CreateFrom("no-such-game.ini");
    ObjectsModuleInit();

    TLevel level = SmallLevel(3, 2);
    Seed("level", "v4.map", level.WriteLevelFile(15));
    Seed("level", "v4-main.map", level.WriteLevelFile(LAYER_MAIN));
    // A version 1 level (no layer mask byte) and a version 2 level (links
    // without their top byte), 1 x 1, with one placement each.
    Seed("level", "v1.map", std::string("\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1\0\0\0\2\0\0\0\0\0\0\0\0", 68));
    // The explicit length keeps the embedded zero bytes; without it the string would end at the
    // first one. It must match the literal's byte count.
    Seed("level", "v2.map", std::string("\0\0\0\2\0\0\0\1\0\0\0\1\x0f\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1\0\0\0\0\0\0\0\0\0\0\x20\x03\0\0\0\0\0\0\0\0\0\0\0\0", 61));

    TTileSet tiles;
    tiles.ImageFile = "sample";
    tiles.MaxTile = 3;
    // MaxTile + 1 slots, the size a tile set keeps; slot 0 stays null as an example of a missing
    // tile.
    tiles.Tiles.resize(4);
    for (int i = 1; i <= 3; ++i) {
        auto t = std::make_shared<TTile>();
        t->ID = i;
        t->Collision = static_cast<uint8_t>(i);
        t->TileGroup = i == 2 ? 1 : 0;
        // Tile 1 is plain, tile 2 has a group and toggles to tile 3, and tile 3 has three frames.
        t->ToggleTile = i == 2 ? 3 : -1;
        t->AnimDelay = i == 3 ? 4 : 0;
        t->ImageIndex = i == 3 ? std::vector<int32_t>{1, 2, 3} : std::vector<int32_t>{i};
        tiles.Tiles[static_cast<size_t>(i)] = t;
    }
    Seed("tileset", "small.til", tiles.WriteTileset());

    // MaxTile is 3 but only tiles 1 and 2 have sections, so tile 3 is made without one.
    Seed("ini", "tileset.ini", "[TileSet]\r\nMaxTile = 3\r\nEdgeTile = 1\r\nImageFile = sample\r\n[Tile1]\r\nCollision = 1\r\nAnimate = 2\r\nAnimDelay = 4\r\nImage0 = 1\r\nImage1 = 2\r\nImage2 = 3\r\n[Tile2]\r\nTileInfo = $83\r\nToggleTile = 3\r\nTileGroup = 1\r\n");
    Seed("ini", "mapitems.ini", "[map items]\r\nmax item = 40\r\n[map item 7]\r\nimage index = 3\r\nacid = 7\r\nskill = %110\r\ndata = -2\r\ndirection = 1\r\n");

    Seed("savegame", "level.sav", SaveGameSeed(false));
    Seed("savegame", "world.sav", SaveGameSeed(true));
    Seed("savegame", "worldpath.sav", SaveGameSeed(true, true));

    THighScoreList scores;
    scores.LoadDefaults();
    scores.Insert("Seed", 12345, 0);
    // Also a table of the largest scores, whose sum check wraps around.
    THighScoreList top = scores;
    for (THighScoreEntry& e : top.Entries) e.Score = INT32_MAX;
    for (const auto& [name, table] : {std::pair{"scores.dat", &scores}, {"top.dat", &top}}) {
        platform::BufferStream s;
        int32_t sum = 0;
        for (const THighScoreEntry& e : table->Entries) {
            s.WriteString(e.Name);
            s.WriteInt(e.Score);
            s.WriteInt(e.Info);
            // Added as unsigned because signed overflow is undefined. Eight scores of INT32_MAX
            // give 2^34 - 8, which wraps to -8.
            sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(e.Score));
        }
        s.WriteInt(sum);
        Seed("scores", name, s.Bytes());
    }

    {
        platform::BufferStream s;
        s.WriteString("DATA/LEVELS/LEVEL1.MAP");
        TGameState state;
        state.Init(3);
        state.Ammo = 5;
        state.WriteState(s);
        // Raw bytes straight after the path and the game state, with no count in front.
        for (uint8_t b : {0, 1, 1, 17, 17, 0, 2, 64, 32, 4, 8, 0}) s.WriteByte(b);
        Seed("demo", "walk.dmo", s.Bytes());
    }

    Seed("textpage", "page.txt", "^/ a comment\r\n^P\r\n^G40,200,logo\r\n^C4Red ^C7words and more words\r\n\r\n^P\r\nsecond page\r\n^E\r\nafter the end\r\n");

    // The fuzz target takes the first two bytes as columns and rows: 4 x 2 gives 8 cells, hence 8
    // integers of 4 bytes and a length of 2 + 32 = 34.
    Seed("chipset", "chips.zlc", std::string("\x04\x02\0\0\0\1\0\0\0\2\0\0\0\x0f\0\0\0\0\0\0\0\x16\0\0\0\1\0\0\0\1\0\0\0\3", 34));

    Seed("gameini", "game.ini", "[game]\r\ntitle = Seed\r\n[color table]\r\ncolors = 3\r\ncolor0 = $FF0000\r\n[collision info]\r\ntile width = 16\r\n[text view]\r\nmaxlines = 20\r\n");
    Seed("gameini", "varn.ini", "[GRAPHICS]\r\nWIDTH    = 640\r\nHEIGHT   = 480\r\nWINDOWED = 1\r\n\r\n[CONTROLS]\r\nUP = 38\r\nJUMP = 162\r\n\r\n[SOUND]\r\nMUSIC_VOLUME = 0.500000000\r\n\r\n[LANGUAGE]\r\nNAME = Deutsch\r\n");
    // \xFC is a single Latin-1 byte, so this text is not valid UTF-8.
    Seed("gameini", "language.ini", "[keys]\r\nkeys[65] = Taste A\r\nYesKey = 74\r\n[main menu]\r\ntitle = Hauptmen\xFC\r\nitem1 = NEUES SPIEL\r\n");

    platform::PixelBuffer pic(4, 3, 0xFF336699);
    // One pixel unlike the others, off the picture's edge, so the rows are not all alike.
    pic.SetPixel(1, 1, 0x80FFFFFF);
    Seed("png", "small.png", platform::EncodePng(pic, 9));

    Seed("sound", "tone.wav", WavSeed());

    // A bitmap font of the BDF kind: two glyphs at an 8-pixel strike.
    Seed("font", "small.bdf",
         "STARTFONT 2.1\nFONT -seed-small-medium-r-normal--8-80-75-75-c-50-iso10646-1\nSIZE 8 75 75\n"
         "FONTBOUNDINGBOX 5 8 0 -1\nSTARTPROPERTIES 2\nFONT_ASCENT 7\nFONT_DESCENT 1\nENDPROPERTIES\nCHARS 2\n"
         "STARTCHAR A\nENCODING 65\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 5 7 0 0\nBITMAP\n20\n50\n88\nF8\n88\n88\n88\nENDCHAR\n"
         "STARTCHAR g\nENCODING 103\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 5 5 0 -1\nBITMAP\n78\n88\n78\n08\n70\nENDCHAR\n"
         "ENDFONT\n");
    return 0;
}
