#pragma once

#include "foundation/KeyCodes.h"
#include "foundation/MessageQueue.h"
#include "foundation/NoiseMaker.h"
#include "foundation/Renderer.h"
#include "foundation/RessourceManager.h"
#include "foundation/Settings.h"
#include "game/HighScores.h"
#include "platform/Audio.h"
#include "platform/Image.h"
#include "platform/Stream.h"
#include "world/Camera.h"
#include "world/CollisionPass.h"
#include "world/GameState.h"
#include "world/Level.h"
#include "world/MapItems.h"
#include "world/ObjectList.h"
#include "world/Player.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The game object: everything a running game needs (the level or world map
// being played with its camera, hero and objects, the world map parked
// while a level entered from it runs, the game state, the pictures of the
// progress window, HUD and status screen, the debug switches) and the
// per-frame level loop. The main menu makes one and keeps it for the whole
// run of the program.
//
// The object itself and the level loop live in Game.cpp, loading levels
// and the trips to and from the world map in GameLevel.cpp, drawing the
// running game in GameDraw.cpp.
class TGame {
public:
    virtual ~TGame() = default;

    // Debug switches (debug keys B, N, M, O, Z).
    uint8_t drawback = 1;
    uint8_t drawunder = 1;
    uint8_t drawover = 1;
    uint8_t drawobjects = 1;
    uint8_t drawgrid = 0;  // collision shapes and boxes instead of pictures
    uint8_t greyscale = 0;
    // Record the input into "demo.dmo" while the level loop runs.
    uint8_t RecordDemo = 0;
    // Path of the level last loaded: retries reload it.
    std::string CurrentLevel;
    TRendererPtr Rend;
    TNoiseMakerPtr Snd;
    std::shared_ptr<TSettings> Config;
    TRessourceManagerPtr ResMan;
    platform::Sound EnterLevelSound;
    TMessageListPtr MessageList;
    TGameStatePtr Gamestate;
    std::shared_ptr<THighScoreList> HighScores;
    TMapItemDictionaryPtr MapItems;
    // The full-screen tint: colour and blend mode (4 light, 5 shade).
    uint8_t SRed = 0;
    uint8_t SGreen = 0;
    uint8_t SBlue = 0;
    int32_t BlendMode = 4;
    int32_t debugmode = 0;
    int32_t drawstats = 0;
    int32_t drawfps = 0;
    int32_t xmasmode = 1;
    int32_t FlyMode = 0;
    platform::ImagePtr TitlePic;
    platform::ImagePtr MenuBGPic;
    platform::ImagePtr ProgressPic;  // 6 cells of 48 x 64
    platform::ImagePtr DemoPic;
    platform::ImagePtr EggiePic;     // Christmas hats, 2 cells of 48 x 36
    platform::ImagePtr HUDPic;
    platform::ImagePtr HUDInts;      // digits 0 to 9, 8 x 8 each
    platform::ImagePtr StatusPic;
    platform::ImagePtr KeysPic;      // key gems 0 to 3, 8 x 8 each
    platform::ImagePtr ColPics;      // the 23 collision shapes, 16 x 16 each
    // What is being played: a level or the world map.
    TLevelMapPtr Map;
    TCameraPtr Cam;
    TPlayerPtr Player;
    TObjectListPtr ActorList;  // the hero is its last entry
    platform::ImagePtr BGImage;
    // The world map, parked while a level entered from it runs; after a
    // return they point at the world map running again.
    TLevelMapPtr WorldMap;
    TCameraPtr WorldCam;
    TPlayerPtr WorldPlayer;
    TObjectListPtr WorldActorList;
    platform::ImagePtr WorldBGImage;
    int32_t PauseKey = kKeyP;

    // Level loop results.
    static constexpr int LOOP_MENU = 0;      // Escape: the game stays loaded
    static constexpr int LOOP_HELP = 1;      // F1: help, then the loop again
    static constexpr int LOOP_GAMEOVER = 2;  // the level is freed
    static constexpr int LOOP_WON = 3;       // the level is freed

    // Loads the pictures of the progress window, HUD and status screen (a
    // missing one ends the program) and the map items.
    static std::shared_ptr<TGame> Create(const std::shared_ptr<TSettings>& settings, const TRendererPtr& rend,
                                         const TRessourceManagerPtr& resman, const TNoiseMakerPtr& snd);

