// The computer-controlled actors' shared rules and the hero's shot, frame by
// frame: turning, facing the hero, the sound near the view, the stunned
// state, the shot's flight, hit, block breaking, contacts and removal.
#include "CreatureTestUtil.h"

#include "world/Creatures.h"
#include "world/Effects.h"
#include "world/Glorplet.h"
#include "world/Goodies.h"
#include "world/Slug.h"

#include <functional>
#include <vector>

namespace {

constexpr int kShootable = 15;  // the fixture's tile of collision id 15

} // namespace

TEST_F(CreatureTest, TurnAndFacePlayerRules) {
    Scene s;
    auto slug = s.Add<TSlug>(100);
    struct TurnCase { int direction; float velX; int direction2; float velX2; };
    for (TurnCase c : {TurnCase{0, -2.0f, 1, 2.0f}, TurnCase{1, 2.0f, 0, -2.0f}, TurnCase{0, 0.0f, 1, 0.0f},
                       TurnCase{1, -1.0f, 0, -1.0f}, TurnCase{0, 3.0f, 1, 3.0f}, TurnCase{2, 4.0f, 0, -4.0f}}) {
        slug->Direction = c.direction;
        slug->VelX = c.velX;
        slug->Turn();
        EXPECT_EQ(slug->Direction, c.direction2) << c.direction << " " << c.velX;
        EXPECT_EQ(slug->VelX, c.velX2) << c.direction << " " << c.velX;
    }
    // Facing right while the hero's x is not left of it.
    struct FaceCase { float posX; int varnX; int direction; };
    for (FaceCase c : {FaceCase{100.0f, 100, 1}, FaceCase{100.5f, 100, 0}, FaceCase{99.9f, 100, 1}, FaceCase{300.0f, 20, 0}}) {
        s.map->VarnX = c.varnX;
        slug->Direction = 1 - c.direction;
        slug->PosX = c.posX;
        slug->FacePlayer();
        EXPECT_EQ(slug->Direction, c.direction) << c.posX << " vs " << c.varnX;
    }
}

TEST_F(CreatureTest, SoundsAreHeardOnlyNearTheView) {
    // View 32..351 x 32..271: centre (192, 152). A shot's box is 7 wide each
    // way and 15 high: heard while |dx| < 160 + 28 and |dy| < 120 + 22.5.
    Scene s;
    auto shot = s.AddShot(1, 192, 152);
    platform::Sound sound = LongSound();
    struct Case { int x, y; bool heard; };
    for (Case c : {Case{192, 152, true}, Case{32 - 28, 152, false}, Case{32 - 27, 152, true}, Case{32 - 29, 152, false},
                   Case{352 + 27, 152, true}, Case{352 + 28, 152, false}, Case{192, 152 - 142, true},
                   Case{192, 152 - 143, false}, Case{192, 152 + 142, true}, Case{192, 152 + 143, false}}) {
        s.snd->SoundChannel.Stop();
        shot->X = c.x;
        shot->Y = c.y;
        shot->PlaySnd(sound);
        EXPECT_EQ(Plays(s.snd->SoundChannel, sound), c.heard) << c.x << ", " << c.y;
    }
    // Only the shared sound channel is used; a missing sound plays nothing.
    EXPECT_FALSE(s.snd->PlayerSoundChannel.Playing());
    s.snd->SoundChannel.Stop();
    shot->X = 192;
    shot->PlaySnd(nullptr);
    EXPECT_FALSE(s.snd->SoundChannel.Playing());
    // Without a camera or sound player: silent, no crash.
    shot->Cam.reset();
    shot->PlaySnd(sound);
    EXPECT_FALSE(s.snd->SoundChannel.Playing());
}

TEST_F(CreatureTest, ShotFliesFromItsSecondFrameAndSplashesAtAWall) {
    Scene s;
    FillRow(*s.map, 20, 20, 14, 1);  // a wall at pixels 320 to 335
    auto shot = s.AddShot(1, 100, 230);
    shot->DieSound = LongSound();
    s.Frame();  // Act only starts the flight
    EXPECT_EQ(shot->Action, 5);
    EXPECT_EQ(shot->PosX, 100.0f);
    std::vector<int> xs, pics;
    while (shot->Action == 5) {
        s.Frame();
        xs.push_back(shot->X);
        pics.push_back(shot->PicNum);
        ASSERT_LT(xs.size(), 100u);
    }
    // 4 pixels a frame until the wall touches the box (X + 8 = 320).
    EXPECT_EQ(xs.front(), 104);
    EXPECT_EQ(xs.back(), 312);
    EXPECT_EQ(shot->BlockedRight(), 1);
    EXPECT_EQ(static_cast<int>(xs.size()), (312 - 100) / 4 + 1);
    // The flight cycle: Timer 1..14, 0 in quarters; in the hit frame cell 0.
    const std::vector<int> cycle = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 0};
    for (size_t i = 0; i + 1 < pics.size(); ++i) EXPECT_EQ(pics[i], cycle[i % 15]) << i;
    EXPECT_EQ(pics.back(), 0);
    EXPECT_TRUE(Plays(s.snd->SoundChannel, shot->DieSound));
    // Then cell 4 for two frames, cell 5 for six, and it is gone.
    std::vector<int> splash;
    while (s.Has(*shot)) {
        s.Frame();
        if (s.Has(*shot)) splash.push_back(shot->PicNum);
        ASSERT_LT(splash.size(), 20u);
    }
    EXPECT_EQ(splash, (std::vector<int>{4, 4, 5, 5, 5, 5, 5, 5}));
    EXPECT_FALSE(shot->Map);  // freed
    // The wall stays: only shootable blocks break.
    EXPECT_EQ(s.map->LevelMap(20, 14), 1);
}

