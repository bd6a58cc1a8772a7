#include "platform/Graphics.h"

#include "platform/GraphicsInternal.h"
#include "platform/System.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace platform {

namespace {

struct Rgb {
    int r, g, b;
    void Set(int red, int green, int blue) {
        r = std::clamp(red, 0, 255);
        g = std::clamp(green, 0, 255);
        b = std::clamp(blue, 0, 255);
    }
    void Get(int& red, int& green, int& blue) const {
        red = r;
        green = g;
        blue = b;
    }
};

struct DrawState {
    Rgb color{255, 255, 255};
    float alpha = 1;
    Blend blend = Blend::Mask;
    Rgb cls{0, 0, 0};
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

// Everything is drawn by SDL's software renderer into a picture in memory,
// the canvas; a flip copies the canvas into a texture of the renderer that
// shows the window and presents it. The canvas is either the mode's real
// size or, while everything drawn falls on whole cells of the pixel grid
// (the renderer's virtual pixels), one pixel a cell: the same picture at a
// fraction of the work, scaled up once by the flip. At scales that are not
// whole the cells are of two sizes, placed where a draw at the real size
// puts their edges.
struct Screen {
    bool exposed = false;  // the window lost its picture since the last flip
    SDL_Window* window = nullptr;
    SDL_Renderer* presenter = nullptr;  // shows the window
    SDL_Texture* shown = nullptr;       // the canvas as the presenter gets it
    int shownW = 0, shownH = 0;
    SDL_Surface* full = nullptr;    // the canvas at the real size
    SDL_Renderer* draw = nullptr;   // software renderer over full
    SDL_Texture* blocks = nullptr;  // the canvas of grid cells, a target of draw
    bool onBlocks = false;          // drawing goes to blocks
    // A frame flipped at the real size, which may be whole cells again: it
    // is looked at when the picture is next used, unless a clear drops it.
    bool mayReturn = false;
    detail::PixelGrid grid;         // of blocks; n 0 while there is none
    // The clip rectangle on the blocks: the run of whole cells inside it,
    // and each axis's cells that it cuts (-1: none).
    SDL_Rect cellClip{};
    int64_t cutX0 = -1, cutX1 = -1, cutY0 = -1, cutY1 = -1;
    // As asked: a grid of so many cells, or (0 cells) one of blocks of so
    // many real pixels.
    int wantBlockX = 1, wantBlockY = 1;
    int wantCols = 0, wantRows = 0;
    SDL_Texture* white = nullptr;  // 1 x 1: shapes are drawn as tinted texture quads
    std::shared_ptr<Graphics> mode;
    uint32_t generation = 0;
    int vsync = -1;  // as last set on the presenter
    bool videoUp = false;
    DrawState state;
    std::function<void(bool)> flipHook;
    std::function<void()> keepHook;
    int refreshOverride = 0;
};

// Never destroyed: images and fonts held by other statics ask for it while
// the program ends.
Screen& S() {
    static Screen* s = new Screen;
    return *s;
}

bool EnsureVideo() {
    Screen& s = S();
    if (s.videoUp) return true;
    if (!InitVideo() || SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        PrintError(std::string("SDL: ") + SDL_GetError());
        return false;
    }
    s.videoUp = true;
    detail::InitSdlInput();
    return true;
}

int DepthOf(Uint32 format) { return SDL_BYTESPERPIXEL(format) * 8; }

bool FindFullScreenMode(int width, int height, int hz, SDL_DisplayMode& out) {
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        // A display may report 59 or 61 for a 60 Hz mode.
        if (m.w == width && m.h == height && (hz == 0 || std::abs(m.refresh_rate - hz) <= 1)) {
            out = m;
            return true;
        }
    }
    return false;
}

// Division rounding toward minus infinity, for grid coordinates.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// The real pixel that holds a position. Positions this far off any screen
// stand for all farther ones, so that a draw's edges and the span between
// them stay inside int whatever scale and coordinates a caller's data gives
// (no number at all counts as far before).
constexpr int kFarPixel = 1 << 29;
int FloorPixel(float v) {
    const float f = std::floor(v);
    if (!(f > -float(kFarPixel))) return -kFarPixel;
    return f < float(kFarPixel) ? int(f) : kFarPixel;
}
int RoundPixel(float v) { return FloorPixel(v + 0.5f); }

// The run of whole cells [c0, c1) inside the real span [x0, x1) of one
// axis, and the cells that the span cuts: the one before the run and the
// one after it, where the span's ends are no cell edges (else -1).
void WholeCells(const detail::GridAxis& a, int x0, int x1, int& c0, int& c1, int64_t& cut0, int64_t& cut1) {
    const int64_t w0 = a.FirstEdgeAtOrAfter(x0), w1 = a.LastEdgeAtOrBefore(x1);
    c0 = int(std::clamp<int64_t>(w0, -1, a.n + 1));
    c1 = int(std::clamp<int64_t>(w1, -1, a.n + 1));
    cut0 = a.Edge(w0) == x0 ? -1 : w0 - 1;
    cut1 = a.Edge(w1) == x1 ? -1 : w1;
}

// The clip rectangle on the canvas drawn now: on the blocks, the largest
// run of whole cells inside it (draws that it would cut elsewhere go to
// the real size).
void ApplyClip() {
    Screen& s = S();
    if (!s.draw) return;
    const DrawState& st = s.state;
    SDL_Rect clip{st.clipX, st.clipY, st.clipW, st.clipH};
    if (s.onBlocks) {
        int x0, x1, y0, y1;
        WholeCells(s.grid.x, st.clipX, st.clipX + st.clipW, x0, x1, s.cutX0, s.cutX1);
        WholeCells(s.grid.y, st.clipY, st.clipY + st.clipH, y0, y1, s.cutY0, s.cutY1);
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        s.cellClip = clip;
    }
    SDL_RenderSetClipRect(s.draw, &clip);
}

// The canvas's pixels of an area of the canvas drawn now into out (pitch in
// bytes), as 0xAARRGGBB.
bool ReadCanvas(const SDL_Rect& area, void* out, int pitch) {
    return SDL_RenderReadPixels(S().draw, &area, SDL_PIXELFORMAT_ARGB8888, out, pitch) == 0;
}

// Row y of the canvas at the real size, and the pixels from one row to the
// next.
uint32_t* FullRow(const Screen& s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.full->pixels) + ptrdiff_t(y) * s.full->pitch);
}
size_t FullPitch(const Screen& s) { return size_t(s.full->pitch) / 4; }

