#pragma once

#include "WorldTestUtil.h"

#include "platform/Stream.h"
#include "world/Actor.h"
#include "world/Level.h"
#include "world/TileSet.h"

#include <memory>
#include <string>

// Small levels built in memory for the object tests. In their tile set,
// tile n (0 to 29) carries collision id n, so a cell's tile number is its
// shape (23 and above have no shape of their own); TILE_POLE is an empty
// pole tile.
constexpr int TILE_POLE = 30;

inline TTileSetPtr ShapeTileSet() {
    auto ts = std::make_shared<TTileSet>();
    ts->MaxTile = TILE_POLE;
    ts->Tiles.assign(TILE_POLE + 1, nullptr);
    for (int n = 0; n < TILE_POLE; ++n) ts->Tiles[n] = MakeTile(n, static_cast<uint8_t>(n), 0, 0, -1, {0});
    ts->Tiles[TILE_POLE] = MakeTile(TILE_POLE, 0, 4, 0, -1, {0});
    return ts;
}

// An empty level of w x h tiles with the shape tile set.
inline TLevelMapPtr FixtureLevel(int w, int h) {
    TLevelMapPtr m = TLevelMap::Create();
    m->MapWidth = w;
    m->MapHeight = h;
    m->BackgroundMap.Resize(w, h);
    m->LevelMap.Resize(w, h);
    m->LevelOverMap.Resize(w, h);
    m->InfoLayer.Resize(w, h);
    m->Title = "Fixture";
    m->Tileset = "shapes";
    m->FTileSet = ShapeTileSet();
    return m;
}

// Tiles x0..x1 of row y.
inline void FillRow(TLevelMap& m, int x0, int x1, int y, int tile) {
    for (int x = x0; x <= x1; ++x) m.LevelMap.Set(x, y, tile);
}

// Every object test runs in a folder of its own (where the log may be
// written) with the built-in game constants (16 x 16 tiles).
using ObjectTest = WorldTest;

// The bytes an object or record writes.
template <typename T>
std::string StateBytes(T& obj) {
    platform::BufferStream s;
    obj.WriteState(s);
    return s.Bytes();
}

// A plain actor: the movement of TActor and nothing of its own.
class TestActor : public TActor {
public:
    void LoadSounds() override {}
    void LoadSprites() override {}
    void PlaySnd(const platform::Sound&) override {}
    void CollideWith(const std::shared_ptr<TPhysicsObject>&) override {}
    void Hurt(int) override {}

    // Placed at integer position (x, y) with a box of 2 * bx by by pixels.
    void Place(int x, int y, int bx, int by) {
        BlockX = static_cast<uint8_t>(bx);
        BlockY = static_cast<uint8_t>(by);
        X = x;
        Y = y;
        Prep();
    }
};
