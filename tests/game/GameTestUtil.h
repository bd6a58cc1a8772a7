#pragma once

// The game object over the sample game that the build writes into Data/:
// a 320 x 240 window, the renderer, sound player and resource manager of
// the front end, and scripted input for the level loop.

#include "GraphicsTestUtil.h"
#include "TestUtil.h"

#include "foundation/GlobalConsts.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Language.h"
#include "foundation/LiveCount.h"
#include "game/Game.h"
#include "platform/Input.h"
#include "platform/Stream.h"
#include "platform/System.h"
#include "world/Level.h"
#include "world/TileSet.h"
#include "world/MapVarn.h"
#include "world/Varn.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Drives the level loop from the flips that end its frames: the test's
// onFlip runs at every flip (the loop's own frames and those of fades,
// progress pictures and questions) and holds, releases or hits keys, which
// the loop sees from then on. Held keys are pressed again at every flip, so
// they stay held across the loop's forgetting of pending input. Blocking
// key waits take their keys from Answer, in order.
class GameDriver {
public:
    explicit GameDriver(int giveUpAfter = 3000) : giveUpAfter_(giveUpAfter) {
        platform::ResetInput();
        ClearKeys();
        frames_.onFlip = [this](int f) { OnFlip(f); };
        platform::SetDelayFunction([this](uint32_t ms) { OnDelay(ms); });
    }

    std::function<void(int flip)> onFlip;
    // Called at every sleep, after the time has passed.
    std::function<void(uint32_t ms)> onDelay;

    void Hold(int key) {
        held_.insert(key);
        platform::InjectKeyDown(key);
    }
    void Release(int key) {
        held_.erase(key);
        platform::InjectKeyUp(key);
    }
    void Hit(int key) {
        platform::InjectKeyDown(key);
        platform::InjectKeyUp(key);
    }
    void Answer(int key) { answers_.push_back(key); }
    // Simulated time spent in a frame.
    void Work(double ms) { frames_.Work(ms); }

    int Flips() const { return frames_.flips; }
    // Frames ended, with a flip or without one (a picture that sat still).
    int FrameEnds() const { return frames_.frameEnds; }
    int Sleeps() const { return sleeps_; }
    // Sleeps of this many milliseconds.
    int SleepsOf(uint32_t ms) const {
        auto it = sleepsOf_.find(ms);
        return it == sleepsOf_.end() ? 0 : it->second;
    }
    // Key waits that were answered.
    int Waits() const { return waits_; }
    // The script did not end the loop: Escape was pressed for it.
    bool GaveUp() const { return gaveUp_; }

private:
    void OnFlip(int f) {
        for (int key : held_) platform::InjectKeyDown(key);
        if (onFlip) onFlip(f);
        if (f >= giveUpAfter_) GiveUp();
    }
    // The platform's key wait polls every 10 ms; other sleeps of the game
    // last other times.
    void OnDelay(uint32_t ms) {
        ++sleeps_;
        ++sleepsOf_[ms];
        frames_.Work(ms);
        if (onDelay) onDelay(ms);
        if (ms != 10) return;
        if (!answers_.empty()) {
            ++waits_;
            Hit(answers_.front());
            answers_.pop_front();
        } else if (++unanswered_ > 1000) {
            GiveUp();
        }
    }
    void GiveUp() {
        gaveUp_ = true;
        Hit(27);
    }

    ScriptedFrames frames_;
    std::set<int> held_;
    std::deque<int> answers_;
    std::map<uint32_t, int> sleepsOf_;
    int giveUpAfter_;
    int sleeps_ = 0, waits_ = 0, unanswered_ = 0;
    bool gaveUp_ = false;
};

// Everything that moves in the running map: every object's saved state, the
// game state and the camera.
inline std::string WorldState(TGame& g) {
    platform::BufferStream b;
    for (const TLevelObjectPtr& o : g.ActorList->Objects()) o->WriteState(b);
    g.Gamestate->WriteState(b);
    g.Cam->WriteState(b);
    return b.Bytes();
}

// A flat floor in row 13 of a level 64 cells wide (as wide as Level1),
// walls of two cells at the left edge, the hero in cell (6, 12): rows for
// GameTest::WriteLevel.
inline std::vector<std::string> FlatLevel() {
    std::vector<std::string> rows(15, "##" + std::string(62, '.'));
    rows[0] = rows[1] = rows[13] = rows[14] = std::string(64, '#');
    rows[12][6] = '@';
    return rows;
}

