#include "GameTestUtil.h"

#include "platform/FileSystem.h"
#include "platform/Stream.h"
#include "world/ObjectFactory.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::string Slot(int n) { return "Saves/SaveGame" + std::to_string(n) + ".sav"; }

int32_t IntAt(const std::string& bytes, size_t at) {
    auto s = platform::MemoryStream(bytes.substr(at, 4));
    return s->ReadInt();
}

class GameSavesTest : public GameTest {
protected:
    // A game in Level1 entered from the world map, with a moved hero and
    // some score; Christmas mode, so snow is among the objects.
    void StartInLevel() {
        settings->xmasmode = 1;
        ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
        GameDriver drive;
        game->LeaveWorldMap("Data/Levels/Level1.map");
        ASSERT_TRUE(game->Player && game->WorldMap);
        PlaceHero(100.5f, 80.25f);
        game->Player->VelX = 1.5f;
        game->Gamestate->Score = 1234;
        game->Gamestate->Lives = 4;
        game->Cam->X = 17;
    }
    // Byte offset of the running map's object count in a save (the game
    // state's record is 17 bytes).
    size_t CountOffset(const std::string& name) const {
        platform::BufferStream body;
        game->Map->WriteLevel(&body, 15);
        return 4 + name.size() + 4 + std::string("DATA/LEVELS/LEVEL1.MAP").size() + body.Bytes().size() + 48 + 17;
    }
    // A game in Level1 entered from the world map Data/Levels/Other.map,
    // with game.ini naming the given world map.
    void EnterFromOther(const char* named) {
        GameConsts->LVL_WORLDMAP = named;
        ASSERT_TRUE(game->LoadLevel("Data/Levels/Other.map", 1, 0, 0, 2));
        game->LeaveWorldMap("Data/Levels/Level1.map");
    }
    // The running game saved into the slot as saves were before the parked
    // world map's path was stored: without that path at their end.
    void SaveAsBefore(int slot) {
        ASSERT_EQ(game->SaveGame("old", slot), 0);
        const std::string saved = ReadFile(Slot(slot));
        const std::string path = Int32(21) + "DATA/LEVELS/OTHER.MAP";
        ASSERT_EQ(saved.substr(saved.size() - path.size()), path);
        WriteFile(Slot(slot), saved.substr(0, saved.size() - path.size()));
    }
    // Loading the slot fails and leaves the running game as it was.
    void ExpectRefused(int slot) {
        const TLevelMapPtr map = game->Map;
        const TPlayerPtr hero = game->Player;
        const TLevelMapPtr world = game->WorldMap;
        EXPECT_EQ(game->LoadGame(slot), -1);
        EXPECT_EQ(game->Map, map);
        EXPECT_EQ(game->Player, hero);
        EXPECT_EQ(game->WorldMap, world);
        EXPECT_EQ(game->Gamestate->Player, hero);
    }
};

