// Demos: the level loop's recording into demo.dmo, its byte layout, playback
// frame by frame, the ends of playback, damaged demo files, and the
// high-score screen over its demo level.
#include "GameTestUtil.h"

#include "platform/FileSystem.h"
#include "platform/Stream.h"

#include <filesystem>

namespace {

constexpr int kRight = 39, kJump = 162, kPogo = 164, kEscape = 27, kEnter = 13;

std::string Str(const std::string& s) { return Int32(int32_t(s.size())) + s; }

// The game-state block (17 bytes as the game state writes it) of a new normal game: score 0, 3 lives, start
// ammunition, no keys or drops, next life, no god mode, skill 2.
std::string NewGameState() {
    std::string s = Int32(0);
    s += char(GameConsts->DEF_LIVES);
    s += char(GameConsts->DEF_AMMO);
    s += '\0';
    s += '\0';
    return s + Int32(GameConsts->DEF_NEXT_LIFE_SCORE) + Int32(0) + char(2);
}

struct Pos {
    int x, y;
    bool operator==(const Pos&) const = default;
};

class DemoTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteLevel("Flat", FlatLevel());
    }
    // Records a game on the flat level under a script of flips; the hero's
    // position at every frame of the loop.
    std::vector<Pos> Record(const std::function<void(GameDriver&, int)>& script,
                            const std::string& level = "Data/Levels/Flat.map") {
        EXPECT_TRUE(game->LoadLevel(level, 1, 0, 0, 2));
        game->RecordDemo = 1;
        GameDriver drive;
        std::vector<Pos> at;
        drive.onFlip = [&](int f) {
            if (game->Player) at.push_back({game->Player->X, game->Player->Y});
            script(drive, f);
        };
        EXPECT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
        EXPECT_FALSE(drive.GaveUp());
        game->RecordDemo = 0;
        return at;
    }
    // Plays a demo; the hero's positions at the flips while a hero exists
    // (progress pictures, fade-in, then the demo's frames).
    int Play(const std::string& url, std::vector<Pos>* at = nullptr,
             const std::function<void(GameDriver&, int)>& script = {}, int heldKey = 0) {
        GameDriver drive;
        if (heldKey) drive.Hold(heldKey);
        drive.onFlip = [&](int f) {
            if (at && game->Player) at->push_back({game->Player->X, game->Player->Y});
            if (script) script(drive, f);
        };
        flips = 0;
        int r = game->DemoLevelLoop(url);
        flips = drive.Flips();
        EXPECT_FALSE(drive.GaveUp());
        return r;
    }
    std::string DemoBytes() {
        std::string bytes;
        EXPECT_TRUE(platform::ReadWholeFile("demo.dmo", bytes));
        return bytes;
    }
    size_t HeadSize() const { return 4 + std::string("DATA/LEVELS/FLAT.MAP").size() + 17; }
    int flips = 0;
};

} // namespace

TEST_F(DemoTest, TheRecordingHoldsTheLevelPathTheStateAndOneByteForEveryUpdatedFrame) {
    std::filesystem::remove("demo.dmo");
    Record([](GameDriver& d, int f) {
        if (f == 3) d.Hold(kRight);
        if (f == 6) d.Hold(kJump);
        if (f == 8) {
            d.Release(kRight);
            d.Release(kJump);
        }
        if (f == 9) d.Hit(kPogo);
        if (f == 10) d.Hit(kEscape);
    });
    std::string expected = Str("DATA/LEVELS/FLAT.MAP") + NewGameState();
    // Flip f ends frame f + 1, and keys seen there count from the next
    // frame: 1-4 nothing, 5-7 right, 8-9 right and jump, 10 nothing, 11 the
    // pogo hit; Escape, hit in frame 11, ends the loop there.
    for (int b : {0, 0, 0, 0, 1, 1, 1, 17, 17, 0, 32}) expected += char(b);
    EXPECT_EQ(DemoBytes(), expected);

    // The next start of the loop begins the file anew.
    Record([](GameDriver& d, int f) {
        if (f == 2) d.Hit(kEscape);
    });
    EXPECT_EQ(DemoBytes(), Str("DATA/LEVELS/FLAT.MAP") + NewGameState() + std::string(3, '\0'));
}

