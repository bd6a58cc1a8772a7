// The save-state records of the creatures and the shot: a running scene,
// saved mid-behaviour and restored into a second scene, goes on exactly as
// the first one does.
#include "CreatureTestUtil.h"

#include "world/Creatures.h"
#include "world/Effects.h"
#include "world/Glorplet.h"
#include "world/Slug.h"

TEST_F(CreatureTest, RestoredCreaturesGoOnFrameByFrameAsTheOriginals) {
    Scene a;
    FillRow(*a.map, 3, 3, 14, 1);    // walls to turn at
    FillRow(*a.map, 36, 36, 14, 1);
    FillRow(*a.map, 30, 30, 11, 15);  // a shootable block for the shot
    a.Add<TSlug>(60);
    a.Add<TGlorplet>(90, Scene::kFloorY, 0);
    a.Add<TBlueGlorplet>(120);
    a.Add<TGlorp>(300, Scene::kFloorY, 0);
    auto guard = a.Add<TGlorpGuard>(400);
    guard->Health = 2;
    auto shroom = a.Add<TMadMushroom>(500);
    shroom->Health = 3;
    a.Add<TClone>(200);
    a.Add<TSittingFenk>(560);
    a.Add<TBexel>(590);
    a.AddHero(620);
    a.Frames(37);
    a.AddShot(1, 150, 190);
    auto stunned = a.Add<TGlorplet>(250);
    stunned->Hurt(1);  // its stars come with its landing
    a.Frames(23);
    ASSERT_FALSE(a.All<TSlugPoo>().empty());
    ASSERT_FALSE(a.All<TStunnedStars>().empty());
    ASSERT_EQ(a.All<TVarnShot>().size(), 1u);
    ASSERT_EQ(shroom->Action, 2);

    // Saved: the camera, the level's hero position and every object.
    platform::BufferStream camera;
    a.cam->WriteState(camera);
    const std::string records = a.Records();
    const size_t count = a.list->Count();

    Scene b;
    b.map->LevelMap = a.map->LevelMap;
    b.map->VarnX = a.map->VarnX;
    b.map->VarnY = a.map->VarnY;
    auto cs = platform::MemoryStream(camera.Bytes());
    b.cam->ReadState(*cs);
    auto in = platform::MemoryStream(records);
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TLevelObject> o = CreateObjectFromStream(*in);
        ASSERT_TRUE(o) << i;
        o->Init(b.map, b.snd, b.cam, nullptr, b.list);
        o->LoadSounds();
        o->LoadSprites();
        b.list->AddLast(o);
        if (o->ClassID == 2) {
            b.hero = std::dynamic_pointer_cast<TVarn>(o);
            b.hero->GameState = b.state;
        }
    }
    EXPECT_EQ(in->Remaining(), 0);
    ASSERT_EQ(b.Records(), records);

    for (int frame = 1; frame <= 400; ++frame) {
        a.Frame();
        b.Frame();
        ASSERT_EQ(b.Records(), a.Records()) << "frame " << frame;
    }
    // The run went through squats, puddles, the shot's end and turns.
    EXPECT_EQ(b.map->LevelMap(30, 11), a.map->LevelMap(30, 11));
    EXPECT_TRUE(b.All<TVarnShot>().empty());
}

TEST_F(CreatureTest, CreatureRecordsHoldTheirOwnFieldsInOrder) {
    // After the actor's record: the mushroom's Bounces, then Health; the
    // guard's Health byte.
    TMadMushroom shroom;
    shroom.Bounces = 2;
    shroom.Health = 258;
    std::string bytes = StateBytes(shroom);
    ASSERT_EQ(static_cast<int>(bytes.size()), MADMUSHROOM_STATE_SIZE);
    EXPECT_EQ(bytes.substr(ACTOR_STATE_SIZE), std::string("\0\0\0\x02\0\0\x01\x02", 8));

    TGlorpGuard guard;
    guard.Health = 1;
    bytes = StateBytes(guard);
    ASSERT_EQ(static_cast<int>(bytes.size()), GLORPGUARD_STATE_SIZE);
    EXPECT_EQ(bytes.back(), '\x01');
}

TEST_F(CreatureTest, ExtremeCountersOfADamagedRecordStayInRange) {
    // A damaged save game can hold any int; the counters built on them go on
    // by plain arithmetic instead of wrapping round.
    Scene s;
    // The bounce after the largest count: (2^31) mod 3 = 2, so the next is
    // the high one.
    auto shroom = s.Add<TMadMushroom>(200);
    shroom->Bounces = INT32_MAX;
    shroom->Act();
    EXPECT_EQ(shroom->VelY, -5.0f);
    EXPECT_EQ(shroom->Bounces, 2);
    shroom->Action = 0;
    shroom->Act();
    EXPECT_EQ(shroom->VelY, -5.0f);  // 2 counts as high
    EXPECT_EQ(shroom->Bounces, 0);

    // A shot far into its hit animation is done, and goes.
    auto shot = s.AddShot(1, 100, 230);
    shot->Action = 6;
    shot->Timer = INT32_MAX;
    shot->Act();
    EXPECT_FALSE(s.Has(*shot));

    // A slug's step after the largest cell number, and a shot ending at the
    // lowest row: no overflow on the way (the sanitizer build checks).
    auto slug = s.Add<TSlug>(300);
    slug->Action = 1;
    slug->PooTimer = 1000;
    slug->PicNum = INT32_MAX;
    slug->Timer = 7;
    slug->Update();
    EXPECT_EQ(slug->PicNum, 0);
    auto low = s.AddShot(2, 100, 230);
    low->Y = INT32_MIN;
    low->Hurt(1);
    EXPECT_EQ(low->Action, 6);

    // The hero variant looking up or down from a camera record at the ends
    // of the int range: the camera comes to its nearest limit (rows 32 to
    // 48 of the 320-pixel level).
    auto bexel = s.Add<TBexel>(400);
    s.cam->Y = INT32_MIN;
    bexel->LookUp();
    EXPECT_EQ(s.cam->Y, 32);
    s.cam->Y = INT32_MAX;
    bexel->Timer = 10;
    bexel->LookDown();
    EXPECT_EQ(s.cam->Y, 48);

    // The hero itself the same way, and its jump timer at the top of the range.
    auto hero = s.Add<TVarn>(420);
    s.cam->Y = INT32_MIN;
    hero->LookUp();
    EXPECT_EQ(s.cam->Y, 32);
    s.cam->Y = INT32_MAX;
    hero->Timer = 10;
    hero->LookDown();
    EXPECT_EQ(s.cam->Y, 48);
    hero->JumpTime = INT32_MAX;
    hero->Jump();
    EXPECT_EQ(hero->JumpTime, INT32_MAX);
}