TEST_F(GameSavesTest, ALoadedGameSavesAgainToTheSameBytesWithTheWorldMapParked) {
    StartInLevel();
    size_t snow = 0;
    for (const auto& o : game->ActorList->Objects()) snow += o->ClassID == 0 ? 1 : 0;
    ASSERT_GT(snow, 0u);
    ASSERT_EQ(game->SaveGame("Mine", 3), 0);
    const std::string saved = ReadFile(Slot(3));
    // Name, then the level path in upper case.
    EXPECT_EQ(saved.substr(0, 8), Int32(4) + "Mine");
    EXPECT_EQ(saved.substr(8, 26), Int32(22) + "DATA/LEVELS/LEVEL1.MAP");
    EXPECT_EQ(IntAt(saved, CountOffset("Mine")), static_cast<int32_t>(game->ActorList->Count() - snow));

    game->FreeGame();
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Level2.map", 1, 0, 0, 2));
    ASSERT_EQ(game->LoadGame(3), 0);
    EXPECT_EQ(game->CurrentLevel, "DATA/LEVELS/LEVEL1.MAP");
    ASSERT_TRUE(game->Player && game->WorldPlayer && game->WorldMap && game->WorldCam);
    EXPECT_NE(game->Player, game->WorldPlayer);
    EXPECT_EQ(game->Gamestate->Player, game->Player);
    EXPECT_EQ(game->Player->GameState, game->Gamestate);
    EXPECT_EQ(game->WorldPlayer->GameState, game->Gamestate);
    EXPECT_TRUE(game->Gamestate->ActionQueue);
    EXPECT_EQ(game->Player->Map, game->Map);
    EXPECT_EQ(game->WorldPlayer->Map, game->WorldMap);
    EXPECT_EQ(game->Gamestate->Score, 1234);
    EXPECT_FLOAT_EQ(game->Player->PosX, 100.5f);
    EXPECT_EQ(game->Cam->X, 17);
    EXPECT_TRUE(game->Map->FTileSet);
    EXPECT_EQ(game->IsInGame(), 1);
    // The hero stays last, and no snow came back.
    EXPECT_EQ(game->ActorList->Objects().back(), game->Player);
    for (const auto& o : game->ActorList->Objects()) EXPECT_NE(o->ClassID, 0);

    ASSERT_EQ(game->SaveGame("Mine", 4), 0);
    EXPECT_EQ(ReadFile(Slot(4)), saved);
}

TEST_F(GameSavesTest, NoObjectOfAGameOutlivesTheNextLoadOrNewGame) {
    // The menu's paths: a save loaded twice, then a new game. Objects refer
    // to their list, so one the game forgets without freeing it leaks.
    StartInLevel();
    ASSERT_EQ(game->SaveGame("x", 0), 0);
    std::vector<std::weak_ptr<TLevelObject>> before;
    auto keep = [&] {
        before.clear();
        for (const TObjectListPtr& list : {game->ActorList, game->WorldActorList})
            if (list)
                for (const TLevelObjectPtr& o : list->Objects()) before.push_back(o);
        ASSERT_FALSE(before.empty());
    };
    auto gone = [&](const char* after) {
        for (const auto& o : before) EXPECT_TRUE(o.expired()) << "an object lives on after " << after;
    };
    keep();
    ASSERT_EQ(game->LoadGame(0), 0);
    gone("loading a save");
    keep();
    ASSERT_EQ(game->LoadGame(0), 0);
    gone("loading it again");
    keep();
    game->FreeGame();
    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    gone("a new game");
    keep();
    game->FreeGame();
    gone("the end of the game");
}

TEST_F(GameSavesTest, TheWorldMapIsSavedOnceAndASaveHoldingItTwiceLoadsAsOne) {
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Level2.map", 1, 0, 0, 2));
    ASSERT_EQ(game->SaveGame("", 0), 0);
    ASSERT_EQ(game->LoadGame(0), 0);
    EXPECT_FALSE(game->WorldMap);
    EXPECT_TRUE(game->Player);

    // On the world map before any level and after a return from one: the
    // same file, the world map in it once.
    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    ASSERT_EQ(game->SaveGame("once", 1), 0);
    const std::string once = ReadFile(Slot(1));
    GameDriver drive;
    game->LeaveWorldMap("Data/Levels/Level1.map");
    game->ReturnToWorldMap(0);
    ASSERT_EQ(game->WorldMap, game->Map);
    ASSERT_EQ(game->SaveGame("once", 1), 0);
    ASSERT_TRUE(ReadFile(Slot(1)) == once);
    EXPECT_EQ(once.substr(8, 28), Int32(24) + "DATA/LEVELS/WORLDMAP.MAP");

    // Saves written before held it a second time as the parked map: the
    // running map's body, camera, count and records again.
    platform::BufferStream body;
    game->Map->WriteLevel(&body, 15);
    const size_t bodyAt = 8 + 28, countAt = bodyAt + body.Bytes().size() + 48 + 17;
    const std::string twice = once + once.substr(bodyAt, body.Bytes().size() + 48) + once.substr(countAt);
    WriteFile(Slot(2), twice);
    ASSERT_EQ(game->LoadGame(2), 0);
    ASSERT_TRUE(game->Map && game->Player);
    EXPECT_EQ(game->Map->Title, "World Map");
    EXPECT_FALSE(game->WorldMap);
    EXPECT_FALSE(game->WorldPlayer);
    EXPECT_FALSE(game->WorldActorList);
    EXPECT_EQ(game->Gamestate->Player, game->Player);
    ASSERT_EQ(game->SaveGame("once", 3), 0);
    EXPECT_TRUE(ReadFile(Slot(3)) == once);
    // Its levels are entered and left as from any world map.
    game->LeaveWorldMap("Data/Levels/Level1.map");
    EXPECT_TRUE(Hero());
    EXPECT_EQ(game->WorldMap->Title, "World Map");
    game->ReturnToWorldMap(0);
    EXPECT_EQ(game->Map, game->WorldMap);

    // A parked map that differs from the running one is a map of its own.
    std::string other = twice;
    const size_t titleAt = twice.find("World Map", countAt);
    ASSERT_NE(titleAt, std::string::npos);
    other.replace(titleAt, 9, "Other Map");
    WriteFile(Slot(4), other);
    ASSERT_EQ(game->LoadGame(4), 0);
    ASSERT_TRUE(game->WorldMap && game->WorldPlayer);
    EXPECT_NE(game->WorldMap, game->Map);
    EXPECT_EQ(game->WorldMap->Title, "Other Map");
}

