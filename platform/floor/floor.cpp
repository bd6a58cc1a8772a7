// The bare-SDL floor of the frame benchmark (scripts/bench.sh): the content
// of a game frame drawn with nothing but SDL surface blits onto a CPU
// surface of the virtual size, then one scaled copy to the window per frame.
// The content is a tiled background picture, three layers of 16 x 16 tiles
// with alpha, 16 x 16 sprites with alpha and a HUD with its digits, in the
// counts the game's frame draws (bench_frame --describe prints them).
//
//   quorvane_floor --data DIR [--background NAME] [--tiles A,B,C] [--sprites N]
//                  [--digits N] [--size WxH] [--frames F] [--warmup W]
//
// Opens a window of W x H (640 x 480 unless --size says otherwise) over a
// 320 x 240 surface; SDL_RENDER_DRIVER chooses the renderer of the copy.
// Prints "floor size=WxH renderer=R median_ms=X".
#include "platform/Png.h"
#include "platform/floor/BenchArgs.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kVirtualW = 320, kVirtualH = 240;
constexpr int kTile = 16;

struct Options {
    std::string data = "Data";
    std::string background = "hills";
    int tiles[3] = {0, 0, 0};
    int sprites = 0;
    int digits = 13;
    int width = 640, height = 480;
    int frames = 300;
    int warmup = 30;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--data") o.data = v;
        else if (a == "--background") o.background = v;
        else if (a == "--tiles") {
            if (std::sscanf(v, "%d,%d,%d", &o.tiles[0], &o.tiles[1], &o.tiles[2]) != 3) return false;
        } else if (a == "--sprites") o.sprites = std::atoi(v);
        else if (a == "--digits") o.digits = std::atoi(v);
        else if (a == "--size") {
            if (!bench::ParseSize(v, o.width, o.height)) return false;
        }
        else if (a == "--frames") o.frames = std::max(1, std::atoi(v));
        else if (a == "--warmup") o.warmup = std::max(0, std::atoi(v));
        else return false;
    }
    return true;
}

SDL_Surface* SurfaceOf(const platform::PixelBuffer& px, int x, int y, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int row = 0; row < h; ++row) {
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + row * s->pitch);
        for (int col = 0; col < w; ++col) dst[col] = px.GetPixel(x + col, y + row);
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

// The cells of a picture as surfaces, leaving out cells without a pixel.
std::vector<SDL_Surface*> Cells(const std::string& file, int w, int h) {
    std::vector<SDL_Surface*> cells;
    platform::PixelBuffer px;
    if (!platform::LoadPng(file, px)) return cells;
    for (int y = 0; y + h <= px.Height(); y += h)
        for (int x = 0; x + w <= px.Width(); x += w) {
            bool any = false;
            for (int j = 0; j < h && !any; ++j)
                for (int i = 0; i < w && !any; ++i) any = px.GetPixel(x + i, y + j) >> 24 != 0;
            if (any) cells.push_back(SurfaceOf(px, x, y, w, h));
        }
    return cells;
}

SDL_Surface* Picture(const std::string& file) {
    platform::PixelBuffer px;
    if (!platform::LoadPng(file, px)) return nullptr;
    return SurfaceOf(px, 0, 0, px.Width(), px.Height());
}

void Blit(SDL_Surface* s, SDL_Surface* canvas, int x, int y) {
    SDL_Rect to{x, y, s->w, s->h};
    SDL_BlitSurface(s, nullptr, canvas, &to);
}

} // namespace

int main(int argc, char** argv) {
    const char* const usage = "--data DIR [--background NAME] [--tiles A,B,C] [--sprites N] [--digits N] "
                              "[--size WxH] [--frames F] [--warmup W]";
    if (bench::PrintedHelp(argc, argv, "quorvane_floor", usage)) return 0;
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: quorvane_floor %s\n", usage);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    // The software renderer presents through the window system's own
    // framebuffer, as the platform's does.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* frame = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                      kVirtualW, kVirtualH)
                                  : nullptr;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, kVirtualW, kVirtualH, 32, SDL_PIXELFORMAT_ARGB8888);
    const std::vector<SDL_Surface*> tiles = Cells(o.data + "/Tileset/sample.png", kTile, kTile);
    const std::vector<SDL_Surface*> sprites = Cells(o.data + "/Graphics/Enemies/Enemies.png", kTile, kTile);
    const std::vector<SDL_Surface*> digits = Cells(o.data + "/Graphics/hud_numbers.png", 8, 8);
    SDL_Surface* background = Picture(o.data + "/Graphics/Backgrounds/" + o.background + ".png");
    SDL_Surface* hud = Picture(o.data + "/Graphics/hud.png");
    if (!frame || !canvas || tiles.empty() || sprites.empty() || digits.empty() || !background || !hud) {
        std::fprintf(stderr, "floor: cannot set up (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);

    // The view stands a few pixels into its cells, as a camera usually does.
    const int offX = 7, offY = 5;
    const int cols = kVirtualW / kTile + 2, rows = kVirtualH / kTile + 2;
    std::vector<double> times;
    for (int f = 0; f < o.warmup + o.frames; ++f) {
        const auto start = std::chrono::steady_clock::now();
        SDL_FillRect(canvas, nullptr, 0xFF000000u);
        for (int i = -1; i <= kVirtualH / background->h + 1; ++i)
            for (int j = -1; j <= kVirtualW / background->w + 1; ++j)
                Blit(background, canvas, j * background->w, i * background->h);
        for (int layer = 0; layer < 3; ++layer)
            for (int k = 0; k < o.tiles[layer]; ++k) {
                const int cell = k % (cols * rows);
                Blit(tiles[size_t(k + layer) % tiles.size()], canvas, (cell % cols) * kTile - offX,
                     (cell / cols) * kTile - offY);
            }
        for (int k = 0; k < o.sprites; ++k)
            Blit(sprites[size_t(k) % sprites.size()], canvas, (k * 37) % (kVirtualW - kTile),
                 (k * 23) % (kVirtualH - kTile));
        Blit(hud, canvas, 7, 4);
        for (int k = 0; k < o.digits; ++k)
            Blit(digits[size_t(k) % digits.size()], canvas, 76 - 8 * (k % 9), 8 + 16 * (k / 9));
        SDL_UpdateTexture(frame, nullptr, canvas->pixels, canvas->pitch);
        SDL_RenderCopy(renderer, frame, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_PumpEvents();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (f >= o.warmup) times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    const size_t m = times.size() / 2;
    const double median = times.size() % 2 ? times[m] : (times[m - 1] + times[m]) / 2;
    std::printf("floor size=%dx%d renderer=%s median_ms=%.3f\n", o.width, o.height, info.name, median);
    SDL_Quit();
    return 0;
}