// From the blocks to the real size, with the picture: every block pixel
// becomes its cell of real pixels.
void LeaveBlocks() {
    Screen& s = S();
    if (!s.onBlocks) return;
    const detail::PixelGrid& g = s.grid;
    const int bw = g.x.n, bh = g.y.n, w = s.mode->width;
    std::vector<uint32_t> px(size_t(bw) * size_t(bh));
    ReadCanvas({0, 0, bw, bh}, px.data(), bw * 4);
    SDL_SetRenderTarget(s.draw, nullptr);
    for (int j = 0; j < bh; ++j) {
        const int top = g.y.edge[size_t(j)];
        uint32_t* row = FullRow(s, top);
        const uint32_t* from = px.data() + size_t(j) * size_t(bw);
        for (int x = 0; x < w; ++x) row[x] = from[g.x.cellOf[size_t(x)]];
        for (int y = top + 1; y < g.y.edge[size_t(j) + 1]; ++y) std::memcpy(FullRow(s, y), row, size_t(w) * 4);
    }
    s.onBlocks = false;
    ApplyClip();
}

// Back to the blocks; with keep, the real-size picture goes with it, which
// the caller knows to be made of whole cells.
void EnterBlocks(bool keep) {
    Screen& s = S();
    s.mayReturn = false;
    if (s.onBlocks || !s.blocks) return;
    if (keep) {
        SDL_RenderFlush(s.draw);
        const detail::PixelGrid& g = s.grid;
        std::vector<uint32_t> px(size_t(g.x.n) * size_t(g.y.n));
        detail::TakeCells(FullRow(s, 0), FullPitch(s), g.x.edge, g.y.edge, px.data());
        SDL_UpdateTexture(s.blocks, nullptr, px.data(), g.x.n * 4);
    }
    SDL_SetRenderTarget(s.draw, s.blocks);
    s.onBlocks = true;
    ApplyClip();
}

// Whether the real-size picture is made of whole cells.
bool FullIsBlocks() {
    Screen& s = S();
    SDL_RenderFlush(s.draw);
    return detail::OneColourACell(FullRow(s, 0), FullPitch(s), s.grid.x.edge, s.grid.y.edge);
}

// A picture flipped at the real size that is whole cells goes back onto
// them before it is drawn on, shown or asked about.
void Settle() {
    Screen& s = S();
    if (!s.mayReturn) return;
    s.mayReturn = false;
    if (FullIsBlocks()) EnterBlocks(true);
}

void DestroyBlocks() {
    Screen& s = S();
    LeaveBlocks();
    if (s.blocks) SDL_DestroyTexture(s.blocks);
    s.blocks = nullptr;
    s.grid = {};
    s.mayReturn = false;
}