TEST_F(GameSavesTest, RoundsOfSavingOnTheWorldMapAndEnteringALevelLeaveNoMapOrObjectBehind) {
    // Objects refer to their list and map, the hero to the game state: a
    // map dropped without freeing it lives on, unreachable.
    auto live = [] {
        return std::array<int64_t, 3>{TLiveCount<TLevel>::Live(), TLiveCount<TObjectList>::Live(),
                                      TLiveCount<TLevelObject>::Live()};
    };
    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    GameDriver drive;
    auto round = [&] {
        game->LeaveWorldMap("Data/Levels/Level1.map");
        ASSERT_TRUE(Hero());
        game->ReturnToWorldMap(0);
        ASSERT_EQ(game->SaveGame("round", 0), 0);
        ASSERT_EQ(game->LoadGame(0), 0);
    };
    round();
    const auto settled = live();
    for (int i = 0; i < 4; ++i) round();
    EXPECT_EQ(live(), settled);

    // A map parked over a parked one: the one before is freed.
    game->LeaveWorldMap("Data/Levels/Level1.map");
    const std::weak_ptr<TLevelMap> world = game->WorldMap;
    const std::weak_ptr<TPlayer> worldHero = game->WorldPlayer;
    game->LeaveWorldMap("Data/Levels/Level2.map");
    EXPECT_TRUE(world.expired());
    EXPECT_TRUE(worldHero.expired());
    game->FreeGame();
    EXPECT_EQ(live(), (std::array<int64_t, 3>{0, 0, 0}));
}

TEST_F(GameSavesTest, EverySlotHasItsOwnFileAndAFailedSaveKeepsTheOldOne) {
    EXPECT_EQ(game->SaveGame("nothing", 0), -1);  // no level loaded
    EXPECT_EQ(platform::GetFileType("Saves/SaveGame0.sav"), platform::FileType::None);
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Level2.map", 1, 0, 0, 2));
    for (int slot = 0; slot < 6; ++slot) {
        game->Gamestate->Score = 100 + slot;
        ASSERT_EQ(game->SaveGame("slot " + std::to_string(slot), slot), 0);
    }
    for (int slot = 0; slot < 6; ++slot) {
        ASSERT_EQ(game->LoadGame(slot), 0);
        EXPECT_EQ(game->Gamestate->Score, 100 + slot);
    }
    const std::string old = ReadFile(Slot(2));
    // The temporary file cannot be made: the save fails and says so.
    ASSERT_TRUE(platform::CreateDirectory(Slot(2) + ".tmp" + std::to_string(::getpid())));
    game->Gamestate->Score = 999;
    EXPECT_EQ(game->SaveGame("lost", 2), -1);
    EXPECT_EQ(ReadFile(Slot(2)), old);
    // A missing slot, or one that is no file, leaves the game alone.
    ExpectRefused(6);
    ASSERT_TRUE(platform::CreateDirectory(Slot(7)));
    ExpectRefused(7);
}

