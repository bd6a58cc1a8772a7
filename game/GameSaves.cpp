// Save games: the running map, its camera, the game state and every level
// object's record, and the parked world map with its camera, objects and
// path (the path last: saves written before end without it).
#include "game/Game.h"

#include "foundation/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Stream.h"
#include "world/ObjectFactory.h"
#include "world/PhysicsObject.h"
#include "world/TileSet.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr const char* kSaveFolder = "Saves";

// The smallest record: class id, X, Y and Timer.
constexpr int64_t kMinRecordBytes = 16;
// Speeds and gravity from a save are pixels per frame: anything faster
// than this is damage, and would make the air movement take that many
// sub-steps.
constexpr float kMaxSavedSpeed = 64.0f;
// Positions from a save stay far inside the int range, so that box sums
// cannot overflow.
constexpr float kMaxSavedPos = 16777216.0f;

// The records of a list, objects without a record (the snow) left out.
void WriteObjects(platform::Stream& out, const TObjectListPtr& list) {
    std::vector<std::string> records;
    if (list) {
        for (const TLevelObjectPtr& o : list->Objects()) {
            platform::BufferStream record;
            o->WriteState(record);
            if (!record.Bytes().empty()) records.push_back(record.Bytes());
        }
    }
    out.WriteInt(static_cast<int32_t>(records.size()));
    for (const std::string& r : records) out.WriteBytes(r);
}

// Reads through another stream and notes any read that ran past its end: a
// save cut short is damaged, not a game of zeros.
class CheckedReader final : public platform::Stream {
public:
    explicit CheckedReader(platform::Stream& in) : in_(in) {}
    size_t Read(void* buffer, size_t count) override {
        size_t n = in_.Read(buffer, count);
        if (n < count) shortRead = true;
        return n;
    }
    size_t Write(const void*, size_t) override { return 0; }
    int64_t Pos() const override { return in_.Pos(); }
    int64_t Size() const override { return in_.Size(); }
    bool Seek(int64_t pos) override { return in_.Seek(pos); }
    bool shortRead = false;

private:
    platform::Stream& in_;
};

float Bounded(float v, float limit) {
    if (!std::isfinite(v)) return 0.0f;
    return std::clamp(v, -limit, limit);
}

void BoundObject(TLevelObject& o) {
    const auto lim = static_cast<int32_t>(kMaxSavedPos);
    o.X = std::clamp(o.X, -lim, lim);
    o.Y = std::clamp(o.Y, -lim, lim);
    if (auto* p = dynamic_cast<TPhysicsObject*>(&o)) {
        p->Gravity = Bounded(p->Gravity, kMaxSavedSpeed);
        p->CW = Bounded(p->CW, kMaxSavedSpeed);
        p->VelX = Bounded(p->VelX, kMaxSavedSpeed);
        p->VelY = Bounded(p->VelY, kMaxSavedSpeed);
        p->PosX = Bounded(p->PosX, kMaxSavedPos);
        p->PosY = Bounded(p->PosY, kMaxSavedPos);
    }
}

// A camera from a save: its scroll moves a pixel at a time, so a huge step
// towards a far target would hold up a frame for that many steps.
constexpr int32_t kMaxSavedScrollStep = 256;

TCameraPtr ReadCamera(platform::Stream& s) {
    auto cam = std::make_shared<TCamera>();
    cam->ReadState(s);
    const auto lim = static_cast<int32_t>(kMaxSavedPos);
    for (int32_t* v : {&cam->X, &cam->Y, &cam->ScreenWidth, &cam->ScreenHeight, &cam->LevelWidth, &cam->LevelHeight,
                       &cam->newX2, &cam->newY2})
        *v = std::clamp(*v, -lim, lim);
    cam->ScrollStep = std::clamp(cam->ScrollStep, 0, kMaxSavedScrollStep);
    return cam;
}

// One map of a save: body, camera and objects, read whole before anything
// of the running game changes.
struct SavedMap {
    TLevelMapPtr map;
    TCameraPtr cam;
    std::vector<TLevelObjectPtr> objects;
};

bool ReadMapBody(CheckedReader& s, SavedMap& m) {
    m.map = TLevelMap::Create();
    m.map->StructVersion = 4;
    return m.map->ReadLevel(&s) == LEVEL_READ_OK && !s.shortRead;
}

// The cells of two layers over width x height, compared in place: a layer
// that was never written holds zeros, and a large map's layers are far
// bigger than the save that declares them.
bool SameCells(const TLayer& a, const TLayer& b, int width, int height) {
    if (!a.Allocated() && !b.Allocated()) return true;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (a.Get(x, y) != b.Get(x, y)) return false;
    return true;
}

