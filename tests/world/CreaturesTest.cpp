// The creatures that shots do not stun, frame by frame: the mad mushroom's
// bounces and health, the clone's walk, fall and kick, the throw-off flight
// of both, the seated creature, and the hero variant.
#include "CreatureTestUtil.h"

#include "world/Creatures.h"

#include <algorithm>
#include <vector>

// --- mad mushroom ----------------------------------------------------------------

TEST_F(CreatureTest, MushroomBouncesLowLowHighFacingTheHero) {
    Scene s;
    s.map->VarnX = 100;  // the hero to its left
    auto m = s.Add<TMadMushroom>(200);
    m->JumpSound = LongSound();
    m->JumpHighSound = LongSound();
    std::vector<float> starts;
    std::vector<bool> highSound;
    int before = m->Action;
    for (int i = 0; i < 400 && starts.size() < 6; ++i) {
        s.Frame();
        if (before == 0 && m->Action == 2) {
            starts.push_back(m->VelY);  // its start speed and the frame's gravity
            highSound.push_back(Plays(s.snd->SoundChannel, m->JumpHighSound));
            EXPECT_TRUE(Plays(s.snd->SoundChannel, m->JumpSound) || highSound.back());
            s.snd->SoundChannel.Stop();
        }
        before = m->Action;
        ASSERT_EQ(m->PosX, 200.0f);  // never sideways
        ASSERT_LE(m->Y, Scene::kFloorY);
        ASSERT_EQ(m->Direction, 0);
    }
    const float low = -3.0f + m->Gravity, high = -5.0f + m->Gravity;
    EXPECT_EQ(starts, (std::vector<float>{low, low, high, low, low, high}));
    EXPECT_EQ(highSound, (std::vector<bool>{false, false, true, false, false, true}));
    // The hero passes to its right: it turns.
    s.map->VarnX = 300;
    s.Frame();
    EXPECT_EQ(m->Direction, 1);
}

TEST_F(CreatureTest, MushroomBlinksFourFramesInTen) {
    Scene s;
    auto m = s.Add<TMadMushroom>(200);
    for (int i = 1; i <= 60; ++i) {
        s.Frame();
        ASSERT_EQ(m->PicNum, (i % 30) % 10 > 5 ? 1 : 0) << i;
    }
    m->Direction = 0;
    EXPECT_EQ(m->GetImageIndex(), m->PicNum + 2);
}

TEST_F(CreatureTest, MushroomTakesFiveHitsAndIsThrownAwayFromTheHero) {
    Scene s;
    auto m = s.Add<TMadMushroom>(200);
    // A shot counts as one hit.
    auto shot = s.AddShot(1, 190, 230);
    shot->CollideWith(m);
    EXPECT_EQ(shot->Action, 6);
    EXPECT_EQ(m->Health, 4);
    for (int i = 0; i < 3; ++i) m->Hurt(1);
    s.Frames(40);
    EXPECT_NE(m->Action, 6);
    EXPECT_EQ(m->Health, 1);
    // Away from the hero; exactly above him, to the right.
    struct Case { int varnX; float velX; };
    for (Case c : {Case{100, 3.0f}, Case{300, -3.0f}, Case{200, 3.0f}}) {
        Scene t;
        t.map->VarnX = c.varnX;
        auto n = t.Add<TMadMushroom>(200);
        n->Health = 1;
        n->Hurt(1);
        EXPECT_EQ(n->Action, 6);
        EXPECT_EQ(n->VelX, c.velX) << c.varnX;
        EXPECT_EQ(n->VelY, -5.0f + n->Gravity);
        EXPECT_EQ(n->IsForeGround, 1);
        EXPECT_EQ(n->PosX, 200.0f + c.velX);
    }
}

TEST_F(CreatureTest, MushroomHurtsTheHeroUnlessThrownOff) {
    for (bool thrown : {false, true}) {
        Scene s;
        auto m = s.Add<TMadMushroom>(200);
        if (thrown) {
            m->Action = 6;
            m->Gravity = 0.0f;
        }
        s.AddHero(210);
        s.Frame();
        EXPECT_EQ(s.hero->Action == 6, !thrown) << thrown;
    }
}