// A cell's centre x and its bottom row in the tests' levels (16-pixel
// tiles), as placements stand.
inline float CellX(int col) { return static_cast<float>(col * 16 + 8); }
inline float CellBottom(int row) { return static_cast<float>(row * 16 + 15); }

// How many maps, object lists and level objects are alive.
struct LiveLevelData {
    int64_t maps = 0, lists = 0, objects = 0;
    static LiveLevelData Now() {
        return {TLiveCount<TLevel>::Live(), TLiveCount<TObjectList>::Live(), TLiveCount<TLevelObject>::Live()};
    }
    bool operator==(const LiveLevelData&) const = default;
    std::string Text() const {
        return std::to_string(maps) + " maps, " + std::to_string(lists) + " lists, " + std::to_string(objects) +
               " objects";
    }
};

// Runs in a fresh folder whose Data/ holds the sample game (linked from
// the build), with Data/Levels a folder of its own for the tests' levels.
class GameTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path data = QUORVANE_TEST_DATA;
        fs::create_directories("Data/Levels");
        for (const char* sub : {"Graphics", "Sounds", "Music", "Tileset", "Fonts", "game.ini"})
            fs::create_symlink(data / sub, fs::path("Data") / sub);
        for (const char* level : {"WorldMap.map", "Level1.map", "Level2.map"})
            fs::create_symlink(data / "Levels" / level, fs::path("Data/Levels") / level);

        savedConsts_ = GameConsts;
        GameConsts = TGlobalConsts::Create();
        ASSERT_EQ(GameConsts->TILE_WIDTH, 16);
        ASSERT_TRUE(platform::OpenGraphics(320, 240, 0, 60, 0));
        rend = TRenderer::Create(-1, -1);
        platform::SetClsColor(0, 0, 0);
        platform::Cls();
        platform::ResetInput();
        ClearKeys();

        settings = std::make_shared<TSettings>();
        settings->UpKey = 38;
        settings->DownKey = 40;
        settings->LeftKey = 37;
        settings->RightKey = 39;
        settings->JumpKey = 162;
        settings->PogoKey = 164;
        settings->FireKey = 32;
        settings->StatusKey = 13;
        settings->HudEnabled = 1;
        settings->Language = std::make_shared<TLanguage>();
        settings->Language->LoadLanguage("English");
        // No Christmas unless a test asks for it.
        platform::SetDateTimeSource([](bool time) { return time ? std::string("12:00:00") : std::string("15 Jun 2024"); });
        resman = TRessourceManager::Create();
        snd = TNoiseMaker::Create();
        game = TGame::Create(settings, rend, resman, snd);
        liveBefore_ = LiveLevelData::Now();
    }
    void TearDown() override {
        if (game) {
            game->FreeGame();
            // Level data refers to itself: whatever a path dropped without
            // freeing it outlives the game's own freeing.
            const LiveLevelData after = LiveLevelData::Now();
            EXPECT_EQ(after, liveBefore_) << after.Text() << " alive after the test, " << liveBefore_.Text() << " before";
        }
        game.reset();
        platform::SetDateTimeSource(nullptr);
        platform::ResetInput();
        platform::CloseGraphics();
        GameConsts = savedConsts_;
        TempDirTest::TearDown();
    }

    // A level written into Data/Levels from rows of characters: '#' a rock
    // tile, '@' the hero, '.' empty; anything else per extra (main tile,
    // info value).
    struct Cell {
        int tile;
        int info;
    };
    static void WriteLevel(const std::string& name, const std::vector<std::string>& rows,
                           const std::map<char, Cell>& extra = {}, const std::string& title = "Test Level") {
        TLevelMap m;
        m.MapHeight = static_cast<int>(rows.size());
        m.MapWidth = static_cast<int>(rows.front().size());
        m.Title = title;
        m.Tileset = "sample";
        for (TLayer* l : {&m.BackgroundMap, &m.LevelMap, &m.LevelOverMap, &m.InfoLayer}) l->Resize(m.MapWidth, m.MapHeight);
        for (int y = 0; y < m.MapHeight; ++y)
            for (int x = 0; x < m.MapWidth; ++x) {
                char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                if (c == '#') m.LevelMap(x, y) = 1;
                else if (c == '@') m.InfoLayer(x, y) = 2;
                else if (auto it = extra.find(c); it != extra.end()) {
                    m.LevelMap(x, y) = it->second.tile;
                    m.InfoLayer(x, y) = it->second.info;
                }
            }
        ASSERT_EQ(m.SaveLevel("Data/Levels/" + name + ".map", 15), 0);
    }

    // Maps that cannot be played, for the checks before a load: the level
    // Data/Levels/<name>.map over the flat rows, naming each its own
    // trouble; the tile set folder becomes one of the test's own.
    struct Unplayable {
        const char* what;
        std::string level;
    };
    std::vector<Unplayable> UnplayableLevels(const std::vector<std::string>& rows) {
        namespace fs = std::filesystem;
        const fs::path tiles = fs::path(QUORVANE_TEST_DATA) / "Tileset";
        fs::remove("Data/Tileset");
        fs::create_directories("Data/Tileset");
        for (const auto& e : fs::directory_iterator(tiles)) fs::create_symlink(e.path(), "Data/Tileset" / e.path().filename());
        WriteFile("Data/Tileset/broken.til", std::string("\x02\xff\xff\xff\xffnot a tile set", 18));
        TTileSet set;
        EXPECT_EQ(set.ReadTilesetFile("Data/Tileset/sample.til"), TILESET_READ_OK);
        set.ImageFile = "nothere";
        EXPECT_EQ(set.SaveTileset("Data/Tileset/nopicture.til"), 0);
        // Names that reach files which exist, by a way out of their folder.
        set.ImageFile = "../Tileset/sample";
        EXPECT_EQ(set.SaveTileset("Data/Tileset/pictureoutside.til"), 0);
        auto level = [&](const std::string& name, const std::string& tileset, const std::string& background) {
            WriteLevel(name, rows);
            TLevelMap m;
            m.LoadLevel("Data/Levels/" + name + ".map", 0);
            m.Tileset = tileset;
            m.Background = background;
            EXPECT_EQ(m.SaveLevel("Data/Levels/" + name + ".map", 15), 0);
            return "Data/Levels/" + name + ".map";
        };
        WriteFile("Data/Levels/Damaged.map", std::string("\0\0\0\x04garbage", 11));
        return {
            {"missing level file", "Data/Levels/Missing.map"},
            {"damaged level file", "Data/Levels/Damaged.map"},
            {"missing tile set", level("NoTiles", "nothere", "")},
            {"damaged tile set", level("BrokenTiles", "broken", "")},
            {"tile set without its picture", level("NoTilePicture", "nopicture", "")},
            {"missing background", level("NoBackground", "sample", "nothere")},
            {"tile set named outside its folder", level("TilesOutside", "../Tileset/sample", "")},
            {"tile set picture named outside its folder", level("PictureOutside", "pictureoutside", "")},
            {"background named outside its folder", level("BackgroundOutside", "sample", "../Backgrounds/caves")},
        };
    }

    // A demo file played back: the WorldState after each of its last frames.
    std::vector<std::string> PlayedStates(const std::string& path, size_t frames) {
        std::vector<std::string> played;
        GameDriver drive;
        drive.onFlip = [&](int) {
            if (game->Player && game->ActorList) played.push_back(WorldState(*game));
        };
        EXPECT_EQ(game->DemoLevelLoop(path), 0);
        EXPECT_GE(played.size(), frames);
        if (played.size() > frames) played.erase(played.begin(), played.end() - static_cast<long>(frames));
        return played;
    }

    uint32_t Palette(int index) const { return static_cast<uint32_t>(rend->PaletteColor(index)) & 0xFFFFFF; }
    TVarn* Hero() const { return dynamic_cast<TVarn*>(game->Player.get()); }
    // Puts the hero at a pixel position at once.
    void PlaceHero(float x, float y) {
        game->Player->PosX = x;
        game->Player->PosY = y;
        game->Player->X = static_cast<int>(x);
        game->Player->Y = static_cast<int>(y);
    }
    // Whether every opaque pixel of the image's frame is on the screen with
    // its top-left corner at (x, y).
    bool Shows(const platform::ImagePtr& image, int frame, int x, int y) const {
        const platform::PixelBuffer& px = image->FramePixels(frame);
        for (int j = 0; j < px.Height(); ++j)
            for (int i = 0; i < px.Width(); ++i) {
                uint32_t c = px.GetPixel(i, j);
                if ((c >> 24) >= 128 && ScreenRgb(x + i, y + j) != (c & 0xFFFFFF)) return false;
            }
        return true;
    }
    // Makes the hero die as an enemy's touch does.
    void KillHero() { game->Player->Hurt(1); }

    TRendererPtr rend;
    std::shared_ptr<TSettings> settings;
    TRessourceManagerPtr resman;
    TNoiseMakerPtr snd;
    TGamePtr game;

private:
    std::shared_ptr<TGlobalConsts> savedConsts_;
    LiveLevelData liveBefore_;
};
