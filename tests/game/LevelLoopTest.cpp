// The level loop over the sample game's levels and small test levels,
// driven by scripted keys: the hero on the floor, walking and jumping, the
// order of one frame, the world map and back, the level edge, death,
// pause, status screen, help and Escape.
#include "GameTestUtil.h"

#include "foundation/Log.h"
#include "world/AIActor.h"
#include "world/Effects.h"

#include <algorithm>

namespace {

constexpr int kRight = 39, kDown = 40, kUp = 38, kJump = 162, kEnter = 13, kEscape = 27, kPause = 80,
              kF1 = 112, kF12 = 123;
constexpr int kTile = 16;

const std::vector<std::string> kFlat = FlatLevel();

} // namespace

TEST_F(GameTest, TheHeroStandsOnTheFloorWalksAndJumpsByScriptedKeys) {
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Level1.map", 1, 0, 0, 2));
    TVarn* hero = Hero();
    ASSERT_TRUE(hero);
    ASSERT_EQ(game->ActorList->Objects().back(), game->Player);  // drawn and updated last
    EXPECT_EQ(hero->X, 72);
    EXPECT_EQ(hero->Y, 239);  // on the grass of row 15

    GameDriver drive;
    std::vector<int> xs, ys, actions;
    drive.onFlip = [&](int f) {
        xs.push_back(hero->X);
        ys.push_back(hero->Y);
        actions.push_back(hero->Action);
        if (f == 10) drive.Hold(kRight);
        if (f == 40) drive.Release(kRight);
        if (f == 50) drive.Hold(kJump);
        if (f == 60) drive.Release(kJump);
        if (f == 140) drive.Hit(kEscape);
    };
    EXPECT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
    EXPECT_FALSE(drive.GaveUp());
    ASSERT_GE(xs.size(), 141u);

    // Standing still on the floor.
    EXPECT_EQ(xs[10], 72);
    EXPECT_EQ(ys[10], 239);
    EXPECT_EQ(actions[10], 0);
    // Thirty frames of walking, two pixels each, along the floor.
    EXPECT_EQ(actions[11], 1);
    EXPECT_EQ(xs[11], 74);
    EXPECT_EQ(xs[40], 132);
    for (int f = 11; f <= 40; ++f) EXPECT_EQ(ys[size_t(f)], 239) << f;
    EXPECT_EQ(xs[45], 132);
    // The jump rises, comes down, and the hero stands again.
    EXPECT_EQ(actions[51], 2);
    EXPECT_EQ(ys[51], 235);
    int top = *std::min_element(ys.begin() + 51, ys.begin() + 140);
    EXPECT_LT(top, 239 - 60);
    EXPECT_EQ(ys[139], 239);
    EXPECT_EQ(actions[139], 0);
    EXPECT_EQ(xs[139], 132);

    // Escape leaves the game loaded: the menu can return to it.
    EXPECT_EQ(game->IsInGame(), 1);
}

