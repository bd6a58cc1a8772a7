#include "LevelSceneUtil.h"

#include "foundation/Log.h"
#include "world/Effects.h"
#include "world/Goodies.h"
#include "world/ObjectFactory.h"
#include "world/Varn.h"

#include <functional>

// The hero and the world around it: items, item and hostile tiles, switches,
// gem sockets, teleporters, damage, death, pushes and kicks. The level is
// 40 x 20 tiles of 16 pixels with a floor in row 10, so the hero stands at
// Y 159 with its feet in row 9 and its body in row 8. The camera shows
// 320 x 240 pixels from (32, 32).
class VarnWorldTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        WriteFile("log.txt", "");
        FillRow(*map, 0, 39, 10, 1);
        hero = std::make_shared<TVarn>();
        hero->Init(map, snd, cam, nullptr, list);
        hero->GameState = state;
        state->Player = hero;
        for (platform::Sound* s : {&hero->JumpSound, &hero->FallSound, &hero->HitCeilingSound, &hero->ShootSound,
                                   &hero->PogoSound, &hero->NoAmmoSound, &hero->GetBonusSound, &hero->GetAmmoSound,
                                   &hero->GetLifeSound, &hero->DieSound, &hero->GetDropSound, &hero->UseGemSound})
            *s = LongSound();
        Place(100, 159);
    }
    void TearDown() override {
        state->Free();
        hero->Free();
        LevelSceneTest::TearDown();
    }

    void Place(int x, int y) {
        hero->X = x;
        hero->Y = y;
        hero->Prep();
    }
    // A new tile of the level's tile set; its number.
    int AddTile(uint8_t collision, uint8_t type, int toggle = -1) {
        TTileSet& ts = *map->FTileSet;
        int n = ts.MaxTile + 1;
        ts.MaxTile = n;
        ts.Tiles.push_back(MakeTile(n, collision, type, 0, toggle, {0}));
        return n;
    }
    // Two tiles that toggle into each other; the first one's number.
    int AddPair(uint8_t collision, uint8_t type) {
        int a = AddTile(collision, type, -1);
        int b = AddTile(collision, type, a);
        map->FTileSet->Tiles[a]->ToggleTile = b;
        return a;
    }
    int Tile(int x, int y) const { return map->LevelMap.Get(x, y); }

    // One frame of the level loop for the hero: input, collision pass,
    // the objects' updates, the hero's update.
    void Frame(int right = 0, int left = 0, int up = 0, int down = 0, int jump = 0, int pogo = 0, int fire = 0) {
        hero->ActOnInput(right, left, up, down, jump, pogo, fire);
        CollisionPass();
        UpdateAll();
        hero->Update();
    }
    void CollisionPass() {
        list->ForEach([this](const TLevelObjectPtr& o) {
            auto p = std::dynamic_pointer_cast<TPhysicsObject>(o);
            if (p && ObjectsOverlap(*hero, *p)) hero->CollideWith(p);
        });
    }
    // Frames without input until done() holds; the frames run, or -1.
    int FramesUntil(const std::function<bool()>& done, int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }
    bool PlayerPlays(const platform::Sound& s) const {
        return snd->PlayerSoundChannel.Playing() && snd->PlayerSoundChannel.Current() == s;
    }
    std::string Log() const { return ReadFile("log.txt"); }

    std::shared_ptr<TVarn> hero;
};

// --- items -----------------------------------------------------------------

