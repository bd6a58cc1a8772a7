#include "ObjectTestUtil.h"

#include "foundation/NoiseMaker.h"
#include "world/ActionQueue.h"
#include "world/Camera.h"
#include "world/GameState.h"
#include "world/MapVarn.h"
#include "world/Varn.h"

class CameraTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        cam.SetRes(320, 240);
        // The camera works in pixels, so the 40 by 30 tiles are multiplied by the tile size of 16.
        cam.SetMap(40 * 16, 30 * 16);  // 640 x 480
    }
    TCamera cam;
};

TEST_F(CameraTest, ANewCameraScrollsByThreeAndIsActive) {
    TCamera c;
    EXPECT_EQ(c.ScrollStep, 3);
    EXPECT_EQ(c.Active, 1);
    EXPECT_EQ(c.X + c.Y + c.ScrollX + c.ScrollY + c.newX2 + c.LevelWidth, 0);
}

TEST_F(CameraTest, ClampsKeepTheOuterTwoTilesHidden) {
    // b = 32: X lies in 32 .. 640 - 320 - 32 = 288, Y in 32 .. 480 - 240 - 32 = 208.
    struct Case { int x, wantX, y, wantY; };
    for (Case c : {Case{0, 32, 0, 32}, Case{31, 32, 31, 32}, Case{32, 32, 32, 32}, Case{100, 100, 100, 100},
                   Case{288, 288, 208, 208}, Case{289, 288, 209, 208}, Case{-500, 32, 5000, 208}}) {
        // With 1 as second argument the camera jumps and no scroll stays pending; with 0, as
        // further down, ScrollX is left at 1.
        cam.SetCamX(c.x, 1);
        cam.SetCamY(c.y, 1);
        EXPECT_EQ(cam.X, c.wantX) << c.x;
        EXPECT_EQ(cam.Y, c.wantY) << c.y;
        EXPECT_EQ(cam.ScrollX, 0);
        EXPECT_EQ(cam.ScrollY, 0);
    }
    cam.SetCamX(100, 0);
    EXPECT_EQ(cam.ScrollX, 1);
    // A level narrower than the screen plus four tiles: below b gives b,
    // everything else the smaller right-hand limit.
    cam.SetMap(20 * 16, 15 * 16);
    // The left limit is tested first: 10 is below 32 and gives 32. 40 passes that test and is then
    // cut to the right limit, -32, so the order of the two tests decides the result.
    cam.SetCamX(10, 1);
    EXPECT_EQ(cam.X, 32);
    cam.SetCamX(40, 1);
    EXPECT_EQ(cam.X, 320 - 320 - 32);
}

TEST_F(CameraTest, ScrollStepsTowardTheTarget) {
    cam.SetCamX(100, 1);
    // ScrollToX takes the first step itself. From 103 two updates reach 109, and the last one
    // moves the single pixel that is left instead of overshooting to 112.
    cam.ScrollToX(110);  // 10 pixels away: 3 this call
    EXPECT_EQ(cam.X, 103);
    EXPECT_EQ(cam.newX2, 110);
    EXPECT_EQ(cam.ScrollX, 1);
    cam.Update();
    cam.Update();
    EXPECT_EQ(cam.X, 109);
    cam.Update();
    EXPECT_EQ(cam.X, 110);
    EXPECT_EQ(cam.ScrollX, 0);
    cam.Update();  // nothing pending
    EXPECT_EQ(cam.X, 110);

    // Vertical and backwards; Active 0 holds still.
    cam.SetCamY(150, 1);
    // Two pixels fit in one step, so the target is reached within the call and nothing stays
    // pending.
    cam.ScrollToY(148);
    EXPECT_EQ(cam.Y, 148);
    EXPECT_EQ(cam.ScrollY, 0);
    cam.ScrollToY(100);
    EXPECT_EQ(cam.Y, 145);
    // Pausing keeps the target: once Active is 1 again, the scroll goes on from 145 without a new
    // ScrollToY.
    cam.Active = 0;
    cam.Update();
    EXPECT_EQ(cam.Y, 145);
    cam.Active = 1;
    cam.Update();
    EXPECT_EQ(cam.Y, 142);

    // A target beyond the clamp stays pending for good.
    cam.SetCamX(286, 1);
    // 286 + 3 is 289, cut to 288. As X can never equal 400, ScrollX is not cleared.
    cam.ScrollToX(400);
    EXPECT_EQ(cam.X, 288);
    EXPECT_EQ(cam.ScrollX, 1);
    cam.Update();
    EXPECT_EQ(cam.X, 288);
    EXPECT_EQ(cam.ScrollX, 1);
    // Whatever step a damaged save game holds, a clamped scroll returns.
    cam.ScrollStep = INT32_MAX;
    // 288 plus this step does not fit in an int32, so the step must not be added blindly.
    cam.ScrollToX(INT32_MAX);
    EXPECT_EQ(cam.X, 288);
}