    // --- Game.cpp ---
    // 1 when a map with a hero is loaded.
    virtual uint8_t IsInGame();
    // The try-again question after a death in a level entered from the
    // world map: 1 try again, 0 back to the world map.
    virtual uint8_t AskRestart();
    // Drops the running level (its objects' references first).
    virtual int FreeLevel(uint8_t flag);
    // FreeLevel, the game state's references, and the parked world map.
    virtual int FreeGame();
    // Plays the loaded map until the player leaves it: LOOP_MENU, LOOP_HELP,
    // LOOP_GAMEOVER or LOOP_WON. first <> 0 fades the first picture in.
    virtual int LevelLoop(int first);
    virtual int GameLoop();
    // Every actor against every overlapping physics object.
    virtual int CheckCollisions();

    // --- GameLevel.cpp ---
    // The progress window with a cell of ProgressPic on the left
    // (pictureLeft <> 0) or on the right.
    virtual int DrawMessage(const std::string& text, int cell, int pictureLeft);
    // Loads url as the running map, its objects for the skill; 1 when it
    // has a hero.
    virtual uint8_t LoadLevel(const std::string& url, int newGame, int demo, int progress, uint8_t skill);
    virtual int ReturnToWorldMap(uint8_t completed);
    virtual int LeaveWorldMap(const std::string& url);
    virtual int ConvertLevelActors(uint8_t skill);
    virtual std::string GetSkillName(uint8_t skill);
    virtual int IsXmas();
    // What a map needs besides its own file before it can be played, read
    // without ending the program the way the ordinary loaders would: its tile
    // set (picture included) goes into map.FTileSet and its background picture
    // into the cache. "" when both are there, else the file that is not.
    std::string PrepareMap(TLevelMap& map);
    // A level file read and prepared for play; null, with the file that
    // failed, when it cannot be played.
    TLevelMapPtr ReadPlayableMap(const std::string& url, std::string& failed);
    // The language's "could not be read" for the file, shown until a key;
    // logged as well.
    void ShowUnreadable(const std::string& file);

    // --- GameSaves.cpp ---
    // Writes the running game into "Saves/SaveGame<slot>.sav": 0 when
    // written, -1 when not (no level loaded, a level or parked world map
    // whose path no load takes, or the file could not be written; a save
    // that was there stays intact).
    virtual int SaveGame(const std::string& name, int slot);
    // Replaces the running game by the one in the slot: 0 when loaded, -1
    // when the file is missing or damaged (the running game stays as it was).
    virtual int LoadGame(int slot);

    // --- GameDraw.cpp ---
    virtual int DrawParallaxBackground();
    virtual int DrawStatusScreen(int x, int y);
    virtual int DrawHUD(int x, int y);
    // The value's last digit at (x, y), at most digits digits (larger values
    // show nines).
    virtual int DrawHudInt(int value, int x, int y, int digits);
    virtual int DrawHudIntA(int value, int x, int y, int digits);
    virtual int DrawBackgroundLayer();
    virtual int DrawMainLayer();
    virtual int DrawForegroundLayer(uint8_t grid);
    // pass 0: every object; pass 1: the foreground objects again.
    virtual int DrawActors(int pass, uint8_t grid);
    // The whole picture of the running map; the HUD when hud <> 0.
    virtual int DrawLevel(uint8_t hud);
    // DrawLevel with the view left where it is (no camera follow).
    int DrawLevelStill(uint8_t hud);
    // The message list; ages it by one frame.
    virtual int DrawMessages();
    // Puts the view on the hero at once (after loading, retries, returns).
    void SnapCamera();