// Makes the canvas of cells that the wanted grid and the mode allow: none
// for one cell a real pixel, for more cells than real pixels, or for blocks
// that do not divide the mode.
void MakeBlocks() {
    Screen& s = S();
    DestroyBlocks();
    if (!s.draw) return;
    const int w = s.mode->width, h = s.mode->height;
    int cols = s.wantCols, rows = s.wantRows;
    if (cols <= 0 || rows <= 0) {
        if (w % s.wantBlockX != 0 || h % s.wantBlockY != 0) return;
        cols = w / s.wantBlockX;
        rows = h / s.wantBlockY;
    }
    if (cols > w || rows > h || (cols == w && rows == h)) return;
    s.blocks = SDL_CreateTexture(s.draw, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cols, rows);
    if (!s.blocks) return;
    s.grid.x.Set(w, cols);
    s.grid.y.Set(h, rows);
}

void DestroyScreen() {
    Screen& s = S();
    // The renderers free every texture made on them.
    if (s.draw) SDL_DestroyRenderer(s.draw);
    if (s.full) SDL_FreeSurface(s.full);
    if (s.presenter) SDL_DestroyRenderer(s.presenter);
    if (s.window) SDL_DestroyWindow(s.window);
    s.draw = nullptr;
    s.full = nullptr;
    s.blocks = nullptr;
    s.onBlocks = false;
    s.mayReturn = false;
    s.grid = {};
    s.white = nullptr;
    s.presenter = nullptr;
    s.shown = nullptr;
    s.shownW = s.shownH = 0;
    s.window = nullptr;
    s.mode.reset();
    s.vsync = -1;
    ++s.generation;
}

// The drawing alpha as the texture's alpha modulation.
Uint8 AlphaByte(float alpha) { return Uint8(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)); }

// Sets colour, alpha and blend mode on the texture; false when the drawing
// state lets nothing through. A texture whose every texel is opaque
// replaces what it covers in the mask blend and at full alpha: it is copied
// instead of blended, the same colours for a fraction of the work (only
// the canvas's own alpha, which no picture shows, may differ).
bool ApplyState(SDL_Texture* tex, bool opaque) {
    const DrawState& st = S().state;
    if (st.clipW <= 0 || st.clipH <= 0) return false;
    SDL_SetTextureColorMod(tex, Uint8(st.color.r), Uint8(st.color.g), Uint8(st.color.b));
    Uint8 a = AlphaByte(st.alpha);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    switch (st.blend) {
    case Blend::Mask:
        // The texture's alpha is already cut at one half; the drawing alpha
        // is cut the same way.
        if (st.alpha < 0.5f) return false;
        a = 255;
        if (opaque) mode = SDL_BLENDMODE_NONE;
        break;
    case Blend::Solid: mode = SDL_BLENDMODE_NONE; a = 255; break;
    case Blend::Alpha: mode = opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND; break;
    case Blend::Light: mode = SDL_BLENDMODE_ADD; break;
    // A plain multiply; transparent texels reach it as white (TextureForm).
    case Blend::Shade: mode = SDL_BLENDMODE_MOD; a = 255; break;
    }
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetTextureBlendMode(tex, mode);
    return true;
}

// Texels [src0, src0 + srcN) shown on pixels [dst0, dst0 + dstN).
struct Span {
    int src0, srcN, dst0, dstN;
};

// Splits the visible pixels [v0, v1) of a run of texels drawn over
// [d0, d0 + dn) into pieces that are either part of one texel (a uniform
// colour at any size) or whole texels, so that each piece is copied exactly.
int SplitSpan(int d0, int dn, int texels, int v0, int v1, Span out[3]) {
    // The texel that a pixel shows, as SDL's software scaler picks it (the
    // texel under the pixel's centre, in 16.16 fixed point).
    const int64_t step = (int64_t(texels) << 16) / dn;
    auto texelAt = [&](int p) { return int(std::min<int64_t>(texels - 1, ((step >> 1) + (p - d0) * step) >> 16)); };
    auto edge = [&](int i) {  // the first pixel that shows texel i
        int p = d0 + int(int64_t(i) * dn / texels);
        while (p > d0 && texelAt(p - 1) >= i) --p;
        while (texelAt(p) < i) ++p;
        return p;
    };
    const int i0 = texelAt(v0), i1 = texelAt(v1 - 1);
    if (i0 == i1) {
        out[0] = {i0, 1, v0, v1 - v0};
        return 1;
    }
    int n = 0;
    const int a = edge(i0 + 1), b = edge(i1);
    out[n++] = {i0, 1, v0, a - v0};
    if (i1 > i0 + 1 && b > a) out[n++] = {i0 + 1, i1 - i0 - 1, a, b - a};
    out[n++] = {i1, 1, b, v1 - b};
    return n;
}