namespace {

// A computer-controlled object that writes down when the frame's steps
// reach it; the first one brings a second one into the list from inside
// the collision pass.
class TProbe : public TAIActor {
public:
    TProbe(std::vector<std::string>& log, const std::string& name, TGame& game, bool spawns)
        : log_(log), name_(name), game_(game), spawns_(spawns) {
        BlockX = 8;
        BlockY = 16;
    }
    void LoadSounds() override {}
    void LoadSprites() override {}
    void Hurt(int) override {}
    void Act() override { log_.push_back(name_ + " act q" + std::to_string(game_.Gamestate->ActionQueue->Length)); }
    void Update() override { log_.push_back(name_ + " update t" + std::to_string(game_.Map->FTileSet->AnimTick)); }
    void CollideWith(const std::shared_ptr<TPhysicsObject>& other) override {
        std::string with = other.get() == game_.Player.get() ? "hero" : dynamic_cast<TProbe*>(other.get())->name_;
        log_.push_back(name_ + " collide " + with + " jump" + std::to_string(game_.Player->JumpKeyWasDown) + " t" +
                       std::to_string(game_.Map->FTileSet->AnimTick));
        if (spawns_) {
            spawns_ = false;
            auto b = std::make_shared<TProbe>(log_, "B", game_, false);
            b->Init(Map, Snd, Cam, ResMan, ObjectList);
            b->X = X;
            b->Y = Y;
            b->Prep();
            ObjectList->AddLast(b);
        }
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    TGame& game_;
    bool spawns_;
};

// The camera's update marks the step between the collision pass and the
// computer-controlled actors.
class TLoggingCamera : public TCamera {
public:
    explicit TLoggingCamera(std::vector<std::string>& log) : log_(log) {}
    void Update() override {
        log_.push_back("camera");
        TCamera::Update();
    }

private:
    std::vector<std::string>& log_;
};

// The events of each frame: B's update is the last one written in a frame.
std::vector<std::vector<std::string>> Frames(const std::vector<std::string>& log) {
    std::vector<std::vector<std::string>> frames(1);
    for (const std::string& e : log) {
        frames.back().push_back(e);
        if (e.rfind("B update", 0) == 0) frames.emplace_back();
    }
    return frames;
}

// The frame's event that begins with prefix, "" when there is none.
std::string Event(const std::vector<std::string>& frame, const std::string& prefix) {
    for (const std::string& e : frame)
        if (e.rfind(prefix, 0) == 0) return e;
    return "";
}

} // namespace

TEST_F(GameTest, OneFrameRunsInputCollisionsCameraActorsUpdatesTilesAndOneAction) {
    WriteLevel("Order", kFlat);
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Order.map", 1, 0, 0, 2));
    std::vector<std::string> log;
    auto cam = std::make_shared<TLoggingCamera>(log);
    static_cast<TCamera&>(*cam) = *game->Cam;
    game->Cam = cam;
    game->Player->Cam = cam;
    auto a = std::make_shared<TProbe>(log, "A", *game, true);
    a->Init(game->Map, snd, cam, resman, game->ActorList);
    a->X = game->Player->X;
    a->Y = game->Player->Y;
    a->Prep();
    game->ActorList->AddFirst(a);

    GameDriver drive;
    drive.onFlip = [&](int f) {
        if (f == 0) drive.Hold(kJump);
        if (f == 2) {
            game->Gamestate->ActionQueue->Insert("first note");
            game->Gamestate->ActionQueue->Insert("second note");
            drive.Answer(kEnter);
            drive.Answer(kEnter);
        }
        if (f == 9) drive.Hit(kEscape);
    };
    ASSERT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
    auto frames = Frames(log);
    ASSERT_GE(frames.size(), 5u);

    // Frame 0: A meets the hero and brings B into the list in the middle
    // of the pass; B is visited in that same pass, against both.
    const std::vector<std::string> first = {
        "A collide hero jump0 t0", "A collide B jump0 t0", "B collide A jump0 t0", "B collide hero jump0 t0",
        "camera", "A act q0", "B act q0", "A update t0", "B update t0",
    };
    EXPECT_EQ(frames[0], first);
    // Frame 1: the jump held since the last flip reached the hero before
    // the collision pass; the tiles animated once after the updates.
    EXPECT_EQ(frames[1][0], "A collide hero jump1 t1");
    EXPECT_EQ(frames[1][4], "camera");
    // Two queued texts: each frame takes exactly one, after the updates.
    EXPECT_EQ(Event(frames[3], "A act"), "A act q2");
    EXPECT_EQ(Event(frames[4], "A act"), "A act q1");
    EXPECT_EQ(Event(frames[5], "A act"), "A act q0");
    EXPECT_EQ(drive.Waits(), 2);
    EXPECT_EQ(game->Gamestate->ActionQueue->Length, 0);
}

TEST_F(GameTest, AnEntranceOnTheWorldMapLeadsIntoTheLevelAndItsEdgeBackWithTheFlag) {
    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    const TLevelMapPtr world = game->Map;
    const TPlayerPtr worldHero = game->Player;
    ASSERT_TRUE(dynamic_cast<TMapVarn*>(worldHero.get()));
    ASSERT_EQ(world->InfoLayer(10, 5), InfoMarker(1, MARKER_ENTRANCE));
    PlaceHero(CellX(10), CellBottom(5));

    GameDriver drive;
    int phase = 0;  // 0 on the world map, 1 in the level, 2 back on the world map
    TPlayerPtr levelHero;
    std::string levelMusic;
    int returnFlip = 0;
    drive.onFlip = [&](int f) {
        if (f == 0) drive.Hold(kJump);  // a new press on the entrance
        if (phase == 0 && game->Map != world && game->Player && Hero()) {
            phase = 1;
            levelHero = game->Player;
            drive.Release(kJump);
            levelMusic = game->Map->Music;
            EXPECT_EQ(game->WorldMap, world);
            EXPECT_EQ(game->WorldPlayer, worldHero);
            EXPECT_EQ(snd->BGMusic, resman->GetSound("Data/Music/hills", 1));
            // Within two cells of the right edge.
            PlaceHero(CellX(game->Map->MapWidth - 2), game->Player->PosY);
        } else if (phase == 1 && game->Map == world) {
            phase = 2;
            returnFlip = f;
        } else if (phase == 2 && f == returnFlip + 3) {
            drive.Hold(kJump);  // the entrance is gone: nothing happens
        } else if (phase == 2 && f == returnFlip + 10) {
            drive.Hit(kEscape);
        }
    };
    ASSERT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
    ASSERT_EQ(phase, 2);
    EXPECT_EQ(levelMusic, "hills");
    // What is played is the world map again.
    EXPECT_EQ(game->CurrentLevel, "Data/Levels/WorldMap.map");
    EXPECT_EQ(game->Map, world);
    EXPECT_EQ(game->Player, worldHero);
    EXPECT_EQ(game->Gamestate->Player, worldHero);
    EXPECT_EQ(worldHero->X, 168);
    EXPECT_EQ(game->Gamestate->Lives, 3);
    EXPECT_EQ(snd->BGMusic, resman->GetSound("Data/Music/worldmap", 1));

    // A flag at the flag place of level 1, (11, 5).
    std::vector<TFlag*> flags;
    for (const TLevelObjectPtr& o : game->ActorList->Objects())
        if (auto* fl = dynamic_cast<TFlag*>(o.get())) flags.push_back(fl);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0]->X, 11 * kTile + 18);
    EXPECT_EQ(flags[0]->Y, 5 * kTile + 1);
    // The boulders in the river gave way; the level's markers are gone,
    // those of level 2 stay.
    for (int x = 15; x <= 17; ++x) {
        EXPECT_EQ(world->LevelMap(x, 8), 66) << x;  // the path tile
        EXPECT_EQ(world->InfoLayer(x, 8), 0) << x;
    }
    EXPECT_EQ(world->InfoLayer(10, 5), 0);
    EXPECT_EQ(world->InfoLayer(11, 5), 0);
    EXPECT_EQ(world->InfoLayer(26, 8), InfoMarker(2, MARKER_ENTRANCE));
    EXPECT_EQ(world->InfoLayer(26, 7), InfoMarker(2, MARKER_FLAG));
    // The level was dropped: its hero holds nothing of it any more.
    EXPECT_FALSE(levelHero->Map);
}