TEST_F(DemoTest, OnlyLevelsOfTheLevelFolderAreRecordedAndByTheirPathFromTheProgramsFolder) {
    // The new-game dialog gives absolute paths. A level outside Data/Levels
    // is one no demo may play: it is not recorded (the log says why), and
    // demo.dmo keeps the last recording.
    std::filesystem::create_directories("Elsewhere");
    std::filesystem::copy_file("Data/Levels/Flat.map", "Elsewhere/Flat.map");
    WriteFile("log.txt", "");
    const auto escape = [](GameDriver& d, int f) {
        if (f == 2) d.Hit(kEscape);
    };
    Record(escape, platform::AbsolutePath("Data/Levels/Flat.map"));
    const std::string recorded = DemoBytes();
    EXPECT_EQ(recorded, Str("DATA/LEVELS/FLAT.MAP") + NewGameState() + std::string(3, '\0'));
    for (const std::string& level : {std::string("Elsewhere/Flat.map"), platform::AbsolutePath("Elsewhere/Flat.map")}) {
        SCOPED_TRACE(level);
        Record(escape, level);
        EXPECT_EQ(DemoBytes(), recorded);
    }
    EXPECT_NE(ReadFile("log.txt").find("abgelehnt: \"ELSEWHERE/FLAT.MAP\""), std::string::npos);
    EXPECT_EQ(Play("demo.dmo"), 0);
    EXPECT_GT(flips, 3);
}

TEST_F(DemoTest, ARecordedDemoReplaysTheHeroFrameByFrameAndEndsWithTheFile) {
    std::vector<Pos> recorded = Record([](GameDriver& d, int f) {
        if (f == 5) d.Hold(kRight);
        if (f == 20) d.Hold(kJump);
        if (f == 30) d.Release(kJump);
        if (f == 70) d.Release(kRight);
        if (f == 90) d.Hold(kJump);
        if (f == 95) d.Release(kJump);
        if (f == 150) d.Hit(kEscape);
    });
    const std::string bytes = DemoBytes();
    ASSERT_GT(bytes.size(), HeadSize());
    const size_t frames = bytes.size() - HeadSize();
    ASSERT_GE(frames, 150u);
    ASSERT_GE(recorded.size(), frames);
    recorded.resize(frames);
    // The script moved the hero in both directions of the screen.
    EXPECT_GT(recorded.back().x, recorded.front().x + 100);
    int top = recorded.front().y;
    for (const Pos& p : recorded) top = std::min(top, p.y);
    EXPECT_LT(top, recorded.front().y - 40);

    std::vector<Pos> played;
    EXPECT_EQ(Play("demo.dmo", &played), 0);
    ASSERT_GE(played.size(), frames);
    std::vector<Pos> tail(played.end() - long(frames), played.end());
    for (size_t i = 0; i < frames; ++i) ASSERT_EQ(tail[i], recorded[i]) << "frame " << i + 1;
    EXPECT_EQ(game->IsInGame(), 0);
    EXPECT_FALSE(game->Player);
    EXPECT_FALSE(game->ActorList);
    const int withInput = flips;

    // The head alone: one frame, then the end with a fade-out; as many
    // flips fewer as the other demo had frames more.
    WriteFile("head.dmo", bytes.substr(0, HeadSize()));
    std::vector<Pos> headOnly;
    EXPECT_EQ(Play("head.dmo", &headOnly), 0);
    EXPECT_EQ(withInput - flips, int(frames) - 1);
    EXPECT_EQ(played.size() - headOnly.size(), frames - 1);
}

