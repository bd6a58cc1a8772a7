// Loading levels and world maps: the progress window, the objects of the
// placements, a level without a hero, Christmas mode, the world map's flag,
// toggles and markers after a completed level, and freeing a game.
#include "GameTestUtil.h"

#include "platform/FileSystem.h"
#include "world/Effects.h"
#include "world/Goodies.h"
#include "world/ObjectFactory.h"

namespace {

constexpr int kTile = 16;
constexpr int kEnter = 13;

// A closed room with no hero character in it, so a level written from it loads without a player.
const std::vector<std::string> kRoom = {
    "##########", "##########", "##......##", "##......##", "##......##", "##......##", "##########", "##########",
};

} // namespace

TEST_F(GameTest, LoadingShowsTheProgressWindowPlaysTheEnterSoundAndWaitsForIt) {
    GameDriver drive;
    bool window = false, text = false, lastCell = false;
    // Flip numbers count from 0: flips 0 and 1 show the window, 2 to 5 the cells 1 to 4, and 6 the
    // cell 5. The window must be checked during the flip, because later steps draw over it.
    drive.onFlip = [&](int f) {
        if (f == 1) {
            SaveScene("game-progress");
            // The window centred on the screen, picture cell 0 on its left.
            window = Shows(game->ProgressPic, 0, 56, 88);
            int ink = 0;
            // Only the area right of the 48 pixel wide picture is searched: 56 + 48 = 104 up to 56
            // + 208 = 264. Counting pixels in the text colour keeps the check independent of the
            // glyph shapes.
            for (int y = 88; y < 152; ++y)
                for (int x = 104; x < 264; ++x) ink += ScreenRgb(x, y) == Palette(GameConsts->WIN_TEXTCOLOR);
            text = ink > 50;
        }
        if (f == 6) lastCell = Shows(game->ProgressPic, 5, 56, 88);
    };
    // The enter sound plays for a long while; it ends after 20 of the
    // loader's checks.
    game->EnterLevelSound = platform::MakeSound(platform::CreateAudioSample(22050 * 4, 22050, 1, 16), 0);
    drive.onDelay = [&](uint32_t ms) {
        // Stopping the channel is what ends the loader's wait. The count of exactly 20 below shows
        // that the loader keeps checking while the sound plays and goes on as soon as it has
        // stopped.
        if (ms == 5 && drive.SleepsOf(5) == 20) snd->SoundChannel.Stop();
    };
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Level1.map", 1, 0, 1, 2));
    EXPECT_TRUE(window);
    EXPECT_TRUE(text);
    EXPECT_TRUE(lastCell);
    // Twice the window, the cells 1 to 4, then cell 5.
    EXPECT_EQ(drive.Flips(), 7);
    EXPECT_EQ(drive.SleepsOf(80), 6);
    // Stopping leaves the sound as the channel's current one, so this still tells which sound was
    // played last.
    EXPECT_EQ(snd->SoundChannel.Current(), game->EnterLevelSound);
    EXPECT_EQ(drive.SleepsOf(5), 20);

    // The picture on the right.
    platform::Cls();
    // The screen is cleared first, so the window left by loading cannot pass for this one. The
    // picture's left edge is 56 + 208 - 48 = 216.
    game->DrawMessage("Right", 2, 0);
    EXPECT_TRUE(Shows(game->ProgressPic, 2, 56 + 208 - 48, 88));
}

TEST_F(GameTest, LoadingWithoutProgressDrawsNothingPlaysNothingAndNeverWaits) {
    GameDriver drive;
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Level2.map", 1, 1, 0, 2));
    EXPECT_EQ(drive.Flips(), 0);
    EXPECT_EQ(drive.Sleeps(), 0);
    EXPECT_NE(snd->SoundChannel.Current(), game->EnterLevelSound);
    // The level's camera starts clamped and snapped to the hero; its
    // background and music are loaded.
    EXPECT_EQ(game->Cam->X, 32);
    // The level is 320 pixels high and the screen 240; the camera also keeps 32 pixels, two tiles,
    // from the edge, which gives 48. The X of 32 is the same margin on the left.
    EXPECT_EQ(game->Cam->Y, 320 - 240 - 32);
    // This compares identity, so it relies on the resource manager handing out the same object
    // when a name is asked for again.
    EXPECT_EQ(game->BGImage, resman->GetImage("Data/Graphics/Backgrounds/caves.png"));
    EXPECT_EQ(snd->BGMusic, resman->GetSound("Data/Music/caves", 1));
    // Hero and game state refer to each other, and loading has to set both directions.
    EXPECT_EQ(game->Gamestate->Player, game->Player);
    EXPECT_EQ(game->Player->GameState, game->Gamestate);
    EXPECT_EQ(game->Gamestate->Lives, 3);
}