TEST_F(GameTest, AnEntranceToALevelThatCannotBePlayedSaysSoAndTheGameGoesOnOnTheWorldMap) {
    namespace fs = std::filesystem;
    for (const Unplayable& c : UnplayableLevels(kFlat)) {
        SCOPED_TRACE(c.what);
        fs::remove("Data/Levels/Level1.map");
        if (fs::exists(c.level)) fs::copy_file(c.level, "Data/Levels/Level1.map");
        ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
        const TLevelMapPtr world = game->Map;
        const TPlayerPtr hero = game->Player;
        PlaceHero(CellX(10), CellBottom(5));  // on the entrance of level 1

        GameDriver drive;
        drive.Answer(kEnter);  // the message
        int entered = 0;
        drive.onFlip = [&](int f) {
            if (f == 0) drive.Hold(kJump);
            if (f == 5) {
                drive.Release(kJump);
                drive.Hold(kDown);  // the path leads down from the entrance
            }
            if (game->Map && game->Map != world) ++entered;
            if (f == 40) drive.Hit(kEscape);
        };
        EXPECT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
        EXPECT_FALSE(drive.GaveUp());
        EXPECT_EQ(drive.Waits(), 1);
        EXPECT_EQ(entered, 0);
        EXPECT_EQ(game->Map, world);
        EXPECT_EQ(game->Player, hero);
        EXPECT_EQ(game->Gamestate->Player, hero);
        EXPECT_EQ(game->CurrentLevel, "Data/Levels/WorldMap.map");
        // The world-map hero walks on.
        EXPECT_GT(hero->Y, static_cast<int>(CellBottom(5)) + 8);
        game->FreeGame();
    }
}

