#include "platform/Png.h"

#include "platform/Stream.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

namespace platform {

namespace {

struct ReadSource {
    const std::string* bytes;
    size_t pos;
};

void ReadFromString(png_structp png, png_bytep out, png_size_t count) {
    auto* src = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (src->pos + count > src->bytes->size()) png_error(png, "truncated");
    std::memcpy(out, src->bytes->data() + src->pos, count);
    src->pos += count;
}

void WriteToString(png_structp png, png_bytep data, png_size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

void FlushNothing(png_structp) {}

} // namespace

bool DecodePng(const std::string& bytes, PixelBuffer& out) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    ReadSource src{&bytes, 0};
    // Buffers are set up through a pointer that is not changed after setjmp,
    // so their state is well defined when libpng jumps back on an error.
    struct Buffers {
        std::vector<png_bytep> rows;
        std::vector<uint8_t> rgba;
    };
    auto buffers = std::make_unique<Buffers>();
    std::vector<png_bytep>& rows = buffers->rows;
    std::vector<uint8_t>& rgba = buffers->rgba;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, ReadFromString);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(kMaxPictureSide) || h > static_cast<png_uint_32>(kMaxPictureSide)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != w * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    rgba.resize(static_cast<size_t>(w) * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);

    PixelBuffer buf(static_cast<int>(w), static_cast<int>(h));
    uint32_t* p = buf.Data();
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        const uint8_t* c = &rgba[i * 4];
        p[i] = (uint32_t{c[3]} << 24) | (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    }
    out = std::move(buf);
    return true;
}

bool LoadPng(const std::string& url, PixelBuffer& out) {
    std::string bytes;
    return ReadWholeFile(url, bytes) && DecodePng(bytes, out);
}

std::string EncodePng(const PixelBuffer& pixels, int level) {
    std::string out;
    if (pixels.Empty()) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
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

bool SavePng(const PixelBuffer& pixels, const std::string& path, int level) {
    std::string bytes = EncodePng(pixels, level);
    return !bytes.empty() && WriteFileAtomic(path, bytes);
}

} // namespace platform
