#include "game/Game.h"

#include "foundation/CloseRoute.h"
#include "foundation/GlobalConsts.h"
#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Log.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "world/AIActor.h"
#include "world/CollisionPictures.h"
#include "world/MapItems.h"
#include "world/MapVarn.h"
#include "world/ObjectFactory.h"

namespace {

// The hero dying: no level exit then.
constexpr int kActionDying = 6;

// Free on every object of a list.
void FreeObjects(const TObjectListPtr& list) {
    if (!list) return;
    for (const TLevelObjectPtr& o : list->Objects()) o->Free();
}

// While the level loop runs, closing the window ends it the way Escape
// does (a key wait that is running then gets a key so that it returns);
// once the loop has let go of its level and its demo recording, the close
// goes on to the handler that was there before (the front end's quit).
class QuitRoute {
public:
    QuitRoute(bool& flag, bool& closed)
        : flag_(flag), route_([&flag, &closed] {
              flag = true;
              closed = true;
              PressEscape(false);
          }) {
        flag = false;
    }
    ~QuitRoute() { flag_ = false; }
    QuitRoute(const QuitRoute&) = delete;
    QuitRoute& operator=(const QuitRoute&) = delete;

private:
    bool& flag_;
    const TCloseRoute route_;
};

} // namespace

std::shared_ptr<TGame> TGame::Create(const std::shared_ptr<TSettings>& settings, const TRendererPtr& rend,
                                     const TRessourceManagerPtr& resman, const TNoiseMakerPtr& snd) {
    auto g = std::make_shared<TGame>();
    g->Config = settings;
    g->HighScores = std::make_shared<THighScoreList>();
    LogWrite("Lade HighScores... ");
    g->HighScores->LoadFromFile();
    LogWriteLine("OK");
    g->MapItems = std::make_shared<TMapItemDictionary>();
    g->MapItems->LoadDictionary();
    g->Rend = rend;
    g->Snd = snd;
    g->ResMan = resman;
    g->MessageList = TMessageList::Create(3, 180);
    g->ColPics = LoadCollisionPictures();
    g->ProgressPic = LoadAnimImageLogged("Data/Graphics/progress.png", 48, 64, 0, 6, -1, 1, 1);
    g->DemoPic = LoadImageLogged("Data/Graphics/demo.png", 0, 1, 1);
    if (g->IsXmas()) g->EggiePic = LoadAnimImageLogged("Data/Graphics/hats.png", 48, 36, 0, 2, -1, 1, 1);
    if (resman) g->EnterLevelSound = resman->GetSound("Data/Sounds/EnterLevel", 0);
    g->Gamestate = std::make_shared<TGameState>();
    g->HUDPic = LoadImageLogged("Data/Graphics/hud.png", -1, 1, 1);
    g->HUDInts = LoadAnimImageLogged("Data/Graphics/hud_numbers.png", 8, 8, 0, 10, -1, 1, 1);
    g->StatusPic = LoadImageLogged("Data/Graphics/status.png", -1, 1, 1);
    g->KeysPic = LoadAnimImageLogged("Data/Graphics/status_keys.png", 8, 8, 0, 4, -1, 1, 1);
    return g;
}

uint8_t TGame::IsInGame() { return Player && Map ? 1 : 0; }

int TGame::FreeLevel(uint8_t /*flag*/) {
    if (Player) Player->Free();
    Player = nullptr;
    if (ActorList) {
        FreeObjects(ActorList);
        ActorList = nullptr;
    }
    Map = nullptr;
    return 0;
}

int TGame::FreeGame() {
    FreeLevel(1);
    if (Gamestate) Gamestate->Free();
    FreeWorldMap();
    return 0;
}

void TGame::FreeWorldMap() {
    // Back on the world map the parked fields are the running ones, which
    // are not this call's to free.
    if (WorldPlayer && WorldPlayer != Player) WorldPlayer->Free();
    if (WorldActorList && WorldActorList != ActorList) FreeObjects(WorldActorList);
    WorldPlayer = nullptr;
    WorldActorList = nullptr;
    WorldMap = nullptr;
}

int TGame::GameLoop() { return 0; }

int TGame::CheckCollisions() {
    // Held: the pass must outlive whatever a reaction does to the game.
    TObjectListPtr list = ActorList;
    if (list) collisions_.Run(*list);
    return 0;
}

uint8_t TGame::FrameInput::Bits() const {
    return static_cast<uint8_t>(right * 1 + left * 2 + up * 4 + down * 8 + jump * 16 + pogo * 32 + fire * 64);
}