TEST_F(CreatureTest, ThrownOffCreaturesGoOnceBeyondTheViewsMargins) {
    // The view is (32, 32) to (352, 272): gone beyond 25 pixels left, right
    // or above it, or 50 below.
    struct Case { int x, y; bool stays; };
    const Case cases[] = {
        {32 - 25, 100, true}, {32 - 26, 100, false}, {352 + 25, 100, true}, {352 + 26, 100, false},
        {100, 32 - 25, true}, {100, 32 - 26, false}, {100, 272 + 50, true}, {100, 272 + 51, false},
    };
    for (int id : {3, 4}) {
        for (const Case& c : cases) {
            Scene s;
            auto a = std::dynamic_pointer_cast<TAIActor>(CreateObjectByClassID(id));
            s.Join(a, c.x, c.y, 1);
            a->Action = 6;  // in its flight already
            a->Gravity = 0.0f;
            a->Die();
            EXPECT_EQ(s.Has(*a), c.stays) << id << ": " << c.x << ", " << c.y;
        }
    }
    // A whole flight: through the floor without touching it, the picture
    // kept, gone in the first frame beyond a margin.
    Scene s;
    auto m = s.Add<TMadMushroom>(200);
    s.Frame();
    const int cell = m->PicNum;
    m->Health = 1;
    m->Hurt(1);
    auto inside = [&s](int x, int y) {
        int sx = x - s.cam->X, sy = y - s.cam->Y;
        return sx >= -25 && sx <= 320 + 25 && sy >= -25 && sy <= 240 + 50;
    };
    int lastX = m->X, lastY = m->Y, maxY = 0;
    for (int i = 0; i < 200 && s.Has(*m); ++i) {
        lastX = m->X;
        lastY = m->Y;
        s.Frame();
        if (!s.Has(*m)) break;
        EXPECT_EQ(m->PicNum, cell);
        EXPECT_TRUE(inside(m->X, m->Y));
        maxY = std::max(maxY, m->Y);
    }
    EXPECT_FALSE(s.Has(*m));
    EXPECT_TRUE(inside(lastX, lastY));
    EXPECT_FALSE(inside(m->X, m->Y));
    EXPECT_GT(maxY, Scene::kFloorY);
}

// --- clone -----------------------------------------------------------------------

TEST_F(CreatureTest, CloneWalksFourPixelsInItsFirstFrameThenTwo) {
    Scene s;
    auto c = s.Add<TClone>(100);
    EXPECT_EQ(c->BlockY, 32);
    s.Frame();
    EXPECT_EQ(c->PosX, 104.0f);
    EXPECT_EQ(c->Action, 1);
    std::vector<int> cells = {c->PicNum};
    for (int i = 0; i < 23; ++i) {
        s.Frame();
        cells.push_back(c->PicNum);
    }
    EXPECT_EQ(c->PosX, 104.0f + 23 * 2.0f);
    // Timer 1, 2, ..., 23 as the cell is chosen: cells 1 to 4.
    std::vector<int> expect;
    for (int t = 1; t <= 24; ++t) expect.push_back(t % 24 / 6 + 1);
    EXPECT_EQ(cells, expect);
}

TEST_F(CreatureTest, CloneTurnsAtWallsButWalksOffLedges) {
    Scene s;
    FillRow(*s.map, 20, 20, 14, 1);  // a wall at 320 to 335
    FillRow(*s.map, 0, 39, 18, 1);   // a lower floor
    FillRow(*s.map, 0, 9, 15, 0);    // the upper floor starts at 160
    auto c = s.Add<TClone>(290);
    int maxX = 0;
    while (c->Direction == 1) {
        s.Frame();
        maxX = std::max(maxX, c->X);
        ASSERT_EQ(c->Action, 1);
        ASSERT_LT(c->X, 400);
    }
    // Turned in the frame the wall touched its box on the right, and walked
    // away in the same frame.
    EXPECT_GE(maxX + c->BlockX + 1, 320);
    EXPECT_LT(maxX - 2 + c->BlockX + 1, 320);
    EXPECT_EQ(c->X, maxX - 2);
    // Then off the ledge at 160 and down, falling cells, and on it walks.
    std::vector<int> fallCells;
    for (int i = 0; i < 200 && !(c->Action == 1 && c->Y == 18 * 16 - 1); ++i) {
        s.Frame();
        if (c->Action == 2) fallCells.push_back(c->PicNum);
    }
    EXPECT_EQ(c->Y, 18 * 16 - 1);
    EXPECT_EQ(c->Action, 1);
    EXPECT_EQ(c->Direction, 0);
    // The step off the edge keeps its walking cell; the air frames fall.
    ASSERT_GE(fallCells.size(), 2u);
    EXPECT_GE(fallCells[0], 1);
    EXPECT_LE(fallCells[0], 4);
    for (size_t i = 1; i < fallCells.size(); ++i) EXPECT_EQ(fallCells[i], 6) << i;
    EXPECT_LT(c->X, 160);
}