TEST_F(VarnWorldTest, TouchedItemObjectsAreCollectedWithTheirEffects) {
    for (int id : {30, 31, 32, 33, 34, 35, 36, 37, 39, 50, 51, 52, 53}) {
        auto item = std::dynamic_pointer_cast<TGoodie>(CreateObjectByClassID(id));
        Prepare(*item, 100 + id % 3, 159);
        list->AddLast(item);
    }
    auto away = Add<TBonus5000>(300, 159);
    CollisionPass();
    EXPECT_EQ(state->Ammo, 5 + 8);
    EXPECT_EQ(state->Lives, 3 + 2);
    EXPECT_EQ(state->Score, 100 + 200 + 500 + 1000 + 2000 + 5000);
    EXPECT_EQ(state->Keys, 0x0F);
    // Only the far item is left, and a rising picture for each of the others.
    EXPECT_EQ(All<TGoodie>(), std::vector<std::shared_ptr<TGoodie>>{away});
    EXPECT_EQ(All<TPickUpSprite>().size(), 13u);
}

TEST_F(VarnWorldTest, ADyingHeroStillCollectsItemObjects) {
    auto gem = Add<TKeyBlue>(100, 159);
    hero->Die();
    ASSERT_EQ(hero->Action, 6);
    Place(100, 159);
    hero->Action = 6;
    CollisionPass();
    EXPECT_EQ(state->Keys, 1 << 2);
    EXPECT_FALSE(list->Contains(gem.get()));
}

TEST_F(VarnWorldTest, EachItemTileUnderTheBody) {
    struct Case {
        uint8_t type;
        int score0, drops0;      // before
        int ammo, lives, score, drops;  // after
        int picture;             // pick-up picture type, -1 none
        bool splash;
        platform::Sound TVarn::*sound;
        uint8_t priority;
    };
    const Case cases[] = {
        {20, 0, 0, 13, 3, 0, 0, 30, false, &TVarn::GetAmmoSound, 0},
        {21, 0, 0, 5, 4, 0, 0, 39, false, &TVarn::GetLifeSound, 0},
        {22, 0, 0, 5, 3, 100, 0, 32, false, &TVarn::GetBonusSound, 0},
        {23, 0, 0, 5, 3, 200, 0, 33, false, &TVarn::GetBonusSound, 0},
        {24, 0, 0, 5, 3, 500, 0, 34, false, &TVarn::GetBonusSound, 0},
        {25, 0, 0, 5, 3, 1000, 0, 35, false, &TVarn::GetBonusSound, 0},
        {26, 0, 0, 5, 3, 2000, 0, 36, false, &TVarn::GetBonusSound, 0},
        {27, 0, 0, 5, 3, 5000, 0, 37, false, &TVarn::GetBonusSound, 0},
        // Points past the next-life score: the game state's one-up sound at
        // 255, and the points sound after it is refused.
        {22, 19950, 0, 5, 4, 20050, 0, 32, false, &TVarn::GetLifeSound, 255},
        {28, 0, 0, 5, 3, 0, 1, -1, true, &TVarn::GetDropSound, 0},
        // The drop that completes a life: the one-up sound at 255 replaces
        // the drop sound, the hero's own one-up request at 0 is refused.
        {28, 0, 99, 5, 4, 0, 0, 38, true, &TVarn::GetLifeSound, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tile type " + std::to_string(c.type) + " drops " + std::to_string(c.drops0));
        list->Clear();
        snd->StopAll();
        state->Init(2);
        state->Score = c.score0;
        state->Drops = c.drops0;
        auto other = Add<TStunnedStars>(0, 0);
        int tile = AddTile(0, c.type);
        map->LevelMap.Set(6, 8, tile);
        hero->CheckBonusItems();
        EXPECT_EQ(Tile(6, 8), 0);
        EXPECT_EQ(state->Ammo, c.ammo);
        EXPECT_EQ(state->Lives, c.lives);
        EXPECT_EQ(state->Score, c.score);
        EXPECT_EQ(state->Drops, c.drops);
        std::vector<TLevelObjectPtr> objs = list->Objects();
        // The splash goes to the front, pictures to the end; both at the
        // cell's centre.
        size_t expected = 1 + (c.splash ? 1 : 0) + (c.picture >= 0 ? 1 : 0);
        ASSERT_EQ(objs.size(), expected);
        if (c.splash) {
            auto splash = std::dynamic_pointer_cast<TPickUpSplash>(objs.front());
            ASSERT_TRUE(splash);
            EXPECT_EQ(splash->X, 104);
            EXPECT_EQ(splash->Y, 136);
        } else {
            EXPECT_EQ(objs.front(), other);
        }
        if (c.picture >= 0) {
            auto pic = std::dynamic_pointer_cast<TPickUpSprite>(objs.back());
            ASSERT_TRUE(pic);
            EXPECT_FALSE(std::dynamic_pointer_cast<TPickUpSplash>(objs.back()));
            TPickUpSprite want;
            want.SetType(c.picture, 0, 0);
            EXPECT_EQ(pic->PicNum, want.PicNum);
            EXPECT_EQ(pic->X, 104);
            EXPECT_EQ(pic->Y, 136);
        }
        EXPECT_TRUE(BonusPlays((*hero).*c.sound));
        EXPECT_EQ(snd->BonusPriority, c.priority);
    }
}

TEST_F(VarnWorldTest, SeveralItemTilesAreCollectedColumnByColumnTopDown) {
    // The body at X 104 covers columns 5 to 6 ((97) / 16 to (111) / 16) and
    // rows 8 to 9 ((159 - 31) / 16 to 159 / 16).
    Place(96, 159);
    map->LevelMap.Set(5, 8, AddTile(0, 20));
    map->LevelMap.Set(5, 9, AddTile(0, 22));
    map->LevelMap.Set(6, 8, AddTile(0, 21));
    map->LevelMap.Set(6, 9, AddTile(0, 27));
    map->LevelMap.Set(7, 8, AddTile(0, 26));  // beside the body
    hero->CheckBonusItems();
    std::vector<std::pair<int, int>> order;
    std::vector<int> frames;
    for (const auto& p : All<TPickUpSprite>()) {
        order.push_back({p->X, p->Y});
        frames.push_back(p->PicNum);
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{88, 136}, {88, 152}, {104, 136}, {104, 152}}));
    EXPECT_EQ(frames, (std::vector<int>{8, 0, 6, 5}));
    EXPECT_EQ(state->Score, 5100);
    EXPECT_EQ(Tile(7, 8), map->FTileSet->MaxTile);
}

