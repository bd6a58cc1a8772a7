/*
 * Steps pickup pictures, splashes, stars, a flag and snow through their updates and checks picture
 * index, position and membership of the object list after a given number of them. Most effects are
 * added to the scene's list and driven by UpdateAll, so an effect leaves by dropping out of that
 * list. The tests hold their own shared pointers, which keeps a removed effect readable. The last
 * two tests cover what the effects write to and read from a saved state.
 */
#include "LevelSceneUtil.h"

#include "world/Effects.h"
#include "world/ObjectFactory.h"

class EffectsTest : public LevelSceneTest {};

TEST_F(EffectsTest, PickUpPictureFramesByType) {
    const std::pair<int, int> cases[] = {
        {32, 0}, {33, 1}, {34, 2}, {35, 3}, {36, 4}, {37, 5}, {31, 6}, {39, 6}, {38, 7}, {30, 8},
        {50, 9}, {51, 9}, {52, 9}, {53, 9},
        // Outside the table: frame 0 stays, the 100-points picture.
        {0, 0}, {29, 0}, {40, 0}, {49, 0}, {54, 0}, {2, 0},
    };
    for (auto [type, frame] : cases) {
        TPickUpSprite s;
        s.SetType(type, 17, -3);
        EXPECT_EQ(s.X, 17);
        EXPECT_EQ(s.Y, -3);
        EXPECT_EQ(s.GetImageIndex(), frame) << "type " << type;
    }
    TPickUpSplash splash;
    // Type 35 would pick frame 3 on a TPickUpSprite; a splash takes the position and stays at
    // frame 0.
    splash.SetType(35, 8, 9);
    EXPECT_EQ(splash.PicNum, 0);
    EXPECT_EQ(splash.X, 8);
    EXPECT_EQ(splash.Y, 9);
}

TEST_F(EffectsTest, APickUpPictureRisesAndIsGoneAfter31Updates) {
    auto s = Add<TPickUpSprite>(0, 0);
    s->SetType(30, 100, 80);
    EXPECT_EQ(s->PicW, 24);
    EXPECT_EQ(s->PicH, 12);
    EXPECT_EQ(s->IsForeGround, 1);
    for (int i = 1; i <= 30; ++i) {
        UpdateAll();
        ASSERT_TRUE(list->Contains(s.get())) << "update " << i;
        EXPECT_EQ(s->Y, 80 - i);
        EXPECT_EQ(s->PicNum, 8);
    }
    // The last update still moves the picture before it goes: Y is 50 after update 30 and 49 after
    // this one.
    UpdateAll();
    EXPECT_FALSE(list->Contains(s.get()));
    EXPECT_EQ(s->Y, 80 - 31);
}

TEST_F(EffectsTest, ASplashShowsThreeFramesInPlaceAndIsGoneAfter30Updates) {
    auto s = Add<TPickUpSplash>(0, 0);
    s->SetType(0, 56, 40);
    EXPECT_EQ(s->ClassID, 501);
    EXPECT_EQ(s->PicW, 16);
    EXPECT_EQ(s->PicH, 8);
    EXPECT_EQ(s->IsForeGround, 1);
    std::vector<int> frames;
    for (int i = 1; i <= 30; ++i) {
        // Checked before the update, because the 30th update itself removes the splash.
        ASSERT_TRUE(list->Contains(s.get())) << "update " << i;
        UpdateAll();
        frames.push_back(s->GetImageIndex());
        EXPECT_EQ(s->X, 56);
        EXPECT_EQ(s->Y, 40);
    }
    EXPECT_FALSE(list->Contains(s.get()));
    // Entry i belongs to update i + 1: updates 1 to 10 show frame 0, 11 to 20 frame 1, 21 to 30
    // frame 2.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(frames[i], i / 10) << "update " << i + 1;
}

TEST_F(EffectsTest, StunnedStarsLoopThreeFramesAndStay) {
    auto s = Add<TStunnedStars>(50, 60);
    EXPECT_EQ(s->PicW, 24);
    EXPECT_EQ(s->PicH, 13);
    EXPECT_EQ(s->IsForeGround, 1);
    for (int i = 1; i <= 95; ++i) {
        UpdateAll();
        // The frame changes on the tenth update: 9 gives 0, 10 gives 1, 29 gives 2 and 30 wraps to
        // 0. The 95 updates cover three full loops.
        EXPECT_EQ(s->GetImageIndex(), (i % 30) / 10) << "update " << i;
    }
    EXPECT_TRUE(list->Contains(s.get()));
}

