#include "platform/Graphics.h"

#include "platform/GraphicsInternal.h"
#include "platform/System.h"

#include <algorithm>
#include <cmath>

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

struct Screen {
    bool exposed = false;  // the window lost its picture since the last flip
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;
    SDL_Texture* white = nullptr;  // 1 x 1: shapes are drawn as tinted texture quads
    std::shared_ptr<Graphics> mode;
    uint32_t generation = 0;
    int vsync = -1;  // as last set on the renderer
    bool software = false;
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

void ApplyClip() {
    Screen& s = S();
    if (!s.renderer) return;
    SDL_Rect clip{s.state.clipX, s.state.clipY, s.state.clipW, s.state.clipH};
    SDL_RenderSetClipRect(s.renderer, &clip);
}

void DestroyScreen() {
    Screen& s = S();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);  // frees every texture made on it
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    s.backBuffer = nullptr;
    s.white = nullptr;
    s.mode.reset();
    s.vsync = -1;
    ++s.generation;
}

// Sets colour, alpha and blend mode on the texture; false when the drawing
// state lets nothing through.
bool ApplyState(SDL_Texture* tex) {
    const DrawState& st = S().state;
    if (st.clipW <= 0 || st.clipH <= 0) return false;
    SDL_SetTextureColorMod(tex, Uint8(st.color.r), Uint8(st.color.g), Uint8(st.color.b));
    Uint8 a = Uint8(std::lround(std::clamp(st.alpha, 0.0f, 1.0f) * 255.0f));
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    switch (st.blend) {
    case Blend::Mask:
        // The texture's alpha is already cut at one half; the drawing alpha
        // is cut the same way.
        if (st.alpha < 0.5f) return false;
        a = 255;
        break;
    case Blend::Solid: mode = SDL_BLENDMODE_NONE; a = 255; break;
    case Blend::Alpha: mode = SDL_BLENDMODE_BLEND; break;
    case Blend::Light: mode = SDL_BLENDMODE_ADD; break;
    // A plain multiply; transparent texels reach it as white (TextureForm).
    case Blend::Shade: mode = SDL_BLENDMODE_MOD; a = 255; break;
    }
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetTextureBlendMode(tex, mode);
    return true;
}

int RoundPixel(float v) { return int(std::floor(v + 0.5f)); }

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

void FillRealRect(int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0) detail::Blit(S().white, float(x0), float(y0), 0, 0, float(x1 - x0), float(y1 - y0));
}

} // namespace

namespace detail {

void SetExposed(bool exposed) { S().exposed = exposed; }

SDL_Renderer* CurrentRenderer() { return S().renderer; }
uint32_t Generation() { return S().generation; }
TextureForm CurrentTextureForm() {
    switch (S().state.blend) {
    case Blend::Mask: return TextureForm::Mask;
    case Blend::Shade: return TextureForm::Shade;
    default: return TextureForm::Plain;
    }
}

void Blit(SDL_Texture* tex, float px, float py, float ox, float oy, float w, float h) {
    Screen& s = S();
    if (!s.renderer || !tex || !ApplyState(tex)) return;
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
    if (s.state.rotation == 0) {
        // Axis-aligned: a pixel is covered when its centre lies inside, so
        // neighbouring quads at fractional scales meet without gaps.
        SDL_Rect dst{RoundPixel(px + ox), RoundPixel(py + oy), 0, 0};
        dst.w = RoundPixel(px + ox + w) - dst.x;
        dst.h = RoundPixel(py + oy + h) - dst.y;
        const DrawState& st = s.state;
        SDL_Rect clip{st.clipX, st.clipY, st.clipW, st.clipH}, vis;
        if (!SDL_IntersectRect(&dst, &clip, &vis)) return;
        const bool inner = clip.x > 0 || clip.y > 0 || clip.x + clip.w < s.mode->width || clip.y + clip.h < s.mode->height;
        if (!s.software || !inner || SDL_RectEquals(&vis, &dst)) {
            SDL_RenderCopyEx(s.renderer, tex, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
            return;
        }
        // SDL's software renderer rescales a scaled copy that a clip
        // rectangle inside the target cuts, and can lose it entirely; such
        // copies are cut here into pieces that need no clipping.
        int tw, th;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        Span xs[3], ys[3];
        int nx = SplitSpan(dst.x, dst.w, tw, vis.x, vis.x + vis.w, xs);
        int ny = SplitSpan(dst.y, dst.h, th, vis.y, vis.y + vis.h, ys);
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) {
                // A mirrored copy takes its texels from the other end.
                SDL_Rect src{flip & SDL_FLIP_HORIZONTAL ? tw - xs[i].src0 - xs[i].srcN : xs[i].src0,
                             flip & SDL_FLIP_VERTICAL ? th - ys[j].src0 - ys[j].srcN : ys[j].src0, xs[i].srcN,
                             ys[j].srcN};
                SDL_Rect to{xs[i].dst0, ys[j].dst0, xs[i].dstN, ys[j].dstN};
                SDL_RenderCopyEx(s.renderer, tex, &src, &to, 0, nullptr, SDL_RendererFlip(flip));
            }
        }
        return;
    }
    SDL_FRect dst{px + ox, py + oy, w, h};
    SDL_FPoint centre{-ox, -oy};
    SDL_RenderCopyExF(s.renderer, tex, nullptr, &dst, s.state.rotation, &centre, SDL_RendererFlip(flip));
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
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info;
    s.software = s.renderer && SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (s.renderer)
        s.backBuffer =
            SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (s.renderer) s.white = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!s.backBuffer || !s.white || SDL_SetRenderTarget(s.renderer, s.backBuffer) != 0) {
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
    ApplyClip();
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SetEventPump(detail::PumpSdlEvents);
    return mode;
}

