#include "HeroTestUtil.h"

#include "world/AIActor.h"
#include "world/Creatures.h"

#include <algorithm>
#include <vector>

// The level hero frame by frame: standing, walking, jumping, the pogo,
// falling, input priorities and firing.

TEST_F(HeroTest, NewHeroAndItsFrameRule) {
    TVarn v;
    EXPECT_EQ(v.ClassID, 2);
    EXPECT_EQ(v.Anims, 20);
    EXPECT_EQ(v.PicW, 48);
    EXPECT_EQ(v.PicH, 48);
    EXPECT_EQ(v.BlockX, 7);
    EXPECT_EQ(v.BlockY, 31);
    EXPECT_EQ(v.Action, 0);
    EXPECT_EQ(v.Direction, 1);
    EXPECT_EQ(v.JumpAgain, 0);
    EXPECT_EQ(TBexel().Anims, 8);

    struct Case { int action, direction, picNum, image; };
    const Case cases[] = {
        {0, 1, 15, 15}, {0, 0, 15, 35}, {2, 0, 5, 25}, {4, 0, 9, 29},  // the actor's rule
        {12, 0, 65, 85}, {12, 1, 65, 65}, {12, 0, 81, 81},             // a pole: row 4 has no left row
        {7, 0, 40, 40}, {13, 0, 42, 42}, {14, 0, 48, 48}, {6, 0, 56, 56},
    };
    for (const Case& c : cases) {
        v.Action = c.action;
        v.Direction = c.direction;
        v.PicNum = c.picNum;
        EXPECT_EQ(v.GetImageIndex(), c.image) << "action " << c.action << " picture " << c.picNum;
    }
}

TEST_F(HeroTest, StandsAndWalksTwoPixelsAFrameWithItsSteps) {
    Put(100);
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(hero->GetImageIndex(), 0);
    EXPECT_EQ(hero->Timer, 1);
    EXPECT_EQ(map->VarnX, 100);
    EXPECT_EQ(map->VarnY, kFloorY);

    // Six frames each of steps 1 to 4, then round again.
    std::vector<int> pictures;
    for (int i = 1; i <= 26; ++i) {
        Frame("R");
        EXPECT_EQ(hero->PosX, 100.0f + 2.0f * i);
        EXPECT_EQ(PosY(), kFloorY);
        pictures.push_back(hero->GetImageIndex());
    }
    const std::vector<int> steps = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3,
                                    4, 4, 4, 4, 4, 4, 1, 1};
    EXPECT_EQ(pictures, steps);
    EXPECT_EQ(hero->Action, 1);

    Frame("");
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(hero->PicNum, 0);
    EXPECT_EQ(hero->VelX, 0.0f);
    EXPECT_EQ(hero->PosX, 152.0f);

    // Left: the same steps from the left-facing row.
    Frame("L");
    EXPECT_EQ(hero->Direction, 0);
    EXPECT_EQ(hero->PosX, 150.0f);
    EXPECT_EQ(hero->GetImageIndex(), 21);
    // Right wins over left.
    Frame("RL");
    EXPECT_EQ(hero->Direction, 1);
    EXPECT_EQ(hero->PosX, 152.0f);
}

TEST_F(HeroTest, UpWinsOverDownAndLookingStopsWithoutInput) {
    Put(100);
    // Each input and the action after it.
    const std::pair<const char*, int> steps[] = {
        {"UD", 7}, {"", 0}, {"D", 8},
        {"UD", 8}, {"U", 8},             // the other vertical input does not switch
        {"R", 1}, {"RU", 1}, {"U", 7},   // walking with up held walks on
    };
    for (const auto& [input, action] : steps) {
        Frame(input);
        EXPECT_EQ(hero->Action, action) << input;
    }
}