TEST_F(GameSavesTest, DamagedSavesAreRefusedAndLeaveTheRunningGame) {
    StartInLevel();
    ASSERT_EQ(game->SaveGame("x", 0), 0);
    const std::string good = ReadFile(Slot(0));
    // Where the running map's part ends: a save without the world map.
    const TLevelMapPtr world = game->WorldMap;
    game->WorldMap = nullptr;
    ASSERT_EQ(game->SaveGame("x", 5), 0);
    game->WorldMap = world;
    const size_t runEnd = ReadFile(Slot(5)).size();
    ASSERT_LT(runEnd, good.size());
    // The world map's records end before its path: there saves from before
    // the path was stored end.
    const size_t worldEnd = good.size() - 4 - std::string("DATA/LEVELS/WORLDMAP.MAP").size();

    for (size_t cut = 0; cut < good.size(); cut += cut < 200 ? 1 : 97) {
        if (cut == runEnd || cut == worldEnd) continue;
        SCOPED_TRACE(cut);
        WriteFile(Slot(1), good.substr(0, cut));
        ExpectRefused(1);
    }
    for (size_t cut : {good.size() - 1, runEnd - 1, runEnd + 1, worldEnd - 1, worldEnd + 1, worldEnd + 4}) {
        SCOPED_TRACE(cut);
        WriteFile(Slot(1), good.substr(0, cut));
        ExpectRefused(1);
    }

    const size_t count = CountOffset("x");
    const auto patched = [&](size_t at, const std::string& bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown class id", patched(count + 4, Int32(999))},
        {"snow class id", patched(count + 4, Int32(0))},
        {"huge count", patched(count, Int32(std::numeric_limits<int32_t>::max()))},
        {"negative count", patched(count, Int32(-1))},
        {"huge name", patched(0, Int32(std::numeric_limits<int32_t>::max()))},
        {"huge map width", patched(4 + 1 + 4 + 22, Int32(1 << 30))},
        {"not a level", Int32(1) + "x" + Int32(13) + "DATA/GAME.INI" + good.substr(4 + 1 + 4 + 22)},
        {"a folder", Int32(1) + "x" + Int32(4) + "DATA" + good.substr(4 + 1 + 4 + 22)},
        {"no level", Int32(1) + "x" + Int32(0) + good.substr(4 + 1 + 4 + 22)},
        {"a world map outside the levels", good.substr(0, worldEnd) + Int32(13) + "DATA/GAME.INI"},
        {"no world map path", good.substr(0, worldEnd) + Int32(0)},
        {"bytes after the world map's path", good + "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Slot(1), c.bytes);
        ExpectRefused(1);
    }
}

TEST_F(GameSavesTest, ASaveThatCannotBePlayedIsRefusedBeforeTheRunningGameGoes) {
    std::string brokenLevel;
    for (const Unplayable& c : UnplayableLevels({"####", "#@.#", "####"}))
        if (std::string(c.what) == "damaged tile set") brokenLevel = c.level;
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"no hero in the level", [this] { game->ActorList->Remove(game->Player.get()); }},
        {"no hero on the parked world map", [this] { game->WorldActorList->Remove(game->WorldPlayer.get()); }},
        {"a damaged tile set", [this] { game->Map->Tileset = "broken"; }},
        {"a tile set without its picture", [this] { game->WorldMap->Tileset = "nopicture"; }},
        {"a missing background", [this] { game->WorldMap->Background = "nothere"; }},
        {"a level path whose tile set is damaged", [&] { game->CurrentLevel = brokenLevel; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartInLevel();
        c.spoil();
        ASSERT_EQ(game->SaveGame("spoilt", 1), 0);
        game->FreeGame();
        StartInLevel();
        ExpectRefused(1);
        EXPECT_EQ(game->IsInGame(), 1);
        game->FreeGame();
    }
}

TEST_F(GameSavesTest, SavesNamingFilesOutsideDataAreRefusedAsDamaged) {
    StartInLevel();
    ASSERT_EQ(game->SaveGame("x", 0), 0);
    const std::string rest = ReadFile(Slot(0)).substr(4 + 1 + 4 + 22);
    // Real files that the names below would reach.
    std::filesystem::copy_file("Data/Levels/Level1.map", "outside.map");
    const auto withLevel = [&](const std::string& path) { return Int32(1) + "x" + Int32(int32_t(path.size())) + path + rest; };
    for (const std::string& path : {std::string("OUTSIDE.MAP"), std::string("DATA/LEVELS/../../OUTSIDE.MAP"),
                                    platform::CurrentDir() + "/Data/Levels/Level1.map",
                                    std::string("DATA/LEVELS/LEVEL1.MAP\0", 23)}) {
        SCOPED_TRACE(path);
        WriteFile(Slot(1), withLevel(path));
        ExpectRefused(1);
    }
    WriteFile(Slot(1), withLevel("DATA/LEVELS/LEVEL1.MAP"));
    EXPECT_EQ(game->LoadGame(1), 0);  // the same save with its own path loads
    game->FreeGame();

    // Names in the saved map: the same files by a way out of their folder.
    StartInLevel();
    const TLevelMapPtr map = game->Map;
    const std::string tileset = map->Tileset, background = map->Background;
    const struct {
        std::string* field;
        std::string value;
    } names[] = {
        {&map->Tileset, "../Tileset/" + tileset},
        {&map->Background, "../Backgrounds/" + background},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.value);
        const std::string kept = *n.field;
        *n.field = n.value;
        ASSERT_EQ(game->SaveGame("x", 2), 0);
        *n.field = kept;
        ExpectRefused(2);
    }
}