TEST_F(CameraTest, RecordIsTwelveIntsInDeclaredOrder) {
    TCamera c;
    int32_t* fields[] = {&c.X, &c.Y, &c.ScreenWidth, &c.ScreenHeight, &c.LevelWidth, &c.LevelHeight,
                         &c.newX2, &c.newY2, &c.ScrollStep, &c.ScrollX, &c.ScrollY, &c.Active};
    // The values differ for each field (0x100, 0x1FF, 0x2FE and so on), so two swapped fields
    // cannot pass unnoticed.
    for (int i = 0; i < 12; ++i) *fields[i] = 0x100 * (i + 1) - i;
    std::string bytes = StateBytes(c);
    ASSERT_EQ(static_cast<int>(bytes.size()), CAMERA_STATE_SIZE);
    auto in = platform::MemoryStream(bytes);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(in->ReadInt(), 0x100 * (i + 1) - i);
    TCamera back;
    auto in2 = platform::MemoryStream(bytes);
    back.ReadState(*in2);
    EXPECT_EQ(StateBytes(back), bytes);
}

// Starts each test from a new game at skill 2, with 3 lives, 5 ammo and the next life at 20000
// points.
class GameStateTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        gs.Init(2);
    }
    TGameState gs;
};

TEST_F(GameStateTest, InitStartsANewGame) {
    // The fields are dirtied first, so that the second Init has something to reset.
    gs.Score = 5;
    gs.GodMode = 1;
    gs.Keys = 3;
    auto player = std::make_shared<TMapVarn>();
    gs.Player = player;
    gs.ActionQueue->Insert("ENTER 3");
    gs.Init(4);
    EXPECT_EQ(gs.Skill, 4);
    EXPECT_EQ(gs.Score, 0);
    EXPECT_EQ(gs.Lives, 3);
    EXPECT_EQ(gs.Ammo, 5);
    EXPECT_EQ(gs.Keys, 0);
    EXPECT_EQ(gs.Drops, 0);
    EXPECT_EQ(gs.GodMode, 0);
    EXPECT_EQ(gs.NextLife, 20000);
    EXPECT_EQ(gs.ActionQueue->Length, 0);
    EXPECT_EQ(gs.Player, player);  // left as it was
}

TEST_F(GameStateTest, ScoreGivesOneLifePerCallAndDoublesTheThreshold) {
    gs.Score = 19900;
    // 19999 is one short. Reaching 20000 exactly is enough for the life.
    gs.AddScore(99);
    EXPECT_EQ(gs.Lives, 3);
    gs.AddScore(1);
    EXPECT_EQ(gs.Lives, 4);
    EXPECT_EQ(gs.NextLife, 40000);
    // Past both 40000 and 80000 at once: one life, one doubling.
    gs.AddScore(70000);
    EXPECT_EQ(gs.Lives, 5);
    EXPECT_EQ(gs.NextLife, 80000);
    // The doubling and the score saturate instead of overflowing.
    gs.NextLife = 0x50000000;
    gs.Score = 0x4FFFFFFF;
    gs.AddScore(1);
    EXPECT_EQ(gs.NextLife, INT32_MAX);
    gs.AddScore(INT32_MAX);
    EXPECT_EQ(gs.Score, INT32_MAX);
    EXPECT_EQ(gs.NextLife, INT32_MAX);
}