void CloseGraphics() { DestroyScreen(); }

bool GraphicsOpen() { return S().renderer != nullptr; }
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

bool ExposedSinceFlip() { return S().exposed; }

void KeepPicture() {
    if (S().keepHook) S().keepHook();
    PumpEvents();
}

void Flip(bool waitVBlank) {
    Screen& s = S();
    s.exposed = false;
    if (s.renderer && s.flipHook) {
        s.flipHook(waitVBlank);
    } else if (s.renderer) {
        if (s.vsync != int(waitVBlank)) {
            SDL_RenderSetVSync(s.renderer, waitVBlank ? 1 : 0);
            s.vsync = int(waitVBlank);
        }
        SDL_SetRenderTarget(s.renderer, nullptr);
        SDL_RenderCopy(s.renderer, s.backBuffer, nullptr, nullptr);
        SDL_RenderPresent(s.renderer);
        // Back to the back buffer, which keeps its picture; switching targets
        // resets the clip rectangle.
        SDL_SetRenderTarget(s.renderer, s.backBuffer);
        ApplyClip();
    }
    PumpEvents();
}

void Cls() {
    Screen& s = S();
    if (!s.renderer) return;
    SDL_SetRenderDrawColor(s.renderer, Uint8(s.state.cls.r), Uint8(s.state.cls.g), Uint8(s.state.cls.b), 255);
    SDL_RenderClear(s.renderer);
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
    detail::Blit(S().white, x, y, 0, 0, w * st.scaleX, h * st.scaleY);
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
    for (int row = RoundPixel(y), end = RoundPixel(y + rh); row < end; ++row) {
        float dy = (float(row) + 0.5f - cy) / ay;
        if (dy * dy >= 1) continue;
        float half = ax * std::sqrt(1 - dy * dy);
        FillRealRect(RoundPixel(cx - half), row, RoundPixel(cx + half), row + 1);
    }
}

void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
    int ax = int(std::floor(x1)), ay = int(std::floor(y1));
    int bx = int(std::floor(x2)), by = int(std::floor(y2));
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
    if (!s.renderer || out.Empty()) return false;
    SDL_Rect want{x, y, out.Width(), out.Height()};
    SDL_Rect full{0, 0, s.mode->width, s.mode->height};
    SDL_Rect area;
    if (!SDL_IntersectRect(&want, &full, &area)) return true;
    PixelBuffer part(area.w, area.h);
    if (SDL_RenderReadPixels(s.renderer, &area, SDL_PIXELFORMAT_ARGB8888, part.Data(), area.w * 4) != 0) return false;
    uint32_t* p = part.Data();
    for (int64_t i = 0, n = int64_t(area.w) * area.h; i < n; ++i) p[i] |= 0xFF000000u;
    out.Paste(part, area.x - x, area.y - y);
    return true;
}

void SetFlipHook(std::function<void(bool)> hook) { S().flipHook = std::move(hook); }
void SetKeepPictureHook(std::function<void()> hook) { S().keepHook = std::move(hook); }
void SetRefreshRateOverride(int hz) { S().refreshOverride = hz; }

} // namespace platform