// --- hostile tiles, damage, death ------------------------------------------

TEST_F(VarnWorldTest, HostileTileKillsUnlessGodMode) {
    map->LevelMap.Set(6, 8, AddTile(0, 3));
    state->GodMode = 1;
    Frame();
    EXPECT_EQ(hero->Action, 0);
    EXPECT_EQ(hero->IsDying(), 0);

    state->GodMode = 0;
    Frame();
    EXPECT_EQ(hero->Action, 6);
    EXPECT_EQ(hero->IsDying(), 1);
    // Died inside the frame's own scan: one death step in this frame.
    EXPECT_EQ(hero->Timer, 1);
    EXPECT_FLOAT_EQ(hero->PosY, 159.0f - 5.0f);
    // Still touching it, dying: the death does not start again.
    Frame();
    EXPECT_EQ(hero->Timer, 2);
}

TEST_F(VarnWorldTest, CreaturesAndDroppingsHurtByTheirState) {
    struct Case {
        int id;
        int otherAction;
        int godMode;
        bool dies;
    };
    const Case cases[] = {
        {7, 0, 0, true},   {7, 2, 0, true},  {4, 1, 0, true},  {301, 0, 0, true},
        {7, 6, 0, false},  {4, 6, 0, false},  // stunned or dying: harmless
        {7, 0, 1, false},  {4, 0, 1, false}, {301, 0, 1, false},
        {8, 0, 0, false},  {13, 0, 0, false}, {300, 0, 0, false},  // they act from their own side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("class id " + std::to_string(c.id) + " action " + std::to_string(c.otherAction));
        Place(100, 159);
        hero->Action = 0;
        hero->Timer = 0;
        state->GodMode = c.godMode;
        auto other = std::dynamic_pointer_cast<TPhysicsObject>(CreateObjectByClassID(c.id));
        ASSERT_TRUE(other);
        if (auto actor = std::dynamic_pointer_cast<TActor>(other)) actor->Action = c.otherAction;
        hero->CollideWith(other);
        EXPECT_EQ(hero->Action == 6, c.dies);
    }
}