// Copies the texture onto dst of the canvas drawn now, of which vis is
// visible. SDL's software renderer rescales a scaled copy that a clip
// rectangle inside the target cuts, and can lose it entirely (a rectangle,
// one texel stretched, of which less than half is visible): such copies
// are cut here into pieces that need no clipping.
void CopyShown(SDL_Texture* tex, const SDL_Rect& dst, const SDL_Rect& vis, bool inner, int flip) {
    SDL_Renderer* draw = S().draw;
    int tw, th;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (!inner || SDL_RectEquals(&vis, &dst) || (tw == dst.w && th == dst.h)) {
        SDL_RenderCopyEx(draw, tex, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    Span xs[3], ys[3];
    const int nx = SplitSpan(dst.x, dst.w, tw, vis.x, vis.x + vis.w, xs);
    const int ny = SplitSpan(dst.y, dst.h, th, vis.y, vis.y + vis.h, ys);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            // A mirrored copy takes its texels from the other end.
            const SDL_Rect from{flip & SDL_FLIP_HORIZONTAL ? tw - xs[i].src0 - xs[i].srcN : xs[i].src0,
                                flip & SDL_FLIP_VERTICAL ? th - ys[j].src0 - ys[j].srcN : ys[j].src0, xs[i].srcN,
                                ys[j].srcN};
            const SDL_Rect to{xs[i].dst0, ys[j].dst0, xs[i].dstN, ys[j].dstN};
            SDL_RenderCopyEx(draw, tex, &from, &to, 0, nullptr, SDL_RendererFlip(flip));
        }
    }
}

void FillRealRect(int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0)
        detail::Blit({S().white, nullptr, false, true}, float(x0), float(y0), 0, 0, float(x1 - x0), float(y1 - y0));
}

// Whether the cells [c0, c1) hold one of the cells cut0 and cut1 (-1: none).
bool HoldsCut(int64_t c0, int64_t c1, int64_t cut0, int64_t cut1) {
    return (cut0 >= 0 && c0 <= cut0 && cut0 < c1) || (cut1 >= 0 && c0 <= cut1 && cut1 < c1);
}

// A copy at the real size over the float rectangle at whose pixels come out
// the same when drawn onto the blocks: whole cells, one texel a cell (or one
// texel for all), not cut by the clip rectangle between cells, not smoothed
// by its scaling, and a blend whose arithmetic does not depend on the copy's
// scale (SDL blends unscaled copies of texels between opaque and clear with
// a blitter of its own). to is the copy on the blocks, shown the part of it
// inside the clip.
bool FitsBlocks(const Screen& s, const detail::BlitSource& src, SDL_Texture* tex, const SDL_FRect& at,
                SDL_Rect& to, SDL_Rect& shown) {
    const detail::PixelGrid& g = s.grid;
    int64_t x0, x1, y0, y1;
    if (!g.x.EdgeAt(at.x, x0) || !g.x.EdgeAt(at.x + at.w, x1) || !g.y.EdgeAt(at.y, y0) ||
        !g.y.EdgeAt(at.y + at.h, y1) || x1 <= x0 || y1 <= y0)
        return false;
    if (HoldsCut(x0, x1, s.cutX0, s.cutX1) || HoldsCut(y0, y1, s.cutY0, s.cutY1)) return false;
    int tw, th;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (!(tw == 1 && th == 1) && (tw != x1 - x0 || th != y1 - y0)) return false;
    // A picture of whole cells stands for one texel a cell where the cells
    // repeat the pattern they have from the edge.
    if (tex == src.blockTex && (x0 % g.x.period != 0 || y0 % g.y.period != 0)) return false;
    to = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    if (!SDL_IntersectRect(&to, &s.cellClip, &shown)) shown = {};
    SDL_ScaleMode scaling;
    if (tex == src.tex && SDL_GetTextureScaleMode(tex, &scaling) == 0 && scaling != SDL_ScaleModeNearest &&
        !(tw == 1 && th == 1))
        return false;
    // An alpha that rounds to full opacity leaves the copy unmodulated too.
    const DrawState& st = s.state;
    const bool plainBlend = st.blend == Blend::Alpha && AlphaByte(st.alpha) == 255 && st.color.r == 255 &&
                            st.color.g == 255 && st.color.b == 255;
    return !(plainBlend && src.partialAlpha);
}

// Whether the renderer's OpenGL draws on the CPU (Mesa's llvmpipe and
// softpipe, the old swrast): scaling a large window costs it a core or
// more, where the window system's own shared picture takes a fraction.
bool DrawsOnTheCpu(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // The renderer's context is the current one.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("Software Rasterizer") != std::string::npos;
}