TEST_F(CreatureTest, CloneAirPicturesAndItsPushOutOfWalls) {
    Scene s;
    auto c = s.Add<TClone>(100, 40);
    c->Action = 2;
    c->VelY = -3.0f;
    s.Frame();
    EXPECT_EQ(c->PicNum, 5);  // rising
    c->VelY = 0.0f;
    c->Timer = 0;
    std::vector<int> cells;
    while (c->Action == 2 && cells.size() < 200) {
        c->Update();
        if (c->Action == 2) cells.push_back(c->PicNum);
    }
    ASSERT_GT(cells.size(), 49u);
    // Timer runs 0 to 48: cell 6 up to 24, then 7.
    for (size_t i = 0; i < 49; ++i) ASSERT_EQ(cells[i], i < 25 ? 6 : 7) << i;
    EXPECT_EQ(cells[49], 6);

    // Beside a wall on its left, touching it: the air step leaves it one
    // pixel off the wall, where the plain air movement leaves it touching.
    for (int k = 0; k <= 14; ++k) s.map->LevelMap.Set(5, k, 1);  // pixels 80 to 95
    c->X = 102;
    c->Y = 150;
    c->Prep();
    ASSERT_EQ(c->BlockedLeft(), 1);
    c->Action = 2;
    c->VelX = 0.0f;
    c->VelY = 0.0f;
    c->Update();
    EXPECT_EQ(c->PosX, 103.0f);
    EXPECT_EQ(c->BlockedLeft(), 0);
}

TEST_F(CreatureTest, CloneKicksTheHeroAwayEvenWhileThrownOff) {
    struct Case { int heroX; bool thrown; float velX; };
    for (Case k : {Case{210, false, 4.0f}, Case{190, false, -4.0f}, Case{200, false, 4.0f}, Case{210, true, 4.0f}}) {
        Scene s;
        auto c = s.Add<TClone>(200);
        if (k.thrown) c->Action = 6;
        s.AddHero(k.heroX);
        s.Collide();
        EXPECT_EQ(s.hero->Action, 2) << k.heroX;
        EXPECT_EQ(s.hero->VelX, k.velX) << k.heroX;
        EXPECT_EQ(s.hero->VelY, -2.0f);
    }
}

TEST_F(CreatureTest, OneShotThrowsTheCloneOff) {
    Scene s;
    s.map->VarnX = 150;
    auto c = s.Add<TClone>(200);
    s.Frames(2);
    auto shot = s.AddShot(1, c->X - 15, 230);
    for (int i = 0; i < 10 && c->Action != 6; ++i) s.Frame();
    ASSERT_EQ(c->Action, 6);
    EXPECT_EQ(c->VelX, 3.0f);
    EXPECT_EQ(c->IsForeGround, 1);
    EXPECT_EQ(shot->Action, 6);
    // One flight step a frame (from Act), until it is out of the view.
    const float x = c->PosX;
    s.Frame();
    EXPECT_EQ(c->PosX, x + 3.0f);
    for (int i = 0; i < 200 && s.Has(*c); ++i) s.Frame();
    EXPECT_FALSE(s.Has(*c));
}

// --- seated creature ---------------------------------------------------------------

TEST_F(CreatureTest, SeatedCreatureBlinksAndNeverMoves) {
    Scene s;
    FillRow(*s.map, 0, 39, 15, 0);  // nothing under it
    auto f = s.Add<TSittingFenk>(200, 150, 0);
    EXPECT_EQ(f->BlockX, 0);
    EXPECT_EQ(f->BlockY, 0);
    for (int i = 1; i <= 120; ++i) {
        s.Frame();
        ASSERT_EQ(f->Action, 3);
        ASSERT_EQ(f->PicNum, (i % 60) / 30) << i;
        ASSERT_EQ(f->GetImageIndex(), f->PicNum);  // facing left, no offset
    }
    EXPECT_EQ(f->PosX, 200.0f);
    EXPECT_EQ(f->PosY, 150.0f);
    // Its box is empty, yet contact is still found; nothing happens.
    auto hero = s.AddHero(200, 160);
    EXPECT_EQ(ObjectsOverlap(*hero, *f), 1);
    f->Hurt(1);
    f->Die();
    f->CollideWith(hero);
    EXPECT_EQ(f->Action, 3);
    EXPECT_EQ(hero->Action, 0);
}

// --- hero variant ------------------------------------------------------------------