TGame::FrameInput TGame::ReadInput(bool joystick) const {
    FrameInput in;
    in.right = platform::KeyDown(Config->RightKey) ? 1 : 0;
    in.left = platform::KeyDown(Config->LeftKey) ? 1 : 0;
    in.up = platform::KeyDown(Config->UpKey) ? 1 : 0;
    in.down = platform::KeyDown(Config->DownKey) ? 1 : 0;
    in.jump = platform::KeyDown(Config->JumpKey) ? 1 : 0;
    in.pogo = platform::KeyHit(Config->PogoKey) > 0 ? 1 : 0;
    in.fire = platform::KeyHit(Config->FireKey) > 0 ? 1 : 0;
    if (joystick) {
        // Only the values the keyboard left false; a button hit stays
        // pending while its key was hit.
        if (!in.right) in.right = platform::JoyX() > 0.25f ? 1 : 0;
        if (!in.left) in.left = platform::JoyX() < -0.25f ? 1 : 0;
        if (!in.up) in.up = platform::JoyY() < -0.25f ? 1 : 0;
        if (!in.down) in.down = platform::JoyY() > 0.25f ? 1 : 0;
        if (!in.jump) in.jump = platform::JoyDown(0) ? 1 : 0;
        if (!in.pogo) in.pogo = platform::JoyHit(1) > 0 ? 1 : 0;
        if (!in.fire) in.fire = platform::JoyHit(2) > 0 ? 1 : 0;
    }
    return in;
}

void TGame::UpdateWorld(bool joystick) {
    FollowDemoRecording();
    FrameInput in = ReadInput(joystick);
    RecordDemoInput(in.Bits());
    TickWorld(in);
    if (Gamestate->ActionQueue && Gamestate->ActionQueue->Length > 0) RunAction(Gamestate->ActionQueue->Remove());
}

void TGame::TickWorld(const FrameInput& in) {
    Player->ActOnInput(in.right, in.left, in.up, in.down, in.jump, in.pogo, in.fire);
    CheckCollisions();
    Cam->Update();
    TObjectListPtr list = ActorList;
    list->ForEachOf<TAIActor>([](TAIActor& a) { a.Act(); });
    list->ForEach([](TLevelObject& o) { o.Update(); });
    if (Map->FTileSet) Map->FTileSet->Animate();
}

void TGame::RunAction(const std::string& action) {
    size_t blank = action.find(' ');
    std::string word = blank == std::string::npos ? "" : action.substr(0, blank);
    if (word == "ENTER") {
        DrawLevel(0);
        LeaveWorldMap("Data/Levels/Level" + action.substr(blank + 1) + ".map");
        return;
    }
    DrawLevelStill(Config->HudEnabled);
    DrawMessage(action, 5, 1);
    Rend->Refresh();
    platform::WaitKey();
}

int TGame::CheckExitAndDeath(int savedFrameLimit) {
    // The level's left and right edge. A world map keeps its hero off its
    // edges with its border tiles; should it not, the edge means nothing there.
    const int column = Player->GetPosX() / GameConsts->TILE_WIDTH;
    const bool onWorldMap = dynamic_cast<TMapVarn*>(Player.get()) != nullptr;
    if (!onWorldMap && Player->Action != kActionDying && (column < 2 || column >= Map->MapWidth - 2)) {
        if (WorldMap) {
            ReturnToWorldMap(1);
        } else {
            DrawLevel(0);
            Snd->StopAll();
            FreeLevel(0);
            return LOOP_WON;
        }
    }
    if (!Player->IsDead()) return -1;

    Snd->StopMusic();
    const uint8_t hud = Config->HudEnabled;
    if (Gamestate->Lives == 0) {
        // Slow motion ends before the game-over fade, as before Escape's.
        Rend->SetFrameLimit(savedFrameLimit);
        DrawLevel(hud);
        Rend->ShowMsg(Config->Language->MsgGameover, 1);
        DrawLevel(hud);
        Snd->StopAll();
        ForgetHits();
        Rend->FadeOut(20);
        FreeLevel(0);
        return LOOP_GAMEOVER;
    }
    return AfterDeath();
}

int TGame::AfterDeath() {
    const uint8_t hud = Config->HudEnabled;
    if (!WorldMap || AskRestart()) {
        DrawLevel(hud);
        Gamestate->LoseLife(1);
        Gamestate->Keys = 0;
        FreeLevel(0);
        if (!LoadLevel(CurrentLevel, 0, 0, 1, Gamestate->Skill)) {
            // The level no longer has a hero: back to the world map, or,
            // without one, the game ends here.
            if (!WorldMap) {
                Snd->StopAll();
                FreeLevel(0);
                return LOOP_GAMEOVER;
            }
            ReturnToWorldMap(0);
        } else {
            Gamestate->Player = Player;
            Snd->PlayMus();
        }
    } else {
        DrawLevel(hud);
        Gamestate->LoseLife(1);
        Gamestate->Keys = 0;
        ReturnToWorldMap(0);
    }
    SnapCamera();
    return -1;
}