TEST_F(VarnWorldTest, DieFlingsTheHeroAwayFromTheViewsMiddle) {
    // The view's middle is at 32 + 160 = 192.
    const std::pair<float, float> cases[] = {{100.0f, -3.0f}, {192.0f, 3.0f}, {250.0f, 3.0f}};
    for (auto [x, velX] : cases) {
        SCOPED_TRACE(x);
        hero->Action = 0;
        cam->Active = 1;
        hero->IsForeGround = 0;
        Place(static_cast<int>(x), 159);
        hero->Timer = 40;
        hero->Die();
        EXPECT_EQ(hero->Action, 6);
        EXPECT_EQ(hero->Timer, 1);  // the death step that Die runs at once
        EXPECT_FLOAT_EQ(hero->PosX, x + velX);
        EXPECT_FLOAT_EQ(hero->VelX, velX);
        EXPECT_FLOAT_EQ(hero->PosY, 154.0f);
        EXPECT_FLOAT_EQ(hero->VelY, -5.0f + hero->Gravity);
        EXPECT_TRUE(hero->PicNum == 56 || hero->PicNum == 57) << hero->PicNum;
        EXPECT_EQ(hero->GetImageIndex(), hero->PicNum);
        EXPECT_EQ(cam->Active, 0);
        EXPECT_EQ(hero->IsForeGround, 1);
        EXPECT_TRUE(PlayerPlays(hero->DieSound));
    }
}

TEST_F(VarnWorldTest, ADeathFromTheCollisionPassShowsTwoStepsInThatFrame) {
    auto slug = CreateObjectByClassID(7);
    Prepare(*std::static_pointer_cast<TPhysicsObject>(slug), 100, 159);
    hero->ActOnInput(0, 0, 0, 0, 0, 0, 0);
    hero->CollideWith(std::static_pointer_cast<TPhysicsObject>(slug));
    hero->Update();
    EXPECT_EQ(hero->Timer, 2);
    EXPECT_FLOAT_EQ(hero->PosX, 94.0f);
    EXPECT_FLOAT_EQ(hero->PosY, 159.0f - 5.0f + (-5.0f + hero->Gravity));
}

TEST_F(VarnWorldTest, TheDeathFallIgnoresTilesAndEndsBelowTheView) {
    // A view wide enough for the whole fall: the hero leaves it below.
    cam->SetRes(560, 240);
    Place(312, 159);
    hero->Die();
    float top = hero->PosY;
    bool throughFloor = false;
    int frames = FramesUntil([&] {
        top = std::min(top, hero->PosY);
        if (hero->PosY > 175.0f) throughFloor = true;  // below the floor row
        return hero->IsDead() == 1;
    });
    ASSERT_GT(frames, 0);
    EXPECT_TRUE(throughFloor);
    EXPECT_LT(top, 159.0f - 60.0f);  // it rose first
    EXPECT_GT(hero->Y - cam->Y, 240 + 50);
    EXPECT_EQ(hero->Timer, (frames + 1) % 32);
    // A dying hero collects the item tiles it flies through.
    hero->Action = 6;
    Place(300, 100);
    hero->Action = 6;
    map->LevelMap.Set(18, 5, AddTile(0, 25));
    hero->Update();
    EXPECT_EQ(state->Score, 1000);
}