TEST_F(DemoTest, ASessionWithAWorldMapEntryADeathAndAHelpVisitLeavesADemoThatReplaysFrameByFrame) {
    constexpr int kFire = 32, kF1 = 112, kLeft = 37;
    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    const TLevelMapPtr world = game->Map;
    game->Player->X = 10 * 16 + 8;  // on the entrance of level 1
    game->Player->Y = 5 * 16 + 15;
    game->RecordDemo = 1;
    std::filesystem::remove("demo.dmo");

    // 0 on the world map, 1 in the level, 2 in it again after the death.
    int phase = 0, since = 0;
    TLevelMapPtr first, retried;
    bool answered = false;
    std::vector<std::string> recorded;  // from the retried level's load on
    GameDriver drive;
    drive.onFlip = [&](int f) {
        if (f == 0) drive.Hold(kJump);
        if (phase == 0 && game->Map && game->Map != world && Hero()) {
            phase = 1;
            first = game->Map;
            drive.Release(kJump);
            drive.Hold(kRight);
        } else if (phase == 1 && f == since + 30) {
            KillHero();
        } else if (phase == 1 && game->Player && game->Player->IsDead() && !answered) {
            drive.Hit(kEnter);  // try again
            answered = true;
        } else if (phase == 1 && game->Map && game->Map != first && Hero()) {
            phase = 2;
            retried = game->Map;
            since = f;
        }
        if (phase == 0 || (phase == 1 && !first)) since = f;
        if (phase != 2) return;
        recorded.push_back(WorldState(*game));
        const int r = f - since;
        if (r == 20) drive.Hit(kFire);
        if (r == 50) drive.Hit(kF1);
        if (r == 51) {
            drive.Release(kRight);
            drive.Hold(kLeft);
        }
        if (r == 60) drive.Hold(kJump);
        if (r == 70) drive.Release(kJump);
        if (r == 90) {
            recorded.pop_back();  // Escape ends the loop in this frame, after its state
            recorded.push_back(WorldState(*game));
            drive.Hit(kEscape);
            phase = 3;
        }
    };
    ASSERT_EQ(game->LevelLoop(0), TGame::LOOP_HELP);
    ASSERT_EQ(phase, 2);
    EXPECT_EQ(game->Map, retried);
    ASSERT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
    EXPECT_FALSE(drive.GaveUp());
    ASSERT_EQ(phase, 3);
    game->RecordDemo = 0;

    // The recording of the retried level: its head and a byte for each of
    // its frames, across the help visit.
    const std::string bytes = DemoBytes();
    const std::string path = Str("DATA/LEVELS/LEVEL1.MAP");
    ASSERT_EQ(bytes.substr(0, path.size()), path);
    EXPECT_EQ(bytes[path.size() + 4], char(GameConsts->DEF_LIVES - 1));
    const size_t frames = bytes.size() - path.size() - 17;
    ASSERT_GT(frames, 80u);
    ASSERT_GE(recorded.size(), frames);
    recorded.erase(recorded.begin(), recorded.end() - long(frames));

    const std::vector<std::string> played = PlayedStates("demo.dmo", frames);
    ASSERT_EQ(played.size(), frames);
    for (size_t i = 0; i < frames; ++i) ASSERT_EQ(played[i], recorded[i]) << "frame " << i + 1 << " of " << frames;
}

TEST_F(DemoTest, FramesWithoutAnUpdateWhileTheViewGlidesAfterAFastFallLeaveTheReplayInStep) {
    // A ledge high up in a level taller than the screen, a deep shaft beside
    // it, and falls faster than the view glides after them (the sample
    // game's are just slow enough).
    std::vector<std::string> rows(40, "##" + std::string(60, '.') + "##");
    rows[0] = rows[1] = rows[38] = rows[39] = std::string(64, '#');
    rows[8].replace(2, 19, std::string(19, '#'));
    rows[7][6] = '@';
    WriteLevel("Shaft", rows);
    GameConsts->PH_MAX_FALL_SPEED = 9;
    constexpr int kF1 = 112, kPause = 80, kStatus = 13, kLeft = 37;
    const struct {
        const char* what;
        int key;
        int frames;  // frames without an update; the help visit leaves the loop
    } breaks[] = {
        {"help visit", kF1, 0},
        {"pause", kPause, 12},
        {"status screen", kStatus, 12},
        {"message from the action queue", 0, 1},
    };
    for (const auto& b : breaks) {
        SCOPED_TRACE(b.what);
        ASSERT_TRUE(game->LoadLevel("Data/Levels/Shaft.map", 1, 0, 0, 2));
        game->RecordDemo = 1;
        std::vector<std::string> recorded;  // after every updated frame
        int broke = -1, held = -1;
        bool left = false;
        GameDriver drive;
        drive.onFlip = [&](int f) {
            if (left) return;  // the fade-out
            if (held >= 0) {
                // A frame that did not update: nothing to replay.
                if (++held == b.frames) {
                    if (b.key) drive.Hit(b.key);
                    held = -1;
                }
                return;
            }
            recorded.push_back(WorldState(*game));
            if (f == 3) drive.Hold(kRight);
            if (broke < 0 && game->Player->Y > 320) {
                // Falling, with the view behind.
                EXPECT_GT(game->Player->Y - game->Cam->Y, game->Cam->ScreenHeight - 32);
                if (b.key) {
                    drive.Hit(b.key);
                } else {
                    game->Gamestate->ActionQueue->Insert("Look out!");
                    drive.Answer('X');
                }
                broke = f;
                if (b.frames) held = 0;
            }
            if (broke >= 0 && f == broke + 40) {
                drive.Release(kRight);
                drive.Hold(kLeft);
            }
            if (broke >= 0 && f == broke + 70) {
                drive.Hit(kEscape);
                left = true;
            }
        };
        int r = game->LevelLoop(0);
        if (r == TGame::LOOP_HELP) r = game->LevelLoop(0);
        EXPECT_EQ(r, TGame::LOOP_MENU);
        EXPECT_FALSE(drive.GaveUp());
        game->RecordDemo = 0;
        ASSERT_GE(broke, 0);

        const size_t frames = DemoBytes().size() - (4 + std::string("DATA/LEVELS/SHAFT.MAP").size() + 17);
        ASSERT_EQ(recorded.size(), frames);
        const std::vector<std::string> played = PlayedStates("demo.dmo", frames);
        ASSERT_EQ(played.size(), frames);
        for (size_t i = 0; i < frames; ++i) ASSERT_EQ(played[i], recorded[i]) << "frame " << i + 1 << " of " << frames;
    }
}