TEST_F(GameSavesTest, SpeedsPositionsAndCameraStepsFromASaveAreBounded) {
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Level2.map", 1, 0, 0, 2));
    game->Player->VelX = 1e30f;
    game->Player->VelY = std::numeric_limits<float>::quiet_NaN();
    game->Player->Gravity = -1e30f;
    game->Player->PosX = std::numeric_limits<float>::infinity();
    game->Player->X = std::numeric_limits<int32_t>::max();
    game->Cam->ScrollStep = std::numeric_limits<int32_t>::max();
    game->Cam->LevelWidth = std::numeric_limits<int32_t>::max();
    // Frame numbers beyond the strips, on both sides.
    for (const TLevelObjectPtr& o : game->ActorList->Objects())
        if (auto* v = dynamic_cast<TVisibleObject*>(o.get())) v->PicNum = v == game->Player.get() ? 1 << 30 : -7;
    ASSERT_EQ(game->SaveGame("fast", 0), 0);
    ASSERT_EQ(game->LoadGame(0), 0);
    ASSERT_TRUE(game->Player);
    EXPECT_LE(std::fabs(game->Player->VelX), 64.0f);
    EXPECT_EQ(game->Player->VelY, 0.0f);
    EXPECT_GE(game->Player->Gravity, -64.0f);
    EXPECT_EQ(game->Player->PosX, 0.0f);
    EXPECT_LE(game->Player->X, 1 << 24);
    EXPECT_LE(game->Cam->ScrollStep, 256);
    EXPECT_LE(game->Cam->LevelWidth, 1 << 24);
    size_t pictures = 0;
    for (const TLevelObjectPtr& o : game->ActorList->Objects()) {
        auto* v = dynamic_cast<TVisibleObject*>(o.get());
        if (!v || !v->Pic) continue;
        ++pictures;
        EXPECT_GE(v->PicNum, 0) << o->ClassID;
        EXPECT_LT(v->PicNum, v->Pic->Frames()) << o->ClassID;
    }
    EXPECT_GT(pictures, 1u);
    // A frame of movement ends, in few sub-steps.
    game->Player->AirMove();
    EXPECT_TRUE(std::isfinite(game->Player->PosX));
}

} // namespace

namespace {

// The world map of the sample game under a name of its own.
void CopyWorldMapTo(const std::string& level) {
    std::filesystem::copy_file(std::filesystem::path(QUORVANE_TEST_DATA) / "Levels" / "WorldMap.map", level);
}

} // namespace