TEST_F(VarnWorldTest, IsDeadAtTheViewsMargins) {
    // Camera at (32, 32), view 320 x 240.
    const struct {
        int x, y;
        int dead;
    } cases[] = {
        {32 - 25, 100, 0},  {32 - 26, 100, 1},  {32 + 345, 100, 0}, {32 + 346, 100, 1},
        {100, 32 - 25, 0},  {100, 32 - 26, 1},  {100, 32 + 290, 0}, {100, 32 + 291, 1},
    };
    for (const auto& c : cases) {
        hero->PosX = static_cast<float>(c.x) + 0.75f;
        hero->PosY = static_cast<float>(c.y) + 0.75f;
        hero->Action = 6;
        EXPECT_EQ(hero->IsDead(), c.dead) << c.x << ", " << c.y;
        EXPECT_EQ(hero->X, c.x);
        hero->Action = 0;
        EXPECT_EQ(hero->IsDead(), 0) << "not dying";
    }
}

// --- switches, sockets, teleporters ----------------------------------------

class VarnSwitchTest : public VarnWorldTest {
protected:
    void SetUp() override {
        VarnWorldTest::SetUp();
        target = AddPair(0, 0);
        map->LevelMap.Set(30, 4, target);
    }
    bool TargetToggled() const { return Tile(30, 4) != target; }
    int target = 0;
};

TEST_F(VarnSwitchTest, ASwitchUsedWithUp) {
    int sw = AddPair(0, 2);
    map->LevelMap.Set(6, 8, sw);  // in the body row
    map->InfoLayer.Set(6, 8, InfoLink(30, 4));
    Frame(0, 0, 1);
    EXPECT_EQ(hero->Action, 10);
    // Walks to the column's centre, 104, a pixel a frame.
    EXPECT_EQ(FramesUntil([&] { return hero->Do == 2; }), 4);
    EXPECT_FLOAT_EQ(hero->PosX, 104.0f);
    EXPECT_EQ(hero->PicNum, 60);
    EXPECT_EQ(FramesUntil([&] { return TargetToggled(); }), 15);
    EXPECT_NE(Tile(6, 8), sw);
    EXPECT_TRUE(PlayerPlays(hero->NoAmmoSound));
    EXPECT_EQ(FramesUntil([&] { return hero->Action == 0; }), 10);
    EXPECT_EQ(Log(), "");
}

TEST_F(VarnSwitchTest, ASwitchWithoutALinkOrWithOneOutsideTheMap) {
    for (int32_t info : {0, InfoLink(40, 4), InfoLink(3, 20), InfoMarker(3, 14)}) {
        SCOPED_TRACE(info);
        WriteFile("log.txt", "");
        Place(100, 159);
        int sw = AddPair(0, 2);
        map->LevelMap.Set(6, 8, sw);
        map->InfoLayer.Set(6, 8, info);
        Frame(0, 0, 1);
        ASSERT_GT(FramesUntil([&] { return hero->Action == 0; }), 0);
        EXPECT_NE(Tile(6, 8), sw);  // the switch itself still toggles
        EXPECT_FALSE(TargetToggled());
        EXPECT_EQ(Log(), "WARNUNG: Schalter ohne Koordinaten\r\n");
    }
}

TEST_F(VarnSwitchTest, ASwitchHitWithTheHead) {
    int sw = AddPair(1, 5);
    map->LevelMap.Set(6, 7, sw);  // just above the head after one pixel
    map->InfoLayer.Set(6, 7, InfoLink(30, 4));
    Frame();  // a jump needs a frame without the jump input first
    Frame(0, 0, 0, 0, 1);
    EXPECT_NE(Tile(6, 7), sw);
    EXPECT_TRUE(TargetToggled());
    // The click instead of the helmet.
    EXPECT_TRUE(PlayerPlays(hero->NoAmmoSound));
    EXPECT_EQ(hero->VelY, 0.0f);

    // A plain ceiling: the helmet.
    Place(200, 159);
    hero->Action = 0;
    map->LevelMap.Set(12, 7, 1);
    Frame();
    Frame(0, 0, 0, 0, 1);
    EXPECT_TRUE(PlayerPlays(hero->HitCeilingSound));
}

