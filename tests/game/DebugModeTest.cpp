// Debug mode of the level loop, driven by scripted keys: the combination
// that switches it on, every command key with its message, god mode, slow
// motion, free items, restart, sound pause, the tint keys and the two
// debug displays.
#include "GameTestUtil.h"

#include "foundation/MessageQueue.h"

#include <functional>

namespace {

// These are key codes, not characters. Letters and digits have the code of their upper-case
// character, as in 65 for A, but 97 is the 1 on the number pad, not a small a.
constexpr int kEnter = 13, kEscape = 27, kRight = 39, kF1 = 112, k2 = 50, kA = 65, kB = 66, kC = 67, kE = 69, kF = 70,
              kG = 71, kI = 73, kM = 77, kN = 78, kO = 79, kR = 82, kS = 83, kZ = 90, kF2 = 113, kF3 = 114,
              kPad1 = 97, kPad2 = 98, kPadMul = 106, kPadPlus = 107, kPadMinus = 109, kPadDiv = 111;

// Every text put into the message list, in order.
class RecordingList : public TMessageList {
public:
    std::vector<std::string> texts;
    // The text is noted first and then passed on, so the game's list works as usual. The record
    // only grows until a test clears it.
    int Insert(const std::string& text) override {
        texts.push_back(text);
        return TMessageList::Insert(text);
    }
};

class DebugModeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The map has to be written before LoadLevel can read it, and the hero and map that the
        // tests use exist only after that call.
        WriteLevel("Flat", FlatLevel());
        ASSERT_TRUE(game->LoadLevel("Data/Levels/Flat.map", 1, 0, 0, 2));
        auto list = std::make_shared<RecordingList>();
        // The settings are copied from the list in use before the assignment below lets go of it.
        list->Maxi = game->MessageList->Maxi;
        list->WaitCycles = game->MessageList->WaitCycles;
        game->MessageList = list;
        // A plain pointer that owns nothing: it holds good as long as game->MessageList keeps this
        // list. The same goes for lang and settings->Language.
        messages = list.get();
        lang = settings->Language.get();
    }
    // Runs the loop, calling script at every flip, until Escape.
    int Run(const std::function<void(GameDriver&, int)>& script) {
        // Each run has its own driver, so keys queued for one loop don't reach the next. The frame
        // number passed to the script starts anew as well.
        GameDriver drive;
        drive.onFlip = [&](int f) { script(drive, f); };
        const int result = game->LevelLoop(0);
        // The script has to bring the loop to its end itself, by Escape or some other exit.
        EXPECT_FALSE(drive.GaveUp());
        return result;
    }
    // Expected messages are built from the loaded language's words, so the tests don't depend on a
    // particular translation.
    std::string On(const std::string& text) const { return text + " " + lang->MsgOn; }
    std::string Off(const std::string& text) const { return text + " " + lang->MsgOff; }

    RecordingList* messages = nullptr;
    const TLanguage* lang = nullptr;
};

} // namespace

TEST_F(DebugModeTest, TheCombinationSwitchesDebugModeOnOnceAndForgetsPendingHits) {
    // With an empty text, the message comparison at the end would say little.
    ASSERT_FALSE(lang->MsgDebug.empty());
    Run([&](GameDriver& d, int f) {
        if (f == 3) d.Hit(kG);  // not in debug mode yet: nothing
        // The combination is A, 2 and Enter held together. It is complete only in frame 8, when
        // Enter joins the other two.
        if (f == 6) d.Hold(kA), d.Hold(k2);
        if (f == 8) {
            d.Hold(kEnter);
            d.Hit(kF);  // forgotten with the switch
        }
        if (f == 20) d.Release(kA), d.Release(k2), d.Release(kEnter);
        // The same key as in frame 3, now with an effect: this shows that the mode is on and still
        // is after the keys are released.
        if (f == 24) d.Hit(kG);
        if (f == 30) d.Hit(kEscape);
    });
    EXPECT_EQ(game->debugmode, 1);
    // F was hit in the frame that completed the combination. Had that hit been kept, the
    // frame-rate display would be on now.
    EXPECT_EQ(game->drawfps, 0);
    EXPECT_EQ(game->Gamestate->GodMode, 1);
    // Holding the combination for twelve frames says it once.
    EXPECT_EQ(messages->texts, (std::vector<std::string>{lang->MsgDebug, On(lang->MsgGodmode)}));
}

