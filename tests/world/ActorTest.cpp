#include "ObjectTestUtil.h"

#include "foundation/Log.h"
#include "world/Camera.h"

#include <cstdio>

// Actor movement on small levels. The actor has the hero's box: 14 pixels
// wide, 31 high. The floor is row 8 (pixels 128 to 143), so an actor on it
// stands at Y 127. The integer X, Y follow the float position only at the
// next tile test, so positions after a move are read as GetPosX/GetPosY.
class ActorTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        map = FixtureLevel(20, 12);
        actor.Map = map;
        actor.Cam = std::make_shared<TCamera>();
    }
    void Put(int x, int y) { actor.Place(x, y, 7, 31); }
    // Frames of Update until the actor stands, at most limit.
    int UpdateUntilStanding(int limit) {
        for (int i = 1; i <= limit; ++i) {
            actor.Update();
            if (actor.Action == 0) return i;
        }
        return -1;
    }
    TLevelMapPtr map;
    TestActor actor;
};

TEST_F(ActorTest, StandingOnAFlatFloor) {
    FillRow(*map, 0, 19, 8, 1);
    Put(80, 127);
    EXPECT_EQ(actor.BlockedDown(0), 1);
    actor.PosY = 126.0f;
    EXPECT_EQ(actor.BlockedDown(0), 0);
    actor.PosY = 127.0f;

    actor.Timer = 40;
    actor.PicNum = 3;
    actor.VelX = 1.0f;
    actor.Update();
    EXPECT_EQ(actor.Action, 0);
    EXPECT_EQ(actor.Timer, 0);
    EXPECT_EQ(actor.PicNum, 0);
    EXPECT_EQ(actor.VelX, 0.0f);
    // Standing does not test the ground: the floor may go and it stays.
    FillRow(*map, 0, 19, 8, 0);
    actor.Update();
    EXPECT_EQ(actor.Action, 0);
    EXPECT_EQ(actor.PosY, 127.0f);
}

TEST_F(ActorTest, WalkingAlongAFloorIntoAWall) {
    FillRow(*map, 0, 19, 8, 1);
    map->LevelMap.Set(8, 7, 1);  // a wall block at pixels 128 to 143
    Put(100, 127);
    actor.Direction = 1;
    actor.Action = 1;
    actor.Update();
    EXPECT_EQ(actor.PosX, 102.0f);
    EXPECT_EQ(actor.PosY, 127.0f);
    EXPECT_EQ(actor.Action, 1);
    EXPECT_EQ(actor.VelX, 2.0f);
    // Into the wall: it ends touching it (its right column 127) and stands.
    int frames = 0;
    while (actor.Action == 1 && frames < 30) {
        actor.Update();
        ++frames;
    }
    EXPECT_EQ(actor.Action, 0);
    EXPECT_EQ(actor.X + actor.BlockX, 127);
    EXPECT_EQ(actor.BlockedRight(), 1);
    EXPECT_EQ(actor.VelX, 0.0f);

    // Walking left works the same way against a wall on the left.
    map->LevelMap.Set(2, 7, 1);  // pixels 32 to 47
    actor.Direction = 0;
    actor.Action = 1;
    frames = 0;
    while (actor.Action == 1 && frames < 60) {
        actor.Update();
        ++frames;
    }
    EXPECT_EQ(actor.Action, 0);
    EXPECT_EQ(actor.X - actor.BlockX + 1, 48);
    EXPECT_EQ(actor.PosY, 127.0f);
}

TEST_F(ActorTest, WalkingOffALedgeFallsAndLands) {
    FillRow(*map, 0, 5, 8, 1);     // ledge ends at pixel 95
    FillRow(*map, 0, 19, 11, 1);   // lower floor, top row 176
    Put(88, 127);
    actor.Direction = 1;
    actor.Action = 1;
    actor.Timer = 12;
    actor.Update();  // 90: the centre pixel is still over the ledge
    EXPECT_EQ(actor.Action, 1);
    for (int i = 0; i < 3 && actor.Action == 1; ++i) actor.Update();
    EXPECT_EQ(actor.X, 96);
    EXPECT_EQ(actor.Action, 2);
    EXPECT_EQ(actor.VelY, 0.0f);
    EXPECT_EQ(actor.Timer, 0);
    EXPECT_EQ(actor.VelX, 2.0f);  // keeps walking speed in the air

    EXPECT_GT(UpdateUntilStanding(60), 0);
    EXPECT_EQ(actor.PosY, 175.0f);
    EXPECT_EQ(actor.VelX, 0.0f);
    EXPECT_EQ(actor.VelY, 0.0f);
    EXPECT_EQ(actor.PosX, static_cast<float>(actor.X));  // Land truncates
}