TEST_F(VarnSwitchTest, APogoTogglesAFloorSwitchAtEveryBounce) {
    int sw = AddPair(1, 5);
    map->LevelMap.Set(6, 10, sw);
    map->InfoLayer.Set(6, 10, InfoLink(30, 4));
    Place(104, 159);
    Frame(0, 0, 0, 0, 0, 1);
    ASSERT_EQ(hero->Action, 4);
    int bounces = 0, toggles = 0;
    int last = Tile(30, 4);
    for (int i = 0; i < 150; ++i) {
        Frame();
        if (hero->Do == 1) ++bounces;  // landed this frame
        if (Tile(30, 4) != last) ++toggles;
        last = Tile(30, 4);
    }
    EXPECT_GE(bounces, 4);
    EXPECT_EQ(toggles, bounces);
    EXPECT_EQ(hero->Action, 4);
    EXPECT_EQ(Log(), "");
}

TEST_F(VarnSwitchTest, AJumpLandingOnAFloorSwitchTogglesItOnce) {
    map->LevelMap.Set(6, 10, AddPair(1, 5));
    map->InfoLayer.Set(6, 10, InfoLink(30, 4));
    Place(104, 159);
    Frame();
    Frame(0, 0, 0, 0, 1);
    ASSERT_EQ(hero->Action, 2);
    ASSERT_GT(FramesUntil([&] { return hero->Action == 0; }), 0);
    EXPECT_TRUE(TargetToggled());
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(TargetToggled());
}

TEST_F(VarnSwitchTest, LandingOnAGemSocketWithItsGem) {
    int socket = AddPair(0, 12);  // blue
    map->LevelMap.Set(6, 9, socket);  // in the feet row
    map->InfoLayer.Set(6, 9, InfoLink(30, 4));
    state->SetKeyState(2, 1);
    state->SetKeyState(0, 1);
    Place(100, 140);
    hero->StartFalling();
    ASSERT_GT(FramesUntil([&] { return hero->Action != 2; }), 0);
    // Straight from the landing into the socket action; the gem is used up.
    EXPECT_EQ(hero->Action, 11);
    EXPECT_EQ(hero->Do, 1);
    EXPECT_EQ(hero->HelpTimer, 104);
    EXPECT_EQ(state->Keys, 1);
    EXPECT_EQ(FramesUntil([&] { return hero->Do == 2; }), 5);
    EXPECT_EQ(FramesUntil([&] { return TargetToggled(); }), 15);
    EXPECT_NE(Tile(6, 9), socket);
    EXPECT_TRUE(PlayerPlays(hero->UseGemSound));
    EXPECT_EQ(FramesUntil([&] { return hero->Action == 0; }), 10);
    EXPECT_EQ(Log(), "");
}

TEST_F(VarnSwitchTest, GemSocketsWithoutTheirGemDoNothing) {
    // Sockets 14 to 16 ask for key bits 4 to 6, which no gem sets.
    state->Keys = 0x0F & ~(1 << 1);
    for (uint8_t type : {11, 14, 15, 16}) {
        SCOPED_TRACE(type);
        map->LevelMap.Set(6, 9, AddTile(0, type));
        Place(100, 159);
        hero->Action = 0;
        Frame();
        Frame();
        EXPECT_EQ(hero->Action, 0);
        EXPECT_EQ(state->Keys, 0x0F & ~(1 << 1));
    }
}

