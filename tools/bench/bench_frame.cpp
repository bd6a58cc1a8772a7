// Times the game's frame as a player gets it: the level loop itself (input,
// tick, drawing, the flip) on the largest level of a copy of the sample game
// with N creatures and items added, in a window of W x H (640 x 480 unless
// --size says otherwise) over the 320 x 240 virtual screen, without a frame
// limit. SDL_RENDER_DRIVER chooses the renderer. Prints "frame objects=N
// size=WxH renderer=R median_ms=X": the median time between the ends of two
// frames.
//
//   bench_frame [--data DIR] [--objects N] [--size WxH] [--frames F] [--warmup W] [--describe]
//
// --describe prints instead what the frame draws, in the floor program's
// options: "describe objects=N --background B --tiles A,B,C --sprites S --digits D".
#include "BenchScene.h"

#include "foundation/KeyCodes.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

#include <chrono>
#include <functional>

namespace {

struct Options {
    bench::fs::path data = bench::DefaultData();
    int objects = 0;
    int width = 640, height = 480;
    int frames = 300;
    int warmup = 60;
    bool describe = false;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--describe") {
            o.describe = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--data") o.data = v;
        else if (a == "--objects") o.objects = std::max(0, std::atoi(v));
        else if (a == "--size") {
            if (!bench::ParseSize(v, o.width, o.height)) return false;
        }
        else if (a == "--frames") o.frames = std::max(1, std::atoi(v));
        else if (a == "--warmup") o.warmup = std::max(0, std::atoi(v));
        else return false;
    }
    return true;
}

// Notes the end of every frame; after the last one asked for, presses
// Escape, which ends the level loop.
class TimedRenderer : public TRenderer {
public:
    int Refresh() override {
        const int r = TRenderer::Refresh();
        const auto now = std::chrono::steady_clock::now();
        if (frames_ > warmup) times.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
        if (frames_ == warmup && atWarmupEnd) atWarmupEnd();
        if (++frames_ == warmup + count + 1) {
            platform::InjectKeyDown(kKeyEscape);
            platform::InjectKeyUp(kKeyEscape);
        }
        return r;
    }
    int warmup = 0;
    int count = 0;
    std::vector<double> times;
    std::function<void()> atWarmupEnd;

private:
    int frames_ = 0;
    std::chrono::steady_clock::time_point last_;
};

bool OnScreen(int x, int y, int w, int h) { return x < 320 && y < 240 && x + w > 0 && y + h > 0; }

// What DrawLevel draws now, counted as the floor draws it.
std::string Describe(TGame& g, int objects) {
    const TLevelMap& map = *g.Map;
    const int tw = GameConsts->TILE_WIDTH, th = GameConsts->TILE_HEIGHT;
    int tiles[3] = {0, 0, 0};
    for (int i = 0; i <= 320 / tw + 1; ++i)
        for (int j = 0; j <= 240 / th + 1; ++j) {
            const int tx = g.Cam->X / tw + i, ty = g.Cam->Y / th + j;
            if (tx >= map.MapWidth || ty >= map.MapHeight) continue;
            tiles[0] += map.BackgroundMap.Get(tx, ty) != 0;
            const int main = map.LevelMap.Get(tx, ty);
            tiles[1] += main != 0;
            tiles[2] += (main != 0 && map.FTileSet->IsForeground(main)) + (map.LevelOverMap.Get(tx, ty) != 0);
        }
    int sprites = 0;
    g.ActorList->ForEachOf<TVisibleObject>([&](const std::shared_ptr<TVisibleObject>& o) {
        if (!o->Pic) return;
        const int x = o->GetPosX() - g.Cam->X - o->PicW / 2 + 1, y = o->GetPosY() - g.Cam->Y - o->PicH + 1;
        if (OnScreen(x, y, o->PicW, o->PicH)) sprites += 1 + (o->IsForeGround != 0);
    });
    auto digits = [](int v, int most) {
        int n = 1;
        while (v > 9 && n < most) v /= 10, ++n;
        return v < 0 ? 0 : n;
    };
    const int d = digits(g.Gamestate->Score, 9) + digits(g.Gamestate->Ammo, 2) + digits(g.Gamestate->Lives, 2);
    return "describe objects=" + std::to_string(objects) + " --background " +
           (map.Background.empty() ? std::string("none") : map.Background) + " --tiles " + std::to_string(tiles[0]) +
           "," + std::to_string(tiles[1]) + "," + std::to_string(tiles[2]) + " --sprites " + std::to_string(sprites) +
           " --digits " + std::to_string(d);
}

int Run(const Options& o) {
    GameConsts = TGlobalConsts::Create();
    if (!platform::OpenGraphics(o.width, o.height, 0, 60, 0)) {
        std::fprintf(stderr, "bench_frame: no window\n");
        return 1;
    }
    auto rend = std::make_shared<TimedRenderer>();
    static_cast<TRenderer&>(*rend) = *TRenderer::Create(-1, -1);
    // A limit above the display's rate keeps the flip from waiting for it
    // (with no limit at all the display would pace the frames); the
    // limiter's own sleeps are skipped, since its schedule of a frame a
    // millisecond would stretch frames that take less (640 x 480 takes
    // less than half), and the median would tell the schedule.
    rend->SetFrameLimit(1000);
    platform::SetDelayFunction([](uint32_t) {});
    rend->warmup = o.warmup;
    rend->count = o.frames;
    std::shared_ptr<TGame> game = bench::MakeGame(rend);
    const std::string level = bench::LargestLevel();
    const uint8_t skill = 2;
    if (level.empty() || !game->LoadLevel(level, 1, 0, 0, skill) || !bench::AddObjects(*game, o.objects, skill)) {
        std::fprintf(stderr, "bench_frame: the level cannot be set up\n");
        return 1;
    }
    // The creatures' touches would end the hero's life, and the scene.
    game->Gamestate->GodMode = 1;
    std::string description;
    if (o.describe) rend->atWarmupEnd = [&] { description = Describe(*game, o.objects); };
    game->LevelLoop(0);
    if (o.describe) std::printf("%s\n", description.c_str());
    else std::printf("frame objects=%d size=%dx%d renderer=%s median_ms=%.3f\n", o.objects, o.width, o.height,
                     platform::RendererName().c_str(), bench::Median(rend->times));
    game->FreeGame();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return bench::Main<Options>(argc, argv, "bench_frame",
                                "[--data DIR] [--objects N] [--size WxH] [--frames F] [--warmup W] [--describe]",
                                ParseArgs, Run);
}