TEST_F(ActorTest, FallingAtFullSpeedMovesInSubPixelSteps) {
    // Full speed is 5 pixels a tick, in six sub-steps: the actor cannot
    // pass the one-pixel top row of a one-way platform or the line of a
    // one-way slope.
    GameConsts->PH_GRAVITY = 0.0f;
    for (int start : {100, 101, 102, 103, 104}) {
        FillRow(*map, 0, 19, 8, 8);
        Put(40, start);
        actor.Action = 2;
        actor.VelY = 5.0f;
        EXPECT_GT(UpdateUntilStanding(10), 0) << start;
        EXPECT_EQ(actor.GetPosY(), 127) << start;
    }
    // One-way slope 20 (the 45-degree line) at px 5: line row 5.
    FillRow(*map, 0, 19, 8, 0);
    map->LevelMap.Set(2, 8, 20);
    for (int start : {100, 102, 104}) {
        Put(37, start);
        actor.Action = 2;
        actor.VelY = 5.0f;
        EXPECT_GT(UpdateUntilStanding(10), 0) << start;
        EXPECT_EQ(actor.GetPosY(), 128 + 5 - 1) << start;
    }
}

TEST_F(ActorTest, LandingOnSlopesRestsOnTheirLines) {
    struct Case {
        int id, px, rest;  // rest: bottom row within the tile row, or -1 above it
    };
    for (Case c : {Case{6, 5, 4}, Case{7, 5, 9}, Case{2, 6, 2}, Case{3, 6, 10}, Case{4, 6, 11}, Case{5, 6, 3},
                   Case{1, 3, -1}, Case{8, 3, -1}, Case{12, 3, -1}}) {
        map->LevelMap.Set(4, 8, c.id);
        Put(64 + c.px, 90);
        actor.Action = 2;
        EXPECT_GT(UpdateUntilStanding(40), 0) << c.id;
        EXPECT_EQ(actor.GetPosY(), 128 + c.rest) << c.id;
        EXPECT_EQ(actor.BlockedDown(0), 1) << c.id;
    }
}

TEST_F(ActorTest, WalkingDownAndUpFortyFiveDegreeSlopesKeepsTheFeetOnThem) {
    // Twenty steps to the right from x 70, each on the ground at the row
    // that want gives for the new x.
    auto walk = [this](int startY, auto want) {
        Put(70, startY);
        actor.Direction = 1;
        actor.Action = 1;
        for (int i = 0; i < 20; ++i) {
            actor.Update();
            SCOPED_TRACE("x " + std::to_string(actor.X));
            ASSERT_EQ(actor.Action, 1);
            ASSERT_EQ(actor.BlockedDown(0), 1);
            ASSERT_EQ(actor.Y, want(actor.X));
        }
    };
    // Down: flat at top row 112 (row 7), slope 6 in cell (5, 7), then the
    // floor of row 8.
    FillRow(*map, 0, 4, 7, 1);
    map->LevelMap.Set(5, 7, 6);
    FillRow(*map, 6, 19, 8, 1);
    walk(111, [](int x) { return x < 80 ? 111 : x < 96 ? 111 + (x - 80) : 127; });

    // Up: floor of row 8, slope 7 in cell (5, 7), then flat at top row 112.
    map = FixtureLevel(20, 12);
    actor.Map = map;
    FillRow(*map, 0, 4, 8, 1);
    map->LevelMap.Set(5, 7, 7);
    FillRow(*map, 6, 19, 7, 1);
    walk(127, [](int x) { return x < 80 ? 127 : x < 96 ? 126 - (x - 80) : 111; });
}