TEST_F(GameTest, TheEdgeOfALevelStartedWithoutWorldMapWinsTheGame) {
    const struct {
        float x;
        int result;
    } cases[] = {
        {CellX(1), TGame::LOOP_WON},  {CellX(62), TGame::LOOP_WON}, {-5.0f, TGame::LOOP_WON},
        {CellX(2), TGame::LOOP_MENU}, {CellX(61), TGame::LOOP_MENU},
    };
    WriteLevel("Edge", kFlat);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        ASSERT_TRUE(game->LoadLevel("Data/Levels/Edge.map", 1, 0, 0, 2));
        PlaceHero(c.x, CellBottom(12));
        GameDriver drive;
        int frames = 0;
        drive.onFlip = [&](int f) {
            frames = f + 1;
            if (f == 3) drive.Hit(kEscape);
        };
        EXPECT_EQ(game->LevelLoop(0), c.result);
        if (c.result == TGame::LOOP_WON) {
            EXPECT_EQ(frames, 0);  // in the very first frame, before its flip
            EXPECT_FALSE(game->Map);
            EXPECT_FALSE(game->Player);
            EXPECT_EQ(game->IsInGame(), 0);
        } else {
            EXPECT_EQ(game->IsInGame(), 1);
        }
    }
}

TEST_F(GameTest, ADyingHeroAtTheEdgeDoesNotWinAndALevelStartedDirectlyIsTriedAgainWithoutAsking) {
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Level1.map", 1, 0, 0, 2));
    game->Gamestate->Keys = 5;
    const TPlayerPtr first = game->Player;
    GameDriver drive;
    bool retried = false;
    drive.onFlip = [&](int f) {
        if (f == 1) {
            KillHero();
            PlaceHero(CellX(1), game->Player->PosY);
        }
        if (!retried && game->Player && game->Player != first && game->IsInGame()) retried = true;
        if (retried && Hero() && Hero()->Action == 0) drive.Hit(kEscape);
    };
    EXPECT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
    EXPECT_TRUE(retried);
    EXPECT_EQ(drive.Waits(), 0);  // no question
    EXPECT_EQ(game->Gamestate->Lives, 2);
    EXPECT_EQ(game->Gamestate->Keys, 0);
    EXPECT_EQ(game->CurrentLevel, "Data/Levels/Level1.map");
    EXPECT_EQ(game->Player->X, 72);
    EXPECT_FALSE(first->Map);  // the old hero was freed
}