TEST_F(DemoTest, AnyKeyEndsPlaybackWithOneAlsoAKeyHeldAtTheStart) {
    Record([](GameDriver& d, int f) {
        if (f == 100) d.Hit(kEscape);
    });
    const size_t frames = DemoBytes().size() - HeadSize();
    std::vector<Pos> full, stopped;
    EXPECT_EQ(Play("demo.dmo", &full), 0);
    ASSERT_GT(full.size(), frames);
    // Flips with a hero before the demo's first frame: progress pictures
    // and fade-in.
    const size_t before = full.size() - frames;
    EXPECT_EQ(Play("demo.dmo", &stopped,
                   [&](GameDriver& d, int) {
                       if (stopped.size() == before + 10) d.Hit('A');  // at frame 10
                   }),
              1);
    EXPECT_EQ(stopped.size(), before + 10);
    EXPECT_EQ(game->IsInGame(), 0);

    std::vector<Pos> held;
    EXPECT_EQ(Play("demo.dmo", &held, {}, 'B'), 1);
    EXPECT_EQ(held.size(), before + 1);  // the first frame only
}

TEST_F(DemoTest, DamagedOrHostileDemoFilesArePlayedNotAtAllOrToTheirEnd) {
    std::filesystem::create_directories("Data/Folder");
    WriteFile("notalevel.txt", "not a level at all, just text\n");
    std::filesystem::copy_file(platform::ResolvePath("Data/Levels/FLAT.MAP"), "outside.map");
    const std::string state = NewGameState();
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case notPlayed[] = {
        {"empty file", ""},
        {"truncated path", Int32(20) + "DATA/LEV"},
        {"huge path length", Int32(0x7FFFFFFF) + "DATA/LEVELS/FLAT.MAP" + state},
        {"negative path length", Int32(-5) + state},
        {"missing level", Str("DATA/LEVELS/NOTHERE.MAP") + state},
        {"a folder", Str("DATA/FOLDER") + state},
        {"not a level", Str("NOTALEVEL.TXT") + state},
        {"level outside Data/Levels", Str("OUTSIDE.MAP") + state},
        {"a way out of Data/Levels", Str("DATA/LEVELS/../../OUTSIDE.MAP") + state},
        {"absolute path", Str(platform::CurrentDir() + "/Data/Levels/Flat.map") + state},
        {"zero byte", Str(std::string("DATA/LEVELS/FLAT.MAP\0", 21)) + state},
    };
    for (const Case& c : notPlayed) {
        WriteFile("bad.dmo", c.bytes);
        EXPECT_EQ(Play("bad.dmo"), 0) << c.what;
        EXPECT_EQ(flips, 0) << c.what;  // at once, without fading
        EXPECT_EQ(game->IsInGame(), 0) << c.what;
    }
    EXPECT_EQ(Play("missing.dmo"), 0);
    EXPECT_EQ(flips, 0);
    // A level that cannot be played: its tile set or background damaged or
    // missing (the loaders would end the program).
    for (const Unplayable& c : UnplayableLevels(FlatLevel())) {
        WriteFile("bad.dmo", Str(c.level) + state);
        EXPECT_EQ(Play("bad.dmo"), 0) << c.what;
        EXPECT_EQ(flips, 0) << c.what;
    }

    // A game-state block cut short reads zeros for the rest and plays.
    WriteFile("short.dmo", Str("DATA/LEVELS/FLAT.MAP") + state.substr(0, 5));
    EXPECT_EQ(Play("short.dmo"), 0);
    EXPECT_GT(flips, 20);
    EXPECT_EQ(game->Gamestate->Skill, 0);
    EXPECT_EQ(game->Gamestate->Lives, GameConsts->DEF_LIVES);
}