TEST_F(ActorTest, JumpingIntoACeiling) {
    FillRow(*map, 0, 19, 3, 1);  // ceiling, bottom row 63
    Put(80, 110);
    actor.Action = 2;
    actor.VelY = -4.0f;
    actor.Timer = 9;
    for (int i = 0; i < 20 && actor.VelY != 0.0f; ++i) actor.Update();
    EXPECT_EQ(actor.VelY, 0.0f);
    EXPECT_EQ(actor.Timer, 0);
    EXPECT_EQ(actor.Action, 2);
    EXPECT_EQ(actor.GetPosY() - actor.BlockY, 63);  // the pixel above the box is in the block
    EXPECT_EQ(actor.BlockedUp(0), 1);
    // Then it falls again.
    actor.Update();
    EXPECT_GT(actor.VelY, 0.0f);

    // A one-way ceiling stops it the same way, at the tile's bottom row.
    FillRow(*map, 0, 19, 3, 22);
    Put(80, 110);
    actor.Action = 2;
    actor.VelY = -4.0f;
    for (int i = 0; i < 20 && actor.VelY < 0.0f; ++i) actor.Update();
    EXPECT_EQ(actor.GetPosY() - actor.BlockY, 63);
}

TEST_F(ActorTest, FallingBesideAWall) {
    for (int y = 0; y < 12; ++y) map->LevelMap.Set(3, y, 1);  // wall, right edge 63
    FillRow(*map, 0, 19, 11, 1);
    // Facing right with the wall on the left: it stays touching it and
    // keeps its speed.
    // (touching: the pixel left of the box, X - 7, is in the wall).
    Put(70, 100);
    actor.Action = 2;
    actor.Direction = 1;
    actor.VelX = 0.0f;
    actor.Update();
    EXPECT_EQ(actor.GetPosX(), 70);
    EXPECT_EQ(actor.BlockedLeft(), 1);
    actor.PosX = 70.5f;
    actor.VelX = 0.25f;
    actor.Update();
    EXPECT_EQ(actor.VelX, 0.25f);
    EXPECT_EQ(actor.Direction, 1);
    EXPECT_EQ(actor.GetPosX(), 70);  // pushed back to touching
    EXPECT_EQ(actor.BlockedLeft(), 1);
    // Moving left into it: stopped, touching.
    Put(77, 100);
    actor.Action = 2;
    actor.VelX = -2.0f;
    for (int i = 0; i < 10 && actor.VelX != 0.0f; ++i) actor.Update();
    EXPECT_EQ(actor.VelX, 0.0f);
    EXPECT_EQ(actor.Direction, 0);
    EXPECT_EQ(actor.GetPosX() - actor.BlockX, 63);
    EXPECT_EQ(actor.Action, 2);
}

TEST_F(ActorTest, BadMovementIsLoggedAndPrinted) {
    // An actor placed inside a three-tile wall is pushed out of it in one
    // tick: far more than its speed.
    LogStart(0);
    FillRow(*map, 2, 4, 5, 1);
    actor.Place(40, 95, 7, 15);
    actor.ClassID = 7;
    actor.Action = 2;
    actor.VelX = 1.0f;
    testing::internal::CaptureStdout();
    actor.Update();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(actor.X, 87);
    EXPECT_EQ(out, "WARNING: BAD MOVEMENT!\n");
    char end[128];
    std::snprintf(end, sizeof end, "Ending at (%#.9g, %#.9g)", static_cast<double>(actor.PosX), static_cast<double>(actor.PosY));
    std::string log = ReadFile("log.txt");
    std::string want = "\r\nWARNING: bad movement in AirMove() detected.\r\n"
                       "Starting at (40.0000000, 95.0000000) with a speed vector of (1.00000000, 0.174999997)\r\n" +
                       std::string(end) + "\r\n" +
                       "Map was \"Fixture\", TileSet was \"shapes\"\r\n"
                       "Actor's ClassID was 7\r\n";
    ASSERT_GE(log.size(), want.size());
    EXPECT_EQ(log.substr(log.size() - want.size()), want);

    // An ordinary fall writes nothing.
    std::string before = ReadFile("log.txt");
    FillRow(*map, 0, 19, 11, 1);
    Put(200, 100);
    actor.Action = 2;
    testing::internal::CaptureStdout();
    UpdateUntilStanding(60);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(ReadFile("log.txt"), before);
}