// Whether two maps of a save are one: the same body, camera and records.
bool SameMap(const SavedMap& a, const SavedMap& b) {
    // The body without its layers, then the camera and object records.
    auto head = [](const SavedMap& m) {
        platform::BufferStream s;
        m.map->WriteLevel(&s, 0);
        m.cam->WriteState(s);
        for (const TLevelObjectPtr& o : m.objects) o->WriteState(s);
        return s.Bytes();
    };
    if (head(a) != head(b)) return false;
    const TLevelMap &p = *a.map, &q = *b.map;
    const int w = p.MapWidth, h = p.MapHeight;
    return SameCells(p.BackgroundMap, q.BackgroundMap, w, h) && SameCells(p.LevelMap, q.LevelMap, w, h) &&
           SameCells(p.LevelOverMap, q.LevelOverMap, w, h) && SameCells(p.InfoLayer, q.InfoLayer, w, h);
}

// The hero of a map's objects: the last hero or world-map hero, as loading
// takes it.
TPlayerPtr FindHero(const std::vector<TLevelObjectPtr>& objects) {
    TPlayerPtr hero;
    for (const TLevelObjectPtr& o : objects)
        if (o->ClassID == 1 || o->ClassID == 2)
            if (auto p = std::dynamic_pointer_cast<TPlayer>(o)) hero = p;
    return hero;
}

bool ReadObjects(CheckedReader& s, std::vector<TLevelObjectPtr>& objects) {
    const int32_t count = s.ReadInt();
    if (s.shortRead || count < 0 || count > s.Remaining() / kMinRecordBytes) return false;
    objects.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        TLevelObjectPtr o = CreateObjectFromStream(s);
        // An unknown class leaves the stream at a place no reader can find.
        if (!o || s.shortRead) return false;
        BoundObject(*o);
        objects.push_back(std::move(o));
    }
    return true;
}

// A save's records, read whole before anything of the running game changes.
struct SavedGame {
    std::string level;
    SavedMap run;
    std::shared_ptr<TGameState> state;
    SavedMap world;  // its map null when the save has no world-map part
    // The parked world map's path, which saves hold since it travels with
    // the game; older saves end before it.
    bool hasWorldLevel = false;
    std::string worldLevel;
};

bool ReadSavedGame(platform::Stream& file, SavedGame& g) {
    CheckedReader s(file);
    s.ReadString();  // the save name: the load screen's
    g.level = s.ReadString();
    if (s.shortRead || !ReadMapBody(s, g.run)) return false;
    g.run.cam = ReadCamera(s);
    g.state = std::make_shared<TGameState>();
    g.state->ReadState(s);
    if (s.shortRead || !ReadObjects(s, g.run.objects)) return false;
    if (!s.Eof()) {
        if (!ReadMapBody(s, g.world)) return false;
        g.world.cam = ReadCamera(s);
        if (s.shortRead || !ReadObjects(s, g.world.objects)) return false;
        if (!s.Eof()) {
            // Its path: a string, the file's last field.
            const int32_t n = s.ReadInt();
            if (s.shortRead || n < 0 || n != s.Remaining()) return false;
            g.worldLevel = s.ReadBytes(static_cast<size_t>(n));
            g.hasWorldLevel = true;
        }
        // Saves made on the world map once held it a second time as the
        // parked map: one map, not two.
        if (SameMap(g.world, g.run)) {
            g.world = SavedMap{};
            g.hasWorldLevel = false;
        }
    }
    return true;
}

// A frame number from a save names a frame of the object's own strip.
void BoundFrame(TLevelObject& o) {
    auto* v = dynamic_cast<TVisibleObject*>(&o);
    if (v && v->Pic) v->PicNum = std::clamp(v->PicNum, 0, std::max(v->Pic->Frames() - 1, 0));
}

// The level file at path, null when there is none that reads.
TLevelPtr ReadLevelAt(const std::string& path) {
    if (platform::GetFileType(path) != platform::FileType::File) return nullptr;
    platform::StreamPtr file = platform::OpenStream(path);
    const TLevelPtr map = TLevel::Create();
    if (!file || map->ReadLevelFile(*file, 0) != LEVEL_READ_OK) return nullptr;
    return map;
}

// Saves from before the parked world map's path was stored: game.ini's
// world map when it is the one parked (its size and tile set); else the one
// level of the game with the parked map's size, title, tile set, background
// and music (the new-game chooser's world map); else unknown ("", which no
// later save accepts as a level).
std::string FormerWorldLevel(const TLevel& parked) {
    const auto sizeAndTiles = [&parked](const TLevel& m) {
        return m.MapWidth == parked.MapWidth && m.MapHeight == parked.MapHeight && m.Tileset == parked.Tileset;
    };
    const std::string path = NamedWorldMapPath();
    if (!path.empty()) {
        const TLevelPtr map = ReadLevelAt(path);
        if (map && sizeAndTiles(*map)) return path;
    }
    // The scan passes game.ini's by: read already, it is not the one.
    const std::string named = platform::ResolvePath(path);
    std::string found;
    for (const std::string& file : ListDirectory(LEVEL_FOLDER, {"map"}, 1)) {
        const std::string candidate = std::string(LEVEL_FOLDER) + "/" + file;
        if (candidate == named) continue;
        const TLevelPtr map = ReadLevelAt(candidate);
        if (!map || !sizeAndTiles(*map) || map->Title != parked.Title || map->Background != parked.Background ||
            map->Music != parked.Music)
            continue;
        // Two such levels: which one was played is not known.
        if (!found.empty()) return "";
        found = candidate;
    }
    return found;
}

} // namespace

