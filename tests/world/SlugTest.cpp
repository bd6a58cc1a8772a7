// The slug frame by frame: squatting at once, its puddles, crawling, the
// squat after a landing, and the puddle's life and contact.
#include "CreatureTestUtil.h"

#include "world/Slug.h"

#include <algorithm>
#include <vector>

TEST_F(CreatureTest, SlugSquatsAtOnceDropsInItsSixteenthFrameAndCrawls) {
    Scene s;
    auto slug = s.Add<TSlug>(100);
    slug->PooSound = LongSound();
    EXPECT_EQ(slug->Anims, 4);
    EXPECT_EQ(slug->BlockX, 6);
    EXPECT_EQ(slug->BlockY, 16);
    for (int frame = 1; frame <= 15; ++frame) {
        s.Frame();
        ASSERT_EQ(slug->Action, 0) << frame;
        ASSERT_EQ(slug->PicNum, 2) << frame;
        ASSERT_EQ(slug->Timer, 2 * frame) << frame;  // Act and Update both squat
    }
    EXPECT_TRUE(s.All<TSlugPoo>().empty());
    s.Frame();
    auto poos = s.All<TSlugPoo>();
    ASSERT_EQ(poos.size(), 1u);
    EXPECT_EQ(s.list->Objects().front(), poos[0]);  // drawn behind everything
    EXPECT_EQ(poos[0]->X, 100);
    EXPECT_EQ(poos[0]->Y, Scene::kFloorY);
    EXPECT_EQ(poos[0]->PosX, 100.0f);
    EXPECT_EQ(poos[0]->Map, s.map);
    EXPECT_TRUE(Plays(s.snd->SoundChannel, slug->PooSound));
    EXPECT_EQ(slug->Action, 1);
    // (100 xor 239 xor 32 xor 32) mod 400 = 139: the next squat 339 frames
    // on; Act counted the first of them already.
    EXPECT_EQ(slug->PooTimer, 139 + 200 - 1);

    // 2 pixels every 8 frames, the first step in the walk's 8th frame, the
    // two walking cells in turn.
    std::vector<int> steps, cells;
    int frame = 16;
    float x = slug->PosX;
    while (slug->Action != 0) {
        s.Frame();
        ++frame;
        if (slug->PosX != x) {
            EXPECT_EQ(slug->PosX, x + 2.0f);
            steps.push_back(frame);
            cells.push_back(slug->PicNum);
            x = slug->PosX;
        }
        ASSERT_LT(frame, 1000);
    }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 3), (std::vector<int>{23, 31, 39}));
    EXPECT_EQ(std::vector<int>(cells.begin(), cells.begin() + 3), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(frame, 16 + 339);
    EXPECT_EQ(slug->PicNum, 2);
    EXPECT_TRUE(s.All<TSlugPoo>().empty());  // the first went after its 150 frames
}

TEST_F(CreatureTest, SlugLandingFromAFallSquatsAtHalfSpeed) {
    Scene s;
    auto slug = s.Add<TSlug>(100, 150);
    slug->Action = 2;
    slug->PooTimer = 500;
    int landed = 0;
    for (int frame = 1; frame < 200 && s.All<TSlugPoo>().empty(); ++frame) {
        s.Frame();
        if (!landed && slug->Action == 0) landed = frame;
        if (!s.All<TSlugPoo>().empty()) {
            EXPECT_EQ(frame - landed, 31);
            EXPECT_EQ(slug->Action, 1);
        }
    }
    EXPECT_EQ(slug->Y, Scene::kFloorY);
    EXPECT_EQ(s.All<TSlugPoo>().size(), 1u);
    // Its timer was still running: 500, less the frames on the ground.
    EXPECT_GT(slug->PooTimer, 200);
}

TEST_F(CreatureTest, PuddleLiesStillForItsFramesAndHurtsTheHero) {
    Scene s;
    FillRow(*s.map, 0, 39, 15, 0);  // no floor: the puddle does not fall
    auto poo = s.Add<TSlugPoo>(200, 200);
    EXPECT_EQ(poo->BlockX, 6);
    EXPECT_EQ(poo->BlockY, 6);
    EXPECT_EQ(poo->GetImageIndex(), 0);
    std::vector<int> cells;
    while (s.Has(*poo)) {
        s.Frame();
        if (s.Has(*poo)) cells.push_back(poo->GetImageIndex());
        ASSERT_LT(cells.size(), 200u);
        EXPECT_EQ(poo->X, 200);
        EXPECT_EQ(poo->Y, 200);
    }
    ASSERT_EQ(cells.size(), 149u);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 0), 99);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 1), 50);
    EXPECT_EQ(cells.back(), 1);
    // Its init keeps only the level, the pictures and the list.
    TSlugPoo other;
    other.Init(s.map, s.snd, s.cam, nullptr, s.list);
    EXPECT_EQ(other.Map, s.map);
    EXPECT_EQ(other.ObjectList, s.list);

    // In the collision pass of its last frame it still hurts; after it
    // nothing does.
    for (int lived : {149, 150}) {
        Scene t;
        auto p = t.Add<TSlugPoo>(200);
        t.Frames(lived);
        t.AddHero(204);
        t.Frame();
        EXPECT_EQ(t.hero->Action == 6, lived == 149) << lived;
    }
}

TEST_F(CreatureTest, SlugHurtsTheHeroUnlessStunned) {
    for (bool stunned : {false, true}) {
        Scene s;
        auto slug = s.Add<TSlug>(200);
        slug->PooTimer = 1000;
        slug->Action = stunned ? 6 : 1;
        s.AddHero(205);
        s.Frame();
        EXPECT_EQ(s.hero->Action == 6, !stunned) << stunned;
        // Its own contact does nothing to the hero.
        EXPECT_EQ(slug->Action, stunned ? 6 : 1);
    }
}