// A jump from standing: the held jump keeps its start speed for ten frames.
TEST_F(HeroTest, HeldAndTappedJumps) {
    struct Case { int heldFrames, apexY, riseFrames, landFrame; };
    // Held: 10 frames at 3.825 and 21 of deceleration, 78.15 pixels up;
    // tapped: 22 frames of deceleration from 4.0, 43.725 pixels up.
    const Case cases[] = {{100, 160, 31, 62}, {1, 195, 22, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldFrames);
        Build();
        Put(100);
        int apexY = kFloorY, riseFrames = 0, landFrame = -1;
        for (int f = 1; f <= 120 && landFrame < 0; ++f) {
            Frame(f <= c.heldFrames ? "J" : "");
            if (f == 1) {
                EXPECT_EQ(hero->Action, 2);
                EXPECT_FLOAT_EQ(hero->VelY, -4.0f + 0.175f);
                EXPECT_EQ(hero->VelX, 0.0f);
                EXPECT_EQ(hero->JumpAgain, 0);
            }
            if (f <= 10 && c.heldFrames > 10) {
                EXPECT_FLOAT_EQ(hero->VelY, -3.825f) << f;
            }
            if (f <= 22) {
                EXPECT_EQ(hero->PicNum, 5) << f;
            }
            apexY = std::min(apexY, PosY());
            if (hero->VelY < 0.0f) riseFrames = f;
            if (hero->Action == 0) landFrame = f;
        }
        EXPECT_EQ(apexY, c.apexY);
        EXPECT_EQ(riseFrames, c.riseFrames);
        EXPECT_EQ(landFrame, c.landFrame);
        EXPECT_EQ(PosY(), kFloorY);
        EXPECT_EQ(hero->PosX, 100.0f);  // straight up
        EXPECT_EQ(hero->VelY, 0.0f);
    }
}

TEST_F(HeroTest, AirPicturesRiseFallAndLateFall) {
    Put(100);
    // Tapped: rising 5 for 22 frames, falling 6 while the air timer is at
    // most 24, then 7.
    std::vector<int> pictures;
    for (int f = 1; f <= 30; ++f) {
        Frame(f == 1 ? "J" : "");
        pictures.push_back(hero->PicNum);
    }
    std::vector<int> expected(22, 5);
    expected.insert(expected.end(), {6, 6, 6, 7, 7, 7, 7, 7});
    EXPECT_EQ(pictures, expected);
}

TEST_F(HeroTest, JumpFromWalkingDriftsAndDragStopsIt) {
    Put(100);
    Frames(3, "R");
    ASSERT_EQ(hero->PosX, 106.0f);
    Frame("RJ");
    EXPECT_EQ(hero->Action, 2);
    // Left with 2.0, moved by it, then the drag of one frame.
    EXPECT_FLOAT_EQ(hero->VelX, 2.0f - 0.0625f);
    EXPECT_FLOAT_EQ(hero->PosX, 108.0f);
    for (int f = 2; f <= 32; ++f) {
        Frame("J");
        EXPECT_FLOAT_EQ(hero->VelX, 2.0f - 0.0625f * f) << f;
    }
    EXPECT_EQ(FramesUntil(0, "J", 60), 30);
    // 2 + 1.9375 + ... + 0.0625: 33 pixels in the air.
    EXPECT_EQ(hero->PosX, 106.0f + 33.0f);

    // Air control holds the speed at 2 less one frame's drag; the other
    // key brakes by 0.25 a frame.
    Put(100);
    Frame("J");
    Frames(12, "RJ");
    EXPECT_FLOAT_EQ(hero->VelX, 2.0f - 0.0625f);
    Frame("LJ");
    EXPECT_FLOAT_EQ(hero->VelX, 2.0f - 0.0625f - 0.25f - 0.0625f);
    EXPECT_EQ(hero->Direction, 1);
}

TEST_F(HeroTest, HeldJumpDoesNotJumpAgainOnLanding) {
    Put(100);
    EXPECT_EQ(FramesUntil(0, "J", 100), 62);
    Frames(20, "J");
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(PosY(), kFloorY);
    EXPECT_EQ(hero->JumpAgain, 0);
    Frame("");
    EXPECT_EQ(hero->JumpAgain, 1);
    Frame("J");
    EXPECT_EQ(hero->Action, 2);
}

