#include "platform/Font.h"

#include "platform/Graphics.h"
#include "platform/GraphicsInternal.h"
#include "platform/Image.h"
#include "platform/Stream.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>

namespace platform {

namespace {

// One FreeType library for the program's lifetime: fonts may outlive any
// owner that would close it.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// Bounds the glyph pictures a font size from a data file can ask for.
constexpr int kMaxFontPixels = 1024;

int FromFixed(FT_Pos v) { return int((v + 32) >> 6); }

FontPtr g_current;

} // namespace

class Font {
public:
    struct Glyph {
        bool loaded = false;
        int advance = 0;
        int left = 0;  // bitmap offset from the pen
        int top = 0;   // bitmap offset from the line's top
        ImagePtr image;  // null for a glyph without pixels
    };

    explicit Font(std::string bytes) : bytes_(std::move(bytes)) {}
    ~Font() {
        if (face_) FT_Done_Face(face_);
    }

    // FreeType reads the face from the font's own copy of the file.
    bool Open(FT_Library lib, int pixelSize) {
        if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(bytes_.data()), FT_Long(bytes_.size()), 0,
                               &face_) != 0) {
            face_ = nullptr;
            return false;
        }
        if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) != 0) return false;
        lineHeight_ = FromFixed(face_->size->metrics.height);
        ascender_ = FromFixed(face_->size->metrics.ascender);
        return true;
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int LineHeight() const { return lineHeight_; }

    // Texts are Latin-1: a byte is its own code point.
    const Glyph& Get(unsigned char c) {
        Glyph& g = glyphs_[c];
        if (g.loaded) return g;
        g.loaded = true;
        if (FT_Load_Char(face_, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
        FT_GlyphSlot slot = face_->glyph;
        g.advance = FromFixed(slot->advance.x);
        g.left = slot->bitmap_left;
        g.top = ascender_ - slot->bitmap_top;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.width == 0 || bm.rows == 0) return g;
        PixelBuffer px(int(bm.width), int(bm.rows));
        for (unsigned y = 0; y < bm.rows; ++y) {
            const unsigned char* row = bm.buffer + int64_t(y) * bm.pitch;
            for (unsigned x = 0; x < bm.width; ++x) {
                bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
                if (on) px.SetPixel(int(x), int(y), 0xFFFFFFFFu);
            }
        }
        g.image = ImageFromPixels(px, 0);
        return g;
    }

private:
    std::string bytes_;
    FT_Face face_ = nullptr;
    int lineHeight_ = 0;
    int ascender_ = 0;
    std::array<Glyph, 256> glyphs_;
};

FontPtr LoadFont(const std::string& url, int pixelSize) {
    FT_Library lib = Library();
    std::string bytes;
    if (!lib || pixelSize <= 0 || pixelSize > kMaxFontPixels || !ReadWholeFile(url, bytes) || bytes.empty()) return nullptr;
    auto font = std::make_shared<Font>(std::move(bytes));
    if (!font->Open(lib, pixelSize)) return nullptr;
    return font;
}

void SetFont(const FontPtr& font) { g_current = font; }
FontPtr GetFont() { return g_current; }

int TextWidth(const std::string& text) {
    if (!g_current) return 0;
    int w = 0;
    for (unsigned char c : text) w += g_current->Get(c).advance;
    return w;
}

int TextHeight(const std::string&) { return g_current ? g_current->LineHeight() : 0; }

void DrawText(const std::string& text, float x, float y) {
    if (!g_current) return;
    float sx, sy;
    GetScale(sx, sy);
    int pen = 0;
    for (unsigned char c : text) {
        const Font::Glyph& g = g_current->Get(c);
        if (g.image) {
            // Glyphs turn with the whole text about its drawing position.
            detail::Blit(detail::ImageSource(*g.image, 0), x, y, float(pen + g.left) * sx, float(g.top) * sy, float(g.image->Width()) * sx,
                         float(g.image->Height()) * sy);
        }
        pen += g.advance;
    }
}

} // namespace platform