TEST_F(GameSavesTest, TheWorldMapPlayedTravelsWithTheGameThroughSavesAndBack) {
    // A world map that game.ini does not name: none named (the new-game
    // dialog chose it) or another one.
    CopyWorldMapTo("Data/Levels/Other.map");
    GameDriver drive;
    for (const char* named : {"", "WorldMap"}) {
        SCOPED_TRACE(named);
        ASSERT_NO_FATAL_FAILURE(EnterFromOther(named));
        ASSERT_EQ(game->SaveGame("in a level", 0), 0);
        ASSERT_EQ(game->LoadGame(0), 0);
        // Back on it, its own path is the one that retries, debug key R and
        // the next save take.
        game->ReturnToWorldMap(0);
        EXPECT_EQ(game->CurrentLevel, "DATA/LEVELS/OTHER.MAP");
        ASSERT_EQ(game->SaveGame("on the world map", 1), 0);
        ASSERT_EQ(game->LoadGame(1), 0);
        EXPECT_EQ(game->CurrentLevel, "DATA/LEVELS/OTHER.MAP");
        // A level entered after that load goes back to it as well.
        game->LeaveWorldMap("Data/Levels/Level2.map");
        ASSERT_EQ(game->SaveGame("in another level", 2), 0);
        ASSERT_EQ(game->LoadGame(2), 0);
        game->ReturnToWorldMap(0);
        EXPECT_EQ(game->CurrentLevel, "DATA/LEVELS/OTHER.MAP");
        game->FreeGame();
    }
}

TEST_F(GameSavesTest, SavesWithoutTheWorldMapsPathLoadAndNeverLeadToASaveThatCannot) {
    // Saves from before end with the parked world map's records. game.ini's
    // world map stands in for its path only when it is the map parked;
    // otherwise, with two levels alike (Other and WorldMap), the way back is
    // a world map without a path, which no save takes for a level, while in
    // the level the game saves as before.
    CopyWorldMapTo("Data/Levels/Other.map");
    WriteLevel("Small", {"....", ".@..", "####"});
    const struct {
        const char* named;
        const char* back;
    } cases[] = {
        {"WorldMap", "Data/Levels/WorldMap.map"},  // the same map under the name game.ini gives
        {"Small", ""},
        {"Missing", ""},
        {"", ""},
    };
    GameDriver drive;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        ASSERT_NO_FATAL_FAILURE(EnterFromOther(c.named));
        ASSERT_NO_FATAL_FAILURE(SaveAsBefore(0));
        ASSERT_EQ(game->LoadGame(0), 0);
        EXPECT_EQ(game->CurrentLevel, "DATA/LEVELS/LEVEL1.MAP");
        // In the level the game saves again, with its world map parked as
        // the save held it, and whose path is as unknown as it was there.
        ASSERT_EQ(game->SaveGame("in the level", 2), 0);
        ASSERT_EQ(game->LoadGame(2), 0);
        ASSERT_TRUE(game->WorldMap);
        game->ReturnToWorldMap(0);
        EXPECT_EQ(StoredLevelPath(game->CurrentLevel), StoredLevelPath(c.back));
        ASSERT_EQ(game->Map->Title, "World Map");
        if (*c.back) {
            ASSERT_EQ(game->SaveGame("new", 1), 0);
            EXPECT_EQ(game->LoadGame(1), 0);
        } else {
            WriteFile(Slot(1), "kept");
            EXPECT_EQ(game->SaveGame("new", 1), -1);
            EXPECT_TRUE(ReadFile(Slot(1)) == "kept");
        }
        game->FreeGame();
    }
}