namespace {

constexpr int kHostile = 31;  // an empty tile of type 3 added to the fixture's set

void AddHostileTile(TLevelMap& m) {
    m.FTileSet->MaxTile = kHostile;
    m.FTileSet->Tiles.resize(kHostile + 1);
    m.FTileSet->Tiles[kHostile] = MakeTile(kHostile, 0, 3, 0, -1, {0});
}

} // namespace

TEST_F(CreatureTest, HeroVariantIgnoresInputAndDamageAndNeverDies) {
    Scene s;
    AddHostileTile(*s.map);
    s.map->LevelMap.Set(12, 14, kHostile);  // pixels 192 to 207, in its body
    auto b = s.Add<TBexel>(200);
    auto hero = s.AddHero(300);
    s.map->LevelMap.Set(18, 14, kHostile);  // under the real hero
    EXPECT_EQ(b->ClassID, 6);
    EXPECT_EQ(b->Anims, 8);
    EXPECT_EQ(b->BlockX, 7);
    EXPECT_EQ(b->BlockY, 31);
    for (int i = 0; i < 30; ++i) {
        b->ActOnInput(1, 0, 1, 0, 1, 1, 1);
        s.Frame();
    }
    EXPECT_EQ(hero->Action, 6);  // the tile kills the hero
    EXPECT_EQ(b->Action, 0);
    EXPECT_EQ(b->PosX, 200.0f);
    EXPECT_EQ(b->IsDead(), 0);
    b->Hurt(1);
    b->CollideWith(hero);
    EXPECT_EQ(b->Action, 0);
    EXPECT_TRUE(s.All<TVarnShot>().empty());
}

TEST_F(CreatureTest, HeroVariantFallsLandsAndWritesItsPosition) {
    Scene s;
    auto b = s.Add<TBexel>(200, 100);
    b->FallSound = LongSound();
    s.Frame();  // standing without floor: into the air
    EXPECT_EQ(b->Action, 2);
    for (int i = 0; i < 100 && b->Action == 2; ++i) {
        s.Frame();
        EXPECT_LT(b->GetImageIndex(), 16);
    }
    EXPECT_EQ(b->Action, 0);
    EXPECT_EQ(b->Y, Scene::kFloorY);
    EXPECT_EQ(s.map->VarnX, 200);
    EXPECT_EQ(s.map->VarnY, Scene::kFloorY);
    // Walking off an edge plays its fall sound on the player channel.
    b->Direction = 1;
    FillRow(*s.map, 0, 39, 15, 0);
    b->Walk();
    EXPECT_EQ(b->Action, 2);
    EXPECT_TRUE(Plays(s.snd->PlayerSoundChannel, b->FallSound));
}

TEST_F(CreatureTest, HeroVariantShowsOnlyCellsOfItsSheet) {
    // Standing long enough for the hero's idle animations (frames 41 and
    // up), facing either way: always one of its 16 cells, the standing cell
    // where its sheet has no such frame.
    for (int direction : {0, 1}) {
        Scene s;
        auto b = s.Add<TBexel>(200, Scene::kFloorY, direction);
        bool idle = false;
        for (int i = 0; i < 1500; ++i) {
            s.Frame();
            int cell = b->GetImageIndex();
            ASSERT_GE(cell, 0);
            ASSERT_LT(cell, 16);
            if (b->Action == 13 || b->Action == 14) {
                idle = true;
                ASSERT_EQ(cell, direction == 0 ? 8 : 0);
            }
        }
        EXPECT_TRUE(idle);
    }
    // The hero's rule where the sheet has the frame: falling, facing left.
    TBexel b;
    b.Action = 2;
    b.Direction = 0;
    b.PicNum = 6;
    EXPECT_EQ(b.GetImageIndex(), 14);
    b.PicNum = 17;  // shooting in the air: not on its sheet
    EXPECT_EQ(b.GetImageIndex(), 8);
}

TEST_F(CreatureTest, HeroVariantLooksUpAndDownWithTheCameraOnly) {
    Scene s;
    s.cam->SetCamY(45, 1);  // between its limits 32 and 48
    auto b = s.Add<TBexel>(200);
    s.Frame();
    b->Action = 7;
    b->PicNum = 3;
    s.Frames(5);
    EXPECT_EQ(s.cam->Y, 40);
    EXPECT_EQ(b->PicNum, 3);
    EXPECT_EQ(b->Action, 7);  // no input ends it
    b->Action = 8;
    b->Timer = 0;
    s.Frames(10);
    EXPECT_EQ(s.cam->Y, 40);  // the first 10 frames only count
    EXPECT_EQ(b->Timer, 10);
    s.Frames(4);
    EXPECT_EQ(s.cam->Y, 44);
    EXPECT_EQ(b->PicNum, 3);
}