TEST_F(DebugModeTest, EveryCommandKeyTogglesItsSwitchAndSaysSo) {
    // Set directly, so that the test doesn't depend on the key combination.
    game->debugmode = 1;
    // The switches live in different objects and have different types, so each case reads its own
    // through a function. start is the value before the first hit.
    struct Case {
        int key;
        std::function<int()> value;
        std::string text;
        int start;
    };
    TGame& g = *game;
    const std::vector<Case> cases = {
        {kG, [&] { return g.Gamestate->GodMode; }, lang->MsgGodmode, 0},
        {kC, [&] { return int(g.drawstats); }, lang->MsgCoords, 0},
        {kF, [&] { return int(g.drawfps); }, lang->MsgFramerate, 0},
        {kB, [&] { return int(g.drawback); }, "DrawBack", 1},
        {kN, [&] { return int(g.drawunder); }, lang->MsgDrawMap, 1},
        {kM, [&] { return int(g.drawover); }, lang->MsgDrawOver, 1},
        {kO, [&] { return int(g.drawobjects); }, lang->MsgDrawObjects, 1},
        {kZ, [&] { return int(g.drawgrid); }, lang->MsgDrawGrid, 0},
    };
    std::vector<int> afterFirst, afterSecond;
    std::vector<int> camHeights;
    Run([&](GameDriver& d, int f) {
        const int n = static_cast<int>(cases.size());
        // Frames 2..: one key every other frame, each key twice.
        const int step = (f - 2) / 2;
        // With eight keys, the hits fall on the even frames 2 to 32. Steps 0 to 7 are the first
        // pass, 8 to 15 the second, and the remainder picks the key.
        if (f >= 2 && f % 2 == 0 && step < 2 * n) d.Hit(cases[size_t(step % n)].key);
        if (f >= 3 && f % 2 == 1 && step < 2 * n) {
            (step < n ? afterFirst : afterSecond).push_back(cases[size_t(step % n)].value());
            // Step 1 of each pass is C, the statistics key, so the camera height is noted once
            // after switching on and once after switching off.
            if (step % n == 1) camHeights.push_back(g.Cam->ScreenHeight);
        }
        // Frame 36 for eight keys: it leaves the last hit of frame 32 time to act and be read in
        // frame 33.
        if (f == 2 + 4 * n + 2) d.Hit(kEscape);
    });
    // Each switch flips from its start value, then back.
    std::vector<std::string> expected;
    std::vector<int> flipped, starts;
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            // In the first pass, a switch that starts at 0 goes on and one that starts at 1 goes
            // off; the second pass is the reverse.
            const bool on = (pass == 0) == (c.start == 0);
            if (c.key == kB) expected.push_back("DrawBack " + (on ? lang->MsgOn : lang->MsgOff));
            else expected.push_back(on ? On(c.text) : Off(c.text));
        }
    for (const Case& c : cases) flipped.push_back(1 - c.start), starts.push_back(c.start);
    EXPECT_EQ(messages->texts, expected);
    EXPECT_EQ(afterFirst, flipped);
    // The window takes 44 lines, which leaves 196 of 240 for the level. Switching it off must give
    // the full height back.
    EXPECT_EQ(afterSecond, starts);
    // The statistics window keeps the hero above it.
    EXPECT_EQ(camHeights, (std::vector<int>{240 - 44, 240}));
}

TEST_F(DebugModeTest, OnlyTheFirstCommandKeyHitActsInAFrameTheOthersWait) {
    game->debugmode = 1;
    std::vector<int> god, stats;
    Run([&](GameDriver& d, int f) {
        // The values are noted before this frame's keys are hit, so index 5 shows the first effect
        // of the hits in frame 4.
        god.push_back(game->Gamestate->GodMode);
        stats.push_back(game->drawstats);
        if (f == 4) d.Hit(kG), d.Hit(kC);
        if (f == 10) d.Hit(kEscape);
    });
    // Index 6 is read below, so there must be at least seven entries.
    ASSERT_GE(god.size(), 7u);
    EXPECT_EQ(god[5], 1);
    EXPECT_EQ(stats[5], 0);
    // C was not lost: it took effect one frame after G.
    EXPECT_EQ(stats[6], 1);
    EXPECT_EQ(messages->texts, (std::vector<std::string>{On(lang->MsgGodmode), On(lang->MsgCoords)}));
}