TEST_F(VarnSwitchTest, StandingOnASocketWithoutJumpUsesIt) {
    map->LevelMap.Set(6, 9, AddTile(0, 13));  // green
    state->SetKeyState(3, 1);
    Frame(0, 0, 0, 0, 1);  // jump held: no socket
    EXPECT_NE(hero->Action, 11);
    Place(100, 159);
    hero->Action = 0;
    Frame();
    EXPECT_EQ(hero->Action, 11);
    EXPECT_EQ(state->Keys, 0);
    // No link: the warning, and the socket alone toggles.
    ASSERT_GT(FramesUntil([&] { return hero->Action == 0; }), 0);
    EXPECT_EQ(Log(), "WARNUNG: Gem Socket ohne Koordinaten\r\n");
}

class VarnTeleportTest : public VarnWorldTest {
protected:
    void SetUp() override {
        VarnWorldTest::SetUp();
        pad = AddTile(0, 1);
        map->LevelMap.Set(6, 8, pad);
        FillRow(*map, 28, 32, 5, 1);  // the exit's floor
    }
    int pad = 0;
};

TEST_F(VarnTeleportTest, TheHeroRisesAndLeavesByTheLink) {
    map->InfoLayer.Set(6, 8, InfoLink(30, 4));
    Frame(0, 0, 1);
    EXPECT_EQ(hero->Action, 9);
    EXPECT_EQ(hero->HelpTimer, 96);  // the column's left edge
    EXPECT_EQ(FramesUntil([&] { return hero->Do == 2; }), 4);
    EXPECT_FLOAT_EQ(hero->PosX, 96.0f);
    std::vector<float> ys;
    std::vector<int> pics;
    for (int t = 1; t < 49; ++t) {
        Frame();
        ys.push_back(hero->PosY);
        pics.push_back(hero->PicNum);
    }
    for (int t = 1; t < 49; ++t) {
        EXPECT_FLOAT_EQ(ys[t - 1], 159.0f - 3.0f * static_cast<float>(t / 10)) << "timer " << t;
        EXPECT_EQ(pics[t - 1], 60 + t / 10) << "timer " << t;
    }
    EXPECT_EQ(hero->Action, 9);
    Frame();  // timer 49
    EXPECT_EQ(hero->Action, 0);
    EXPECT_FLOAT_EQ(hero->PosX, 30.0f * 16 + 7);
    EXPECT_FLOAT_EQ(hero->PosY, 79.0f);
    // The camera jumps: x 487 - 160 clamped to 640 - 320 - 32, y 79 - 120
    // clamped to 32.
    EXPECT_EQ(cam->X, 288);
    EXPECT_EQ(cam->Y, 32);
    EXPECT_EQ(cam->ScrollX, 0);
    EXPECT_EQ(Log(), "");
}

TEST_F(VarnTeleportTest, ATwoTileTeleporterSendsFromItsSeam) {
    map->LevelMap.Set(7, 8, pad);
    // At the seam the hero is in the right tile's column: its link counts.
    map->InfoLayer.Set(7, 8, InfoLink(30, 4));
    Frame(0, 0, 1);
    EXPECT_EQ(hero->HelpTimer, 112);
    ASSERT_GT(FramesUntil([&] { return hero->Action == 0; }), 0);
    EXPECT_FLOAT_EQ(hero->PosX, 487.0f);
}