TEST_F(GameTest, DyingWithNoLivesLeftIsGameOverEvenWithAWorldMapParked) {
    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    GameDriver drive;
    game->LeaveWorldMap("Data/Levels/Level1.map");
    ASSERT_TRUE(Hero());
    game->Gamestate->Lives = 0;
    drive.Answer(kEnter);  // the "game over" box waits for a key
    bool killed = false;
    drive.onFlip = [&](int) {
        if (!killed) {
            killed = true;
            KillHero();
        }
    };
    EXPECT_EQ(game->LevelLoop(0), TGame::LOOP_GAMEOVER);
    EXPECT_EQ(drive.Waits(), 1);
    EXPECT_FALSE(game->Map);
    EXPECT_FALSE(game->Player);
    EXPECT_FALSE(drive.GaveUp());
}

TEST_F(GameTest, ADeathInALevelEnteredFromTheWorldMapAsksTryAgainOrBackToTheMap) {
    for (bool tryAgain : {true, false}) {
        SCOPED_TRACE(tryAgain);
        game->FreeGame();
        ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
        const TLevelMapPtr world = game->Map;
        PlaceHero(CellX(10), CellBottom(5));
        GameDriver drive;
        game->LeaveWorldMap("Data/Levels/Level1.map");
        ASSERT_TRUE(Hero());
        game->Gamestate->Keys = 3;
        int asked = -1;
        bool killed = false, done = false;
        drive.onFlip = [&](int f) {
            if (!killed) {
                killed = true;
                KillHero();
            }
            if (asked < 0 && game->Player && game->Player->IsDead()) asked = f;  // the question's first frame
            if (asked >= 0 && !done) {
                int step = f - asked;
                // Up and Down toggle; only Enter answers.
                const int exitKeys[] = {kDown, kUp, kDown, kEnter};
                if (tryAgain && step == 1) drive.Hit(kEnter);
                if (!tryAgain && step >= 1 && step <= 4) drive.Hit(exitKeys[step - 1]);
            }
            if (asked >= 0 && !done && game->Player && !game->Player->IsDead()) {
                done = true;
                drive.Hit(kEscape);
            }
        };
        EXPECT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
        EXPECT_TRUE(done);
        EXPECT_EQ(game->Gamestate->Lives, 2);
        EXPECT_EQ(game->Gamestate->Keys, 0);
        EXPECT_EQ(game->WorldMap, world);
        if (tryAgain) {
            EXPECT_TRUE(Hero());
            EXPECT_EQ(game->Player->X, 72);
            EXPECT_NE(game->Map, world);
        } else {
            EXPECT_EQ(game->Map, world);
            // Not completed: the entrance stays open.
            EXPECT_EQ(world->InfoLayer(10, 5), InfoMarker(1, MARKER_ENTRANCE));
            EXPECT_EQ(game->Player->X, 168);
        }
    }
}

TEST_F(GameTest, PauseAndStatusScreenHoldTheWorldButKeepDrawing) {
    WriteLevel("Pause", kFlat);
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Pause.map", 1, 0, 0, 2));
    GameDriver drive;
    std::vector<int> xs;
    std::vector<int> disabled;
    uint32_t statusRim = 0;
    drive.onFlip = [&](int f) {
        xs.push_back(game->Player->X);
        disabled.push_back(snd->Disabled);
        if (f == 0) drive.Hold(kRight);
        if (f == 5 || f == 15) drive.Hit(kPause);
        if (f == 20 || f == 25) drive.Hit(kEnter);
        if (f == 22) statusRim = ScreenRgb(64 + 1, 52 + 1);
        if (f == 30 || f == 35) {
            drive.Hit(kPause);  // both in one frame: both toggle
            drive.Hit(kEnter);
        }
        if (f == 40) drive.Hit(kPause);
        if (f == 42) drive.Hit(kEscape);
    };
    ASSERT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
    EXPECT_EQ(snd->Disabled, 0);  // left while paused: the sound goes on in the menus
    ASSERT_GE(xs.size(), 43u);
    EXPECT_EQ(xs[5] - xs[4], 2);
    EXPECT_EQ(xs[15], xs[6]);  // paused
    EXPECT_EQ(disabled[10], 1);
    EXPECT_EQ(xs[16] - xs[15], 2);
    EXPECT_EQ(disabled[16], 0);
    EXPECT_EQ(xs[25], xs[21]);  // status screen
    EXPECT_EQ(statusRim, 0x8890B8u);
    EXPECT_EQ(xs[26] - xs[25], 2);
    EXPECT_EQ(xs[35], xs[31]);
    EXPECT_EQ(xs[36] - xs[35], 2);
}

