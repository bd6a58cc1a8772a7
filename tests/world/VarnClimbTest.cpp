#include "HeroTestUtil.h"

#include <vector>

// The hero on ledges and poles, looking up and down, and idling.

namespace {

// Further tiles for the pole tests: a one-way platform that is also a pole,
// and a pole whose bottom row blocks from below.
constexpr int TILE_POLE_PLATFORM = 31;
constexpr int TILE_POLE_CEILING = 32;

void AddPoleTiles(TLevelMap& m) {
    auto& ts = *m.FTileSet;
    ts.Tiles.resize(TILE_POLE_CEILING + 1);
    ts.Tiles[TILE_POLE_PLATFORM] = MakeTile(TILE_POLE_PLATFORM, 8, 4, 0, -1, {0});
    ts.Tiles[TILE_POLE_CEILING] = MakeTile(TILE_POLE_CEILING, 22, 4, 0, -1, {0});
    ts.MaxTile = TILE_POLE_CEILING;
}

void Column(TLevelMap& m, int x, int y0, int y1, int tile) {
    for (int y = y0; y <= y1; ++y) m.LevelMap.Set(x, y, tile);
}

} // namespace

// A wall five tiles high in column 10 (pixels 160 to 175, top row 160),
// higher than the hero's feet at the top of a jump (160.85); the hero jumps
// at it holding right.
class LedgeTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Column(*map, 10, 10, 14, 1);
    }
    void GrabLedge() {
        Put(140);
        ASSERT_GT(FramesUntil(3, "RJ", 80), 0);
    }
};

TEST_F(LedgeTest, GrabHangAndClimbUp) {
    GrabLedge();
    // Feet on the bottom row of the tile row under the ledge, at the centre
    // of the column beside the wall.
    EXPECT_EQ(hero->PosY, 191.0f);
    EXPECT_EQ(hero->PosX, 152.0f);
    EXPECT_EQ(hero->Do, 1);
    EXPECT_EQ(hero->PicNum, 7);  // the grabbing frame is drawn from the next
    // Twelve frames of grabbing in which no input counts.
    for (int i = 1; i <= 11; ++i) {
        Frame(i % 2 ? "D" : "L");
        ASSERT_EQ(hero->Action, 3);
        ASSERT_EQ(hero->Do, 1);
        EXPECT_EQ(hero->GetImageIndex(), 10);
    }
    Frame("");
    EXPECT_EQ(hero->Do, 2);
    EXPECT_EQ(hero->PicNum, 10);
    Frames(30, "");
    EXPECT_EQ(hero->Do, 2);
    EXPECT_EQ(hero->PosY, 191.0f);

    // Toward the wall climbs: 32 frames of pictures 11 to 14, lifted 32
    // pixels at frame 24 and carried 16 toward the wall at frame 32.
    std::vector<int> pictures;
    std::vector<float> ys;
    Frame("R");
    pictures.push_back(hero->PicNum);
    ys.push_back(hero->PosY);
    while (hero->Action == 3 && pictures.size() < 40) {
        Frame("");
        pictures.push_back(hero->PicNum);
        ys.push_back(hero->PosY);
    }
    ASSERT_EQ(pictures.size(), 33u);
    for (int t = 0; t < 32; ++t) {
        EXPECT_EQ(pictures[t], 11 + t / 8) << t;
        EXPECT_EQ(ys[t], t < 24 ? 191.0f : 159.0f) << t;
    }
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(hero->PicNum, 0);
    EXPECT_EQ(hero->Do, 0);
    EXPECT_EQ(hero->PosX, 168.0f);
    EXPECT_EQ(hero->PosY, 159.0f);
    EXPECT_EQ(hero->BlockedDown(0), 1);  // on top of the wall
    EXPECT_EQ(cam->newY2, 159 - 120 - 31);
    Frame("");
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(PosY(), 159);
}

TEST_F(LedgeTest, UpClimbsAndTheOtherKeysLetGo) {
    GrabLedge();
    Frames(12, "");
    Frame("U");
    EXPECT_EQ(hero->Do, 3);

    // Away from the wall or down: a fall with 0.25 away from the wall,
    // which the drag takes to 0 in four frames.
    for (const char* input : {"L", "D"}) {
        SCOPED_TRACE(input);
        Build();
        Column(*map, 10, 10, 14, 1);
        GrabLedge();
        Frames(12, "");
        Input(input);
        EXPECT_EQ(hero->Action, 2);
        EXPECT_EQ(hero->Do, 0);
        EXPECT_EQ(hero->Timer, 0);
        EXPECT_EQ(hero->VelX, -0.25f);
        EXPECT_EQ(hero->VelY, 0.0f);
        cam->Update();
        hero->Update();
        EXPECT_EQ(hero->VelX, -0.1875f);
        Frames(3, "");
        EXPECT_EQ(hero->VelX, 0.0f);
        EXPECT_EQ(hero->PosX, 152.0f - 0.625f);
        EXPECT_GT(FramesUntil(0, "", 30), 0);
        EXPECT_EQ(PosY(), kFloorY);
        EXPECT_EQ(hero->PosX, 151.0f);
    }
}