    // The inputs of one frame as the seven values ActOnInput takes.
    struct FrameInput {
        int right = 0, left = 0, up = 0, down = 0, jump = 0, pogo = 0, fire = 0;
        uint8_t Bits() const;
    };
    // The world's tick of one frame, as the level loop runs it and a demo
    // replays it: the hero's input, collisions, camera, the objects' Act
    // and Update, the tile animation (the level loop then serves one queued
    // action).
    void TickWorld(const FrameInput& in);

protected:
    // --- Hooks of the level loop for demo recording and debug mode, whose
    // own units fill them in; until then they do nothing. ---
    // --- GameDemos.cpp ---
    // A recording covers one map from its first frame fresh from its file
    // (a new game's map, a level entered from the world map, a retry, a
    // restart) until that map is left: the help screen between frames does
    // not break it, a new map or retry starts a new one with its own head,
    // and a return to the world map (whose state no head can tell) ends it.
    // A map outside LEVEL_FOLDER, which no demo could play, is not recorded.
    // At the start of every updated frame: follows that rule while
    // RecordDemo is set, drops the recording when it is not.
    virtual void FollowDemoRecording();
    // Every updated frame: the frame's input bits, while recording.
    virtual void RecordDemoInput(uint8_t input);
    // On every way out of the loop: writes "demo.dmo" (through a temporary
    // file), so that it holds the recording so far or the last one.
    virtual void WriteDemoRecording();
    std::unique_ptr<platform::BufferStream> demoRecording_;
    std::weak_ptr<TLevelMap> demoMap_;   // the map being recorded
    std::weak_ptr<TLevelMap> freshMap_;  // loaded and not played yet
public:
    // Plays a demo file: 1 when a key ended it, else 0. Frees the game.
    virtual int DemoLevelLoop(const std::string& url);
    // The high-score table over "Data/Demos/highscore.dmo"; enterName <> 0
    // asks for the name of a new high score. 1 when a key ended it.
    virtual int HighscoreDemoLoop(int enterName);
    // The eight rows of the table; returns 0.
    virtual int DrawHighScores();
protected:
    // Step 4 and 7 of a frame: the statistics window and the frame-rate box.
    virtual void DrawDebugStats();      // GameDebug.cpp
    virtual void DrawDebugFrameRate();
    // After the refresh: switching debug mode on and its keys.
    virtual void DebugKeys(int savedFrameLimit);

    // The camera follow at the start of DrawLevel.
    void FollowHero();

private:
    FrameInput ReadInput(bool joystick) const;
    // The frame's input, recorded into a running demo, and the tick.
    void UpdateWorld(bool joystick);
    // One frame of a demo under its next input byte (past the end: 0).
    void PlayDemoFrame(platform::Stream& s);
    // Drops the parked world map, its objects' references first, unless it
    // is the map being played; its camera and background stay.
    void FreeWorldMap();
    // One entry of the action queue.
    void RunAction(const std::string& action);
    // The frame's level-exit and death checks; LOOP_* when the loop ends,
    // -1 when it goes on.
    int CheckExitAndDeath(int savedFrameLimit);
    // Retry or return after a death; -1, or a result when the loop ends.
    int AfterDeath();
    // The three drawing layer passes share the visible cells.
    template <typename Fn>
    void ForVisibleCells(Fn&& fn);
    void DrawTile(int tile, float sx, float sy);
    // Closing the window asked the running level loop to end, as Escape does.
    bool quitRequested_ = false;
    // The parked world map's path: CurrentLevel again once it is back.
    std::string worldLevel_;
    TCollisionPass collisions_;
};

using TGamePtr = std::shared_ptr<TGame>;

// The text with every "%1" replaced by value (the placeholder of the
// language's texts).
std::string WithArgument(const std::string& text, const std::string& value);

// Start-up of the game object's unit.
void GameModuleInit();

// The folder of the game's levels, the only one whose files saves and demos
// may name.
inline constexpr const char* LEVEL_FOLDER = "Data/Levels";
// A level's path as saves and demos store it: upper case, relative to the
// program's folder.
std::string StoredLevelPath(const std::string& level);
// Whether a stored level path lies inside LEVEL_FOLDER: saves and demos are
// read only with such levels (a refused path is logged).
bool GameLevelPath(const std::string& stored);
// The world map game.ini names, as a file of LEVEL_FOLDER; "" when it names
// none, or a name that would leave the folder (logged).
std::string NamedWorldMapPath();

// Save slot i's file, "Saves/SaveGame<i>.sav" beside the program.
std::string SaveSlotPath(int slot);
// The records of a save game (maps, cameras, game state, objects), read as
// LoadGame reads them but without the files they name; false for a damaged
// save.
bool ReadSaveGameRecords(platform::Stream& s);

// The head of a demo file: its level path (false when it names no level of
// the game's own), then the game state at the start over Init(2).
bool ReadDemoLevel(platform::Stream& s, std::string& level);
void ReadDemoState(platform::Stream& s, TGameState& state);
// A demo's input byte as the hero's seven inputs: right, left, up, down,
// jump, pogo, fire.
std::array<int, 7> DecodeDemoInput(uint8_t b);

// The music a map names ("Data/Music/"); null, as for a missing file, when
// the name would leave that folder (logged).
platform::Sound MapMusic(TRessourceManager& resman, const TLevel& map);
// The background picture a map names ("Data/Graphics/Backgrounds/"); null
// when it names none.
platform::ImagePtr MapBackground(TRessourceManager& resman, const TLevel& map);
