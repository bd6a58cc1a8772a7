// Loading levels and world maps, their objects, and the trips from the
// world map into a level and back.
#include "game/Game.h"

#include "foundation/GlobalConsts.h"
#include "foundation/IniParser.h"
#include "foundation/Log.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "world/Effects.h"
#include "world/ObjectFactory.h"

namespace {

// The progress window's size and, on the default screen, its picture's place.
constexpr int kProgressW = 208;
constexpr int kProgressH = 64;
constexpr float kProgressPicX = 56;
constexpr float kProgressPicY = 88;
// Pause after each step of a level's loading, in milliseconds.
constexpr uint32_t kProgressPause = 80;
// The enter sound is waited for, but a sound that never ends holds no
// level back for longer than this.
constexpr uint32_t kEnterSoundLimit = 30000;

constexpr int kClassAmmo = 30;

std::string BackgroundPath(const std::string& name) { return "Data/Graphics/Backgrounds/" + name + ".png"; }

} // namespace

std::string WithArgument(const std::string& text, const std::string& value) { return ReplaceAll(text, "%1", value); }

std::string StoredLevelPath(const std::string& level) {
    std::string path = UpperAscii(level);
    // The program runs in its own folder, from which relative paths start
    // and absolute ones (the file dialog's) are made.
    std::string dir = UpperAscii(platform::CurrentDir());
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    if (dir.empty()) {
        // The root: its name is only the separator, which every folder of
        // the path holds; just an absolute path's first one is the root's.
        if (!path.empty() && (path[0] == '/' || path[0] == '\\')) path.erase(0, 1);
        return path;
    }
    bool removed = false;
    for (size_t at; (at = path.find(dir)) != std::string::npos; removed = true) path.erase(at, dir.size());
    // The separator that followed the folder.
    if (removed && !path.empty()) path.erase(0, 1);
    return path;
}

bool GameLevelPath(const std::string& stored) { return AcceptDataName(stored, stored, LEVEL_FOLDER); }

std::string NamedWorldMapPath() {
    const std::string& name = GameConsts->LVL_WORLDMAP;
    const std::string path = std::string(LEVEL_FOLDER) + "/" + name + ".map";
    return !name.empty() && AcceptDataName(name, path) ? path : "";
}

platform::Sound MapMusic(TRessourceManager& resman, const TLevel& map) {
    const std::string path = "Data/Music/" + map.Music;
    if (map.Music.empty() || !AcceptDataName(map.Music, path)) return nullptr;
    return resman.GetSound(path, 1);
}

platform::ImagePtr MapBackground(TRessourceManager& resman, const TLevel& map) {
    return map.Background.empty() ? nullptr : resman.GetImage(BackgroundPath(map.Background));
}

int TGame::DrawMessage(const std::string& text, int cell, int pictureLeft) {
    const float p = ProgressPic ? static_cast<float>(ProgressPic->Width()) : 48.0f;
    const float x = static_cast<float>(static_cast<int>((Rend->Width - kProgressW) / 2));
    const float y = static_cast<float>(static_cast<int>((Rend->Height - kProgressH) / 2));
    Rend->DrawWindow(x, y, kProgressW, kProgressH);
    const int colour = Rend->GetColorValue();
    Rend->SetColor16(GameConsts->WIN_TEXTCOLOR);
    Rend->DrawTxtRect(text, pictureLeft ? x + p : x, y, kProgressW - p, kProgressH, 1, 1);
    Rend->SetColorValue(colour);
    Rend->DrawImg(ProgressPic, pictureLeft ? x : x + kProgressW - p, y, cell);
    return 0;
}

std::string TGame::PrepareMap(TLevelMap& map) {
    // Whatever fails in the tile set (its name, file or picture), the tile
    // set file is named.
    if (!map.TryLoadTileset().empty()) return map.TileSetPath();
    const std::string background = BackgroundPath(map.Background);
    if (!map.Background.empty() && (!AcceptDataName(map.Background, background) || !ResMan->FindImage(background)))
        return background;
    return "";
}

TLevelMapPtr TGame::ReadPlayableMap(const std::string& url, std::string& failed) {
    failed = url;
    // Only plain files: a device or a pipe could block the read.
    if (url.find('\0') != std::string::npos || platform::GetFileType(url) != platform::FileType::File)
        return nullptr;
    platform::StreamPtr file = OpenFileLogged(url, 0, 0);
    TLevelMapPtr map = TLevelMap::Create();
    if (!file || map->ReadLevelFile(*file, 1) != LEVEL_READ_OK) return nullptr;
    // A level that names no tile set (one cut short reads an empty name) is
    // itself the file at fault.
    if (map->Tileset.empty()) return nullptr;
    failed = PrepareMap(*map);
    return failed.empty() ? map : nullptr;
}