int TGame::LevelLoop(int first) {
    LogWriteLine("Starte Level-Loop...");
    const uint32_t start = platform::Millisecs();
    int result = -1;
    bool windowClosed = false;
    if (!Player || !Map || !Cam || !ActorList) {
        // Nothing to play (a loaded game without a hero): back to the menu.
        result = LOOP_MENU;
    } else {
        ForgetHits();
        bool paused = false;
        bool status = false;
        const int savedFrameLimit = Rend->FrameLimit;
        QuitRoute quit(quitRequested_, windowClosed);
        Snd->PlayMus();
        // The view follows the hero once after each update of the world and
        // before the first frame of a map fresh from its file, as a demo's
        // replay does; the pictures between updates (back from help, paused,
        // the status screen, a message) leave it be. Else a view gliding
        // after a fast hero runs ahead of the replay's, and so do the
        // creatures it wakes.
        const uint8_t hud = Config->HudEnabled;
        if (Map == freshMap_.lock()) DrawLevel(hud);
        else DrawLevelStill(hud);
        if (first) Rend->FadeIn(20);
        const bool joystick = platform::JoyCount() > 0;
        const TLanguage& lang = *Config->Language;

        while (result < 0) {
            platform::Cls();
            if (!paused && !status) {
                UpdateWorld(joystick);
                DrawLevel(hud);
            } else {
                DrawLevelStill(hud);
            }
            if (drawstats) DrawDebugStats();
            if (paused) Rend->DrawMsg(lang.MsgPaused);
            if (status) DrawStatusScreen(64, 52);
            if (drawfps) DrawDebugFrameRate();
            DrawMessages();
            result = CheckExitAndDeath(savedFrameLimit);
            if (result >= 0) break;
            if (Rend->Refresh()) MessageList->Insert(lang.MsgScreenshot);
            DebugKeys(savedFrameLimit);
            if (platform::KeyHit(PauseKey)) {
                paused = !paused;
                if (paused) Snd->Pause();
                else Snd->Resume();
            }
            if (platform::KeyHit(Config->StatusKey)) status = !status;
            if (platform::KeyHit(kKeyF1)) {
                Snd->StopMusic();
                result = LOOP_HELP;
                break;
            }
            if (platform::KeyHit(kKeyEscape) || quitRequested_) {
                Rend->SetFrameLimit(savedFrameLimit);
                DrawLevelStill(hud);
                Snd->StopAll();
                ForgetHits();
                Rend->FadeOut(20);
                result = LOOP_MENU;
            }
        }
        // Left while paused: the sound player would stay paused for the
        // menus and the next loop, which starts unpaused.
        if (paused) Snd->Resume();
        // Slow motion ends with the loop, whichever way it is left: the
        // menus and every later game run at the normal rate.
        Rend->SetFrameLimit(savedFrameLimit);
        WriteDemoRecording();
    }
    LogWriteLine("Level-Loop nach " + std::to_string((platform::Millisecs() - start) / 1000) +
                 " Sekunden verlassen...");
    if (windowClosed) platform::RequestQuit();
    return result;
}

uint8_t TGame::AskRestart() {
    ForgetHits();
    const TLanguage& lang = *Config->Language;
    const int w = platform::TextWidth(lang.MsgDied) + 14;
    const int h = 64;
    const int x = static_cast<int>((Rend->Width - static_cast<float>(w)) / 2);
    const int y = static_cast<int>((Rend->Height - static_cast<float>(h)) / 2);
    const int colour = Rend->GetColorValue();
    const std::string exitText = WithArgument(lang.MsgExitToMap, "WorldMap");
    int choice = 0;
    int blink = 0;
    for (;;) {
        platform::Cls();
        DrawLevel(0);
        const float fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w);
        Rend->DrawWindow(fx, fy, fw, h);
        Rend->SetColor16(blink < 30 ? 1 : 12);
        Rend->DrawRec(fx + 4, fy + 35 + 14 * choice, fw - 8, 14);
        Rend->SetColor16(GameConsts->WIN_BACKCOLOR);
        Rend->DrawRec(fx + 6, fy + 37 + 14 * choice, fw - 12, 10);
        Rend->SetColor16(GameConsts->WIN_TEXTCOLOR);
        Rend->DrawTxtCentered(lang.MsgDied, fy + 3);
        Rend->DrawTxtRect(Map ? Map->Title : "", fx, fy + 13, fw, 20, 1, 1);
        Rend->DrawTxtCentered(lang.MsgTryAgain, fy + 37);
        Rend->DrawTxtCentered(exitText, fy + 51);
        Rend->SetColorValue(colour);
        Rend->Refresh();

        if (platform::KeyHit(kKeyUp) || platform::KeyHit(kKeyDown)) choice = 1 - choice;
        else if (platform::KeyHit(kKeyEnter)) return choice == 0 ? 1 : 0;
        // A closed window leaves the level through the world map.
        if (quitRequested_) return 0;
        blink = (blink + 1) % 60;
    }
}

void GameModuleInit() {
    static bool done = false;
    if (done) return;
    done = true;
    ObjectsModuleInit();
    MapItemsModuleInit();
}