bool ReadSaveGameRecords(platform::Stream& s) {
    SavedGame saved;
    return ReadSavedGame(s, saved);
}

std::string SaveSlotPath(int slot) { return std::string(kSaveFolder) + "/SaveGame" + std::to_string(slot) + ".sav"; }

int TGame::SaveGame(const std::string& name, int slot) {
    if (!Map || !Cam || !Gamestate) return -1;
    // Back on the world map it is the running map, written once below.
    const bool parked = WorldMap && WorldMap != Map;
    const std::string level = StoredLevelPath(CurrentLevel);
    // "" when a save from before did not tell it: such a save loads again,
    // and so does this one, written as that one was, without the path.
    const std::string worldLevel = parked ? StoredLevelPath(worldLevel_) : "";
    // Loading takes only the game's own levels, and the running one from its
    // file: a save naming any other would be written and never load.
    if (!GameLevelPath(level) || platform::GetFileType(level) != platform::FileType::File ||
        (!worldLevel.empty() && !GameLevelPath(worldLevel)))
        return -1;
    platform::BufferStream out;
    out.WriteString(name);
    out.WriteString(level);
    Map->WriteLevel(&out, 15);
    Cam->WriteState(out);
    Gamestate->WriteState(out);
    WriteObjects(out, ActorList);
    if (parked) {
        WorldMap->WriteLevel(&out, 15);
        if (WorldCam) {
            WorldCam->WriteState(out);
        } else {
            TCamera().WriteState(out);
        }
        WriteObjects(out, WorldActorList);
        // Readers from before stop after the world map's records.
        if (!worldLevel.empty()) out.WriteString(worldLevel);
    }
    if (platform::GetFileType(platform::ResolvePath(kSaveFolder)) != platform::FileType::Directory)
        platform::CreateDirectory(kSaveFolder);
    return platform::WriteFileAtomic(platform::ResolvePath(SaveSlotPath(slot)), out.Bytes()) ? 0 : -1;
}

int TGame::LoadGame(int slot) {
    if (platform::GetFileType(SaveSlotPath(slot)) != platform::FileType::File) return -1;
    platform::StreamPtr file = platform::OpenStream(SaveSlotPath(slot));
    if (!file) return -1;
    SavedGame saved;
    if (!ReadSavedGame(*file, saved)) return -1;
    const std::string& level = saved.level;
    const SavedMap &run = saved.run, &world = saved.world;
    const std::shared_ptr<TGameState>& state = saved.state;
    std::string failed;
    // Retries reload the level from the stored path: one of the game's own.
    if (!GameLevelPath(level) || !ReadPlayableMap(level, failed)) return -1;
    // Playable only with a hero on each map, the parked world map's too (the
    // level's edge goes back to it), and every file the maps need: the
    // ordinary loaders would end the program over a missing one.
    const TPlayerPtr runHero = FindHero(run.objects);
    const TPlayerPtr worldHero = world.map ? FindHero(world.objects) : nullptr;
    if (!runHero || (world.map && !worldHero)) return -1;
    if (!PrepareMap(*run.map).empty() || (world.map && !PrepareMap(*world.map).empty())) return -1;
    // The parked world map's path becomes the running one's on the way back.
    std::string worldLevel;
    if (saved.hasWorldLevel) {
        worldLevel = saved.worldLevel;
        if (!GameLevelPath(worldLevel)) return -1;
    } else if (world.map) {
        worldLevel = runHero->ClassID == 1 ? level : FormerWorldLevel(*world.map);
    }

    // The whole save is read: only now does the running game go.
    FreeGame();
    CurrentLevel = level;
    Map = run.map;
    Cam = run.cam;
    Snd->LoadMusic(MapMusic(*ResMan, *Map));
    BGImage = MapBackground(*ResMan, *Map);
    Gamestate = state;
    Gamestate->ActionQueue = std::make_shared<TActionQueue>();

    // Fills a list in the file's order; its hero joins the game state first.
    auto fill = [this](const SavedMap& m, const TPlayerPtr& hero, TObjectListPtr& list) {
        list = std::make_shared<TObjectList>();
        hero->GameState = Gamestate;
        for (const TLevelObjectPtr& o : m.objects) {
            o->Init(m.map, Snd, m.cam, ResMan, list);
            o->LoadSounds();
            o->LoadSprites();
            BoundFrame(*o);
            list->AddLast(o);
        }
    };
    Player = runHero;
    fill(run, Player, ActorList);
    Gamestate->Player = Player;

    if (world.map) {
        WorldMap = world.map;
        WorldCam = world.cam;
        worldLevel_ = worldLevel;
        WorldBGImage = MapBackground(*ResMan, *WorldMap);
        WorldPlayer = worldHero;
        fill(world, WorldPlayer, WorldActorList);
    } else {
        WorldCam = nullptr;
        WorldBGImage = nullptr;
    }
    return 0;
}