TEST_F(HeroTest, PogoBouncesForeverAtItsSpeeds) {
    // Without the jump input: -3.0 at the start and at every bounce.
    Put(100);
    Input("P");
    EXPECT_EQ(hero->Action, 4);
    EXPECT_EQ(hero->JumpTime, -1);
    EXPECT_EQ(hero->VelY, -3.0f);
    hero->Update();
    EXPECT_EQ(hero->PicNum, 9);
    EXPECT_EQ(hero->JumpTime, 0);
    int bounces = 0, minY = kFloorY;
    for (int f = 0; f < 200; ++f) {
        Frame("");
        ASSERT_EQ(hero->Action, 4);
        minY = std::min(minY, PosY());
        if (hero->Do == 1) {
            EXPECT_EQ(hero->PicNum, 9);  // the landing frame
        }
        if (hero->JumpTime == 1 && f > 0) {
            ++bounces;
            EXPECT_EQ(hero->VelY, -3.0f);
            EXPECT_EQ(PosY(), kFloorY);
        }
    }
    EXPECT_GE(bounces, 5);
    EXPECT_EQ(minY, 214);  // 24.225 pixels up: 214.775
    EXPECT_EQ(hero->PosX, 100.0f);

    // Pressed with the jump input: -6.0; later bounces -5.0.
    Put(100);
    Input("PJ");
    EXPECT_EQ(hero->VelY, -6.0f);
    hero->Update();
    int seen = 0;
    for (int f = 0; f < 400 && seen < 3; ++f) {
        bool landed = hero->Do == 1;
        Frame("J");
        ASSERT_EQ(hero->Action, 4);
        if (landed) {
            // The bounce frame starts at -3.0; the next input lifts it.
            EXPECT_EQ(hero->VelY, -3.0f);
            Input("J");
            EXPECT_EQ(hero->VelY, -5.0f);
            hero->Update();
            ++seen;
        }
    }
    EXPECT_EQ(seen, 3);

    // From walking the pogo keeps the walk's speed; pogo again puts it away.
    Put(100);
    Frame("L");
    Frame("LP");
    EXPECT_EQ(hero->Action, 4);
    EXPECT_EQ(hero->Direction, 0);
    EXPECT_EQ(hero->GetImageIndex(), 29);
    EXPECT_FLOAT_EQ(hero->PosX, 96.0f);
    Frame("");
    EXPECT_FLOAT_EQ(hero->PosX, 94.0f);  // no drag
    Frame("P");
    EXPECT_EQ(hero->Action, 2);
    EXPECT_EQ(hero->Do, 0);
    EXPECT_EQ(hero->JumpAgain, 1);  // no jump held, so free again at once
    EXPECT_GT(FramesUntil(0, "", 60), 0);
}

TEST_F(HeroTest, WalkingOffALedgeFallsWithoutLift) {
    FillRow(*map, 10, 39, 15, 0);
    FillRow(*map, 0, 39, 19, 1);  // lower floor: standing Y 303
    Put(150);
    int f = FramesUntil(2, "R", 10);
    ASSERT_GT(f, 0);
    EXPECT_EQ(hero->JumpTime, 255);
    EXPECT_EQ(hero->PicNum, 6);
    EXPECT_EQ(hero->VelY, 0.0f);
    EXPECT_EQ(hero->X, 160);  // the first column over the gap
    // The held jump gives no lift: gravity from the first frame.
    Frame("J");
    EXPECT_FLOAT_EQ(hero->VelY, 0.175f);
    std::vector<int> pictures;
    while (hero->Action == 2 && pictures.size() < 60) {
        Frame("J");
        pictures.push_back(hero->PicNum);
    }
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(PosY(), 303);
    // 64 pixels take 27 frames: 6 up to air timer 24, then 7; the landing
    // frame draws 6 again (the timer restarts with the landing).
    ASSERT_EQ(pictures.size(), 26u);
    EXPECT_EQ(pictures[22], 6);
    EXPECT_EQ(pictures[23], 6);
    EXPECT_EQ(pictures[24], 7);
    EXPECT_EQ(pictures[25], 6);
    Frame("");
    EXPECT_EQ(hero->PicNum, 0);
}

TEST_F(HeroTest, StandingHeroFallsWhenItsFloorGoes) {
    Put(100);
    FillRow(*map, 0, 39, 15, 0);
    Frame("");
    EXPECT_EQ(hero->Action, 2);
    EXPECT_EQ(hero->Timer, 0);
}

TEST_F(HeroTest, LookDownAndJumpDropsThroughAPlatformOnly) {
    FillRow(*map, 20, 25, 10, 8);  // one-way platform, top at 160
    Put(360, 159);
    Frame("D");
    EXPECT_EQ(hero->Action, 8);
    Frame("DJ");
    EXPECT_EQ(hero->Action, 2);
    EXPECT_EQ(hero->JumpTime, 256);  // 255, and one frame in the air
    EXPECT_GT(hero->PosY, 160.0f);
    EXPECT_EQ(FramesUntil(0, "DJ", 60) > 0, true);
    EXPECT_EQ(PosY(), kFloorY);
    // On solid ground looking down and jumping jumps.
    Frame("");
    Frame("D");
    Frame("DJ");
    EXPECT_EQ(hero->Action, 2);
    EXPECT_LT(hero->VelY, 0.0f);
}