void TGame::ShowUnreadable(const std::string& file) {
    LogWriteLine("Datei kann nicht gespielt werden: \"" + file + "\"");
    Rend->ShowMsg(ReplaceAll(Config->Language->ErrorFileNotReadable, "%FILENAME%", file), 1);
    platform::FlushKeys();
}

uint8_t TGame::LoadLevel(const std::string& url, int newGame, int demo, int progress, uint8_t skill) {
    // A cell of the progress pictures, with the hats over it.
    auto drawProgress = [this](int cell) {
        Rend->DrawImg(ProgressPic, kProgressPicX, kProgressPicY, cell);
        if (EggiePic) Rend->DrawImg(EggiePic, kProgressPicX, kProgressPicY, 1);
    };
    // One step of the loading: its cell shown, then a short pause.
    auto showProgress = [this, progress, &drawProgress](int cell) {
        if (!progress) return;
        drawProgress(cell);
        Rend->Refresh();
        platform::Delay(kProgressPause);
    };

    // Everything the map needs is read before the running one goes: a map
    // that cannot be played leaves the game as it was.
    std::string failed;
    TLevelMapPtr map = ReadPlayableMap(url, failed);
    if (!map) {
        ShowUnreadable(failed);
        return 0;
    }
    FreeLevel(0);
    CurrentLevel = url;
    platform::ImagePtr backdrop = platform::GrabScreenImage();
    Map = map;
    const std::string text = demo ? std::string("DEMO") : WithArgument(Config->Language->MsgEnterMap, Map->Title);

    if (progress) {
        // Twice, so that both screen buffers hold the window.
        for (int i = 0; i < 2; ++i) {
            platform::Cls();
            Rend->DrawImgUnscaled(backdrop, 0, 0, 0);
            DrawMessage(text, 0, 1);
            if (EggiePic) Rend->DrawImg(EggiePic, kProgressPicX, kProgressPicY, 1);
            Rend->Refresh();
        }
        Snd->Resume();
        Snd->PlaySnd(EnterLevelSound);
        platform::Delay(kProgressPause);
    }

    Cam = std::make_shared<TCamera>();
    Cam->SetRes(static_cast<int>(GameConsts->GR_WIDTH), static_cast<int>(GameConsts->GR_HEIGHT));
    Cam->SetMap(Map->MapWidth * GameConsts->TILE_WIDTH, Map->MapHeight * GameConsts->TILE_HEIGHT);
    Cam->SetCamX(0, 1);
    Cam->SetCamY(0, 1);
    Cam->Active = 1;
    showProgress(1);

    BGImage = MapBackground(*ResMan, *Map);
    showProgress(2);

    Snd->LoadMusic(MapMusic(*ResMan, *Map));
    showProgress(3);

    ActorList = std::make_shared<TObjectList>();
    if (IsXmas()) {
        auto snow = std::make_shared<TSnowMaker>();
        snow->Init(Map, Snd, Cam, ResMan, ActorList);
        ActorList->AddLast(snow);
    }
    if (newGame) Gamestate->Init(skill);
    ConvertLevelActors(skill);
    if (!Player) {
        Rend->ShowMsg(Config->Language->ErrorNoPlayer, 1);
        platform::FlushKeys();
        return 0;
    }
    Player->GameState = Gamestate;
    showProgress(4);
    SnapCamera();

    if (progress) {
        // The last cell, into both screen buffers.
        drawProgress(5);
        Rend->Refresh();
        drawProgress(5);
        platform::Delay(kProgressPause);
        const uint32_t since = platform::Millisecs();
        while (Snd->SoundChannel.Playing() && platform::Millisecs() - since < kEnterSoundLimit) platform::Delay(5);
    }
    Gamestate->Player = Player;
    freshMap_ = Map;
    return 1;
}