// The renderer that shows the window: an accelerated one, unless its
// OpenGL draws on the CPU and the environment names no renderer of its own
// (SDL_RENDER_DRIVER); else SDL's software renderer. That presents through
// the window system's own framebuffer unless the environment asks
// otherwise (SDL would put an OpenGL texture between, drawn on the CPU
// where the OpenGL is).
SDL_Renderer* CreatePresenter(SDL_Window* window) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (r && (asked == nullptr || *asked == 0) && DrawsOnTheCpu(r)) {
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

namespace detail {

void SetExposed(bool exposed) { S().exposed = exposed; }

SDL_Renderer* CurrentRenderer() { return S().draw; }
uint32_t Generation() { return S().generation; }
TextureForm CurrentTextureForm() {
    switch (S().state.blend) {
    case Blend::Mask: return TextureForm::Mask;
    case Blend::Shade: return TextureForm::Shade;
    default: return TextureForm::Plain;
    }
}

const PixelGrid* DrawingGrid() {
    Settle();
    return S().onBlocks ? &S().grid : nullptr;
}

bool OneColourACell(const uint32_t* px, size_t pitch, const std::vector<int>& xs, const std::vector<int>& ys) {
    const size_t w = size_t(xs.back());
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        // The top row one colour a cell, the rows under it equal to it.
        const uint32_t* top = px + size_t(ys[j]) * pitch;
        for (size_t i = 0; i + 1 < xs.size(); ++i)
            for (int x = xs[i] + 1; x < xs[i + 1]; ++x)
                if (top[x] != top[xs[i]]) return false;
        for (int y = ys[j] + 1; y < ys[j + 1]; ++y)
            if (std::memcmp(px + size_t(y) * pitch, top, w * 4) != 0) return false;
    }
    return true;
}

void TakeCells(const uint32_t* px, size_t pitch, const std::vector<int>& xs, const std::vector<int>& ys, uint32_t* out) {
    for (size_t j = 0; j + 1 < ys.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i) *out++ = px[size_t(ys[j]) * pitch + size_t(xs[i])];
}

void GridAxis::Set(int realSize, int cells) {
    size = realSize;
    n = cells;
    edge.resize(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) edge[size_t(i)] = int(Edge(i));
    cellOf.resize(size_t(size));
    for (int i = 0; i < n; ++i)
        for (int x = edge[size_t(i)]; x < edge[size_t(i) + 1]; ++x) cellOf[size_t(x)] = i;
    period = n / std::gcd(n, size);
}

int64_t GridAxis::Edge(int64_t i) const { return FloorDiv(2 * i * size + n, 2 * int64_t(n)); }

// Edge(i) >= x, and Edge(i) <= x, solved for i.
int64_t GridAxis::FirstEdgeAtOrAfter(int64_t x) const { return CeilDiv(2 * n * x - n, 2 * int64_t(size)); }
int64_t GridAxis::LastEdgeAtOrBefore(int64_t x) const { return CeilDiv(2 * n * x + n, 2 * int64_t(size)) - 1; }

bool GridAxis::EdgeAt(float p, int64_t& i) const {
    // Beyond any screen, or no number: left to the real size.
    if (!(std::abs(p) < 1e9f)) return false;
    const int r = RoundPixel(p);
    if (r >= 0 && r < size) {
        i = cellOf[size_t(r)];
        if (edge[size_t(i)] == r) return true;
    } else {
        i = FirstEdgeAtOrAfter(r);
        if (Edge(i) == r) return true;
    }
    const double cells = double(p) * n / size;
    // A few float roundings from the edge, in real pixels. At whole scales p
    // that close to an edge rounds to it; elsewhere this takes only positions
    // beside an edge on half a real pixel.
    i = int64_t(std::llround(cells));
    return std::abs(cells - double(i)) * size < 1e-3 * n;
}

void Blit(const BlitSource& src, float px, float py, float ox, float oy, float w, float h) {
    Screen& s = S();
    if (!s.draw || !src.tex) return;
    Settle();
    int flip = SDL_FLIP_NONE;
    if (w < 0) {
        ox += w;
        w = -w;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (h < 0) {
        oy += h;
        h = -h;
        flip |= SDL_FLIP_VERTICAL;
    }
    const DrawState& st = s.state;
    if (st.rotation != 0) {
        LeaveBlocks();
        // A turned picture stays with the blend: SDL draws it through a
        // turned picture of its own.
        if (!ApplyState(src.tex, false)) return;
        SDL_FRect dst{px + ox, py + oy, w, h};
        SDL_FPoint centre{-ox, -oy};
        SDL_RenderCopyExF(s.draw, src.tex, nullptr, &dst, st.rotation, &centre, SDL_RendererFlip(flip));
        return;
    }
    // Axis-aligned: a pixel is covered when its centre lies inside, so
    // neighbouring quads at fractional scales meet without gaps.
    const SDL_FRect at{px + ox, py + oy, w, h};
    SDL_Rect dst{RoundPixel(at.x), RoundPixel(at.y), 0, 0};
    dst.w = RoundPixel(at.x + at.w) - dst.x;
    dst.h = RoundPixel(at.y + at.h) - dst.y;
    SDL_Rect clip{st.clipX, st.clipY, st.clipW, st.clipH}, vis;
    if (!SDL_IntersectRect(&dst, &clip, &vis)) return;
    const bool inner = clip.x > 0 || clip.y > 0 || clip.x + clip.w < s.mode->width || clip.y + clip.h < s.mode->height;
    if (s.onBlocks) {
        SDL_Texture* tex = src.blockTex ? src.blockTex : src.tex;
        SDL_Rect to, shown;
        if (FitsBlocks(s, src, tex, at, to, shown)) {
            if (SDL_RectEmpty(&shown) || !ApplyState(tex, src.opaque)) return;
            CopyShown(tex, to, shown, inner, flip);
            return;
        }
        LeaveBlocks();
    }
    if (!ApplyState(src.tex, src.opaque)) return;
    CopyShown(src.tex, dst, vis, inner, flip);
}

} // namespace detail

GraphicsPtr OpenGraphics(int width, int height, int depth, int hz, int /*flags*/) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return nullptr;
    if (!EnsureVideo()) return nullptr;
    DestroyScreen();
    Screen& s = S();
    SDL_DisplayMode fullMode{};
    if (depth != 0 && !FindFullScreenMode(width, height, hz, fullMode)) return nullptr;
    Uint32 windowFlags = depth != 0 ? SDL_WINDOW_FULLSCREEN : 0;
    s.window = SDL_CreateWindow(AppTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                windowFlags | SDL_WINDOW_HIDDEN);
    if (!s.window) {
        DestroyScreen();
        return nullptr;
    }
    if (depth != 0 && SDL_SetWindowDisplayMode(s.window, &fullMode) != 0) {
        DestroyScreen();
        return nullptr;
    }
    s.presenter = CreatePresenter(s.window);
    s.full = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s.full) s.draw = SDL_CreateSoftwareRenderer(s.full);
    if (s.draw) s.white = SDL_CreateTexture(s.draw, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!s.presenter || !s.white) {
        DestroyScreen();
        return nullptr;
    }
    const Uint32 whitePixel = 0xFFFFFFFF;
    SDL_UpdateTexture(s.white, nullptr, &whitePixel, 4);
    SDL_ShowWindow(s.window);

    auto mode = std::make_shared<Graphics>();
    mode->width = width;
    mode->height = height;
    mode->depth = depth != 0 ? DepthOf(fullMode.format) : 0;
    mode->hz = depth != 0 ? fullMode.refresh_rate : hz;
    s.mode = mode;
    s.state.clipX = s.state.clipY = 0;
    s.state.clipW = width;
    s.state.clipH = height;
    SDL_SetRenderDrawColor(s.draw, 0, 0, 0, 255);
    SDL_RenderClear(s.draw);
    MakeBlocks();
    EnterBlocks(false);
    SDL_RenderClear(s.draw);
    ApplyClip();
    SetEventPump(detail::PumpSdlEvents);
    return mode;
}