TEST_F(DebugModeTest, GodModeKeepsTheHeroAliveAndANewGameEndsIt) {
    game->debugmode = 1;
    // Starts as true, so the test also fails if frame 6 is never reached.
    bool deadInGodMode = true;
    Run([&](GameDriver& d, int f) {
        if (f == 3) d.Hit(kG);
        if (f == 6) {
            KillHero();
            deadInGodMode = game->Player->IsDead() || Hero()->Action == 6;
        }
        if (f == 10) d.Hit(kEscape);
    });
    EXPECT_FALSE(deadInGodMode);
    EXPECT_EQ(game->Gamestate->GodMode, 1);
    game->Gamestate->Init(2);
    EXPECT_EQ(game->Gamestate->GodMode, 0);
    // The counter-check: with god mode gone, the same call does put the hero into action 6, so the
    // helper really kills.
    KillHero();
    EXPECT_EQ(Hero()->Action, 6);
}

TEST_F(DebugModeTest, SlowMotionSetsOneFramePerSecondAndRestoresTheSavedLimit) {
    game->debugmode = 1;
    const int saved = rend->FrameLimit;
    // If the normal limit were 1 already, switching to slow motion and back could not be told
    // apart.
    ASSERT_NE(saved, 1);
    std::vector<int> limits;
    Run([&](GameDriver& d, int f) {
        // Three hits leave slow motion on at the end. The limit found after the loop must
        // therefore have been restored by leaving it.
        if (f == 2 || f == 4 || f == 6) d.Hit(kS);
        if (f == 3 || f == 5 || f == 7) limits.push_back(rend->FrameLimit);
        if (f == 8) d.Hit(kEscape);  // leaving in slow motion restores the limit
    });
    EXPECT_EQ(limits, (std::vector<int>{1, saved, 1}));
    EXPECT_EQ(rend->FrameLimit, saved);
    EXPECT_EQ(messages->texts,
              (std::vector<std::string>{On(lang->MsgSlomo), Off(lang->MsgSlomo), On(lang->MsgSlomo)}));

    // A loop started at one frame a second always says on.
    messages->texts.clear();
    // The limit saved by this loop is 1 itself, so a second hit "restores" 1 and the message says
    // on again.
    rend->SetFrameLimit(1);
    Run([&](GameDriver& d, int f) {
        if (f == 2 || f == 4) d.Hit(kS);
        if (f == 6) d.Hit(kEscape);
    });
    EXPECT_EQ(rend->FrameLimit, 1);
    EXPECT_EQ(messages->texts, (std::vector<std::string>{On(lang->MsgSlomo), On(lang->MsgSlomo)}));
    // The renderer gets its normal limit back after the direct change above.
    rend->SetFrameLimit(saved);
}

TEST_F(DebugModeTest, SlowMotionEndsWithTheLoopWhicheverWayItIsLeft) {
    game->debugmode = 1;
    const int saved = rend->FrameLimit;
    const struct {
        const char* what;
        int result;
        bool fadesOut;
        std::function<void(GameDriver&)> leave;
    } exits[] = {
        {"help", TGame::LOOP_HELP, false, [](GameDriver& d) { d.Hit(kF1); }},
        {"the level's edge", TGame::LOOP_WON, false,
         [this](GameDriver&) { PlaceHero(62 * 16 + 8, game->Player->PosY); }},
        {"game over", TGame::LOOP_GAMEOVER, true,
         [this](GameDriver& d) {
             // With no lives left, this death ends the game. The message that follows waits for a
             // key, so its answer is queued here, before the loop gets there.
             game->Gamestate->Lives = 0;
             KillHero();
             d.Answer(kEnter);  // the game-over message
         }},
    };
    for (const auto& e : exits) {
        SCOPED_TRACE(e.what);
        // An earlier exit may have left the game without a hero, and the next round needs one.
        if (!game->Player) {
            ASSERT_TRUE(game->LoadLevel("Data/Levels/Flat.map", 1, 0, 0, 2));
        }
        int slow = 0, lastFlip = 0;
        EXPECT_EQ(Run([&](GameDriver& d, int f) {
                      // Overwritten at every flip, so after the loop it holds the limit in force
                      // at the very last one, which for game over belongs to the fade.
                      lastFlip = rend->FrameLimit;
                      if (f == 2) d.Hit(kS);
                      if (f == 4) {
                          // Read before leaving, to prove that slow motion was on at that moment.
                          slow = rend->FrameLimit;
                          e.leave(d);
                      }
                  }),
                  e.result);
        EXPECT_EQ(slow, 1);
        EXPECT_EQ(rend->FrameLimit, saved);
        // Not twenty seconds of fading at one frame a second.
        if (e.fadesOut) {
            EXPECT_EQ(lastFlip, saved);
        }
    }
}