int TGame::ConvertLevelActors(uint8_t skill) {
    const int tw = GameConsts->TILE_WIDTH, th = GameConsts->TILE_HEIGHT;
    for (const TActor2Ptr& p : Map->ActorList) {
        if (InfoTopByte(p->ID) != 0) continue;
        TLevelObjectPtr o;
        if (MapItems->ItemAcceptsSkill(p->ID, skill)) o = CreateObjectByClassID(MapItems->GetACID(p->ID));
        // Such ammunition lies there only while the player holds less than
        // a full start supply.
        if (MapItems->GetACID(p->ID) == kClassAmmo && MapItems->GetDirection(p->ID) != 0 &&
            Gamestate->Ammo >= GameConsts->DEF_AMMO)
            o = nullptr;
        if (!o) continue;
        o->Init(Map, Snd, Cam, ResMan, ActorList);
        o->LoadSounds();
        o->LoadSprites();
        o->X = static_cast<int32_t>((p->PosX + 0.5) * tw);
        o->Y = (p->PosY + 1) * th - 1;
        if (auto* actor = dynamic_cast<TActor*>(o.get())) actor->Direction = MapItems->GetDirection(p->ID);
        if (auto* physics = dynamic_cast<TPhysicsObject*>(o.get())) physics->Prep();
        if (auto hero = std::dynamic_pointer_cast<TPlayer>(o)) {
            // A later hero replaces an earlier one.
            if (Player) Player->Free();
            Player = hero;
        } else {
            ActorList->AddLast(o);
        }
    }
    // Updated and drawn after every other object.
    if (Player) ActorList->AddLast(Player);
    return 0;
}

int TGame::LeaveWorldMap(const std::string& url) {
    // A map parked before, other than this one, would live on unreachable:
    // its objects and the map refer to each other.
    FreeWorldMap();
    worldLevel_ = CurrentLevel;
    WorldMap = Map;
    WorldCam = Cam;
    WorldPlayer = Player;
    WorldActorList = ActorList;
    WorldBGImage = BGImage;
    Map = nullptr;
    Cam = nullptr;
    Player = nullptr;
    ActorList = nullptr;
    if (!LoadLevel(url, 0, 0, 1, Gamestate->Skill)) {
        // A level that cannot be read or has no hero: the world map again.
        ReturnToWorldMap(0);
        return 0;
    }
    Gamestate->Player = Player;
    Gamestate->Keys = 0;
    Snd->LoadMusic(MapMusic(*ResMan, *Map));
    Snd->PlayMus();
    platform::FlushKeys();
    return 0;
}

int TGame::ReturnToWorldMap(uint8_t completed) {
    if (!WorldMap) return 0;
    FreeLevel(0);
    Map = WorldMap;
    Cam = WorldCam;
    Player = WorldPlayer;
    ActorList = WorldActorList;
    BGImage = WorldBGImage;
    CurrentLevel = worldLevel_;
    Gamestate->Player = Player;
    Gamestate->Keys = 0;

    if (completed && Player) {
        const int tw = GameConsts->TILE_WIDTH, th = GameConsts->TILE_HEIGHT;
        // The entrance the world-map hero still stands on.
        const int n = InfoHigh(Map->GetInfo(Player->X / tw, Player->Y / th));
        bool flagged = false;
        for (int y = 0; y < Map->MapHeight && !flagged; ++y) {
            for (int x = 0; x < Map->MapWidth; ++x) {
                if (Map->InfoLayer(x, y) != InfoMarker(n, MARKER_FLAG)) continue;
                auto flag = std::make_shared<TFlag>();
                flag->Init(Map, Snd, Cam, ResMan, ActorList);
                flag->LoadSprites();
                flag->LoadSounds();
                flag->FlyTo(x * tw + 18, y * th + 1);
                ActorList->AddLast(flag);
                flagged = true;
                break;
            }
        }
        if (flagged) {
            // The level's tiles change and its markers go, its entrance
            // among them: it cannot be entered again.
            for (int y = 0; y < Map->MapHeight; ++y) {
                for (int x = 0; x < Map->MapWidth; ++x) {
                    int32_t& info = Map->InfoLayer(x, y);
                    if (info == InfoMarker(n, MARKER_TOGGLE))
                        Map->LevelMap(x, y) = Map->FTileSet->GetToggledTile(Map->LevelMap(x, y));
                    if ((info & ~0xFFF) == InfoMarker(n, 0)) info = 0;
                }
            }
        }
    }
    Snd->LoadMusic(MapMusic(*ResMan, *Map));
    Snd->PlayMus();
    platform::FlushKeys();
    return 0;
}

std::string TGame::GetSkillName(uint8_t skill) {
    switch (skill) {
    case 1: return "Easy";
    case 2: return "Normal";
    case 4: return "Hard";
    default: return "???";
    }
}

int TGame::IsXmas() {
    if (Config && Config->xmasmode != 0) return 1;
    const std::string day = platform::CurrentDate().substr(0, 6);
    return day == "24 Dec" || day == "25 Dec" || day == "26 Dec" ? 1 : 0;
}
