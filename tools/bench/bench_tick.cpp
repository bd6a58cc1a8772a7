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
#include "BenchScene.h"

#include "platform/Graphics.h"

namespace {

struct Options {
    bench::fs::path data = bench::DefaultData();
    std::vector<int> objects = {0, 100, 200, 400, 800};
    int frames = 1000;
    int warmup = 200;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return false;
        if (a == "--data") o.data = argv[++i];
        else if (a == "--frames") o.frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--warmup") o.warmup = std::max(0, std::atoi(argv[++i]));
        else if (a == "--objects") o.objects = {std::max(0, std::atoi(argv[++i]))};
        else return false;
    }
    return true;
}

int Run(const Options& o) {
    GameConsts = TGlobalConsts::Create();
    if (!platform::OpenGraphics(320, 240, 0, 60, 0)) {
        std::fprintf(stderr, "bench_tick: no graphics\n");
        return 1;
    }
    TRendererPtr rend = TRenderer::Create(-1, -1);
    const std::shared_ptr<TSettings> settings = bench::Settings();
    TRessourceManagerPtr resman = TRessourceManager::Create();
    TNoiseMakerPtr snd = TNoiseMaker::Create();
    const std::string level = bench::LargestLevel();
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
        if (!game->LoadLevel(level, 1, 0, 0, skill) || !bench::AddObjects(*game, n, skill)) {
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
        std::printf("tick objects=%d median_ms=%.4f\n", o.objects[i], bench::Median(ms[i]));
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
    return bench::Main<Options>(argc, argv, "bench_tick", "[--data DIR] [--frames F] [--warmup W] [--objects N]",
                                ParseArgs, Run);
}
