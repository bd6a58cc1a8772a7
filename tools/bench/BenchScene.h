#pragma once

// Shared by the benchmark programs: a copy of the sample game to work on,
// the largest level of it, the game object over it with N creatures and
// items added, and medians.

#include "foundation/GlobalConsts.h"
#include "foundation/Language.h"
#include "foundation/NoiseMaker.h"
#include "foundation/Renderer.h"
#include "foundation/RessourceManager.h"
#include "foundation/Settings.h"
#include "game/Game.h"
#include "incbin/EmbeddedFiles.h"
#include "platform/System.h"
#include "platform/floor/BenchArgs.h"
#include "world/Level.h"
#include "world/MapItems.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

// The build's sample game, beside the benchmark programs' folder.
inline fs::path DefaultData() { return fs::path(platform::ProgramDir()) / ".." / ".." / "Data"; }

// A copy of the Data folder in a temporary folder that becomes the current
// one, so that nothing a benchmark does touches the user's files; removed
// again when it goes.
class DataCopy {
public:
    explicit DataCopy(const fs::path& data, const char* name) {
        std::error_code ec;
        const fs::path from = fs::absolute(data, ec);
        if (!fs::is_directory(from / "Levels")) {
            std::fprintf(stderr, "%s: no sample game in %s\n", name, from.string().c_str());
            return;
        }
        std::string tmpl = (fs::temp_directory_path() / (std::string(name) + ".XXXXXX")).string();
        if (!::mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "%s: no temporary folder\n", name);
            return;
        }
        work_ = tmpl;
        fs::copy(from, work_ / "Data", fs::copy_options::recursive, ec);
        if (ec) {
            std::fprintf(stderr, "%s: cannot copy %s: %s\n", name, from.string().c_str(), ec.message().c_str());
            return;
        }
        fs::current_path(work_, ec);
        ok_ = !ec;
    }
    ~DataCopy() {
        std::error_code ec;
        if (work_.empty()) return;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(work_, ec);
    }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;
    bool Ok() const { return ok_; }

private:
    fs::path work_;
    bool ok_ = false;
};

// The level of the current folder's Data/Levels with the most cells, as a
// game path.
inline std::string LargestLevel() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator("Data/Levels", ec))
        if (e.path().extension() == ".map") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::string best;
    int64_t cells = -1;
    for (const fs::path& p : files) {
        TLevel level;
        const std::string url = "Data/Levels/" + p.filename().string();
        level.LoadLevel(url, 0);
        const int64_t n = int64_t{level.MapWidth} * level.MapHeight;
        if (n > cells) {
            cells = n;
            best = url;
        }
    }
    return best;
}

// The settings of a benchmark's game: English, the HUD on, no festive snow
// and a fixed date, so every run has the same objects.
inline std::shared_ptr<TSettings> Settings() {
    auto settings = std::make_shared<TSettings>();
    settings->Language = std::make_shared<TLanguage>();
    settings->Language->LoadLanguage("English");
    settings->xmasmode = 0;
    settings->HudEnabled = 1;
    platform::SetDateTimeSource([](bool time) { return time ? std::string("12:00:00") : std::string("15 Jun 2024"); });
    return settings;
}

// A game on the given renderer with caches and a sound player of its own.
inline std::shared_ptr<TGame> MakeGame(const TRendererPtr& rend) {
    return TGame::Create(Settings(), rend, TRessourceManager::Create(), TNoiseMaker::Create());
}

// Adds n objects to the loaded level through the game's own conversion of
// placements, spread evenly over the empty cells (several to a cell once
// there are more objects than cells), creatures and items taking turns.
// The hero stays the last object.
inline bool AddObjects(TGame& game, int n, uint8_t skill) {
    if (n == 0) return true;
    std::vector<int> creatures, goodies;
    for (const auto& [number, item] : game.MapItems->Items) {
        if (!game.MapItems->ItemAcceptsSkill(number, skill)) continue;
        if (item->ACID >= 3 && item->ACID <= 13) creatures.push_back(number);
        else if (item->ACID >= 30 && item->ACID <= 53) goodies.push_back(number);
    }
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
        const auto [x, y] = cells[static_cast<size_t>(int64_t{k} * static_cast<int64_t>(cells.size()) / n)];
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

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// A level of w x h cells made of the given level's cells repeated in both
// directions (all four layers), with its names.
inline std::shared_ptr<TLevel> TiledLevel(const std::string& url, int w, int h) {
    TLevel from;
    from.LoadLevel(url, 0);
    auto to = TLevel::Create();
    to->MapWidth = w;
    to->MapHeight = h;
    to->Tileset = from.Tileset;
    to->Music = from.Music;
    to->Background = from.Background;
    to->Title = from.Title;
    TLayer* src[4] = {&from.BackgroundMap, &from.LevelMap, &from.LevelOverMap, &from.InfoLayer};
    TLayer* dst[4] = {&to->BackgroundMap, &to->LevelMap, &to->LevelOverMap, &to->InfoLayer};
    for (int i = 0; i < 4; ++i) {
        dst[i]->Resize(w, h);
        if (from.MapWidth <= 0 || from.MapHeight <= 0) continue;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) dst[i]->Set(x, y, src[i]->Get(x % from.MapWidth, y % from.MapHeight));
    }
    return to;
}

// Milliseconds that fn takes.
template <typename Fn>
double TimeMs(Fn&& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The common start of a benchmark program: the usage line for --help, the
// platform's start-up, the embedded files, the options (false from parse:
// the usage line; Options has the Data folder as data), then run on a copy
// of the sample game.
template <typename Options, typename Parse, typename Run>
int Main(int argc, char** argv, const char* name, const char* usage, Parse parse, Run run) {
    // The start-up moves into the program's folder; a relative Data folder
    // is meant from where the program was started.
    std::error_code ec;
    const fs::path started = fs::current_path(ec);
    if (PrintedHelp(argc, argv, name, usage)) return 0;
    platform::CoreStartUp(argc, argv);
    RegisterEmbeddedFiles();
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s %s\n", name, usage);
        return 2;
    }
    o.data = started / o.data;
    DataCopy copy(o.data, name);
    if (!copy.Ok()) return 1;
    return run(o);
}

} // namespace bench