void CloseGraphics() { DestroyScreen(); }

bool GraphicsOpen() { return S().draw != nullptr; }
int GraphicsWidth() { return S().mode ? S().mode->width : 0; }
int GraphicsHeight() { return S().mode ? S().mode->height : 0; }

int GraphicsHz() {
    Screen& s = S();
    if (s.refreshOverride > 0) return s.refreshOverride;
    if (!s.window) return 0;
    SDL_DisplayMode m;
    // A window runs at the desktop's rate, a full-screen mode at its own.
    if (SDL_GetWindowDisplayMode(s.window, &m) == 0 && m.refresh_rate > 0 && s.mode && s.mode->depth != 0)
        return m.refresh_rate;
    int display = SDL_GetWindowDisplayIndex(s.window);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &m) == 0) return m.refresh_rate;
    return 0;
}

std::string RendererName() {
    SDL_RendererInfo info;
    if (!S().presenter || SDL_GetRendererInfo(S().presenter, &info) != 0) return "";
    return info.name;
}

namespace {

void WantGrid(int bx, int by, int cols, int rows) {
    Screen& s = S();
    if (bx == s.wantBlockX && by == s.wantBlockY && cols == s.wantCols && rows == s.wantRows) return;
    s.wantBlockX = bx;
    s.wantBlockY = by;
    s.wantCols = cols;
    s.wantRows = rows;
    // The picture stays at the real size until the next clear.
    if (s.draw) MakeBlocks();
}

} // namespace