TEST_F(ActorTest, MyRandomComesFromPositionAndCamera) {
    Put(0, 0);
    actor.PosX = 100.7f;
    actor.PosY = 37.2f;
    actor.Cam->X = 64;
    actor.Cam->Y = 32;
    int r = actor.MyRandom(400);
    EXPECT_EQ(r, (100 ^ 37 ^ 64 ^ 32) % 400);
    EXPECT_EQ(actor.MyRandom(400), r);  // same tick, same answer
    actor.Cam->X = 65;
    EXPECT_EQ(actor.MyRandom(400), (100 ^ 37 ^ 65 ^ 32) % 400);
    EXPECT_EQ(actor.MyRandom(7), (100 ^ 37 ^ 65 ^ 32) % 7);
    // The remainder takes the dividend's sign; n 0 has none and answers 0.
    actor.PosX = -9.0f;
    actor.PosY = 0.0f;
    actor.Cam->X = 0;
    actor.Cam->Y = 0;
    EXPECT_EQ(actor.MyRandom(4), -1);
    EXPECT_EQ(actor.MyRandom(0), 0);
}

TEST_F(ActorTest, ImageIndexByFacingAndPoles) {
    FillRow(*map, 0, 19, 8, 1);
    Put(80, 127);
    actor.Anims = 4;
    actor.PicNum = 2;
    actor.Direction = 0;
    actor.PosX = 81.5f;
    EXPECT_EQ(actor.GetImageIndex(), 6);
    EXPECT_EQ(actor.X, 81);  // brought up to date
    actor.Direction = 1;
    EXPECT_EQ(actor.GetImageIndex(), 2);
    actor.Direction = 2;
    EXPECT_EQ(actor.GetImageIndex(), 0);
    actor.Direction = 3;
    EXPECT_EQ(actor.GetImageIndex(), 0);

    // The pixel above the box (row 127 - 31 = 96, tile row 6) in a pole.
    map->LevelMap.Set(5, 6, TILE_POLE);
    EXPECT_EQ(actor.IsOverPole(), 1);
    actor.PosY = 127.0f + 16.0f;
    EXPECT_EQ(actor.IsOverPole(), 0);
    actor.PosY = 127.0f;
    actor.PosX = 79.0f;
    EXPECT_EQ(actor.IsOverPole(), 0);
}

TEST_F(ActorTest, RecordsAndFreeOfTheActor) {
    Put(10, 20);
    actor.ResMan = nullptr;
    actor.ObjectList = std::make_shared<TObjectList>();
    actor.Free();
    EXPECT_FALSE(actor.Map);
    EXPECT_FALSE(actor.Cam);
    EXPECT_FALSE(actor.ObjectList);
    EXPECT_EQ(static_cast<int>(StateBytes(actor).size()), ACTOR_STATE_SIZE);
}

TEST_F(ActorTest, PlaceOnGroundOnTallTiles) {
    // 16 x 32 tiles: the fixed 8-pixel rule and the formulas that depend
    // on the tile height show.
    GameConsts->TILE_HEIGHT = 32;
    struct Case {
        int id, px, py, want;  // actor's row-2 pixel (px, py); want: new PosY
    };
    // Cell (5, 2) is empty; py >= 8 looks one row down into (5, 3) at
    // pixels 96 to 127, py < 8 one row up into the empty (5, 1).
    for (Case c : {Case{7, 5, 10, 4 * 32 - 2 - 5}, Case{3, 6, 8, (3 * 32 + 16) - 1 + 3}, Case{4, 6, 20, (3 * 32 + 16) - 1 + 4},
                   Case{1, 0, 31, 3 * 32 - 1}, Case{6, 9, 9, 3 * 32 - 1 + 9}, Case{7, 5, 7, 2 * 32 + 7},
                   Case{12, 5, 10, 2 * 32 + 10}}) {
        map = FixtureLevel(10, 10);
        actor.Map = map;
        map->LevelMap.Set(5, 3, c.id);
        Put(80 + c.px, 64 + c.py);
        actor.PlaceOnGround();
        EXPECT_EQ(actor.PosY, static_cast<float>(c.want)) << c.id << " at " << c.px << ", " << c.py;
        EXPECT_EQ(actor.PosX, static_cast<float>(80 + c.px));
    }
}
