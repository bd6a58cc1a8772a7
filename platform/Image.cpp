#include "platform/Image.h"

#include "platform/Graphics.h"
#include "platform/GraphicsInternal.h"
#include "platform/Png.h"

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

} // namespace

void SetAutoImageFlags(int flags) { g_autoFlags = flags; }
int AutoImageFlags() { return g_autoFlags; }

// Textures of one generation of the renderer, one slot per frame and form;
// a texture of an older generation died with its renderer and is only
// forgotten. A form that equals the plain pixels shares its texture.
struct ImageTextures {
    static constexpr size_t kForms = 3;
    uint32_t generation = 0;
    std::vector<std::array<SDL_Texture*, kForms>> slots;

    explicit ImageTextures(size_t frames) : slots(frames) { Forget(); }
    ~ImageTextures() {
        for (size_t i = 0; i < slots.size(); ++i) Drop(i);
    }
    void Forget() {
        for (auto& s : slots) s.fill(nullptr);
    }
    void Drop(size_t frame) {
        auto& s = slots[frame];
        if (generation == detail::Generation() && detail::CurrentRenderer()) {
            for (size_t f = 1; f < kForms; ++f)
                if (s[f] && s[f] != s[0]) SDL_DestroyTexture(s[f]);
            if (s[0]) SDL_DestroyTexture(s[0]);
        }
        s.fill(nullptr);
    }
    void Renew() {
        if (generation == detail::Generation()) return;
        Forget();
        generation = detail::Generation();
    }
};

struct ImageAccess {
    static SDL_Texture* Texture(Image& img, int frame, detail::TextureForm form) {
        ImageTextures& t = *img.textures_;
        t.Renew();
        const PixelBuffer& px = img.frames_[size_t(frame)];
        bool filtered = img.flags_ & (kFilteredImage | kMipmappedImage);
        auto& slot = t.slots[size_t(frame)];
        if (!slot[0]) slot[0] = MakeTexture(px, filtered);
        SDL_Texture*& tex = slot[size_t(form)];
        if (!tex && slot[0]) tex = NeedsOwnForm(px, form) ? MakeTexture(MakeForm(px, form), filtered) : slot[0];
        return tex;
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

SDL_Texture* detail::ImageTexture(Image& image, int frame) {
    if (frame < 0 || frame >= image.Frames()) return nullptr;
    return ImageAccess::Texture(image, frame, detail::CurrentTextureForm());
}

void DrawImage(const ImagePtr& image, float x, float y, int frame) {
    if (!image) return;
    SDL_Texture* tex = detail::ImageTexture(*image, frame);
    if (!tex) return;
    float sx, sy;
    GetScale(sx, sy);
    detail::Blit(tex, x, y, -image->HandleX() * sx, -image->HandleY() * sy, image->Width() * sx,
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
