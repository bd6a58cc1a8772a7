#include "platform/Font.h"

#include "platform/Graphics.h"
#include "platform/GraphicsInternal.h"
#include "platform/Image.h"
#include "platform/Stream.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdlib>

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

// Bounds the font size a data file can ask for.
constexpr int kMaxFontPixels = 1024;
// A glyph reaches at most this many times the size it is drawn at across
// and down; a damaged font's larger ones are drawn as empty.
constexpr int kMaxGlyphSizes = 4;

int FromFixed(FT_Pos v) { return int((v + 32) >> 6); }

// A WOFF or WOFF2 font holds its tables compressed, and FreeType expands
// them all into memory as it opens the face: a 2 MB file can declare 2 GB.
// One that declares more than this is refused before; the largest fonts
// (CJK sets) expand to some 30 MB.
constexpr uint64_t kMaxExpandedFontBytes = uint64_t{64} << 20;

uint32_t Big32(const std::string& b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Whether what a compressed font declares it expands to is within the bound
// (its whole size and the sum of its tables); true for other fonts. A header
// or table list cut short is left to FreeType, which refuses it.
bool ExpandedSizeAllowed(const std::string& bytes) {
    constexpr size_t kHeader = 44, kTableEntry = 20;
    if (bytes.size() < 20) return true;
    const uint32_t signature = Big32(bytes, 0);
    const bool woff = signature == 0x774F4646, woff2 = signature == 0x774F4632;  // "wOFF", "wOF2"
    if (!woff && !woff2) return true;
    if (Big32(bytes, 16) > kMaxExpandedFontBytes) return false;  // the whole font's size
    // WOFF2 gives its tables' sizes in numbers of varying length: its whole
    // size is what is bounded here.
    if (woff2) return true;
    const size_t tables = (size_t{static_cast<unsigned char>(bytes[12])} << 8) | static_cast<unsigned char>(bytes[13]);
    uint64_t sum = 0;
    for (size_t i = 0; i < tables && kHeader + (i + 1) * kTableEntry <= bytes.size(); ++i)
        sum += Big32(bytes, kHeader + i * kTableEntry + 12);  // the table's expanded length
    return sum <= kMaxExpandedFontBytes;
}

FontPtr g_current;

// The Windows-1252 signs of the bytes 0x80 to 0x9F; 0 where it has none.
constexpr std::array<char32_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The character a text byte shows.
FT_ULong CodePoint(unsigned char c) { return c >= 0x80 && c <= 0x9F ? kWindows1252[c - 0x80] : c; }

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

    Font(std::string bytes, bool smoothed) : bytes_(std::move(bytes)), smoothed_(smoothed) {}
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
        if (FT_IS_SCALABLE(face_)) {
            if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) != 0) return false;
            glyphLimit_ = kMaxGlyphSizes * pixelSize;
        } else if (!SelectStrike(pixelSize)) {
            return false;
        }
        MeasureLineBox();
        // A damaged font's metrics can leave no room for a row of text.
        return rows_ > 0;
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int LineHeight() const { return rows_ * zoom_; }

    // Texts are Latin-1: a byte is its own code point.
    const Glyph& Get(unsigned char c) {
        Glyph& g = glyphs_[c];
        if (g.loaded) return g;
        g.loaded = true;
        if (!Render(c)) return g;
        FT_GlyphSlot slot = face_->glyph;
        g.advance = FromFixed(slot->advance.x) * zoom_;
        g.left = slot->bitmap_left * zoom_;
        const FT_Bitmap& bm = slot->bitmap;
        if (!HasPixels(bm)) return g;
        // Rows outside the line box are cut, so that no text row ever
        // reaches into the next one: only a control code's or a damaged
        // font's glyph can have any.
        const int top = ascent_ - slot->bitmap_top;
        const int firstRow = std::max(0, -top), endRow = std::min(int(bm.rows), rows_ - top);
        if (firstRow >= endRow) return g;
        g.top = (top + firstRow) * zoom_;
        PixelBuffer px(int(bm.width) * zoom_, (endRow - firstRow) * zoom_);
        for (int y = firstRow; y < endRow; ++y) {
            const unsigned char* row = bm.buffer + int64_t(y) * bm.pitch;
            for (unsigned x = 0; x < bm.width; ++x) {
                // Smoothed: the coverage becomes the pixel's opacity.
                uint32_t alpha = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255u
                                 : smoothed_                          ? row[x]
                                 : row[x] >= 128                      ? 255u
                                                                      : 0u;
                if (!alpha) continue;
                for (int dy = 0; dy < zoom_; ++dy)
                    for (int dx = 0; dx < zoom_; ++dx)
                        px.SetPixel(int(x) * zoom_ + dx, (y - firstRow) * zoom_ + dy, (alpha << 24) | 0xFFFFFFu);
            }
        }
        // Smoothed glyphs are also filtered when drawn scaled.
        g.image = ImageFromPixels(px, smoothed_ ? kFilteredImage : 0);
        return g;
    }

