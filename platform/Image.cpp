#include "platform/Image.h"

#include "platform/Graphics.h"
#include "platform/GraphicsInternal.h"
#include "platform/Png.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

namespace {

int g_autoFlags = kFilteredImage | kMipmappedImage;

int ResolveFlags(int flags) { return flags == -1 ? g_autoFlags : flags; }

// Every frame costs a buffer and texture slots of its own, beyond its pixels.
constexpr int64_t kMaxFrames = 65536;

// Loaded pictures are bounded when decoded; images made by the program
// (screen grabs of large displays among them) only by these.
bool SizeAllowed(int64_t w, int64_t h, int64_t frames) {
    const int64_t maxPixels = int64_t(kMaxPictureSide) * kMaxPictureSide;
    return w > 0 && h > 0 && frames > 0 && frames <= kMaxFrames && w <= kMaxPictureSide && h <= kMaxPictureSide &&
           w * h * frames <= maxPixels;
}

// A masked image treats its black pixels as transparent.
void ApplyMask(PixelBuffer& px, int flags) {
    if (!(flags & kMaskedImage)) return;
    uint32_t* p = px.Data();
    for (int64_t i = 0, n = int64_t(px.Width()) * px.Height(); i < n; ++i)
        if ((p[i] & 0xFFFFFF) == 0) p[i] = 0;
}

// Whether the form differs from the plain pixels at all.
bool NeedsOwnForm(const PixelBuffer& px, detail::TextureForm form) {
    const uint32_t* p = px.Data();
    for (int64_t i = 0, n = int64_t(px.Width()) * px.Height(); i < n; ++i) {
        uint32_t a = p[i] >> 24;
        if (a != 255 && (a != 0 || form == detail::TextureForm::Shade)) return true;
    }
    return false;
}

PixelBuffer MakeForm(const PixelBuffer& px, detail::TextureForm form) {
    PixelBuffer out = px;
    uint32_t* p = out.Data();
    for (int64_t i = 0, n = int64_t(out.Width()) * out.Height(); i < n; ++i) {
        uint32_t a = p[i] >> 24;
        if (form == detail::TextureForm::Mask) {
            p[i] = a >= 128 ? (p[i] | 0xFF000000u) : 0;
            continue;
        }
        uint32_t argb = 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            uint32_t c = (p[i] >> shift) & 0xFF;
            argb |= ((c * a + 255 * (255 - a) + 127) / 255) << shift;
        }
        p[i] = argb;
    }
    return out;
}

SDL_Texture* MakeTexture(const PixelBuffer& px, bool filtered) {
    SDL_Renderer* r = detail::CurrentRenderer();
    if (!r || px.Empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, px.Width(), px.Height());
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, px.Data(), px.Width() * 4);
    SDL_SetTextureScaleMode(t, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

// Whether some texel is neither opaque nor clear, and the least alpha.
void LookAtAlpha(const PixelBuffer& px, bool& partial, int& least) {
    const uint32_t* p = px.Data();
    partial = false;
    uint32_t low = 255;
    for (int64_t i = 0, n = int64_t(px.Width()) * px.Height(); i < n; ++i) {
        const uint32_t a = p[i] >> 24;
        partial |= a != 0 && a != 255;
        low = std::min(low, a);
    }
    least = int(low);
}

// Whether every texel of the form is opaque (the mask form makes those of
// half alpha and more so). Smoothed pictures are left to the blend.
bool OpaqueForm(int leastAlpha, detail::TextureForm form, bool filtered) {
    if (filtered) return false;
    if (form == detail::TextureForm::Mask) return leastAlpha >= 128;
    return form == detail::TextureForm::Plain && leastAlpha == 255;
}

// The start of each cell of a grid axis from 0 up to size (the last entry),
// when size is a cell edge.
bool CellStarts(const detail::GridAxis& a, int size, std::vector<int>& starts) {
    const int64_t n = a.FirstEdgeAtOrAfter(size);
    if (a.Edge(n) != size) return false;
    starts.resize(size_t(n) + 1);
    for (int64_t i = 0; i <= n; ++i) starts[size_t(i)] = int(a.Edge(i));
    return true;
}

// The pixels with one pixel for each cell of the grid laid from the
// picture's corner, when every cell is of one colour.
bool ReduceToGrid(const PixelBuffer& px, const detail::PixelGrid& grid, PixelBuffer& out) {
    std::vector<int> xs, ys;
    if (!CellStarts(grid.x, px.Width(), xs) || !CellStarts(grid.y, px.Height(), ys) ||
        !detail::OneColourACell(px.Data(), size_t(px.Width()), xs, ys))
        return false;
    out = PixelBuffer(int(xs.size()) - 1, int(ys.size()) - 1);
    detail::TakeCells(px.Data(), size_t(px.Width()), xs, ys, out.Data());
    return true;
}

constexpr size_t kForms = 3;
using FormTextures = std::array<SDL_Texture*, kForms>;

// A frame's textures in each form, made when first drawn; a form that equals
// the plain pixels shares its texture.
struct FrameTextures {
    FormTextures forms{};
    int leastAlpha = -1;  // not looked at yet
    bool partialAlpha = false;
    // The frame with one texel a cell, for drawing it at scale 1 onto the
    // block canvas (grabbed pictures of the screen are such).
    detail::PixelGrid grid;  // the grid looked at; n 0: none yet
    bool blocky = false;
    PixelBuffer reduced;
    FormTextures blockForms{};
};

void DestroyForms(FormTextures& t) {
    for (size_t f = 1; f < kForms; ++f)
        if (t[f] && t[f] != t[0]) SDL_DestroyTexture(t[f]);
    if (t[0]) SDL_DestroyTexture(t[0]);
    t.fill(nullptr);
}

// The texture of a form of the pixels, made when missing.
SDL_Texture* FormTexture(FormTextures& t, const PixelBuffer& px, detail::TextureForm form, bool filtered) {
    if (!t[0]) t[0] = MakeTexture(px, filtered);
    SDL_Texture*& tex = t[size_t(form)];
    if (!tex && t[0]) tex = NeedsOwnForm(px, form) ? MakeTexture(MakeForm(px, form), filtered) : t[0];
    return tex;
}

} // namespace

