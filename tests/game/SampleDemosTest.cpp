// The demos the build records into Data/Demos by playing the sample levels
// with scripted input: each one, played back, shows frame for frame what the
// level loop did with the same input (every object's state, the game state
// and the camera), and the level loop given its input records it again byte
// for byte.
#include "GameTestUtil.h"

#include "platform/Stream.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int kKeys[] = {39, 37, 38, 40, 162};  // input bits 0-4: held
constexpr int kPogo = 164, kFire = 32, kEscape = 27;

// The states of a run of frames, and where the hero was.
struct LoopRun {
    std::vector<std::string> states;
    std::vector<int> heroX;
    int result = -1;
};

class SampleDemosTest : public GameTest {
protected:
    // The level loop over the demo's level and state, fed the demo's input
    // bytes as keys, recording on.
    LoopRun Loop(const std::string& demo) {
        LoopRun run;
        auto s = platform::MemoryStream(demo);
        const std::string level = s->ReadString();
        game->Gamestate->Init(2);
        game->Gamestate->ReadState(*s);
        const std::string input = demo.substr(static_cast<size_t>(s->Pos()));
        EXPECT_TRUE(game->LoadLevel(level, 0, 0, 0, game->Gamestate->Skill));
        // The loop forgets pending input when it starts: a first frame with
        // input cannot be recorded.
        EXPECT_EQ(input.at(0), '\0');
        GameDriver drive(static_cast<int>(input.size()) + 100);
        drive.onFlip = [&](int f) {
            // Flip f ends frame f + 1 and sets the input of frame f + 2.
            const size_t next = static_cast<size_t>(f) + 1;
            if (next > input.size()) return;
            run.states.push_back(WorldState(*game));
            run.heroX.push_back(game->Player->X);
            if (next == input.size()) {
                drive.Hit(kEscape);
                return;
            }
            const auto bits = static_cast<uint8_t>(input[next]);
            for (int i = 0; i < 5; ++i) {
                if (bits & (1 << i)) drive.Hold(kKeys[i]);
                else drive.Release(kKeys[i]);
            }
            if (bits & 32) drive.Hit(kPogo);
            if (bits & 64) drive.Hit(kFire);
        };
        game->RecordDemo = 1;
        run.result = game->LevelLoop(0);
        game->RecordDemo = 0;
        EXPECT_FALSE(drive.GaveUp());
        return run;
    }
};

} // namespace

TEST_F(SampleDemosTest, EveryShippedDemoReplaysItsRecordingFrameByFrame) {
    const fs::path folder = fs::path(QUORVANE_BINARY_DIR) / "Data" / "Demos";
    for (const char* name : {"highscore", "demo0", "demo1", "demo2"})
        EXPECT_TRUE(fs::is_regular_file(folder / (std::string(name) + ".dmo"))) << name;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string demo = ReadFile(entry.path().string());
        LoopRun run = Loop(demo);
        ASSERT_TRUE(run.result == TGame::LOOP_MENU || run.result == TGame::LOOP_WON) << run.result;
        EXPECT_EQ(ReadFile("demo.dmo"), demo) << "recorded again byte for byte";
        const size_t frames = demo.size() - (4 + static_cast<size_t>(demo[3]) + 17);
        // A demo that walks out of the level ends in a frame without a flip.
        ASSERT_EQ(run.states.size(), run.result == TGame::LOOP_WON ? frames - 1 : frames);

        // Played like a player plays: the hero gets about.
        const auto [left, right] = std::minmax_element(run.heroX.begin(), run.heroX.end());
        EXPECT_GT(*right - *left, 200);

        game->FreeGame();
        const std::vector<std::string> played = PlayedStates(entry.path().string(), frames);
        ASSERT_EQ(played.size(), frames);
        for (size_t i = 0; i < run.states.size(); ++i)
            ASSERT_EQ(played[i], run.states[i]) << "frame " << i + 1 << " of " << frames;
    }
}

TEST_F(SampleDemosTest, TheHighScoreDemoPlaysInTheFirstScreenWhereTheTableKeepsItsView) {
    fs::create_symlink(fs::path(QUORVANE_BINARY_DIR) / "Data" / "Demos", "Data/Demos");
    std::set<int> camX;
    int minX = 1 << 30, maxX = -1, flips = 0;
    GameDriver drive;
    drive.onFlip = [&](int) {
        if (!game->Player || !game->Cam) return;
        camX.insert(game->Cam->X);
        minX = std::min(minX, game->Player->X);
        maxX = std::max(maxX, game->Player->X);
        if (++flips == 400) SaveScene("highscore-sample");
    };
    EXPECT_EQ(game->HighscoreDemoLoop(0), 0);
    EXPECT_GT(flips, 600);
    ASSERT_EQ(camX.size(), 1u);
    const int view = *camX.begin();
    // The hero's box stays on the screen.
    EXPECT_GE(minX - 7, view);
    EXPECT_LE(maxX + 7, view + 320);
}