namespace {

class HighscoreScreenTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        std::filesystem::create_directories("Data/Demos");
        Record([](GameDriver& d, int f) {
            if (f == 5) d.Hold(kRight);
            if (f == 40) d.Hit(kEscape);
        });
        std::filesystem::rename("demo.dmo", "Data/Demos/highscore.dmo");
        game->HighScores->LoadDefaults();
    }
    // Runs the screen after a game with the score; the keys are typed
    // into the name field at its first key wait.
    int Run(int enterName, int32_t score, const std::string& typed, int endKey, const char* scene = nullptr,
            int heldKey = 0) {
        game->Gamestate->Score = score;
        GameDriver drive;
        if (heldKey) drive.Hold(heldKey);
        auto rowsOf = [&] {
            int n = 0;
            for (const THighScoreEntry& e : game->HighScores->Entries) n += e.Score == score;
            return n;
        };
        const int rowsBefore = rowsOf();
        // The name field runs while the new row is in the table and the
        // demo has not started: one typed key per flip, then the end key.
        size_t typedKeys = 0;
        bool typedYet = false;
        int demoFlips = 0;
        drive.onFlip = [&](int) {
            if (!typedYet && rowsOf() > rowsBefore) {
                if (typedKeys < typed.size()) platform::InjectChar(typed[typedKeys++]);
                else {
                    platform::InjectChar(endKey);
                    typedYet = true;
                }
                return;
            }
            ++demoFlips;
            if (demoFlips == 15) {
                if (scene) SaveScene(scene);
                screen = ScreenPixels();
            }
        };
        int r = game->HighscoreDemoLoop(enterName);
        asked = typedYet;
        return r;
    }
    bool asked = false;
    platform::PixelBuffer screen;
};

} // namespace

TEST_F(HighscoreScreenTest, ANewHighScoreAsksForTheNameAndTheTableIsDrawnOverTheDemo) {
    EXPECT_EQ(Run(1, 25000, "Quor", kEnter, "highscore-screen"), 0);
    EXPECT_TRUE(asked);
    ASSERT_EQ(game->HighScores->Entries.size(), 8u);
    EXPECT_EQ(game->HighScores->Entries[0].Name, "Quor");
    EXPECT_EQ(game->HighScores->Entries[0].Score, 25000);
    EXPECT_EQ(game->HighScores->Entries[7].Score, 10000);
    EXPECT_EQ(game->IsInGame(), 0);

    // The rows' text in the table's colour: names from x 24, scores ending
    // at x 295, one row per 16 pixels from y 67.
    ASSERT_GT(screen.Width(), 0);
    const uint32_t text = Palette(GameConsts->HS_TEXT_COLOR);
    auto inks = [&](int x0, int x1, int y0) {
        int n = 0;
        for (int y = y0; y < y0 + 10; ++y)
            for (int x = x0; x < x1; ++x) n += (screen.GetPixel(x, y) & 0xFFFFFF) == text;
        return n;
    };
    for (int row = 0; row < 8; ++row) {
        if (game->HighScores->Entries[size_t(row)].Name.empty()) EXPECT_EQ(inks(24, 24 + 40, 67 + 16 * row), 0) << row;
        else EXPECT_GT(inks(24, 24 + 40, 67 + 16 * row), 5) << row;
        EXPECT_GT(inks(295 - 40, 295, 67 + 16 * row), 5) << row;
        EXPECT_EQ(inks(295, 320, 67 + 16 * row), 0) << row;
    }
}