TEST_F(CreatureTest, UpwardShotUnderACeilingSplashesInItsSecondFrame) {
    Scene s;
    FillRow(*s.map, 0, 39, 10, 1);       // ceiling: rows 160 to 175
    auto shot = s.AddShot(2, 100, 190);  // the pixel above the box: 175
    ASSERT_EQ(shot->BlockedUp(0), 1);
    s.Frame();
    EXPECT_EQ(shot->Action, 5);
    EXPECT_EQ(shot->PosY, 190.0f);
    s.Frame();
    EXPECT_EQ(shot->Action, 6);
    EXPECT_EQ(shot->PosY, 190.0f);
}

TEST_F(CreatureTest, ShotBreaksTheLowestShootableBlockInItsColumn) {
    struct Case {
        const char* what;
        int direction, x, y;
        std::vector<std::pair<int, int>> blocks;  // shootable cells
        std::vector<bool> remain;                 // after the hit, per block
        int rockRow;                              // a row of rock, or -1
    };
    const Case cases[] = {
        // Flying right it ends against column 10 (pixels 160-175), the one
        // right of its own (9), and breaks the lower of two there.
        {"right, two stacked", 1, 140, 231, {{10, 13}, {10, 14}}, {true, false}, -1},
        // Flying left: the column left of its own.
        {"left", 0, 200, 231, {{11, 14}}, {false}, -1},
        // Up into a block above: its own column.
        {"up", 2, 100, 200, {{6, 10}}, {false}, -1},
        // A vertical shot ending under rock breaks nothing in the next column.
        {"up beside", 2, 100, 200, {{7, 10}}, {true}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        for (auto [x, y] : c.blocks) s.map->LevelMap.Set(x, y, kShootable);
        if (c.rockRow >= 0) FillRow(*s.map, 0, 39, c.rockRow, 1);
        auto shot = s.AddShot(c.direction, c.x, c.y);
        for (int i = 0; i < 60 && shot->Action != 6; ++i) s.Frame();
        ASSERT_EQ(shot->Action, 6);
        for (size_t i = 0; i < c.blocks.size(); ++i)
            EXPECT_EQ(s.map->LevelMap(c.blocks[i].first, c.blocks[i].second) == kShootable, c.remain[i]) << i;
    }
}

TEST_F(CreatureTest, ShotContacts) {
    // What a shot does when its box overlaps another object's in the
    // collision pass.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<TPhysicsObject>(Scene&)> make;
        bool shotEnds;
    };
    auto stunnedSlug = [](Scene& s) {
        auto slug = s.Add<TSlug>(140);
        slug->Action = 6;
        return slug;
    };
    const Case cases[] = {
        {"the hero", [](Scene& s) { return s.AddHero(140); }, false},
        {"an item", [](Scene& s) { return s.Add<TAmmo>(140); }, false},
        {"another shot", [](Scene& s) { return s.AddShot(0, 140, 239); }, false},
        {"a puddle", [](Scene& s) { return s.Add<TSlugPoo>(140); }, false},
        {"a stunned slug", stunnedSlug, false},
        {"a seated creature", [](Scene& s) { return s.Add<TSittingFenk>(140); }, true},
        {"the hero variant", [](Scene& s) { return s.Add<TBexel>(140); }, true},
        {"a slug", [](Scene& s) { return s.Add<TSlug>(140); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        auto other = c.make(s);
        auto otherActor = std::dynamic_pointer_cast<TActor>(other);
        const int otherAction = otherActor ? otherActor->Action : -1;
        auto shot = s.AddShot(1, 140, 239);
        shot->CollideWith(other);
        EXPECT_EQ(shot->Action == 6, c.shotEnds);
        if (!otherActor || !c.shotEnds) continue;
        if (otherActor->ClassID == 7) EXPECT_EQ(otherActor->Action, 6);        // stunned
        else EXPECT_EQ(otherActor->Action, otherAction);                      // unaffected
    }
}

TEST_F(CreatureTest, ShotStunsASlugAndShowsItsSplashForNineFrames) {
    // The collision pass and Act both end it in the frame of the contact.
    Scene s;
    auto slug = s.Add<TSlug>(200);
    slug->Action = 1;  // walking
    slug->PooTimer = 1000;
    auto shot = s.AddShot(1, 160, 230);
    std::vector<int> pics;
    for (int i = 0; i < 30 && s.Has(*shot); ++i) {
        s.Frame();
        if (shot->Action == 6 && s.Has(*shot)) pics.push_back(shot->PicNum);
    }
    EXPECT_EQ(pics, (std::vector<int>{4, 4, 4, 5, 5, 5, 5, 5, 5}));
    EXPECT_FALSE(s.Has(*shot));
    EXPECT_EQ(slug->Action, 6);
    // A second shot flies through the stunned slug.
    for (int i = 0; i < 60 && slug->Do == 1; ++i) s.Frame();
    ASSERT_EQ(slug->Do, 0);
    auto second = s.AddShot(1, slug->X - 4, 230);
    s.Frames(3);
    EXPECT_EQ(second->Action, 5);
    EXPECT_EQ(second->X, slug->X + 4);
}

TEST_F(CreatureTest, ShotFarOutsideTheLevelGoesWithoutASplash) {
    // The level is 640 x 320: gone once the position along its flight passes
    // 740 or 420, or -100 on the left and top.
    struct Case { int direction, x, y; int lastPos; };
    for (Case c : {Case{1, 700, 100, 740}, Case{0, -60, 100, -100}, Case{3, 300, 380, 420}, Case{2, 300, -60, -100}}) {
        Scene s;
        auto shot = s.AddShot(c.direction, c.x, c.y);
        shot->DieSound = LongSound();
        auto along = [&] { return c.direction < 2 ? shot->X : shot->Y; };
        int last = along();
        for (int i = 0; i < 40 && s.Has(*shot); ++i) {
            last = along();
            s.Frame();
        }
        EXPECT_FALSE(s.Has(*shot)) << c.direction;
        EXPECT_EQ(shot->Action, 5) << c.direction;
        EXPECT_EQ(last, c.lastPos) << c.direction;
        EXPECT_FALSE(s.snd->SoundChannel.Playing());
    }
}

TEST_F(CreatureTest, ShotHurtEndsIt) {
    Scene s;
    auto shot = s.AddShot(1, 100, 230);
    shot->Hurt(7);
    EXPECT_EQ(shot->Action, 6);
    EXPECT_EQ(shot->PicNum, 4);
    EXPECT_EQ(shot->GetImageIndex(), 4);
    shot->Direction = 0;
    EXPECT_EQ(shot->GetImageIndex(), 4);  // no left-facing cells
}

TEST_F(CreatureTest, StunnedCreatureHopsGetsItsStarsAndStaysForGood) {
    Scene s;
    auto glorplet = s.Add<TGlorplet>(200);
    s.Frames(3);  // walking right at 2 pixels a frame
    ASSERT_EQ(glorplet->Action, 1);
    const float x0 = glorplet->PosX;
    glorplet->Hurt(1);
    EXPECT_EQ(glorplet->Action, 6);
    EXPECT_EQ(glorplet->PicNum, 4);
    EXPECT_EQ(glorplet->Do, 1);
    // The hop carries the walking speed sideways until it lands.
    int frames = 0;
    while (glorplet->Do == 1 && frames < 100) {
        s.Frame();
        ++frames;
        EXPECT_EQ(glorplet->Action, 6);
    }
    EXPECT_EQ(glorplet->Do, 0);
    EXPECT_EQ(glorplet->Y, Scene::kFloorY);
    EXPECT_GT(glorplet->PosX, x0 + 10.0f);
    auto stars = s.All<TStunnedStars>();
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->X, Int(glorplet->PosX));
    EXPECT_EQ(stars[0]->Y, Scene::kFloorY - glorplet->BlockY);
    EXPECT_EQ(s.list->Objects().back(), stars[0]);
    // Timer wraps at 32; the floor removed, it still does not move; no
    // further stars.
    FillRow(*s.map, 0, 39, 15, 0);
    const float x1 = glorplet->PosX, y1 = glorplet->PosY;
    for (int i = 0; i < 70; ++i) {
        s.Frame();
        EXPECT_LT(glorplet->Timer, 32);
    }
    EXPECT_EQ(glorplet->PosX, x1);
    EXPECT_EQ(glorplet->PosY, y1);
    EXPECT_EQ(glorplet->Action, 6);
    EXPECT_EQ(glorplet->PicNum, 4);
    EXPECT_EQ(s.All<TStunnedStars>().size(), 1u);
}