TEST_F(GameTest, F1AsksForHelpAndKeepsTheLevelF12SavesTheScreenAndTheLogCountsSeconds) {
    WriteFile("ScreenShots/.keep", "");
    LogStart(0);
    WriteLevel("Help", kFlat);
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Help.map", 1, 0, 0, 2));
    {
        GameDriver drive;
        drive.onFlip = [&](int f) {
            drive.Work(100);  // a tenth of a second a frame
            if (f == 2) drive.Hit(kF12);
            if (f == 25) {
                drive.Hit(kF1);
                drive.Hit(kEscape);  // F1 comes first
            }
        };
        EXPECT_EQ(game->LevelLoop(0), TGame::LOOP_HELP);
    }
    EXPECT_EQ(game->IsInGame(), 1);
    EXPECT_EQ(game->MessageList->GetStringAt(1), "Screen saved");
    std::string log = ReadFile("log.txt");
    EXPECT_NE(log.find("Starte Level-Loop...\r\n"), std::string::npos);
    EXPECT_NE(log.find("Level-Loop nach 2 Sekunden verlassen...\r\n"), std::string::npos);

    // Called again after the help: the same level goes on.
    const TPlayerPtr hero = game->Player;
    GameDriver drive;
    drive.onFlip = [&](int f) {
        if (f == 2) drive.Hit(kEscape);
    };
    EXPECT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
    EXPECT_EQ(game->Player, hero);
}

TEST_F(GameTest, ClosingTheWindowLeavesTheLoopAsEscapeDoesThenGoesOnToTheFrontEndsQuit) {
    WriteLevel("Close", kFlat);
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Close.map", 1, 0, 0, 2));
    LogStart(0);
    int outerCalls = 0;
    bool loopEndedFirst = false;
    platform::SetQuitHandler([&] {
        ++outerCalls;
        loopEndedFirst = ReadFile("log.txt").find("Level-Loop nach") != std::string::npos;
    });
    GameDriver drive;
    drive.onFlip = [&](int f) {
        if (f == 4) platform::InjectQuitRequest();  // the window's close button
    };
    EXPECT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
    EXPECT_FALSE(drive.GaveUp());
    // Once, after the loop had let go of the level (which stays loaded).
    EXPECT_EQ(outerCalls, 1);
    EXPECT_TRUE(loopEndedFirst);
    EXPECT_EQ(game->IsInGame(), 1);
    platform::SetQuitHandler(nullptr);
}

TEST_F(GameTest, AJoystickIsOredIntoTheKeysOnlyWhenOneIsAttached) {
    WriteLevel("Pad", kFlat);
    for (int pads : {0, 1}) {
        SCOPED_TRACE(pads);
        ASSERT_TRUE(game->LoadLevel("Data/Levels/Pad.map", 1, 0, 0, 2));
        GameDriver drive;
        platform::InjectJoyCount(pads);
        platform::InjectJoyAxis(0.5f, 0.0f);
        const int x0 = game->Player->X;
        int jumped = 0;
        drive.onFlip = [&](int f) {
            if (f == 5) platform::InjectJoyDown(0);
            if (game->Player->Action == 2) jumped = 1;
            if (f == 10) drive.Hit(kEscape);
        };
        game->LevelLoop(0);
        EXPECT_EQ(game->Player->X > x0, pads == 1);
        EXPECT_EQ(jumped, pads);
    }
}