TEST_F(GameStateTest, DropsLivesAmmoAndTheirLimits) {
    // The 100th drop is traded for a life and the count starts again at 0.
    gs.Drops = 99;
    EXPECT_EQ(gs.AddDrop(1), 1);
    EXPECT_EQ(gs.Drops, 0);
    EXPECT_EQ(gs.Lives, 4);
    EXPECT_EQ(gs.AddDrop(50), 0);
    // 50 + 250 wraps to 44 in the byte: no life.
    EXPECT_EQ(gs.AddDrop(250), 0);
    EXPECT_EQ(gs.Drops, 44);

    // A threshold of 0 from game.ini counts as 1: each drop is a life, and
    // the loop ends.
    GameConsts->DEF_NEXT_LIFE_DROPS = 0;
    // 44 + 2 gives 46 drops and so 46 lives. The result only says that a life was given, not how
    // many.
    EXPECT_EQ(gs.AddDrop(2), 1);
    EXPECT_EQ(gs.Drops, 0);
    EXPECT_EQ(gs.Lives, 4 + 46);
    GameConsts->DEF_NEXT_LIFE_DROPS = 10;
    gs.Drops = 0;
    gs.Lives = 3;
    // 25 drops at 10 a life pay for two lives and leave 5.
    EXPECT_EQ(gs.AddDrop(25), 1);  // two lives at once from drops
    EXPECT_EQ(gs.Lives, 5);
    EXPECT_EQ(gs.Drops, 5);

    gs.Ammo = 250;
    // Unlike drops, ammo must not wrap: 258 would become 2 in a byte.
    gs.AddAmmo(8);
    EXPECT_EQ(gs.Ammo, 255);
    gs.Lives = 254;
    gs.AddLife(3);
    EXPECT_EQ(gs.Lives, 255);
    GameConsts->MAX_AMMO = 9;
    gs.Ammo = 2;
    // 2 + 8 is 10, cut to the configured maximum of 9.
    gs.AddAmmo(8);
    EXPECT_EQ(gs.Ammo, 9);

    gs.Ammo = 2;
    gs.LoseAmmo(5);  // one shot, whatever the count
    EXPECT_EQ(gs.Ammo, 1);
    gs.Ammo = 0;
    gs.LoseAmmo(1);
    EXPECT_EQ(gs.Ammo, 0);
    gs.Lives = 0;
    // At 0 the count stays put, where a plain byte decrement would give 255.
    gs.LoseLife(1);
    EXPECT_EQ(gs.Lives, 0);
    gs.Lives = 2;
    gs.LoseLife(1);
    EXPECT_EQ(gs.Lives, 1);
}

TEST_F(GameStateTest, GemKeys) {
    EXPECT_EQ(gs.HasKey(2), 0);
    // Key n is bit n: key 2 is 4 and key 7 is 0x80. Setting a key twice must not change the sum,
    // so the bit is set and not added.
    gs.SetKeyState(2, 1);
    gs.SetKeyState(2, 1);
    EXPECT_EQ(gs.Keys, 4);
    EXPECT_EQ(gs.HasKey(2), 1);
    gs.SetKeyState(7, 1);
    EXPECT_EQ(gs.Keys, 0x84);
    EXPECT_EQ(gs.HasKey(7), 1);
    gs.SetKeyState(2, 0);
    gs.SetKeyState(2, 0);
    EXPECT_EQ(gs.Keys, 0x80);
    // Keys 8 and above have no bit.
    gs.SetKeyState(8, 1);
    gs.SetKeyState(200, 1);
    EXPECT_EQ(gs.Keys, 0x80);
    // With every bit set, key 9 still reads as absent, so its number is not folded back onto bit
    // 1.
    gs.Keys = 0xFF;
    EXPECT_EQ(gs.HasKey(9), 0);
}

TEST_F(GameStateTest, OneUpSoundOnlyForTheLevelHero) {
    platform::Sound one_up = platform::MakeSound(platform::CreateAudioSample(20000, 11025, 1, 8), 0);
    ASSERT_TRUE(one_up);
    TNoiseMakerPtr snd = TNoiseMaker::Create();
    snd->SetSndVol(1.0f);

    // The world-map hero: the life is given silently.
    auto mapHero = std::make_shared<TMapVarn>();
    // The map hero gets the same noise maker as the level hero below, so the silence does not come
    // from a missing one.
    mapHero->Snd = snd;
    gs.Player = mapHero;
    gs.AddScore(20000);
    EXPECT_EQ(gs.Lives, 4);
    EXPECT_FALSE(snd->BonusSoundChannel.Current());

    auto hero = std::make_shared<TVarn>();
    hero->Snd = snd;
    hero->GetLifeSound = one_up;
    gs.Player = hero;
    gs.Drops = 99;
    // This life comes from drops instead of score; both ways lead to the same choice of whether to
    // play the sound.
    EXPECT_EQ(gs.AddDrop(1), 1);
    EXPECT_EQ(snd->BonusSoundChannel.Current(), one_up);
    EXPECT_EQ(snd->BonusPriority, 255);

    // Free reaches the player and drops it.
    hero->Map = TLevelMap::Create();
    // The test's own pointer keeps the hero alive, so its cleared links can be looked at after the
    // call.
    gs.Free();
    EXPECT_FALSE(gs.Player);
    EXPECT_FALSE(gs.ActionQueue);
    EXPECT_FALSE(hero->Snd);
    EXPECT_FALSE(hero->Map);
}

