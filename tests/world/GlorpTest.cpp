// The walking creatures that shots stun (slug, glorplets, glorp, guard):
// their speeds and pictures, turning at walls and ledges, falling, and what
// touching the hero does.
#include "CreatureTestUtil.h"

#include "world/Glorplet.h"
#include "world/Slug.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace {

struct Walker {
    const char* name;
    std::function<std::shared_ptr<TAIActor>(Scene&, int x, int y, int direction)> add;
    int pixels;  // per step
    int frames;  // per step
};

template <typename T>
std::shared_ptr<TAIActor> AddWalking(Scene& s, int x, int y, int direction) {
    auto c = s.Add<T>(x, y, direction);
    if constexpr (std::is_same_v<T, TSlug>) {
        c->Action = 1;  // not squatting
        c->PooTimer = 100000;
    }
    return c;
}

const std::vector<Walker>& Walkers() {
    static const std::vector<Walker> walkers = {
        {"slug", AddWalking<TSlug>, 2, 8},
        {"glorplet", AddWalking<TGlorplet>, 2, 1},
        {"red glorplet", AddWalking<TRedGlorplet>, 2, 1},
        {"glorp", AddWalking<TGlorp>, 1, 1},
        {"guard", AddWalking<TGlorpGuard>, 1, 1},
    };
    return walkers;
}

} // namespace

TEST_F(CreatureTest, WalkersTurnAtWallsWithoutStopping) {
    for (const Walker& w : Walkers()) {
        SCOPED_TRACE(w.name);
        Scene s;
        FillRow(*s.map, 20, 20, 14, 1);  // a wall at pixels 320 to 335
        FillRow(*s.map, 5, 5, 14, 1);    // and one at 80 to 95
        auto c = w.add(s, 250, Scene::kFloorY, 1);
        int maxX = 0, minX = 1000, turns = 0, dir = c->Direction;
        for (int i = 0; i < 600 * w.frames / w.pixels; ++i) {
            s.Frame();
            ASSERT_EQ(c->Action, 1) << i;
            ASSERT_EQ(c->Y, Scene::kFloorY) << i;
            maxX = std::max(maxX, c->X);
            minX = std::min(minX, c->X);
            if (c->Direction != dir) {
                ++turns;
                dir = c->Direction;
                EXPECT_EQ(c->VelX > 0.0f, dir == 1);
            }
        }
        EXPECT_GE(turns, 2);
        // It turns in the frame its look-ahead finds the wall touching:
        // the first x where the pixel beside the box is in the wall.
        EXPECT_GE(maxX + c->BlockX + 1, 320);
        EXPECT_LT(maxX + c->BlockX + 1 - w.pixels, 320);
        EXPECT_LE(minX - c->BlockX, 95);
        EXPECT_GT(minX - c->BlockX + w.pixels, 95);
    }
}

TEST_F(CreatureTest, WalkersTurnAtLedgesAndFallWhereNoFloorIsLeft) {
    for (const Walker& w : Walkers()) {
        SCOPED_TRACE(w.name);
        Scene s;
        FillRow(*s.map, 10, 39, 15, 0);  // the floor ends at pixel 159
        auto c = w.add(s, 140, Scene::kFloorY, 1);
        int maxX = 0;
        for (int i = 0; i < 40 * w.frames; ++i) {
            s.Frame();
            ASSERT_EQ(c->Action, 1) << i;
            maxX = std::max(maxX, c->X);
        }
        // The step that left the centre without floor is taken back.
        EXPECT_EQ(maxX, 160 - w.pixels);
        EXPECT_EQ(c->Direction, 0);
        EXPECT_LT(c->X, maxX);

        // The floor removed under it: the step back finds none either, and
        // it falls to the floor below, then walks on.
        FillRow(*s.map, 0, 39, 18, 1);
        FillRow(*s.map, 0, 9, 15, 0);
        int fell = 0;
        for (int i = 0; i < 80 * w.frames && !(fell && c->Action == 1); ++i) {
            s.Frame();
            if (c->Action == 2) fell = 1;
        }
        EXPECT_TRUE(fell);
        EXPECT_EQ(c->Action, 1);
        EXPECT_EQ(c->Y, 18 * 16 - 1);
    }
}

TEST_F(CreatureTest, WalkerSpeedsAndPictures) {
    // Glorplets 2 pixels a frame, the glorp and the guard 1; the walking
    // cells change every 6 frames over 24.
    for (const Walker& w : Walkers()) {
        if (w.frames != 1) continue;
        SCOPED_TRACE(w.name);
        Scene s;
        auto c = w.add(s, 100, Scene::kFloorY, 1);
        std::vector<int> cells;
        for (int i = 0; i < 48; ++i) {
            s.Frame();
            cells.push_back(c->PicNum);
        }
        EXPECT_EQ(c->PosX, 100.0f + 48.0f * static_cast<float>(w.pixels));
        std::vector<int> expect;
        for (int i = 1; i <= 48; ++i) expect.push_back((i % 24) / 6);
        EXPECT_EQ(cells, expect);
        // Facing left: the left-facing cells follow.
        c->Direction = 0;
        EXPECT_EQ(c->GetImageIndex(), c->PicNum + c->Anims);
    }
}