TEST_F(HighscoreScreenTest, EscapeLeavesTheNameEmptyAndAnEqualScoreOrTheAttractLoopAsksNothing) {
    EXPECT_EQ(Run(1, 25000, "Gone", kEscape), 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(game->HighScores->Entries[0].Name, "");
    EXPECT_EQ(game->HighScores->Entries[0].Score, 25000);

    game->HighScores->LoadDefaults();
    EXPECT_EQ(Run(1, 10000, "X", kEnter), 0);
    EXPECT_FALSE(asked);
    EXPECT_EQ(Run(0, 90000, "X", kEnter), 0);
    EXPECT_FALSE(asked);
    for (const THighScoreEntry& e : game->HighScores->Entries) EXPECT_EQ(e.Score, 10000);

    // A key ends the screen with 1.
    EXPECT_EQ(Run(0, 0, "", kEnter, nullptr, 'K'), 1);

}

TEST_F(HighscoreScreenTest, TheNewRowIsSavedAtOnceAlsoWhenTheTableStandsWithoutItsDemo) {
    EXPECT_EQ(Run(1, 25000, "Quor", kEnter), 0);
    THighScoreList saved;
    saved.LoadFromFile();
    EXPECT_EQ(saved.Entries[0].Name, "Quor");
    EXPECT_EQ(saved.Entries[0].Score, 25000);

    // Without its demo (a game made with the tools need not have one) the
    // name is asked all the same and the table stands over a plain
    // background, until a key or for as long as the title picture.
    std::filesystem::remove("Data/Demos/highscore.dmo");
    EXPECT_EQ(Run(1, 30000, "Plain", kEnter, "highscore-plain"), 0);
    EXPECT_TRUE(asked);
    saved.LoadFromFile();
    EXPECT_EQ(saved.Entries[0].Name, "Plain");
    EXPECT_EQ(saved.Entries[1].Name, "Quor");
    ASSERT_GT(screen.Width(), 0);
    const uint32_t back = Palette(GameConsts->HS_BACK_COLOR), text = Palette(GameConsts->HS_TEXT_COLOR);
    auto count = [&](uint32_t rgb, int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += (screen.GetPixel(x, y) & 0xFFFFFF) == rgb;
        return n;
    };
    EXPECT_EQ(count(back, 0, 0, 320, 60), 320 * 60) << "above the table";
    EXPECT_GT(count(text, 24, 67, 60, 10), 5) << "the new row's name";
    EXPECT_GT(count(text, 295 - 40, 67 + 16 * 7, 40, 10), 5) << "the last row's score";
    EXPECT_EQ(Run(0, 0, "", kEnter, nullptr, 'K'), 1);
}

TEST_F(HighscoreScreenTest, ALongNameEndsAtItsColumnAndNeverCoversItsScore) {
    // Also where game.ini lets the column reach past the scores.
    const std::string longName(50, 'W');
    const int y = GameConsts->HS_NAMES_Y;
    auto draw = [&](const std::string& name) {
        game->HighScores->LoadDefaults();
        game->HighScores->SetName(name, 0);
        rend->SetClsColorValue(0);
        platform::Cls();
        game->DrawHighScores();
        std::vector<uint32_t> px;
        for (int yy = y; yy < y + 10; ++yy)
            for (int x = 0; x < 320; ++x) px.push_back(ScreenRgb(x, yy));
        return px;
    };
    // Pixels the name changed, left of nameEnd and from there on.
    auto inkOfName = [&](int nameEnd) {
        const std::vector<uint32_t> plain = draw("");
        const std::vector<uint32_t> named = draw(longName);
        std::pair<int, int> ink{0, 0};
        for (size_t i = 0; i < named.size(); ++i)
            if (named[i] != plain[i]) (int(i % 320) < nameEnd ? ink.first : ink.second) += 1;
        return ink;
    };
    for (int width : {GameConsts->HS_NAMES_WIDTH, 400}) {
        SCOPED_TRACE(width);
        GameConsts->HS_NAMES_WIDTH = width;
        ASSERT_GT(GameConsts->HS_NAMES_X + platform::TextWidth(longName), GameConsts->HS_SCORES_X);
        const int scoreLeft = GameConsts->HS_SCORES_X - platform::TextWidth("10000");
        const auto [inColumn, beyond] = inkOfName(std::min(GameConsts->HS_NAMES_X + width, scoreLeft));
        SaveScene("highscore-long-name-" + std::to_string(width));
        EXPECT_GT(inColumn, 50) << "the name's start is drawn";
        EXPECT_EQ(beyond, 0) << "nothing right of the column, the score as without a name";
    }

    // Names standing right of their scores have nothing to keep clear of:
    // each shows up to its column's end.
    GameConsts->HS_NAMES_WIDTH = 165;
    GameConsts->HS_SCORES_X = 80;
    GameConsts->HS_NAMES_X = 100;
    const auto [inColumn, beyond] = inkOfName(100 + 165);
    SaveScene("highscore-names-right-of-scores");
    EXPECT_GT(inColumn, 50) << "the name is drawn";
    EXPECT_EQ(beyond, 0) << "and cut at its column";
}