void SetAutoImageFlags(int flags) { g_autoFlags = flags; }
int AutoImageFlags() { return g_autoFlags; }

// Textures of one generation of the renderer; a texture of an older
// generation died with its renderer and is only forgotten.
struct ImageTextures {
    uint32_t generation = 0;
    std::vector<FrameTextures> frames;

    explicit ImageTextures(size_t count) : frames(count) {}
    ~ImageTextures() {
        for (size_t i = 0; i < frames.size(); ++i) Drop(i);
    }
    void Drop(size_t frame) {
        FrameTextures& t = frames[frame];
        if (generation == detail::Generation() && detail::CurrentRenderer()) {
            DestroyForms(t.forms);
            DestroyForms(t.blockForms);
        }
        t = FrameTextures();
    }
    void Renew() {
        if (generation == detail::Generation()) return;
        for (FrameTextures& t : frames) {
            t.forms.fill(nullptr);
            t.blockForms.fill(nullptr);
        }
        generation = detail::Generation();
    }
};

struct ImageAccess {
    static detail::BlitSource Source(Image& img, int frame, detail::TextureForm form, const detail::PixelGrid* grid) {
        ImageTextures& t = *img.textures_;
        t.Renew();
        const PixelBuffer& px = img.frames_[size_t(frame)];
        const bool filtered = img.flags_ & (kFilteredImage | kMipmappedImage);
        FrameTextures& f = t.frames[size_t(frame)];
        if (f.leastAlpha < 0) LookAtAlpha(px, f.partialAlpha, f.leastAlpha);
        detail::BlitSource src{FormTexture(f.forms, px, form, filtered), nullptr, f.partialAlpha,
                               OpaqueForm(f.leastAlpha, form, filtered)};
        if (grid) {
            if (!(f.grid == *grid)) {
                DestroyForms(f.blockForms);
                // The sizes are all a grid's cells need.
                f.grid.x.size = grid->x.size;
                f.grid.x.n = grid->x.n;
                f.grid.y.size = grid->y.size;
                f.grid.y.n = grid->y.n;
                f.blocky = ReduceToGrid(px, *grid, f.reduced);
            }
            if (f.blocky) src.blockTex = FormTexture(f.blockForms, f.reduced, form, filtered);
        }
        return src;
    }
};

Image::Image(int frameWidth, int frameHeight, int frameCount, int flags)
    : width_(frameWidth), height_(frameHeight), flags_(ResolveFlags(flags)),
      frames_(size_t(frameCount > 0 ? frameCount : 0), PixelBuffer(frameWidth, frameHeight)),
      textures_(std::make_unique<ImageTextures>(frames_.size())) {}

