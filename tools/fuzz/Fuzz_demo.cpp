// Demo files: the head (level path, game state) as the game reads it, then
// the start of playback: the input bytes drive a hero over a small floor
// the way the demo loops drive the level's hero.
#include "FuzzCheck.h"

#include "foundation/GlobalConsts.h"
#include "game/Game.h"
#include "world/Camera.h"
#include "world/GameState.h"
#include "world/ObjectList.h"
#include "world/Varn.h"

namespace {

constexpr int kFrames = 120;

// Built in memory, since the level path from the input is checked but not loaded. The four layers
// share one size, and tile 1 fills row 15 of LevelMap.
TLevelMapPtr Floor() {
    auto map = TLevelMap::Create();
    map->MapWidth = 40;
    map->MapHeight = 20;
    for (TLayer* l : {&map->BackgroundMap, &map->LevelMap, &map->LevelOverMap, &map->InfoLayer}) l->Resize(40, 20);
    auto tiles = std::make_shared<TTileSet>();
    tiles->MaxTile = 1;
    // One slot more than MaxTile, because a tile's number is its index; slot 0 stays null.
    tiles->Tiles.resize(2);
    tiles->Tiles[1] = std::make_shared<TTile>();
    tiles->Tiles[1]->ID = 1;
    tiles->Tiles[1]->Collision = 1;
    tiles->Tiles[1]->ImageIndex = {0};
    map->FTileSet = tiles;
    for (int x = 0; x < 40; ++x) map->LevelMap(x, 15) = 1;
    return map;
}

} // namespace

FUZZ_INIT(GameConsts = TGlobalConsts::CreateFrom("no-such-game.ini"))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::StreamPtr s = platform::MemoryStream(FuzzBytes(data, size));
    std::string level;
    if (!ReadDemoLevel(*s, level)) return 0;
    FUZZ_CHECK(level.find('\0') == std::string::npos);
    auto state = std::make_shared<TGameState>();
    // Reads on from where the level path ended; the bytes after the state drive the playback.
    ReadDemoState(*s, *state);

    TLevelMapPtr map = Floor();
    auto cam = std::make_shared<TCamera>();
    cam->SetRes(320, 240);
    cam->SetMap(40 * 16, 20 * 16);
    auto list = std::make_shared<TObjectList>();
    auto hero = std::make_shared<TVarn>();
    hero->Init(map, nullptr, cam, nullptr, list);
    hero->GameState = state;
    state->Player = hero;
    hero->X = 100;
    // The pixel row just above the floor, whose top is 15 * 16 = 240.
    hero->Y = 239;
    hero->Prep();
    list->AddLast(hero);
    // One byte is one frame's input, so 10 bytes left give at most 10 frames; longer input is cut
    // at kFrames.
    for (int frame = 0; frame < kFrames && !s->Eof() && !hero->IsDead(); ++frame) {
        const std::array<int, 7> in = DecodeDemoInput(s->ReadByte());
        hero->ActOnInput(in[0], in[1], in[2], in[3], in[4], in[5], in[6]);
        cam->Update();
        list->ForEach([](TLevelObject& o) { o.Update(); });
        map->FTileSet->Animate();
    }
    list->ForEach([](TLevelObject& o) { o.Free(); });
    list->Clear();
    // The state holds the hero, and the hero was given the state; dropping Player keeps the two
    // from holding each other alive.
    state->Player = nullptr;
    return 0;
}