TEST_F(LedgeTest, NoGrabWithoutTheKeyOrWithoutRoomAbove) {
    // Jumping without pushing toward the wall slides down it.
    Put(140);
    Frame("RJ");
    EXPECT_EQ(FramesUntil(0, "J", 80), 61);
    EXPECT_EQ(hero->PosX, 152.0f);

    // A wall two blocks higher has no empty tile above the grabbed one
    // within reach of the jump.
    Build();
    Column(*map, 10, 8, 14, 1);
    Put(140);
    EXPECT_EQ(FramesUntil(3, "RJ", 80), -1);
    EXPECT_EQ(hero->Action, 0);
}

// Facing left the same ledge is grabbed from the other side of a wall and
// climbed away to the left.
TEST_F(HeroTest, LedgeGrabbedAndClimbedFacingLeft) {
    Column(*map, 5, 10, 14, 1);  // a wall at pixels 80 to 95, top row 160
    Put(110);
    ASSERT_GT(FramesUntil(3, "LJ", 80), 0);
    EXPECT_EQ(hero->Direction, 0);
    EXPECT_EQ(hero->PosX, 104.0f);  // the centre of the column beside the wall
    EXPECT_EQ(hero->PosY, 191.0f);
    Frames(12, "");
    EXPECT_EQ(hero->Do, 2);
    EXPECT_EQ(hero->GetImageIndex(), 30);
    Frame("L");
    EXPECT_EQ(hero->Do, 3);
    EXPECT_GT(FramesUntil(0, "", 40), 0);
    EXPECT_EQ(hero->PosX, 88.0f);
    EXPECT_EQ(hero->PosY, 159.0f);
    EXPECT_EQ(hero->BlockedDown(0), 1);
}

class PoleTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        AddPoleTiles(*map);
        Column(*map, 5, 8, 14, TILE_POLE);  // pixels 80 to 95, rows 128 to 239
    }
    // Frames of input until the position stops changing; the frames that
    // moved it.
    int MoveWhileMoving(const std::string& in, int limit) {
        for (int i = 0; i < limit; ++i) {
            float y = hero->PosY;
            Frame(in);
            if (hero->PosY == y) return i;
        }
        return -1;
    }
};

TEST_F(PoleTest, GrabClimbTurnAndSlideDown) {
    Put(90);
    Frame("U");
    EXPECT_EQ(hero->Action, 12);
    EXPECT_EQ(hero->PosX, 88.0f);  // the pole column's centre
    EXPECT_EQ(hero->GetImageIndex(), 65);
    EXPECT_EQ(hero->Timer, 0);
    EXPECT_EQ(hero->JumpAgain, 1);

    // A pixel a frame, frames 65 to 67 every ten, until the pixel above the
    // head leaves the pole (row 8 starts at 128: the last climb is from 159).
    std::vector<int> pictures;
    for (int i = 0; i < 30; ++i) {
        Frame("U");
        pictures.push_back(hero->PicNum);
    }
    EXPECT_EQ(pictures.front(), 65);
    EXPECT_EQ(pictures[9], 66);
    EXPECT_EQ(pictures[19], 67);
    EXPECT_EQ(pictures[29], 65);
    EXPECT_EQ(hero->PosY, 209.0f);
    EXPECT_EQ(MoveWhileMoving("U", 100), 51);
    EXPECT_EQ(hero->PosY, 158.0f);
    int frozen = hero->PicNum;
    Frame("U");
    EXPECT_EQ(hero->PicNum, frozen);

    // No floor below: left only turns.
    Frame("L");
    EXPECT_EQ(hero->Action, 12);
    EXPECT_EQ(hero->Direction, 0);
    EXPECT_EQ(hero->GetImageIndex(), 85);
    EXPECT_EQ(hero->Timer, 0);

    // Sliding: 2 pixels a frame, frames 80 to 83 (shifted facing left),
    // until the floor; the landing scrolls the camera.
    pictures.clear();
    for (int i = 0; i < 20; ++i) {
        Frame("D");
        pictures.push_back(hero->GetImageIndex());
    }
    EXPECT_EQ(pictures.front(), 83);
    EXPECT_EQ(pictures[4], 80);
    EXPECT_EQ(pictures[9], 81);
    EXPECT_EQ(pictures[14], 82);
    EXPECT_EQ(pictures[19], 83);
    EXPECT_EQ(hero->PosY, 198.0f);
    EXPECT_EQ(FramesUntil(0, "D", 40), 21);
    EXPECT_EQ(hero->PosY, 239.0f);
    EXPECT_EQ(cam->newY2, 239 - 120 - 31);
}