TEST_F(DebugModeTest, FreeItemsGiveAmmoPointsAndEveryKeyBit) {
    game->debugmode = 1;
    TGameState& gs = *game->Gamestate;
    const int ammo = gs.Ammo, score = gs.Score;
    Run([&](GameDriver& d, int f) {
        if (f == 2) d.Hit(kI);
        if (f == 5) d.Hit(kEscape);
    });
    // Ammo and score are added to what was there, while the keys get a fixed value: 255 has all
    // eight bits set.
    EXPECT_EQ(gs.Ammo, ammo + 5);
    EXPECT_EQ(gs.Score, score + 3000);
    EXPECT_EQ(gs.Keys, 255);
    EXPECT_EQ(messages->texts, std::vector<std::string>{lang->MsgFreeItems});
}

TEST_F(DebugModeTest, RestartLoadsTheMapAsANewGameAtNormalSkill) {
    game->debugmode = 1;
    // Skill 3 and a score of 777 differ from the values of a new game, so the restart has to
    // change both to pass.
    game->Gamestate->Init(3);
    game->Gamestate->Score = 777;
    const int startX = game->Player->X;
    // Holding the old hero keeps the object alive, so the new one can't have the same address and
    // the comparison below means something.
    TPlayerPtr before = game->Player;
    int xBefore = 0;
    Run([&](GameDriver& d, int f) {
        if (f == 2) d.Hold(kRight);
        if (f == 30) {
            d.Release(kRight);
            xBefore = game->Player->X;
            // God mode is switched on just before the restart, to show that a new game drops it.
            d.Hit(kG);
        }
        if (f == 32) d.Hit(kR);
        // Loading the map may flip the screen as well, so Escape comes well after the restart.
        if (f == 60) d.Hit(kEscape);
    });
    EXPECT_GT(xBefore, startX);
    EXPECT_NE(game->Player, before);
    EXPECT_EQ(game->Player->X, startX);
    // The game state keeps its own reference to the hero, which has to be moved to the new one
    // too.
    EXPECT_EQ(game->Gamestate->Player, game->Player);
    EXPECT_EQ(game->Gamestate->Skill, 2);
    EXPECT_EQ(game->Gamestate->Score, 0);
    EXPECT_EQ(game->Gamestate->GodMode, 0);
    EXPECT_EQ(game->CurrentLevel, "Data/Levels/Flat.map");
    EXPECT_EQ(messages->texts, (std::vector<std::string>{On(lang->MsgGodmode), lang->MsgRestartMap}));
}

TEST_F(DebugModeTest, RestartingAMapThatLostItsHeroLeavesTheLoopOrReturnsToTheWorldMap) {
    game->debugmode = 1;
    // The file is replaced after the level was loaded, so the running game still has its hero and
    // only the restart reads the map without one.
    WriteLevel("Flat", std::vector<std::string>(15, std::string(64, '.')));  // no hero any more
    int result = -1;
    {
        GameDriver drive;
        // Queued before the loop starts, because the message waits for a key. This is also why the
        // driver is used directly here and not through Run.
        drive.Answer(kEnter);  // the no-hero message
        drive.onFlip = [&](int f) {
            if (f == 2) drive.Hit(kR);
        };
        result = game->LevelLoop(0);
        EXPECT_FALSE(drive.GaveUp());
        // Exactly one wait: the message appears once and nothing else asks for a key.
        EXPECT_EQ(drive.Waits(), 1);
    }
    EXPECT_EQ(result, TGame::LOOP_MENU);
    // The script never hits Escape, so the loop ended by itself, and no game is left to return to.
    EXPECT_EQ(game->IsInGame(), 0);

    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    WriteLevel("Gone", std::vector<std::string>(15, std::string(64, '.')));
    WriteLevel("Back", FlatLevel());
    // Entering a level keeps the world map in game->WorldMap. This makes the difference to the
    // first half: now there is a place to go back to.
    game->LeaveWorldMap("Data/Levels/Back.map");
    ASSERT_TRUE(Hero());
    TLevelMapPtr world = game->WorldMap;
    // As above, the map loses its hero only after it has been entered.
    std::filesystem::copy_file("Data/Levels/Gone.map", "Data/Levels/Back.map",
                               std::filesystem::copy_options::overwrite_existing);
    {
        GameDriver drive;
        drive.Answer(kEnter);
        drive.onFlip = [&](int f) {
            if (f == 2) drive.Hit(kR);
            // This time the loop goes on, on the world map, so Escape is needed to end it. The
            // result is the same as before, and only IsInGame tells the two cases apart.
            if (f == 10) drive.Hit(kEscape);
        };
        result = game->LevelLoop(0);
        EXPECT_FALSE(drive.GaveUp());
    }
    EXPECT_EQ(result, TGame::LOOP_MENU);
    // The very object kept while the level ran is current again, not a newly loaded copy.
    EXPECT_EQ(game->Map, world);
    EXPECT_EQ(game->IsInGame(), 1);
    EXPECT_EQ(game->Gamestate->Player, game->Player);
}

