#include "platform/Png.h"

#include "platform/Stream.h"
#include "platform/System.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <memory>

namespace platform {

namespace {

// Deflate packs at most 1032 bytes into one; a little more allows for the
// zlib frame. A header promising more pixel data than its file could hold
// is refused before anything is allocated.
constexpr int64_t kMaxDeflateRatio = 1100;

void ReadFromStream(png_structp png, png_bytep out, png_size_t count) {
    if (static_cast<Stream*>(png_get_io_ptr(png))->Read(out, count) != count) png_error(png, "truncated");
}

void WriteToString(png_structp png, png_bytep data, png_size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

void FlushNothing(png_structp) {}

// libpng's messages of one picture, kept instead of going to standard error
// and reported as one line when the picture is done with, however many
// warnings it gave.
struct Messages {
    explicit Messages(const std::string& name) : name(name) {}
    ~Messages() {
        if (warnings == 0) return;
        std::string line = "PNG-Warnung" + (name.empty() ? std::string() : " in \"" + name + "\"") + ": " + firstWarning;
        if (warnings > 1) line += " (und " + std::to_string(warnings - 1) + " weitere)";
        Warn(line);
    }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

    const std::string& name;
    std::string firstWarning;
    int warnings = 0;
};

[[noreturn]] void OnError(png_structp png, png_const_charp) {
    // The caller reports the failed load in its own words.
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp text) {
    auto* m = static_cast<Messages*>(png_get_error_ptr(png));
    if (m->warnings++ == 0) m->firstWarning = text ? text : "";
}

} // namespace

bool PictureSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

bool DecodePng(Stream& in, PixelBuffer& out, const std::string& name) {
    unsigned char signature[8];
    if (in.Read(signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;
    const int64_t fileBytes = in.Size();
    // On the heap: libpng changes it between setjmp and a jump back.
    const auto messages = std::make_unique<Messages>(name);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, messages.get(), OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Buffers are set up through a pointer that is not changed after setjmp,
    // so their state is well defined when libpng jumps back on an error.
    struct Buffers {
        std::vector<png_bytep> rows;
        PixelBuffer pixels;
    };
    auto buffers = std::make_unique<Buffers>();
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &in, ReadFromStream);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int64_t storedBits = int64_t{w} * h * png_get_channels(png, info) * png_get_bit_depth(png, info);
    if (!PictureSizeAllowed(w, h) || storedBits / 8 > fileBytes * kMaxDeflateRatio) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    // Straight into the 0xAARRGGBB words of the pixel buffer: no second
    // full-size copy of the picture.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != w * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    buffers->pixels = PixelBuffer(static_cast<int>(w), static_cast<int>(h));
    buffers->rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        buffers->rows[y] = reinterpret_cast<png_bytep>(buffers->pixels.Data() + static_cast<size_t>(y) * w);
    png_read_image(png, buffers->rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    out = std::move(buffers->pixels);
    return true;
}

bool DecodePng(const std::string& bytes, PixelBuffer& out, const std::string& name) {
    const StreamPtr s = MemoryView(bytes.data(), bytes.size());
    return DecodePng(*s, out, name);
}

bool LoadPng(const std::string& url, PixelBuffer& out) {
    // Read from the file as decoding goes: the file is never held whole.
    StreamPtr s = OpenStream(url);
    return s && DecodePng(*s, out, url);
}

namespace {

// What libpng says while writing goes where its reading messages go: a
// picture it refuses to write fails quietly, and the caller says so.
std::string Encode(const PixelBuffer& pixels, int level, const std::string& name) {
    std::string out;
    if (pixels.Empty()) return out;
    // On the heap: libpng changes it between setjmp and a jump back.
    const auto messages = std::make_unique<Messages>(name);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, messages.get(), OnError, OnWarning);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    const int w = pixels.Width(), h = pixels.Height();
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return std::string();
    }
    png_set_write_fn(png, &out, WriteToString, FlushNothing);
    png_set_compression_level(png, std::clamp(level, 0, 9));
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = pixels.Data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            uint32_t c = src[x];
            row[x * 4 + 0] = static_cast<uint8_t>(c >> 16);
            row[x * 4 + 1] = static_cast<uint8_t>(c >> 8);
            row[x * 4 + 2] = static_cast<uint8_t>(c);
            row[x * 4 + 3] = static_cast<uint8_t>(c >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

std::string EncodePng(const PixelBuffer& pixels, int level) { return Encode(pixels, level, ""); }

bool SavePng(const PixelBuffer& pixels, const std::string& path, int level) {
    std::string bytes = Encode(pixels, level, path);
    return !bytes.empty() && WriteFileAtomic(path, bytes);
}

} // namespace platform