TEST_F(PoleTest, SlidingFramesFacingRight) {
    Put(90);
    Frame("U");
    MoveWhileMoving("U", 120);
    hero->Timer = 0;
    std::vector<int> pictures;
    for (int i = 0; i < 20; ++i) {
        Frame("D");
        pictures.push_back(hero->GetImageIndex());
    }
    std::vector<int> expected(4, 80);
    for (int p : {81, 82, 83}) expected.insert(expected.end(), 5, p);
    expected.push_back(80);
    EXPECT_EQ(pictures, expected);
}

// On the pole every shot has its own picture; facing left they come from
// the left-facing pole row. The hero stays on the pole.
TEST_F(PoleTest, ShootingFromThePole) {
    Put(90);
    Frame("U");
    Frames(20, "U");  // no floor under the feet row: left only turns
    struct Case { const char* input; int direction, picture; };
    const Case cases[] = {{"F", 1, 70}, {"UF", 1, 68}, {"DF", 1, 69}, {"LF", 0, 90}, {"LUF", 0, 88}, {"LDF", 0, 89}};
    int ammo = state->Ammo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Frame(c.input);
        EXPECT_EQ(hero->Action, 12);
        EXPECT_EQ(hero->Direction, c.direction);
        EXPECT_EQ(hero->GetImageIndex(), c.picture);
        EXPECT_EQ(state->Ammo, --ammo > 0 ? ammo : 0);
    }
}

TEST_F(PoleTest, ClimbingStopsUnderACeiling) {
    map->LevelMap.Set(5, 8, TILE_POLE_CEILING);  // blocks from below at row 143
    Put(90);
    Frame("U");
    MoveWhileMoving("U", 120);
    EXPECT_EQ(hero->PosY, 174.0f);
}

TEST_F(PoleTest, SlidingPassesPlatformsAndFallsOffThePolesEnd) {
    map->LevelMap.Set(5, 12, TILE_POLE_PLATFORM);  // top row 192
    // Standing on the platform, down grabs the pole below it; standing on
    // the floor, down looks down.
    Put(90, 191);
    Frame("D");
    EXPECT_EQ(hero->Action, 12);
    EXPECT_EQ(FramesUntil(0, "D", 40), 24);
    EXPECT_EQ(hero->PosY, 239.0f);
    Frame("");
    Frame("D");
    EXPECT_EQ(hero->Action, 8);

    // A pole that ends over open air: the hero falls as off an edge.
    Build();
    AddPoleTiles(*map);
    Column(*map, 5, 8, 11, TILE_POLE);  // ends at pixel row 191
    Put(90, 200);
    hero->Action = 12;
    hero->PosX = 88.0f;
    EXPECT_EQ(FramesUntil(2, "D", 20), 12);
    EXPECT_EQ(hero->JumpTime, 255);
    EXPECT_EQ(hero->PicNum, 6);
    EXPECT_EQ(PosY(), 224);  // the pixel above the head left the pole
    Frame("");
    Frame("U");
    EXPECT_EQ(hero->Action, 2);  // not over the pole any more
}

TEST_F(PoleTest, LeavingSidewaysOverAFloorAndJumpingOff) {
    // At the foot of the pole: walks off.
    Put(90);
    Frame("U");
    Frame("R");
    EXPECT_EQ(hero->Action, 1);
    EXPECT_EQ(hero->PosX, 90.0f);
    // Above a floor tile but not on it: drops.
    Put(90, 235);
    hero->Action = 12;
    hero->PosX = 88.0f;
    Frame("R");
    EXPECT_EQ(hero->Action, 2);
    EXPECT_GT(FramesUntil(0, "", 10), 0);
    EXPECT_EQ(PosY(), kFloorY);

    // Grabbed in a held jump: up counts after 8 frames in the air, and the
    // held jump does not jump off again.
    Put(90);
    Frames(8, "J");
    Frame("JU");
    EXPECT_EQ(hero->Action, 2);
    Frame("JU");
    EXPECT_EQ(hero->Action, 12);
    EXPECT_EQ(hero->VelY, 0.0f);
    float y = hero->PosY;
    Frames(5, "J");
    EXPECT_EQ(hero->Action, 12);
    EXPECT_EQ(hero->PosY, y);
    Frame("");
    Frame("J");
    EXPECT_EQ(hero->Action, 2);
    EXPECT_EQ(hero->VelX, 0.0f);
    EXPECT_FLOAT_EQ(hero->VelY, -3.825f);
}