TEST_F(DebugModeTest, RestartOnTheWorldMapAfterALevelRestartsTheWorldMapWithAHeroThatPlaysOn) {
    game->debugmode = 1;
    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    game->LeaveWorldMap("Data/Levels/Flat.map");
    ASSERT_TRUE(Hero());
    // Going into a level and back first makes sure that nothing kept for that level survives the
    // restart.
    game->ReturnToWorldMap(0);
    const TLevelMapPtr before = game->Map;
    // -1 means the restart has not been seen yet. The later steps count from the frame in which it
    // was.
    int startX = 0, restarted = -1;
    Run([&](GameDriver& d, int f) {
        if (f == 2) d.Hit(kR);
        // The restart's progress pictures are flips too.
        if (restarted < 0 && game->Map != before && game->Player && game->Player->Map) {
            // Reached once the map is a new object and its hero has been placed on it; before
            // that, the start position can't be read.
            restarted = f;
            startX = game->Player->X;
            d.Hold(kRight);  // along the path towards the first entrance
        }
        if (restarted >= 0 && f == restarted + 30) {
            d.Release(kRight);
            d.Hit(kE);  // nothing parked: nothing to return to
        }
        if (restarted >= 0 && f == restarted + 33) d.Hit(kEscape);
    });
    ASSERT_GE(restarted, 0);
    EXPECT_NE(game->Map, before);
    EXPECT_EQ(game->CurrentLevel, "Data/Levels/WorldMap.map");
    ASSERT_TRUE(dynamic_cast<TMapVarn*>(game->Player.get()));
    EXPECT_EQ(game->Player->Map, game->Map);
    EXPECT_EQ(game->Gamestate->Player, game->Player);
    // A hero still tied to the old map would not get this far in thirty frames.
    EXPECT_GT(game->Player->X, startX + 16);
    // Neither a map nor a hero may remain stored, or E would have led back to the old world map.
    EXPECT_FALSE(game->WorldMap);
    EXPECT_FALSE(game->WorldPlayer);
}

TEST_F(DebugModeTest, F2PausesAndF3ResumesTheSound) {
    game->debugmode = 1;
    std::vector<int> disabled;
    Run([&](GameDriver& d, int f) {
        if (f == 2) d.Hit(kF2);
        if (f == 4) d.Hit(kF3);
        // Each state is read in the frame after its key was hit.
        if (f == 3 || f == 5) disabled.push_back(snd->Disabled);
        if (f == 6) d.Hit(kEscape);
    });
    // Guards the two index reads below.
    ASSERT_EQ(disabled.size(), 2u);
    EXPECT_NE(disabled[0], 0);
    EXPECT_EQ(disabled[1], 0);
    EXPECT_EQ(messages->texts, (std::vector<std::string>{lang->MsgSoundPause, lang->MsgSoundResume}));
}

