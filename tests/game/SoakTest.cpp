// The sample game played for a long while through the level loop under
// seeded random input: walking, jumping and shooting, deaths with retries
// and returns to the world map, completed levels, game overs and new games,
// with and without festive snow, and every few hundred frames a save and a
// load as from the menus, on the world map and in the levels. Every map,
// object list and level object alive is one the game holds, and once warmed
// up the process's memory stays flat. The sanitizer build plays a shorter
// while; its leak check at the end of the test program covers the rest.
#include "GameTestUtil.h"


#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <random>
#include <set>

namespace {

#ifdef QUORVANE_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Frames shown: the level loop's, and the few of fades and progress
// windows between.
constexpr int kFrames = kSanitized ? 8000 : 24000;
// Memory counts from the first save after this many frames at which every
// map has been played with and without snow, and saved on the world map
// and in a level: the caches of pictures and sounds are full by then.
constexpr int kWarmUpFrames = kFrames / 5;
constexpr long kMaxGrowthKb = 1024;

constexpr int kRight = 39, kLeft = 37, kUp = 38, kDown = 40, kJump = 162, kPogo = 164, kFire = 32, kEnter = 13,
              kEscape = 27;
constexpr int kMoveKeys[] = {kRight, kLeft, kUp, kDown, kJump};
// Answers the waits for any key (the game-over box): bound to nothing.
constexpr int kAnyKey = 81;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

using Live = LiveLevelData;

// What the game holds: the running and the parked map, their lists and the
// objects in them, and the game state's hero (the one of a level being
// loaded anew is dropped once the new one is there).
Live Held(const TGame& g) {
    std::set<const TLevel*> maps;
    std::set<const TObjectList*> lists;
    Live held;
    for (const TLevelMapPtr& m : {g.Map, g.WorldMap})
        if (m) maps.insert(m.get());
    for (const TObjectListPtr& l : {g.ActorList, g.WorldActorList})
        if (l && lists.insert(l.get()).second) held.objects += static_cast<int64_t>(l->Count());
    if (const TLevelObject* hero = g.Gamestate->Player.get())
        held.objects += std::none_of(lists.begin(), lists.end(), [&](const TObjectList* l) { return l->Contains(hero); });
    held.maps = static_cast<int64_t>(maps.size());
    held.lists = static_cast<int64_t>(lists.size());
    return held;
}

// The first open entrance of a world map; false when every level is done.
bool OpenEntrance(TLevelMap& map, int& cx, int& cy) {
    for (cy = 0; cy < map.MapHeight; ++cy)
        for (cx = 0; cx < map.MapWidth; ++cx) {
            const int32_t v = map.GetInfo(cx, cy);
            if (InfoTopByte(v) == 2 && InfoLow(v) == MARKER_ENTRANCE) return true;
        }
    return false;
}

class SoakTest : public GameTest {
protected:
    int Roll(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    // The script, at every flip: the frame's checks and the next input.
    void OnFlip() {
        ++frame_;
        const Live alive = Live::Now(), held = Held(*game);
        if (!(alive == held) && mismatches_++ == 0)
            firstMismatch_ = "frame " + std::to_string(frame_) + ": " + alive.Text() + " alive, the game holds " +
                             held.Text();
        peakObjects_ = std::max(peakObjects_, alive.objects);
        if (wantMenu_ || frame_ >= kFrames) {
            drive_->Hit(kEscape);  // until the loop has let go
            return;
        }
        if (frame_ >= nextSave_) {
            wantMenu_ = true;
            nextSave_ = frame_ + 200 + Roll(300);
            return;
        }
        if (!game->Player || !game->Map) return;
        const bool inLevel = Hero() != nullptr;
        if (map_.lock() != game->Map) {
            // A map fresh from its file, loaded from a save, or back from
            // being parked.
            map_ = game->Map;
            // A level fresh from its file after a death: the try again.
            retries_ += inLevel && deadAt_ >= 0 && tryAgain_ ? 1 : 0;
            leaveAt_ = frame_ + (inLevel ? 80 + Roll(300) : 40 + Roll(100));
            enterAt_ = deadAt_ = -1;
            played_.insert(game->Map->Title + (settings->xmasmode ? " with snow" : ""));
            entries_ += inLevel ? 1 : 0;
            mapObjects_ = game->ActorList ? static_cast<int64_t>(game->ActorList->Count()) : 0;
            // A save soon after a return to the world map.
            if (!inLevel && game->WorldMap == game->Map) nextSave_ = std::min(nextSave_, frame_ + 20 + Roll(40));
        }
        if (game->ActorList)
            peakGain_ = std::max(peakGain_, static_cast<int64_t>(game->ActorList->Count()) - mapObjects_);
        if (game->Player->IsDead()) {
            Died();
            return;
        }
        deadAt_ = -1;
        if (enterAt_ >= 0) {
            // A new press of jump on the entrance; again after a while, as
            // the hero may still have been on its way when placed.
            if (frame_ == enterAt_) drive_->Hold(kJump);
            if (frame_ == enterAt_ + 30) Leave(false);
            return;
        }
        RandomInput();
        if (frame_ >= leaveAt_) Leave(inLevel);
    }

    void RandomInput() {
        if (frame_ >= nextInput_) {
            // Mostly onwards to the right, now and then back or still.
            ReleaseAll();
            const int way = Roll(10);
            if (way < 6) drive_->Hold(kRight);
            else if (way < 8) drive_->Hold(kLeft);
            if (Roll(3) == 0) drive_->Hold(Roll(2) ? kUp : kDown);
            if (Roll(2) == 0) drive_->Hold(kJump);
            nextInput_ = frame_ + 4 + Roll(20);
        }
        if (Roll(40) == 0) drive_->Hit(kPogo);
        if (Roll(25) == 0) drive_->Hit(kFire);
    }

    void ReleaseAll() {
        for (int key : kMoveKeys) drive_->Release(key);
    }

    // Into a level from the world map, or out of one: completed at its
    // right edge, or by a death.
    void Leave(bool inLevel) {
        if (!inLevel) {
            int cx = 0, cy = 0;
            if (!OpenEntrance(*game->Map, cx, cy)) {
                wantMenu_ = true;  // every level done: the next is a new game
                return;
            }
            ReleaseAll();
            PlaceHero(CellX(cx), CellBottom(cy));
            enterAt_ = frame_ + 2;
            return;
        }
        if (Roll(5) < 2) {
            PlaceHero(CellX(game->Map->MapWidth - 2), game->Player->PosY);
            ++completions_;
        } else {
            KillHero();
        }
        leaveAt_ = frame_ + 60;  // should the hero still be there
    }

    // The try-again question after a death in a level entered from the
    // world map, from its first frame on; either answer.
    void Died() {
        if (deadAt_ < 0) {
            deadAt_ = frame_;
            tryAgain_ = Roll(2) == 0;
            ++deaths_;
        }
        if (frame_ == deadAt_ + 1) drive_->Hit(tryAgain_ ? kEnter : kDown);
        if (!tryAgain_ && frame_ == deadAt_ + 2) drive_->Hit(kEnter);
    }

    void NewGame() {
        game->FreeGame();
        // Every other game with festive snow.
        settings->xmasmode = newGames_++ % 2;
        map_.reset();
        ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 1, 2));
    }