TEST_F(HeroTest, LookingUpAndDownMovesTheCamera) {
    Put(100);
    std::vector<int> camY, pictures;
    for (int i = 0; i < 5; ++i) {
        Frame("U");
        camY.push_back(cam->Y);
        pictures.push_back(hero->GetImageIndex());
    }
    EXPECT_EQ(camY, (std::vector<int>{99, 98, 97, 96, 95}));
    EXPECT_EQ(pictures, std::vector<int>(5, 40));
    Frame("");
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(cam->Y, 95);

    // Down: ten frames of 54, then 55 and a pixel down a frame.
    camY.clear();
    pictures.clear();
    for (int i = 0; i < 14; ++i) {
        Frame("D");
        camY.push_back(cam->Y);
        pictures.push_back(hero->GetImageIndex());
    }
    std::vector<int> expectPictures(10, 54), expectCam(10, 95);
    expectPictures.insert(expectPictures.end(), 4, 55);
    expectCam.insert(expectCam.end(), {96, 97, 98, 99});
    EXPECT_EQ(pictures, expectPictures);
    EXPECT_EQ(camY, expectCam);

    // Shooting up while looking up holds the view; the view stops at its
    // border (two tiles).
    Frame("");
    Frame("U");
    Frame("UF");
    EXPECT_EQ(hero->PicNum, 16);
    EXPECT_EQ(cam->Y, 98);
    cam->SetCamY(33, 1);
    Frames(11, "U");
    EXPECT_EQ(cam->Y, 32);
}

TEST_F(HeroTest, ShrugAfter600IdleFramesThenTheBook) {
    Put(100);  // Timer 1
    Frames(599, "");
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(hero->Timer, 600);
    std::vector<int> shrug;
    for (int i = 0; i < 200; ++i) {
        Frame("");
        shrug.push_back(hero->GetImageIndex());
    }
    std::vector<int> expected(59, 42);
    expected.insert(expected.end(), 20, 41);
    expected.insert(expected.end(), 70, 42);
    expected.insert(expected.end(), 50, 43);
    expected.push_back(0);
    EXPECT_EQ(shrug, expected);
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(hero->Timer, 650);

    // 600 more frames standing, then the book: opening 44-47, reading 48
    // for 100 frames, 49 and 50 for 10 each.
    Frames(600, "");
    EXPECT_EQ(hero->Action, 0);
    std::vector<int> book;
    for (int i = 0; i < 20 + 120 + 5; ++i) {
        Frame("");
        book.push_back(hero->PicNum);
    }
    EXPECT_EQ(hero->Action, 14);
    expected.assign({44, 44, 44, 44, 45, 45, 45, 45, 45, 46, 46, 46, 46, 46, 47, 47, 47, 47, 47, 47});
    expected.insert(expected.end(), 99, 48);
    expected.insert(expected.end(), 10, 49);
    expected.insert(expected.end(), 10, 50);
    expected.insert(expected.end(), 6, 48);  // the reading loop again
    EXPECT_EQ(book, expected);

    // Any input closes the book in ten frames (the input itself is not
    // acted on), and the idle count starts again from 0.
    book.clear();
    for (int i = 0; i < 10; ++i) {
        Frame("R");
        book.push_back(hero->PicNum);
    }
    EXPECT_EQ(book, (std::vector<int>{51, 51, 51, 51, 52, 52, 52, 52, 52, 0}));
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(hero->Timer, 0);
    EXPECT_EQ(hero->PosX, 100.0f);
    Frame("");
    EXPECT_EQ(hero->Timer, 1);
}

TEST_F(HeroTest, InputEndsTheShrug) {
    for (const auto& [input, action] : {std::pair<const char*, int>{"R", 1}, {"F", 0}, {"U", 7}, {"J", 2}}) {
        SCOPED_TRACE(input);
        Put(100);
        Frames(610, "");
        ASSERT_EQ(hero->Action, 13);
        Frame(input);
        EXPECT_EQ(hero->Action, action);
    }
}