// Shots start where the hero holds its gun; ahead they are first carried
// up to five steps out of the hero, stopping at a wall.
TEST_F(HeroTest, FireStartsShotsAtTheirPlaces) {
    struct Case { const char* input; int direction; bool inAir; int shotDir; float velX, velY, posX, posY; };
    const Case cases[] = {
        {"F", 1, false, 1, 4.0f, 0.0f, 120.0f, 227.0f},
        {"F", 0, false, 0, -4.0f, 0.0f, 80.0f, 227.0f},
        {"UF", 1, false, 2, 0.0f, -4.0f, 99.0f, 207.0f},
        // Down on the ground shoots ahead (walking: down alone would look
        // down, where no shot starts).
        {"RDF", 1, false, 1, 4.0f, 0.0f, 120.0f, 227.0f},
        {"DF", 1, true, 3, 0.0f, 4.0f, 99.0f, 200.0f + 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Build();
        Put(100);
        hero->Direction = c.direction;
        if (c.inAir) {
            hero->PosY = 200.0f;
            hero->Action = 2;
        }
        Input(c.input);
        EXPECT_EQ(state->Ammo, 4);
        auto objects = list->Objects();
        ASSERT_EQ(objects.size(), 1u);
        auto* shot = dynamic_cast<TVarnShot*>(objects[0].get());
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->Direction, c.shotDir);
        EXPECT_EQ(shot->VelX, c.velX);
        EXPECT_EQ(shot->VelY, c.velY);
        EXPECT_EQ(shot->PosX, c.posX);
        EXPECT_EQ(shot->PosY, c.posY);
        EXPECT_EQ(shot->Map, map);
        EXPECT_EQ(shot->Gravity, 0.175f);  // prepared
        EXPECT_EQ(hero->ShootTimer, 9);
    }

    // Looking down fires nothing.
    Build();
    Put(100);
    Input("DF");
    EXPECT_EQ(hero->Action, 8);
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(hero->Shoot, 0);

    // A wall ahead stops the carrying.
    Build();
    map->LevelMap.Set(7, 14, 1);  // pixels 112 to 127
    Put(100);
    Input("F");
    auto* shot = dynamic_cast<TVarnShot*>(list->Objects().at(0).get());
    ASSERT_NE(shot, nullptr);
    EXPECT_LT(shot->PosX, 120.0f);
    EXPECT_EQ(shot->BlockedRight(), 1);
}

TEST_F(HeroTest, ShootingPoseWithoutAmmunition) {
    state->Ammo = 0;
    Put(100);
    Frame("F");
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(hero->Shoot, 1);
    // The timer set to 10 counts down in the same input step, so Stand
    // draws the pose on 9 frames.
    std::vector<int> pictures = {hero->PicNum};
    for (int i = 0; i < 10; ++i) {
        Frame("");
        pictures.push_back(hero->PicNum);
    }
    EXPECT_EQ(pictures, (std::vector<int>{15, 15, 15, 15, 15, 15, 15, 15, 15, 0, 0}));
    EXPECT_EQ(hero->Shoot, 0);
    Frame("UF");
    EXPECT_EQ(hero->PicNum, 16);
    EXPECT_EQ(hero->Timer, 0);  // the pose keeps the idle counter at 0
}

TEST_F(HeroTest, FireStopsTheWalkAndEndsThePogo) {
    Put(100);
    Frames(3, "R");
    Frame("RF");
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(hero->PicNum, 15);
    EXPECT_EQ(hero->PosX, 106.0f);
    // The pose holds the hero while the key stays down, then it walks on.
    EXPECT_EQ(FramesUntil(1, "R", 20), 10);

    Put(100);
    Frame("P");
    Frames(3, "");
    Frame("F");
    EXPECT_EQ(hero->Action, 2);
    EXPECT_EQ(hero->Do, 0);
    EXPECT_EQ(hero->PicNum, 17);
    EXPECT_EQ(list->Count(), 2u);
    // Shooting down ends the pogo too.
    Frame("P");
    Frame("DF");
    EXPECT_EQ(hero->Action, 2);
    EXPECT_EQ(hero->Shoot, 3);
    EXPECT_EQ(hero->PicNum, 18);
}