    std::mt19937 rng_{20241226};
    GameDriver* drive_ = nullptr;  // the test's own
    int frame_ = 0, nextInput_ = 0, nextSave_ = 300, leaveAt_ = 0, enterAt_ = -1, deadAt_ = -1;
    bool wantMenu_ = false, tryAgain_ = false;
    // Weak: a level tried again may take the place in memory of the one
    // freed before it.
    std::weak_ptr<TLevelMap> map_;
    std::set<std::string> played_;  // map titles, and whether it snowed
    int newGames_ = 0, entries_ = 0, deaths_ = 0, retries_ = 0, completions_ = 0, mismatches_ = 0;
    int64_t peakObjects_ = 0;
    // The running map's objects when it began, and the most that joined.
    int64_t mapObjects_ = 0, peakGain_ = 0;
    std::string firstMismatch_;
};

} // namespace

TEST_F(SoakTest, PlayingLongWithSavesAndLoadsKeepsMapsObjectsAndMemoryBounded) {
    GameDriver drive(std::numeric_limits<int>::max());
    drive_ = &drive;
    drive_->onFlip = [this](int) { OnFlip(); };
    drive_->onDelay = [this](uint32_t ms) {
        if (ms == 10) drive_->Answer(kAnyKey);
    };
    int gameOvers = 0, levelSaves = 0, worldSaves = 0, savesAfterReturn = 0, slot = 0;
    long baselineKb = -1, growthKb = 0;
    int baselineFrame = 0;
    NewGame();
    while (frame_ < kFrames) {
        const int result = game->LevelLoop(0);
        wantMenu_ = false;
        if (frame_ >= kFrames) break;
        if (result == TGame::LOOP_GAMEOVER || result == TGame::LOOP_WON) {
            gameOvers += result == TGame::LOOP_GAMEOVER ? 1 : 0;
            NewGame();
            continue;
        }
        ASSERT_EQ(result, TGame::LOOP_MENU);
        int cx = 0, cy = 0;
        if (!Hero() && !OpenEntrance(*game->Map, cx, cy)) {
            NewGame();
            continue;
        }
        // Saved and loaded again, as from the menus.
        if (Hero()) {
            ++levelSaves;
        } else {
            ++worldSaves;
            savesAfterReturn += game->WorldMap == game->Map ? 1 : 0;
        }
        slot = (slot + 1) % 6;
        ASSERT_EQ(game->SaveGame("soak", slot), 0);
        ASSERT_EQ(game->LoadGame(slot), 0);
        map_.reset();
        if (baselineKb >= 0) {
            growthKb = std::max(growthKb, ResidentKb() - baselineKb);
        } else if (frame_ >= kWarmUpFrames && played_.size() == 6 && levelSaves > 0 && worldSaves > 0) {
            baselineKb = ResidentKb();
            baselineFrame = frame_;
        }
    }
    EXPECT_EQ(mismatches_, 0) << firstMismatch_;
    // Nothing piles up in a map's list: snow comes one flake a frame and
    // goes once it has fallen through the view; shots, effects and pick-up
    // pictures come and go.
    EXPECT_LT(peakGain_, 400);
    // The run did what it is for, several times over.
    const int times = kSanitized ? 1 : 10;
    EXPECT_GE(deaths_, times);
    EXPECT_GE(retries_, (times + 1) / 2);  // a death either tries again or goes back
    EXPECT_GE(gameOvers, 1);
    EXPECT_GE(completions_, times);
    EXPECT_GE(savesAfterReturn, times);
    EXPECT_GE(levelSaves, times);
    std::printf("soak: %d frames, %d new games, %d level maps played, %d game overs, %d deaths (%d tried again), %d levels left at the edge, %d saves in levels, "
                "%d on the world map (%d after a return), at most %lld objects alive, at most %lld more in a map than at its start, memory %ld kB after frame %d, "
                "%+ld kB at most since\n",
                frame_, newGames_, entries_, gameOvers, deaths_, retries_, completions_, levelSaves, worldSaves, savesAfterReturn,
                static_cast<long long>(peakObjects_), static_cast<long long>(peakGain_), baselineKb, baselineFrame, growthKb);
    if (!kSanitized) {
        // The sanitizer's allocator keeps freed memory back for a while.
        ASSERT_GE(baselineKb, 0) << "no save after the warm-up";
        EXPECT_LE(baselineFrame, kFrames / 2);
        EXPECT_LT(growthKb, kMaxGrowthKb);
    }
}