Image::~Image() = default;

void Image::SetHandle(float x, float y) {
    handleX_ = x;
    handleY_ = y;
}

void Image::MidHandle() { SetHandle(width_ / 2.0f, height_ / 2.0f); }

const PixelBuffer& Image::FramePixels(int frame) const { return frames_.at(size_t(frame)); }

PixelBuffer& Image::EditFrame(int frame) { return frames_.at(size_t(frame)); }

void Image::PixelsChanged(int frame) {
    if (frame >= 0 && frame < Frames()) textures_->Drop(size_t(frame));
}

ImagePtr CreateImage(int width, int height, int frameCount, int flags) {
    if (!SizeAllowed(width, height, frameCount)) return nullptr;
    return std::make_shared<Image>(width, height, frameCount, flags);
}

ImagePtr ImageFromPixels(const PixelBuffer& pixels, int flags) {
    return AnimImageFromPixels(pixels, pixels.Width(), pixels.Height(), 0, 1, flags);
}

ImagePtr AnimImageFromPixels(const PixelBuffer& sheet, int cellWidth, int cellHeight, int firstCell, int cellCount,
                             int flags) {
    if (cellWidth <= 0 || cellHeight <= 0 || firstCell < 0 || cellCount <= 0) return nullptr;
    int64_t across = sheet.Width() / cellWidth;
    int64_t down = sheet.Height() / cellHeight;
    if (int64_t(firstCell) + cellCount > across * down) return nullptr;
    ImagePtr img = CreateImage(cellWidth, cellHeight, cellCount, flags);
    if (!img) return nullptr;
    for (int i = 0; i < cellCount; ++i) {
        int64_t cell = int64_t(firstCell) + i;
        PixelBuffer& frame = img->EditFrame(i);
        frame.Paste(sheet, -int(cell % across) * cellWidth, -int(cell / across) * cellHeight);
        ApplyMask(frame, img->Flags());
    }
    return img;
}

ImagePtr LoadImage(const std::string& url, int flags) {
    PixelBuffer px;
    if (!LoadPng(url, px)) return nullptr;
    ImagePtr img = CreateImage(px.Width(), px.Height(), 1, flags);
    if (!img) return nullptr;
    // The decoded pixels become the frame: no copy of the picture.
    img->EditFrame(0) = std::move(px);
    ApplyMask(img->EditFrame(0), img->Flags());
    return img;
}

ImagePtr LoadAnimImage(const std::string& url, int cellWidth, int cellHeight, int firstCell, int cellCount,
                       int flags) {
    PixelBuffer px;
    if (!LoadPng(url, px)) return nullptr;
    return AnimImageFromPixels(px, cellWidth, cellHeight, firstCell, cellCount, flags);
}

detail::BlitSource detail::ImageSource(Image& image, int frame) {
    if (frame < 0 || frame >= image.Frames()) return {nullptr, nullptr, false, false};
    return ImageAccess::Source(image, frame, detail::CurrentTextureForm(), nullptr);
}

void DrawImage(const ImagePtr& image, float x, float y, int frame) {
    if (!image || frame < 0 || frame >= image->Frames()) return;
    float sx, sy;
    GetScale(sx, sy);
    // A picture drawn texel for pixel may be made of whole cells (a grab
    // of the screen): then it can go onto the block canvas as it is.
    const detail::PixelGrid* grid = sx == 1 && sy == 1 && GetRotation() == 0 ? detail::DrawingGrid() : nullptr;
    const detail::BlitSource src = ImageAccess::Source(*image, frame, detail::CurrentTextureForm(), grid);
    detail::Blit(src, x, y, -image->HandleX() * sx, -image->HandleY() * sy, image->Width() * sx,
                 image->Height() * sy);
}

void GrabImage(const ImagePtr& image, int x, int y, int frame) {
    if (!image || frame < 0 || frame >= image->Frames()) return;
    PixelBuffer& px = image->EditFrame(frame);
    GrabPixels(px, x, y, image->Width(), image->Height());
    ApplyMask(px, image->Flags());
    image->PixelsChanged(frame);
}

ImagePtr GrabScreenImage() {
    ImagePtr snap = CreateImage(GraphicsWidth(), GraphicsHeight(), 1, -1);
    GrabImage(snap, 0, 0, 0);
    return snap;
}

} // namespace platform