TEST_F(GameTest, EveryMapOfTheSampleGameFindsItsMusicAndBackgroundAndTheEnterSound) {
    EXPECT_TRUE(game->EnterLevelSound);
    for (const char* name : {"WorldMap", "Level1", "Level2"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(game->LoadLevel(std::string("Data/Levels/") + name + ".map", 1, 0, 0, 2));
        EXPECT_FALSE(game->Map->Music.empty());
        EXPECT_TRUE(snd->BGMusic);
        // A background is optional: a map that names none must have no image, and one that names
        // one must have it.
        EXPECT_EQ(game->BGImage != nullptr, !game->Map->Background.empty());
    }
}

TEST_F(GameTest, PlacementsBecomeObjectsForTheSkillWithTheHeroLast) {
    // Ammunition that lies there only while the player runs low.
    auto low = std::make_shared<TMapItem>();
    low->Number = 99;
    low->ACID = 30;
    // 255 has every skill bit set, so ammunition alone decides about item 99: with 0 it becomes an
    // object, with 5 it does not.
    low->Skill = 255;
    low->Direction = 1;
    game->MapItems->Items[99] = low;
    ASSERT_GE(game->MapItems->MaxItem, 99);
    const int kHardSlug = 14;  // skill mask 4

    // Classes are listed in the order of placement, with the hero, class 2, at the end. For skill
    // 2 the slug with mask 4 drops out, since 2 & 4 is 0, and one 7 remains; skill 4 keeps both.
    // The second 30 is item 99.
    const struct {
        uint8_t skill;
        uint8_t ammo;
        std::vector<int> classes;
    } cases[] = {
        {2, 0, {30, 30, 7, 32, 2}},
        {2, 5, {30, 7, 32, 2}},
        {4, 5, {30, 7, 7, 32, 2}},
        {0, 0, {30, 30, 7, 7, 32, 2}},  // no skill bits: every item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.skill) * 100 + c.ammo);
        // Each case starts from an empty game and builds by hand what the conversion works on:
        // map, layers, tile set, camera and object list. Ammo is set after Init, so Init cannot
        // overwrite it.
        game->FreeGame();
        game->Gamestate->Init(2);
        game->Gamestate->Ammo = c.ammo;
        game->Map = TLevelMap::Create();
        game->Map->MapWidth = 20;
        game->Map->MapHeight = 20;
        for (TLayer* l : {&game->Map->BackgroundMap, &game->Map->LevelMap, &game->Map->LevelOverMap, &game->Map->InfoLayer})
            l->Resize(20, 20);
        game->Map->Tileset = "sample";
        game->Map->LoadTileset();
        game->Cam = std::make_shared<TCamera>();
        game->ActorList = std::make_shared<TObjectList>();
        auto place = [&](int x, int y, int id) {
            auto p = std::make_shared<TActor2>();
            p->PosX = x;
            p->PosY = y;
            p->ID = id;
            game->Map->ActorList.push_back(p);
        };
        place(1, 2, 2);                // a first hero, replaced by the later one
        place(2, 2, InfoLink(1, 1));   // a link makes nothing
        place(3, 5, 30);
        place(4, 5, 99);
        place(5, 6, 7);
        place(6, 6, kHardSlug);
        place(7, 6, 32);
        place(7, 9, 2);
        game->ConvertLevelActors(c.skill);

        std::vector<int> classes;
        int heroes = 0;
        for (const TLevelObjectPtr& o : game->ActorList->Objects()) {
            classes.push_back(o->ClassID);
            heroes += dynamic_cast<TPlayer*>(o.get()) != nullptr;
        }
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(heroes, 1);
        ASSERT_TRUE(game->Player);
        EXPECT_EQ(game->ActorList->Objects().back(), game->Player);
        EXPECT_EQ(game->Player->X, 120);  // the later hero, cell (7, 9)
        EXPECT_EQ(game->Player->Y, 159);
        EXPECT_EQ(game->Player->Direction, 1);
        auto objects = game->ActorList->Objects();
        // The first object is the item placed at (3, 5) in all cases, because neither the replaced
        // hero nor the link leaves an object before it.
        auto* ammo = dynamic_cast<TGoodie*>(objects[0].get());
        ASSERT_TRUE(ammo);
        EXPECT_EQ(ammo->X, 56);  // cell (3, 5)
        EXPECT_EQ(ammo->Y, 95);
        EXPECT_EQ(ammo->PosX, 56.0f);  // placed, then prepared
        EXPECT_TRUE(ammo->Pic);
        for (const TLevelObjectPtr& o : objects) {
            if (o->ClassID != 7) continue;
            EXPECT_EQ(dynamic_cast<TActor*>(o.get())->Direction, 0);
        }
    }
}

TEST_F(GameTest, ALevelWithoutHeroSaysSoStaysLoadedAndIsNotEnteredFromTheWorldMap) {
    WriteLevel("NoHero", kRoom);
    GameDriver drive;
    // The message about the missing hero waits for a key. The answer is given beforehand, and one
    // is needed for each message.
    drive.Answer(kEnter);
    EXPECT_EQ(game->LoadLevel("Data/Levels/NoHero.map", 1, 0, 0, 2), 0);
    EXPECT_EQ(drive.Waits(), 1);
    EXPECT_TRUE(game->Map);
    EXPECT_TRUE(game->ActorList);
    EXPECT_FALSE(game->Player);
    EXPECT_EQ(game->IsInGame(), 0);
    // The level loop does not run without a hero.
    const int flips = drive.Flips();
    // The loop has to return before drawing a frame, which the unchanged flip count shows.
    EXPECT_EQ(game->LevelLoop(0), TGame::LOOP_MENU);
    EXPECT_EQ(drive.Flips(), flips);

    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    // Held here to prove that the refused level brings back the very same map and hero, not a
    // newly loaded copy.
    const TLevelMapPtr world = game->Map;
    const TPlayerPtr hero = game->Player;
    drive.Answer(kEnter);
    game->LeaveWorldMap("Data/Levels/NoHero.map");
    EXPECT_EQ(drive.Waits(), 2);
    EXPECT_EQ(game->Map, world);
    EXPECT_EQ(game->Player, hero);
    // The game state's own link to the hero has to be restored as well, not just the game's.
    EXPECT_EQ(game->Gamestate->Player, hero);
    EXPECT_EQ(game->IsInGame(), 1);
}

// The file named as unplayable is the one at fault: a level that names no
// tile set (one cut short reads an empty name) is itself named, not a tile
// set file of no name; a level naming a tile set that is not there names
// that tile set.
TEST_F(GameTest, ALevelThatCannotBePlayedNamesTheFileAtFault) {
    WriteLevel("Named", kRoom);
    TLevelMap m;
    m.LoadLevel("Data/Levels/Named.map", 0);
    m.Tileset = "";
    ASSERT_EQ(m.SaveLevel("Data/Levels/NoName.map", 15), 0);
    m.Tileset = "nothere";
    ASSERT_EQ(m.SaveLevel("Data/Levels/Gone.map", 15), 0);
    WriteFile("Data/Levels/Cut.map", ReadFile("Data/Levels/Named.map").substr(0, 10));
    const struct {
        const char* level;
        const char* named;
    } cases[] = {
        {"Data/Levels/Cut.map", "Data/Levels/Cut.map"},
        {"Data/Levels/NoName.map", "Data/Levels/NoName.map"},
        {"Data/Levels/Gone.map", "Data/Tileset/nothere.til"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        WriteFile("log.txt", "");
        GameDriver drive;
        drive.Answer(kEnter);  // the message
        EXPECT_EQ(game->LoadLevel(c.level, 1, 0, 0, 2), 0);
        EXPECT_EQ(drive.Waits(), 1);
        EXPECT_FALSE(game->Map);
        const std::string log = ReadFile("log.txt");
        EXPECT_NE(log.find("Datei kann nicht gespielt werden: \"" + std::string(c.named) + "\""), std::string::npos)
            << log;
    }
}

TEST_F(GameTest, ChristmasBringsHatsAndSnowOnThreeDaysOrByTheSetting) {
    // The dates sit on both edges: the 24th and 26th count, the 23rd and 27th do not, whatever the
    // year. The June case shows that the setting alone is enough.
    const struct {
        const char* date;
        int setting;
        int xmas;
    } cases[] = {
        {"24 Dec 2024", 0, 1}, {"26 Dec 2023", 0, 1}, {"23 Dec 2024", 0, 0}, {"27 Dec 2024", 0, 0}, {"15 Jun 2024", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        std::string date = c.date;
        // The date is captured by value, because the source can be called after this iteration's
        // string is gone.
        platform::SetDateTimeSource([date](bool time) { return time ? std::string("12:00:00") : date; });
        settings->xmasmode = c.setting;
        TGamePtr g = TGame::Create(settings, rend, resman, snd);
        EXPECT_EQ(g->IsXmas(), c.xmas);
        EXPECT_EQ(g->EggiePic != nullptr, c.xmas == 1);
        ASSERT_TRUE(g->LoadLevel("Data/Levels/Level1.map", 1, 0, 0, 2));
        // The snow maker is expected as the first object, so it does not disturb the rule that the
        // hero comes last.
        EXPECT_EQ(dynamic_cast<TSnowMaker*>(g->ActorList->Objects().front().get()) != nullptr, c.xmas == 1);
        // Objects refer back to their list and map, so letting go of the game alone would not
        // release them.
        g->FreeGame();
    }
}

namespace {

// A small world map: the world-map hero 'w', the entrance of level 7 'E',
// its flag places 'F' (the first one counts) and a boulder 'o' that gives
// way with it, and the entrance of level 8 'e'.
std::vector<std::string> SmallWorld() {
    // Columns and rows count from 0. That puts 'E' at (4, 2), the two 'F' at (6, 2) and (8, 4),
    // 'e' at (8, 2) and 'o' at (3, 4), the cells checked after the return.
    return {
        "############", "############", "##w.E.F.e.##", "##........##",
        "##.o....F.##", "##........##", "############", "############",
    };
}

} // namespace

TEST_F(GameTest, ACompletedLevelFlagsItsPlaceTogglesItsTilesAndClearsItsMarkers) {
    constexpr int kPath = 66, kMound = 71, kBoulder = 70, kHut = 69;
    // The second round writes the same map with 0 in place of the flag markers, so the flag places
    // are plain mounds.
    for (bool flagMarker : {true, false}) {
        SCOPED_TRACE(flagMarker);
        game->FreeGame();
        WriteLevel("Small", SmallWorld(),
                   {{'w', {kPath, 1}},
                    {'E', {kHut, InfoMarker(7, MARKER_ENTRANCE)}},
                    {'F', {kMound, flagMarker ? InfoMarker(7, MARKER_FLAG) : 0}},
                    {'o', {kBoulder, InfoMarker(7, MARKER_TOGGLE)}},
                    {'e', {kHut, InfoMarker(8, MARKER_ENTRANCE)}}});
        ASSERT_TRUE(game->LoadLevel("Data/Levels/Small.map", 1, 0, 0, 2));
        const TLevelMapPtr world = game->Map;
        // The hero stands on the entrance of level 7, and that marker decides which level counts
        // as completed. The path passed to LeaveWorldMap is Level1.map and does not supply the
        // number.
        PlaceHero(CellX(4), CellBottom(2));
        game->Gamestate->Keys = 7;
        GameDriver drive;
        game->LeaveWorldMap("Data/Levels/Level1.map");
        ASSERT_TRUE(Hero());
        EXPECT_EQ(game->Gamestate->Keys, 0);  // key gems belong to one level
        // Set again inside the level, so the check after the return tests the way back and not the
        // reset on entering.
        game->Gamestate->Keys = 1;
        game->ReturnToWorldMap(1);
        ASSERT_EQ(game->Map, world);
        EXPECT_EQ(game->Gamestate->Keys, 0);

        std::vector<TFlag*> flags;
        for (const TLevelObjectPtr& o : game->ActorList->Objects())
            if (auto* fl = dynamic_cast<TFlag*>(o.get())) flags.push_back(fl);
        // Completing level 7 must not touch the markers of level 8, with or without a flag place.
        EXPECT_EQ(world->InfoLayer(8, 2), InfoMarker(8, MARKER_ENTRANCE));
        if (flagMarker) {
            ASSERT_EQ(flags.size(), 1u);
            // The flag stands at a fixed offset from the first flag cell's corner: 96 + 18 = 114
            // and 32 + 1 = 33.
            EXPECT_EQ(flags[0]->X, 6 * kTile + 18);
            EXPECT_EQ(flags[0]->Y, 2 * kTile + 1);
            EXPECT_EQ(world->LevelMap(3, 4), kPath);
            // Entrance, both flag places and toggle of level 7 are cleared, including the second
            // flag place, which gets no flag.
            for (auto [x, y] : {std::pair{4, 2}, {6, 2}, {8, 4}, {3, 4}}) EXPECT_EQ(world->InfoLayer(x, y), 0) << x << "," << y;
        } else {
            // Without a flag place nothing changes: the level can be entered again.
            EXPECT_TRUE(flags.empty());
            EXPECT_EQ(world->LevelMap(3, 4), kBoulder);
            EXPECT_EQ(world->InfoLayer(4, 2), InfoMarker(7, MARKER_ENTRANCE));
            EXPECT_EQ(world->InfoLayer(3, 4), InfoMarker(7, MARKER_TOGGLE));
        }
    }
}

TEST_F(GameTest, FreeingTheGameDropsEveryReferenceOfLevelAndWorldMap) {
    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    // The extra pointers keep both heroes alive after the game drops them, so their own links to
    // the maps can be examined.
    const TPlayerPtr worldHero = game->Player;
    GameDriver drive;
    game->LeaveWorldMap("Data/Levels/Level1.map");
    const TPlayerPtr levelHero = game->Player;
    ASSERT_TRUE(levelHero && levelHero != worldHero);
    const TLevelObjectPtr item = game->ActorList->Objects().front();
    ASSERT_TRUE(item->Map);

    // Frees the running level only. Its hero and objects lose their map link, while the parked
    // world map stays for a later return.
    game->FreeLevel(0);
    EXPECT_FALSE(game->Map);
    EXPECT_FALSE(game->Player);
    EXPECT_FALSE(game->ActorList);
    EXPECT_TRUE(game->Cam);  // left as it was
    EXPECT_FALSE(levelHero->Map);
    EXPECT_FALSE(item->Map);
    EXPECT_TRUE(game->WorldMap);

    game->FreeGame();
    EXPECT_FALSE(game->WorldMap);
    EXPECT_FALSE(game->WorldPlayer);
    EXPECT_FALSE(game->WorldActorList);
    EXPECT_FALSE(worldHero->Map);
    EXPECT_FALSE(game->Gamestate->Player);
    EXPECT_FALSE(game->Gamestate->ActionQueue);
    EXPECT_EQ(game->IsInGame(), 0);
    // With no level loaded the loop has nothing to run and returns at once.
    EXPECT_EQ(game->GameLoop(), 0);
}

TEST_F(GameTest, TheGameObjectComesWithTheHighScoreTable) {
    ASSERT_TRUE(game->HighScores);
    EXPECT_EQ(game->HighScores->Entries.size(), 8u);  // no "scores.dat": the default table
}

TEST_F(GameTest, SkillNamesAreFixedTexts) {
    // Skills are single bits, so 3, which is 1 and 2 together, has no name, and neither has 0.
    const std::pair<int, const char*> names[] = {{1, "Easy"}, {2, "Normal"}, {4, "Hard"}, {0, "???"}, {3, "???"}};
    for (auto [skill, name] : names) EXPECT_EQ(game->GetSkillName(static_cast<uint8_t>(skill)), name);
}

TEST_F(GameTest, MusicNamedOutsideItsFolderIsMissingMusic) {
    // The name reaches a file that exists, by a way out of its folder.
    TLevel map;
    // The path leads back to the same music that "caves" finds below, so the refusal comes from
    // the form of the name and not from an absent file.
    map.Music = "../Music/caves";
    EXPECT_FALSE(MapMusic(*resman, map));
    map.Music = "caves";
    EXPECT_TRUE(MapMusic(*resman, map));
}

TEST(StoredLevelPathTest, WithTheProgramInTheRootFolderAPathKeepsItsFolders) {
    // The root's own name is only its separator: it may not be cut out of
    // the path wherever it stands. A relative path is kept; an absolute one
    // (the file dialog's) loses its leading "/" to become relative to the
    // program's folder, as in any other folder.
    const std::string dir = platform::CurrentDir();
    ASSERT_TRUE(platform::ChangeDir("/"));
    const std::string relative = StoredLevelPath("Data/Levels/Level1.map");
    const std::string absolute = StoredLevelPath("/Data/Levels/Level1.map");
    ASSERT_TRUE(platform::ChangeDir(dir));
    EXPECT_EQ(relative, "DATA/LEVELS/LEVEL1.MAP");
    EXPECT_EQ(absolute, "DATA/LEVELS/LEVEL1.MAP");
}