TEST_F(GameStateTest, RecordHoldsItsFieldsInItsOwnOrder) {
    gs.Score = 0x01020304;
    gs.Lives = 5;
    gs.Ammo = 6;
    gs.Keys = 7;
    gs.Drops = 8;
    gs.NextLife = 0x0A0B0C0D;
    gs.GodMode = -1;
    gs.Skill = 4;
    std::string bytes = StateBytes(gs);
    // Score, Lives, Ammo, Keys, Drops, NextLife, GodMode, Skill: three
    // int32 and five bytes.
    EXPECT_EQ(bytes, std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x0A\x0B\x0C\x0D\xFF\xFF\xFF\xFF\x04", 17));
    ASSERT_EQ(static_cast<int>(bytes.size()), GAMESTATE_STATE_SIZE);
    TGameState back;
    auto in = platform::MemoryStream(bytes);
    back.ReadState(*in);
    EXPECT_EQ(back.Score, gs.Score);
    EXPECT_EQ(back.Keys, 7);
    EXPECT_EQ(back.NextLife, 0x0A0B0C0D);
    EXPECT_EQ(back.GodMode, -1);
    EXPECT_EQ(back.Skill, 4);
    // The queue is not part of the record, and reading does not create one: a state loaded without
    // Init has none.
    EXPECT_FALSE(back.ActionQueue);
}

TEST_F(GameStateTest, NoCallGivesALifeForNothingAlsoAfterADamagedRecord) {
    // The threshold doubled past the int range: the score saturated at the
    // same value earns nothing more, zero points included.
    gs.Score = INT32_MAX;
    gs.NextLife = INT32_MAX;
    const uint8_t lives = gs.Lives;
    gs.AddScore(0);
    gs.AddScore(0);
    gs.AddScore(500);
    EXPECT_EQ(gs.Lives, lives);

    // A record (a save's or a demo's) with a score below 0 or a threshold
    // at or below it.
    const struct {
        int32_t score, next;
        int32_t wantScore, wantNext;
    } cases[] = {
        {0, 0, 0, 1},
        {0, -1, 0, 1},
        {0, INT32_MIN, 0, 1},
        {-5, 20000, 0, 20000},
        {INT32_MIN, INT32_MIN, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " / " + std::to_string(c.next));
        TGameState damaged;
        damaged.Score = c.score;
        damaged.NextLife = c.next;
        damaged.Lives = 3;
        TGameState back;
        auto in = platform::MemoryStream(StateBytes(damaged));
        back.ReadState(*in);
        EXPECT_EQ(back.Score, c.wantScore);
        EXPECT_EQ(back.NextLife, c.wantNext);
        back.AddScore(0);
        back.AddScore(0);
        EXPECT_EQ(back.Lives, 3);
    }
}

TEST(ActionQueueTest, FirstInFirstOut) {
    TActionQueue q;
    // An empty queue answers with an empty string and its Length does not go below 0.
    EXPECT_EQ(q.Remove(), "");
    EXPECT_EQ(q.Length, 0);
    q.Insert("ENTER 1");
    q.Insert("ENTER 2");
    // An empty string is a real entry and counts in Length. Remove returns the same text for it as
    // for an empty queue, so only Length tells the two apart.
    q.Insert("");
    EXPECT_EQ(q.Length, 3);
    EXPECT_EQ(q.Remove(), "ENTER 1");
    EXPECT_EQ(q.Remove(), "ENTER 2");
    EXPECT_EQ(q.Length, 1);
    // Inserting after some removals must still append behind the entry that is left.
    q.Insert("ENTER 3");
    EXPECT_EQ(q.Remove(), "");
    EXPECT_EQ(q.Remove(), "ENTER 3");
    EXPECT_EQ(q.Remove(), "");
    EXPECT_EQ(q.Length, 0);
    // Removing the last entry also clears First, so nothing stays linked.
    EXPECT_FALSE(q.First);
}
