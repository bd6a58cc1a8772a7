// Times the game's tick without drawing: the largest level of a copy of the
// sample game with N creatures and items added (N = 0, 100, 200, 400, 800),
// one line per N: "tick objects=N median_ms=X".
//
//   bench_tick [--data DIR] [--frames F] [--warmup W] [--objects N]
//
// DIR is the sample game's Data folder (default: the build's, beside
// tools/); the benchmark works on a copy of it in a temporary folder. Each N
// has a game of its own with the level loaded afresh; the games tick in
// turn, W frames to let the scenes settle, then F frames whose median is
// printed. --objects measures that one N alone.
#include "foundation/GlobalConsts.h"
#include "foundation/Language.h"
#include "foundation/NoiseMaker.h"
#include "foundation/Renderer.h"
#include "foundation/RessourceManager.h"
#include "foundation/Settings.h"
#include "game/Game.h"
#include "incbin/EmbeddedFiles.h"
#include "platform/Graphics.h"
#include "platform/System.h"
#include "world/Level.h"
#include "world/MapItems.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path data;
    std::vector<int> objects = {0, 100, 200, 400, 800};
    int frames = 1000;
    int warmup = 200;
};

// A relative DIR is taken from the folder the benchmark was started in.
bool ParseArgs(int argc, char** argv, const fs::path& started, Options& o) {
    o.data = fs::path(platform::ProgramDir()) / ".." / ".." / "Data";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return false;
        if (a == "--data") o.data = started / argv[++i];
        else if (a == "--frames") o.frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--warmup") o.warmup = std::max(0, std::atoi(argv[++i]));
        else if (a == "--objects") o.objects = {std::max(0, std::atoi(argv[++i]))};
        else return false;
    }
    return true;
}

// The level of the copy with the most cells, as a game path.
std::string LargestLevel() {
    std::string best;
    int64_t cells = -1;
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator("Data/Levels"))
        if (e.path().extension() == ".map") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        TLevel level;
        const std::string url = "Data/Levels/" + p.filename().string();
        level.LoadLevel(url, 0);
        const int64_t n = static_cast<int64_t>(level.MapWidth) * level.MapHeight;
        if (n > cells) {
            cells = n;
            best = url;
        }
    }
    return best;
}

// Map items that make a creature or an item on the skill, in item order,
// split into the two kinds.
void AddableItems(TMapItemDictionary& items, uint8_t skill, std::vector<int>& creatures, std::vector<int>& goodies) {
    for (const auto& [number, item] : items.Items) {
        if (!items.ItemAcceptsSkill(number, skill)) continue;
        const int id = item->ACID;
        if (id >= 3 && id <= 13) creatures.push_back(number);
        else if (id >= 30 && id <= 53) goodies.push_back(number);
    }
}

// Adds n objects to the loaded level through the game's own conversion of
// placements, spread evenly over the empty cells (several to a cell once
// there are more objects than cells), creatures and items taking turns.
// The hero stays the last object.
bool AddObjects(TGame& game, int n, uint8_t skill) {
    if (n == 0) return true;
    std::vector<int> creatures, goodies;
    AddableItems(*game.MapItems, skill, creatures, goodies);
    if (creatures.empty() || goodies.empty()) return false;
    TLevelMap& map = *game.Map;
    std::vector<std::pair<int, int>> cells;
    // The two columns at either edge are the level's exit.
    for (int y = 0; y < map.MapHeight; ++y)
        for (int x = 2; x < map.MapWidth - 2; ++x)
            if (map.GetCollisionID(x, y) == 0) cells.emplace_back(x, y);
    if (cells.empty()) return false;
    map.ActorList.clear();
    for (int k = 0; k < n; ++k) {
        const auto [x, y] = cells[static_cast<size_t>(static_cast<int64_t>(k) * static_cast<int64_t>(cells.size()) / n)];
        const std::vector<int>& kind = k % 2 == 0 ? creatures : goodies;
        auto p = std::make_shared<TActor2>();
        p->ID = kind[static_cast<size_t>(k / 2) % kind.size()];
        p->PosX = x;
        p->PosY = y;
        map.ActorList.push_back(p);
    }
    game.ActorList->Remove(game.Player.get());
    game.ConvertLevelActors(skill);
    return true;
}

double MedianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

int Run(const Options& o) {
    GameConsts = TGlobalConsts::Create();
    if (!platform::OpenGraphics(320, 240, 0, 60, 0)) {
        std::fprintf(stderr, "bench_tick: no graphics\n");
        return 1;
    }
    TRendererPtr rend = TRenderer::Create(-1, -1);
    auto settings = std::make_shared<TSettings>();
    settings->Language = std::make_shared<TLanguage>();
    settings->Language->LoadLanguage("English");
    // No festive snow: the same objects on every day.
    settings->xmasmode = 0;
    platform::SetDateTimeSource([](bool time) { return time ? std::string("12:00:00") : std::string("15 Jun 2024"); });
    TRessourceManagerPtr resman = TRessourceManager::Create();
    TNoiseMakerPtr snd = TNoiseMaker::Create();
    const std::string level = LargestLevel();
    if (level.empty()) {
        std::fprintf(stderr, "bench_tick: no level in %s\n", o.data.string().c_str());
        return 1;
    }
    const uint8_t skill = 2;
    // One game for each N, ticked in turn: whatever else the machine does
    // meanwhile weighs on every N alike.
    std::vector<std::shared_ptr<TGame>> games;
    for (int n : o.objects) {
        std::shared_ptr<TGame> game = TGame::Create(settings, rend, resman, snd);
        if (!game->LoadLevel(level, 1, 0, 0, skill) || !AddObjects(*game, n, skill)) {
            std::fprintf(stderr, "bench_tick: %s cannot be set up\n", level.c_str());
            return 1;
        }
        // The creatures' touches would end the hero's life, and the scene.
        game->Gamestate->GodMode = 1;
        games.push_back(game);
    }
    const TGame::FrameInput idle;
    std::vector<std::vector<double>> ms(games.size());
    for (int f = 0; f < o.warmup + o.frames; ++f) {
        for (size_t i = 0; i < games.size(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            games[i]->TickWorld(idle);
            const auto t1 = std::chrono::steady_clock::now();
            if (f >= o.warmup) ms[i].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    }
    for (size_t i = 0; i < games.size(); ++i) {
        std::printf("tick objects=%d median_ms=%.4f\n", o.objects[i], MedianMs(ms[i]));
        games[i]->FreeGame();
    }
    games.clear();
    platform::CloseGraphics();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Headless: SDL's dummy drivers.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    // The start-up moves into the program's folder.
    std::error_code ec;
    const fs::path started = fs::current_path(ec);
    platform::CoreStartUp(argc, argv);
    RegisterEmbeddedFiles();
    Options o;
    if (!ParseArgs(argc, argv, started, o)) {
        std::fprintf(stderr, "usage: bench_tick [--data DIR] [--frames F] [--warmup W] [--objects N]\n");
        return 2;
    }
    o.data = fs::absolute(o.data, ec);
    if (!fs::is_directory(o.data / "Levels")) {
        std::fprintf(stderr, "bench_tick: no sample game in %s\n", o.data.string().c_str());
        return 1;
    }
    // A copy: nothing the benchmark does touches the user's files.
    std::string tmpl = (fs::temp_directory_path() / "bench_tick.XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "bench_tick: no temporary folder\n");
        return 1;
    }
    const fs::path work = tmpl;
    fs::copy(o.data, work / "Data", fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "bench_tick: cannot copy %s: %s\n", o.data.string().c_str(), ec.message().c_str());
        fs::remove_all(work, ec);
        return 1;
    }
    fs::current_path(work);
    const int rc = Run(o);
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(work, ec);
    return rc;
}