void SetPixelBlock(int bx, int by) { WantGrid(std::max(1, bx), std::max(1, by), 0, 0); }

void SetPixelGrid(int columns, int rows) {
    if (columns <= 0 || rows <= 0) WantGrid(1, 1, 0, 0);
    else WantGrid(1, 1, columns, rows);
}

PixelGrid GetPixelGrid() {
    const Screen& s = S();
    return {s.wantBlockX, s.wantBlockY, s.wantCols, s.wantRows};
}

void SetPixelGrid(const PixelGrid& grid) {
    WantGrid(std::max(1, grid.blockX), std::max(1, grid.blockY), std::max(0, grid.columns), std::max(0, grid.rows));
}

bool DrawingOnBlocks() {
    Settle();
    return S().onBlocks;
}

namespace {

// The canvas into the presenter's texture, and that onto the window.
void Present() {
    Screen& s = S();
    const int w = s.onBlocks ? s.grid.x.n : s.mode->width;
    const int h = s.onBlocks ? s.grid.y.n : s.mode->height;
    if (!s.shown || s.shownW != w || s.shownH != h) {
        if (s.shown) SDL_DestroyTexture(s.shown);
        s.shown = SDL_CreateTexture(s.presenter, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        s.shownW = w;
        s.shownH = h;
        if (!s.shown) return;
        // Blocks stay sharp when scaled up, whatever the environment asks of
        // SDL's scaling (SDL_RENDER_SCALE_QUALITY); the canvas's alpha is
        // not the window's business (a grab reads every pixel opaque too).
        SDL_SetTextureScaleMode(s.shown, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(s.shown, SDL_BLENDMODE_NONE);
    }
    void* pixels;
    int pitch;
    if (SDL_LockTexture(s.shown, nullptr, &pixels, &pitch) != 0) return;
    ReadCanvas({0, 0, w, h}, pixels, pitch);
    SDL_UnlockTexture(s.shown);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(s.presenter, &ow, &oh);
    // A real pixel whose centre lies exactly on a cell edge shows the cell
    // before it, as on the canvas at the real size: the picture moves by a
    // quarter of the least distance between a cell edge and another centre
    // (which no other pixel notices).
    const SDL_FRect to{ow % w != 0 ? 0.25f / float(w) : 0.0f, oh % h != 0 ? 0.25f / float(h) : 0.0f, float(ow),
                       float(oh)};
    SDL_RenderCopyF(s.presenter, s.shown, nullptr, &to);
    SDL_RenderPresent(s.presenter);
}

} // namespace

bool ExposedSinceFlip() { return S().exposed; }

void KeepPicture() {
    if (S().keepHook) S().keepHook();
    PumpEvents();
}

void Flip(bool waitVBlank) {
    Screen& s = S();
    s.exposed = false;
    Settle();
    if (s.draw && s.flipHook) {
        s.flipHook(waitVBlank);
    } else if (s.draw) {
        if (s.vsync != int(waitVBlank)) {
            SDL_RenderSetVSync(s.presenter, waitVBlank ? 1 : 0);
            s.vsync = int(waitVBlank);
        }
        Present();
    }
    // A frame that went to the real size but ended in whole blocks lets the
    // next one start on the blocks; most frames start with a clear, which
    // needs no look at the picture.
    s.mayReturn = s.draw && s.blocks && !s.onBlocks;
    PumpEvents();
}

void Cls() {
    Screen& s = S();
    if (!s.draw) return;
    // The whole picture goes: back to the blocks.
    EnterBlocks(false);
    SDL_SetRenderDrawColor(s.draw, Uint8(s.state.cls.r), Uint8(s.state.cls.g), Uint8(s.state.cls.b), 255);
    SDL_RenderClear(s.draw);
}

void SetBlend(Blend blend) { S().state.blend = blend; }
Blend GetBlend() { return S().state.blend; }

void SetColor(int r, int g, int b) { S().state.color.Set(r, g, b); }
void GetColor(int& r, int& g, int& b) { S().state.color.Get(r, g, b); }

void SetAlpha(float alpha) { S().state.alpha = alpha; }
float GetAlpha() { return S().state.alpha; }

void SetClsColor(int r, int g, int b) { S().state.cls.Set(r, g, b); }
void GetClsColor(int& r, int& g, int& b) { S().state.cls.Get(r, g, b); }

void SetScale(float x, float y) {
    S().state.scaleX = x;
    S().state.scaleY = y;
}
void GetScale(float& x, float& y) {
    x = S().state.scaleX;
    y = S().state.scaleY;
}

void SetRotation(float degrees) { S().state.rotation = degrees; }
float GetRotation() { return S().state.rotation; }

void SetViewport(int x, int y, int w, int h) {
    DrawState& st = S().state;
    st.clipX = x;
    st.clipY = y;
    st.clipW = w;
    st.clipH = h;
    ApplyClip();
}
void GetViewport(int& x, int& y, int& w, int& h) {
    const DrawState& st = S().state;
    x = st.clipX;
    y = st.clipY;
    w = st.clipW;
    h = st.clipH;
}

void DrawRect(float x, float y, float w, float h) {
    const DrawState& st = S().state;
    detail::Blit({S().white, nullptr, false, true}, x, y, 0, 0, w * st.scaleX, h * st.scaleY);
}
void DrawOval(float x, float y, float w, float h) {
    const DrawState& st = S().state;
    float rw = w * st.scaleX, rh = h * st.scaleY;
    if (rw < 0) {
        x += rw;
        rw = -rw;
    }
    if (rh < 0) {
        y += rh;
        rh = -rh;
    }
    if (rw <= 0 || rh <= 0) return;
    // One span per pixel row: the pixels whose centres lie inside the ellipse.
    float cx = x + rw / 2, cy = y + rh / 2, ax = rw / 2, ay = rh / 2;
    // Rows outside the clip rectangle draw nothing.
    const int first = std::max(RoundPixel(y), st.clipY);
    const int end = int(std::min<int64_t>(RoundPixel(y + rh), int64_t(st.clipY) + std::max(0, st.clipH)));
    for (int row = first; row < end; ++row) {
        float dy = (float(row) + 0.5f - cy) / ay;
        if (dy * dy >= 1) continue;
        float half = ax * std::sqrt(1 - dy * dy);
        FillRealRect(RoundPixel(cx - half), row, RoundPixel(cx + half), row + 1);
    }
}

void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
    int ax = FloorPixel(x1), ay = FloorPixel(y1);
    int bx = FloorPixel(x2), by = FloorPixel(y2);
    int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    int stepX = ax < bx ? 1 : -1, stepY = ay < by ? 1 : -1;
    if (ax == bx || ay == by) {
        // Straight lines are one rectangle.
        int endX = lastPixel || dx == 0 ? bx : bx - stepX;
        int endY = lastPixel || dy == 0 ? by : by - stepY;
        if (!lastPixel && ax == bx && ay == by) return;
        FillRealRect(std::min(ax, endX), std::min(ay, endY), std::max(ax, endX) + 1, std::max(ay, endY) + 1);
        return;
    }
    int err = dx + dy;
    for (;;) {
        bool last = ax == bx && ay == by;
        if (last && !lastPixel) break;
        FillRealRect(ax, ay, ax + 1, ay + 1);
        if (last) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            ax += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            ay += stepY;
        }
    }
}