private:
    // Loads and rasterises the glyph of a text byte into the face's slot.
    bool Render(unsigned char c) {
        const FT_ULong code = CodePoint(c);
        const FT_Int32 mode = smoothed_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
        return code != 0 && FT_Load_Char(face_, code, FT_LOAD_RENDER | mode) == 0;
    }

    // Glyphs are drawn from one-bit and grey bitmaps whose rows hold their
    // width; a damaged font's other or oversized ones are drawn as empty.
    bool HasPixels(const FT_Bitmap& bm) const {
        const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
        if (!mono && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
        return bm.buffer && bm.width > 0 && bm.rows > 0 && int64_t(bm.width) <= glyphLimit_ &&
               int64_t(bm.rows) <= glyphLimit_ && bm.pitch >= int64_t(mono ? (bm.width + 7) / 8 : bm.width);
    }

    // A font's own ascent and descent need not hold its glyphs (accents and
    // descenders often reach past them at small sizes): the line box is
    // widened to hold every glyph a text byte from the space on can show.
    void MeasureLineBox() {
        const FT_Size_Metrics& m = face_->size->metrics;
        int above = FromFixed(m.ascender), below = FromFixed(-m.descender);
        for (int c = ' '; c < 256; ++c) {
            if (!Render(static_cast<unsigned char>(c))) continue;
            const FT_GlyphSlot slot = face_->glyph;
            if (!HasPixels(slot->bitmap)) continue;
            above = std::max(above, slot->bitmap_top);
            below = std::max(below, int(slot->bitmap.rows) - slot->bitmap_top);
        }
        ascent_ = above;
        rows_ = std::max(FromFixed(m.height), above + below);
    }

    // A bitmap font (X11's PCF, for one) has only the sizes it was drawn at:
    // the nearest one is taken, enlarged by the whole factor that comes
    // closest to the size asked for, so its pixels stay square and sharp.
    bool SelectStrike(int pixelSize) {
        int best = -1;
        for (int i = 0; i < face_->num_fixed_sizes; ++i) {
            const int h = face_->available_sizes[i].height;
            if (h <= 0 || h > kMaxFontPixels) continue;
            if (best < 0 || std::abs(h - pixelSize) < std::abs(face_->available_sizes[best].height - pixelSize)) best = i;
        }
        if (best < 0 || FT_Select_Size(face_, best) != 0) return false;
        const int h = face_->available_sizes[best].height;
        zoom_ = std::max(1, (pixelSize + h / 2) / h);
        glyphLimit_ = kMaxGlyphSizes * h;
        return true;
    }

    std::string bytes_;
    bool smoothed_;
    int zoom_ = 1;
    int glyphLimit_ = 0;  // in the font's own pixels, before the zoom
    FT_Face face_ = nullptr;
    // The line box in the font's own pixels: its rows, and those above the
    // baseline.
    int rows_ = 0;
    int ascent_ = 0;
    std::array<Glyph, 256> glyphs_;
};

FontPtr LoadFont(const std::string& url, int pixelSize, bool smoothed) {
    FT_Library lib = Library();
    std::string bytes;
    if (!lib || pixelSize <= 0 || pixelSize > kMaxFontPixels || !ReadWholeFile(url, bytes) || bytes.empty() ||
        !ExpandedSizeAllowed(bytes))
        return nullptr;
    auto font = std::make_shared<Font>(std::move(bytes), smoothed);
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

size_t CharsThatFit(const std::string& text, int width) {
    int w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (g_current) w += g_current->Get(static_cast<unsigned char>(text[i])).advance;
        if (w > width) return i;
    }
    return text.size();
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
            detail::Blit(detail::ImageSource(*g.image, 0), x, y, float(pen + g.left) * sx, float(g.top) * sy,
                         float(g.image->Width()) * sx, float(g.image->Height()) * sy);
        }
        pen += g.advance;
    }
}

} // namespace platform