TEST_F(EffectsTest, TheFlagLoopsFrames7To10) {
    TFlag flag;
    flag.Init(map, snd, cam, nullptr, list);
    EXPECT_FALSE(flag.ObjectList);  // it keeps only the resource manager
    EXPECT_FALSE(flag.Map);
    flag.FlyTo(300, 200);
    EXPECT_EQ(flag.X, 300);
    EXPECT_EQ(flag.Y, 200);
    EXPECT_EQ(flag.PicW, 32);
    EXPECT_EQ(flag.PicH, 40);
    EXPECT_EQ(flag.IsForeGround, 0);
    for (int i = 1; i <= 70; ++i) {
        // The flag was never added to the list, so it is updated directly.
        flag.Update();
        // Eight updates per frame: update 7 shows 7, 8 shows 8, 24 shows 10, and 32 starts again
        // at 7.
        EXPECT_EQ(flag.GetImageIndex(), (i % 32) / 8 + 7) << "update " << i;
    }
}

TEST_F(EffectsTest, SnowFallsFromAboveTheViewAndLeavesBelowTheLevel) {
    cam->SetCamX(100, 1);
    // A top inside this level's limits (32 to 48): one beyond them would be
    // moved, and the flakes with it.
    cam->SetCamY(40, 1);
    ASSERT_EQ(cam->Y, 40);
    auto maker = Add<TSnowMaker>(0, 0);
    EXPECT_EQ(maker->ClassID, 0);
    // One flake a frame, appended after everything; the flakes made in a
    // frame's pass fall in that same pass.
    UpdateAll();
    UpdateAll();
    UpdateAll();
    std::vector<std::shared_ptr<TSnowFlake>> flakes = All<TSnowFlake>();
    ASSERT_EQ(flakes.size(), 3u);
    EXPECT_EQ(list->Objects().back(), flakes.back());
    // The flakes have had three, two and one updates. The bounds therefore allow a start up to 50
    // pixels above the view, plus 1 to 3 pixels of fall and up to 3 of drift to the left.
    for (const auto& f : flakes) {
        EXPECT_GE(f->X, 100 - 320 - 3);
        EXPECT_LT(f->X, 100 + 640);
        EXPECT_GE(f->Y, 40 - 50 + 1);
        EXPECT_LE(f->Y, 40 + 3);
        EXPECT_EQ(f->ObjectList, list);
        EXPECT_EQ(f->PicW, 3);
        EXPECT_EQ(f->PicH, 3);
        EXPECT_EQ(f->IsForeGround, 1);
        // The level is 20 rows high: rows 18 and 19 are never shown.
        EXPECT_EQ(f->MaxY, 18 * 16 + 3);
    }
}

TEST_F(EffectsTest, ASnowFlakeFallsAPixelAFrameDriftingLeft) {
    auto f = Add<TSnowFlake>(200, 250);
    ASSERT_EQ(f->MaxY, 291);
    int moves = 0;
    // Y equal to MaxY still counts as inside, so the flake survives all 41 of these updates.
    for (int y = 251; y <= 291; ++y) {
        int x = f->X;
        UpdateAll();
        ASSERT_TRUE(list->Contains(f.get()));
        EXPECT_EQ(f->Y, y);
        // Truncated toward zero: a flake at a positive x steps left or stays.
        EXPECT_TRUE(f->X == x || f->X == x - 1);
        moves += x - f->X;
    }
    // A single update may leave X unchanged, so the drift is checked over the whole fall.
    EXPECT_GT(moves, 0);
    UpdateAll();  // Y 292 > MaxY
    EXPECT_FALSE(list->Contains(f.get()));
}

TEST_F(EffectsTest, SnowPutsNothingIntoASaveGame) {
    auto maker = Add<TSnowMaker>(0, 0);
    UpdateAll();
    std::shared_ptr<TSnowFlake> flake = All<TSnowFlake>().at(0);
    EXPECT_EQ(StateBytes(*maker), "");
    EXPECT_EQ(StateBytes(*flake), "");
    // Eight spare bytes are on offer, so a read of any field would move the position off 0.
    auto s = platform::MemoryStream(std::string(8, '\x05'));
    maker->ReadState(*s);
    flake->ReadState(*s);
    EXPECT_EQ(s->Pos(), 0);
    // The factory does not make them.
    EXPECT_FALSE(CreateObjectByClassID(0));
}

TEST_F(EffectsTest, EffectsRecordsRoundTripThroughTheFactory) {
    for (int id : {500, 501, 502, 503}) {
        auto o = std::dynamic_pointer_cast<TVisibleObject>(CreateObjectByClassID(id));
        ASSERT_TRUE(o);
        // Nonzero values that differ from each other make a lost or swapped field show up in the
        // byte comparison.
        o->X = 7; o->Y = 8; o->Timer = 19; o->PicNum = 2;
        std::string bytes = StateBytes(*o);
        EXPECT_EQ(static_cast<int>(bytes.size()), VISIBLEOBJECT_STATE_SIZE);
        auto s = platform::MemoryStream(bytes);
        auto back = std::dynamic_pointer_cast<TVisibleObject>(CreateObjectFromStream(*s));
        ASSERT_TRUE(back);
        EXPECT_EQ(StateBytes(*back), bytes) << id;
    }
}