TEST_F(DebugModeTest, TintKeysActWhileHeldAndWrapBlendAndResetKeys) {
    game->debugmode = 1;
    // The start values lie next to the ends of the range, so a few frames are enough to cross
    // them: red goes 254, 255, 0, 1 and green 1, 0, 255.
    game->SRed = 254;
    game->SGreen = 1;
    Run([&](GameDriver& d, int f) {
        // Plus and minus together: only plus acts; three frames.
        if (f == 2) d.Hold(kPadPlus), d.Hold(kPadMinus), d.Hold(kPad1);
        if (f == 5) d.Release(kPadPlus), d.Release(kPadMinus), d.Release(kPad1);
        if (f == 6) {
            EXPECT_EQ(game->SRed, 1);  // 254 + 3 wraps
            d.Hold(kPadMinus);
            d.Hold(kPad2);
        }
        if (f == 8) d.Release(kPadMinus), d.Release(kPad2);
        if (f == 9) {
            EXPECT_EQ(game->SGreen, 255);  // 1 - 2 wraps
            d.Hit(kPadDiv);
        }
        // The mode changes between 4 and 5 with each hit. The third hit leaves it at 5, so the
        // reset that follows has something to undo.
        if (f == 10) {
            EXPECT_EQ(game->BlendMode, 5);
            d.Hit(kPadDiv);
        }
        if (f == 11) {
            EXPECT_EQ(game->BlendMode, 4);
            d.Hit(kPadDiv);
        }
        // One key clears all three tints and sets the blend mode back to 4. It adds no message:
        // the list below holds just the three from the mode key.
        if (f == 12) d.Hit(kPadMul);
        if (f == 14) d.Hit(kEscape);
    });
    EXPECT_EQ(game->SRed, 0);
    EXPECT_EQ(game->SGreen, 0);
    EXPECT_EQ(game->SBlue, 0);
    EXPECT_EQ(game->BlendMode, 4);
    const std::string shade = lang->MsgBlendMode + " " + lang->MsgShadeblend;
    const std::string light = lang->MsgBlendMode + " " + lang->MsgLightblend;
    EXPECT_EQ(messages->texts, (std::vector<std::string>{shade, light, shade}));
}

TEST_F(DebugModeTest, ELeavesALevelEnteredFromTheWorldMapAsCompletedAndNothingElse) {
    game->debugmode = 1;
    // A level started without a world map: E does nothing.
    TLevelMapPtr level = game->Map;
    Run([&](GameDriver& d, int f) {
        if (f == 2) d.Hit(kE);
        if (f == 4) d.Hit(kEscape);
    });
    // The loop was left by Escape with the same map object still loaded.
    EXPECT_EQ(game->Map, level);

    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    game->LeaveWorldMap("Data/Levels/Level1.map");
    // The stored world map is what E goes back to, so it has to exist before the key is tried.
    ASSERT_TRUE(game->WorldMap);
    TLevelMapPtr world = game->WorldMap;
    ASSERT_NE(game->Map, world);
    Run([&](GameDriver& d, int f) {
        if (f == 2) d.Hit(kE);
        // By now the hero is on the world map and no level is left to leave, so a second hit must
        // change nothing.
        if (f == 8) d.Hit(kE);  // on the world map: nothing
        if (f == 10) d.Hit(kEscape);
    });
    EXPECT_EQ(game->Map, world);
    // Unlike the other command keys, E reports nothing, whether it acts or not.
    EXPECT_TRUE(messages->texts.empty());
}

TEST_F(DebugModeTest, SceneOfTheCollisionGridWithStatisticsAndFrameRate) {
    game->debugmode = 1;
    game->drawgrid = 1;
    game->drawstats = 1;
    game->drawfps = 1;
    // The switches are set directly and not by their keys, so the camera height that C would have
    // adjusted has to be set by hand.
    game->Cam->SetRes(320, 240 - 44);
    Run([&](GameDriver& d, int f) {
        // Each frame is given 20 milliseconds of work: 1000 / 20 = 50.
        d.Work(20);  // fifty frames a second
        // Waits long enough for the frame rate to have been measured before it is compared.
        if (f == 90) {
            SaveScene("game-debug-grid-stats");
            EXPECT_EQ(rend->FrameRate, 50);
            const uint32_t back = Palette(GameConsts->WIN_BACKCOLOR);
            // The statistics window along the bottom, the frame-rate box at
            // the top right: its content ends 7 pixels from the right edge.
            EXPECT_EQ(ScreenRgb(300, 230), back);
            EXPECT_EQ(ScreenRgb(311, 8), back);
            EXPECT_NE(ScreenRgb(316, 8), back);
            EXPECT_NE(ScreenRgb(160, 190), back);
            d.Hit(kEscape);
        }
    });
}