TEST_F(VarnTeleportTest, NoLinkALinkOutsideTheMapOrToCellZero) {
    const struct {
        int32_t info;
        const char* log;
    } cases[] = {
        {0, "WARNUNG: Teleporter ohne Koordinaten\r\n"},
        {InfoLink(40, 4), "WARNUNG: Teleporter ohne Koordinaten\r\n"},
        {InfoLink(4095, 4095), "WARNUNG: Teleporter ohne Koordinaten\r\n"},
        {InfoLink(0, 0), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        WriteFile("log.txt", "");
        Place(100, 159);
        hero->Action = 0;
        map->InfoLayer.Set(6, 8, c.info);
        Frame(0, 0, 1);
        ASSERT_GT(FramesUntil([&] { return hero->Action != 9; }), 0);
        // Raised 12 pixels, the hero stands on nothing and falls back.
        EXPECT_FLOAT_EQ(hero->PosY, 147.0f);
        EXPECT_EQ(hero->Action, 2);
        ASSERT_GT(FramesUntil([&] { return hero->Action == 0; }), 0);
        EXPECT_FLOAT_EQ(hero->PosX, 96.0f);
        EXPECT_FLOAT_EQ(hero->PosY, 159.0f);
        EXPECT_EQ(Log(), c.log);
    }
}

// --- pushes and kicks -------------------------------------------------------

TEST_F(VarnWorldTest, PushedByASmallCreature) {
    auto slug = std::make_shared<TestActor>();
    slug->Map = map;
    slug->Place(110, 159, 8, 16);
    // Overlap: (7 + 8) - (110 - 100) = 5 pixels.
    hero->PushLeft(slug);
    EXPECT_FLOAT_EQ(hero->PosX, 95.0f);
    EXPECT_FLOAT_EQ(hero->PosY, 159.0f);
    // From the left; stopped by a wall after 2 pixels.
    map->LevelMap.Set(7, 9, 1);  // column 7 starts at 112
    Place(103, 159);
    slug->Place(96, 159, 8, 16);
    hero->PushRight(slug);  // (7 + 8) - (103 - 96) = 8
    EXPECT_FLOAT_EQ(hero->PosX, 104.0f);
    // In the air: one extra air frame at the overlap's speed.
    map->LevelMap.Set(7, 9, 0);
    Place(100, 120);
    hero->Action = 2;
    hero->VelY = 0.0f;
    slug->Place(110, 120, 8, 16);
    hero->PushLeft(slug);
    EXPECT_NEAR(hero->PosX, 95.0f, 0.001f);
    EXPECT_EQ(hero->VelX, 0.0f);
    EXPECT_EQ(hero->Action, 2);
    // On the pogo: one extra pogo frame.
    Place(100, 120);
    hero->Action = 4;
    hero->Do = 2;
    hero->VelY = 0.0f;
    hero->PushRight(slug);  // (7 + 8) - (100 - 110) = 25
    EXPECT_NEAR(hero->PosX, 125.0f, 0.001f);
    EXPECT_EQ(hero->VelX, 0.0f);
    // Dying or using a switch: nothing.
    for (int action : {6, 9, 10, 3}) {
        Place(100, 159);
        hero->Action = action;
        hero->PushLeft(slug);
        EXPECT_FLOAT_EQ(hero->PosX, 100.0f) << action;
    }
}

TEST_F(VarnWorldTest, KickedByTheLookAlike) {
    for (int action : {0, 1, 7, 8, 13, 14}) {
        hero->Action = action;
        hero->Shoot = 0;
        hero->VelX = hero->VelY = 0.0f;
        hero->KickLeft();
        EXPECT_EQ(hero->Action, 2) << action;
        EXPECT_EQ(hero->VelX, -4.0f);
        EXPECT_EQ(hero->VelY, -2.0f);
        // Not while shooting.
        hero->Action = action;
        hero->Shoot = 1;
        hero->VelX = hero->VelY = 0.0f;
        hero->KickRight();
        EXPECT_EQ(hero->Action, action);
        EXPECT_EQ(hero->VelX, 0.0f);
    }
    for (int action : {2, 4}) {
        hero->Action = action;
        hero->KickRight();
        EXPECT_EQ(hero->Action, action);
        EXPECT_EQ(hero->VelX, 4.0f);
        EXPECT_EQ(hero->VelY, -2.0f);
    }
    for (int action : {3, 6, 9, 10, 11, 12}) {
        hero->Action = action;
        hero->Shoot = 0;
        hero->VelX = hero->VelY = 0.0f;
        hero->KickLeft();
        EXPECT_EQ(hero->Action, action);
        EXPECT_EQ(hero->VelX, 0.0f);
    }
}