TEST_F(GameSavesTest, ASaveWithoutTheWorldMapsPathTakesTheOneLevelThatIsThatMap) {
    // The new-game chooser's world map under a title of its own: the only
    // level with the parked map's title, size and tile set is the way back
    // from a save of before, and the game saves and loads there again.
    CopyWorldMapTo("Data/Levels/Other.map");
    {
        TLevelMap other;
        ASSERT_EQ(other.TryLoadLevel("Data/Levels/Other.map", 0), "");
        other.Title = "Other World";
        ASSERT_EQ(other.SaveLevel("Data/Levels/Other.map", 15), 0);
    }
    GameDriver drive;
    for (const char* named : {"", "Missing"}) {
        SCOPED_TRACE(named);
        ASSERT_NO_FATAL_FAILURE(EnterFromOther(named));
        ASSERT_NO_FATAL_FAILURE(SaveAsBefore(0));
        ASSERT_EQ(game->LoadGame(0), 0);
        game->ReturnToWorldMap(0);
        EXPECT_EQ(StoredLevelPath(game->CurrentLevel), "DATA/LEVELS/OTHER.MAP");
        ASSERT_EQ(game->SaveGame("on the world map", 1), 0);
        ASSERT_EQ(game->LoadGame(1), 0);
        EXPECT_EQ(game->Map->Title, "Other World");
        game->FreeGame();
    }
}

TEST_F(GameSavesTest, AGameInALevelOutsideTheLevelFolderIsNotReportedAsSaved) {
    // Loading takes only levels of Data/Levels: a save of any other level
    // fails and says so, and the slot keeps what it held.
    std::filesystem::create_directories("Elsewhere");
    std::filesystem::copy_file("Data/Levels/Level1.map", "Elsewhere/Level1.map");
    for (const std::string& level : {std::string("Elsewhere/Level1.map"), platform::AbsolutePath("Elsewhere/Level1.map"),
                                     std::string("Data/Levels/../../Elsewhere/Level1.map")}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(game->LoadLevel(level, 1, 0, 0, 2));
        WriteFile(Slot(0), "kept");
        EXPECT_EQ(game->SaveGame("outside", 0), -1);
        EXPECT_TRUE(ReadFile(Slot(0)) == "kept");
    }
    // A level of the folder by the absolute path the new-game dialog gives:
    // stored relative, and loaded again.
    ASSERT_TRUE(game->LoadLevel(platform::AbsolutePath("Data/Levels/Level1.map"), 1, 0, 0, 2));
    ASSERT_EQ(game->SaveGame("inside", 0), 0);
    ASSERT_EQ(game->LoadGame(0), 0);
    EXPECT_EQ(game->CurrentLevel, "DATA/LEVELS/LEVEL1.MAP");
}

TEST_F(GameSavesTest, ASaveDeclaringHugeMapsCostsOnlyTheLayersItStores) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    // Two maps of 4096 x 4096 cells that store no layer: a save of a few
    // hundred bytes, whose four layers a map would take 256 MB for.
    TLevelMap huge;
    huge.MapWidth = huge.MapHeight = LEVEL_MAX_SIDE;
    huge.Tileset = "sample";
    platform::BufferStream map;
    huge.WriteLevel(&map, 0);
    TCamera().WriteState(map);
    TGameState state;
    state.Init(2);
    platform::BufferStream head;
    head.WriteString("huge");
    head.WriteString("DATA/LEVELS/LEVEL1.MAP");
    head.WriteBytes(map.Bytes());
    state.WriteState(head);
    const std::string save = head.Bytes() + Int32(0) + map.Bytes() + Int32(0);
    ASSERT_LT(save.size(), 400u);

    // Read in a process of its own (the sound player runs a thread) under a
    // limit of 64 MB above what the process holds.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    size_t pages = 0;
    {
        std::FILE* f = std::fopen("/proc/self/statm", "r");
        ASSERT_TRUE(f);
        ASSERT_EQ(std::fscanf(f, "%zu", &pages), 1);
        std::fclose(f);
    }
    const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (64u << 20);
    const auto readUnderLimit = [&] {
        const rlimit room{limit, limit};
        ::setrlimit(RLIMIT_AS, &room);
        auto s = platform::MemoryStream(save);
        std::_Exit(ReadSaveGameRecords(*s) ? 0 : 1);
    };
    EXPECT_EXIT(readUnderLimit(), ::testing::ExitedWithCode(0), "");
}