TEST_F(CreatureTest, GlorpletBumpingIntoAnUnseenWallStandsOneFrame) {
    // A wall that appears between its look-ahead and its step (a door shut
    // in front of it) stops the step: it stands, touching the wall, and the
    // next frame walks away from it.
    Scene s;
    auto g = s.Add<TGlorplet>(106);
    s.Frame();
    ASSERT_EQ(g->X, 108);  // the pixel beside the box in the next column
    g->Act();
    s.map->LevelMap.Set((g->X + g->BlockX + 1) / 16, 14, 1);
    g->Update();
    EXPECT_EQ(g->Action, 0);
    EXPECT_EQ(g->BlockedRight(), 1);
    const float x = g->PosX;
    s.Frame();
    EXPECT_EQ(g->Action, 1);
    EXPECT_EQ(g->Direction, 0);
    EXPECT_EQ(g->PosX, x - 2.0f);
}

TEST_F(CreatureTest, GlorpletColoursBehaveAlike) {
    // The same walk over walls and ledges; only the class id differs.
    auto run = [](const std::function<std::shared_ptr<TGlorplet>(Scene&)>& add) {
        Scene s;
        FillRow(*s.map, 25, 39, 15, 0);
        FillRow(*s.map, 3, 3, 14, 1);
        auto g = add(s);
        std::string trace;
        for (int i = 0; i < 400; ++i) {
            s.Frame();
            trace += StateBytes(*g).substr(4);
        }
        return trace;
    };
    const std::string green = run([](Scene& s) { return s.Add<TGlorplet>(200); });
    EXPECT_EQ(run([](Scene& s) { return s.Add<TRedGlorplet>(200); }), green);
    EXPECT_EQ(run([](Scene& s) { return s.Add<TYellowGlorplet>(200); }), green);
    EXPECT_EQ(run([](Scene& s) { return s.Add<TBlueGlorplet>(200); }), green);
    for (int id : {10, 11, 12, 13}) {
        auto g = std::dynamic_pointer_cast<TGlorplet>(CreateObjectByClassID(id));
        ASSERT_TRUE(g) << id;
        EXPECT_EQ(g->Anims, 5);
        EXPECT_EQ(g->BlockX, 8);
        EXPECT_EQ(g->BlockY, 19);
    }
}

TEST_F(CreatureTest, GlorpletPushesTheHeroAsideUnlessStunned) {
    // Walking right into a hero who stands: the hero is pushed right by the
    // overlap, along the floor.
    {
        Scene s;
        auto g = s.Add<TGlorplet>(100);
        s.AddHero(130);
        for (int i = 0; i < 20; ++i) s.Frame();
        EXPECT_EQ(s.hero->Action, 0);
        EXPECT_GT(s.hero->PosX, 130.0f);
        // Never more than the boxes' overlap apart after a push.
        EXPECT_GE(s.hero->PosX - g->PosX, static_cast<float>(g->BlockX + s.hero->BlockX) - 2.0f);
        EXPECT_EQ(s.hero->Y, Scene::kFloorY);
    }
    // From the right it pushes him left; stunned it does nothing.
    for (bool stunned : {false, true}) {
        Scene s;
        auto g = s.Add<TGlorplet>(200, Scene::kFloorY, 0);
        if (stunned) g->Action = 6;
        s.AddHero(190);
        s.Frame();
        if (stunned) EXPECT_EQ(s.hero->PosX, 190.0f);
        else EXPECT_LT(s.hero->PosX, 190.0f);
        EXPECT_NE(s.hero->Action, 6);  // never hurt
    }
}

TEST_F(CreatureTest, GlorpAndGuardHurtTheHeroUnlessStunned) {
    struct Case { int id; bool stunned; };
    for (Case c : {Case{8, false}, Case{8, true}, Case{9, false}, Case{9, true}}) {
        Scene s;
        auto g = std::dynamic_pointer_cast<TGlorp>(CreateObjectByClassID(c.id));
        s.Join(g, 200, Scene::kFloorY, 1);
        if (c.stunned) g->Action = 6;
        s.AddHero(215);
        s.Frame();
        EXPECT_EQ(s.hero->Action == 6, !c.stunned) << c.id << " " << c.stunned;
    }
}

TEST_F(CreatureTest, GuardSurvivesTwoShotsAndIsStunnedByTheThird) {
    Scene s;
    auto guard = s.Add<TGlorpGuard>(250);
    EXPECT_EQ(guard->Health, 3);
    for (int shot = 1; shot <= 3; ++shot) {
        auto sh = s.AddShot(1, guard->X - 30, 230);
        for (int i = 0; i < 30 && sh->Action != 6; ++i) s.Frame();
        ASSERT_EQ(sh->Action, 6) << shot;
        EXPECT_EQ(guard->Health, 3 - shot);
        EXPECT_EQ(guard->Action == 6, shot == 3) << shot;
        s.Frames(12);  // the splash goes
    }
    EXPECT_EQ(guard->PicNum, 7);
    // A stunned guard is not hurt again: shots pass it.
    auto sh = s.AddShot(1, guard->X - 30, 230);
    s.Frames(25);
    EXPECT_EQ(sh->Action, 5);
    EXPECT_EQ(guard->Health, 0);
    // The byte wraps: a hit of more than its health leaves it standing.
    TGlorpGuard other;
    other.Hurt(4);
    EXPECT_EQ(other.Health, 255);
    EXPECT_NE(other.Action, 6);
}