bool GrabPixels(PixelBuffer& out, int x, int y, int w, int h) {
    Screen& s = S();
    out = PixelBuffer(std::max(0, w), std::max(0, h), 0xFF000000u);
    if (!s.draw || out.Empty()) return false;
    SDL_Rect want{x, y, out.Width(), out.Height()};
    SDL_Rect full{0, 0, s.mode->width, s.mode->height};
    SDL_Rect area;
    if (!SDL_IntersectRect(&want, &full, &area)) return true;
    // The canvas pixels under the area, each its cell of the real size.
    auto cellX = [&](int xx) { return s.onBlocks ? s.grid.x.cellOf[size_t(xx)] : xx; };
    auto cellY = [&](int yy) { return s.onBlocks ? s.grid.y.cellOf[size_t(yy)] : yy; };
    const int x0 = cellX(area.x), y0 = cellY(area.y);
    SDL_Rect from{x0, y0, cellX(area.x + area.w - 1) - x0 + 1, cellY(area.y + area.h - 1) - y0 + 1};
    PixelBuffer part(from.w, from.h);
    if (!ReadCanvas(from, part.Data(), from.w * 4)) return false;
    for (int yy = area.y; yy < area.y + area.h; ++yy) {
        const uint32_t* row = part.Data() + size_t(cellY(yy) - y0) * size_t(from.w);
        uint32_t* to = out.Data() + size_t(yy - y) * size_t(out.Width()) - x;
        for (int xx = area.x; xx < area.x + area.w; ++xx) to[xx] = row[cellX(xx) - x0] | 0xFF000000u;
    }
    return true;
}

void SetFlipHook(std::function<void(bool)> hook) { S().flipHook = std::move(hook); }
void SetKeepPictureHook(std::function<void()> hook) { S().keepHook = std::move(hook); }
void SetRefreshRateOverride(int hz) { S().refreshOverride = hz; }

} // namespace platform
