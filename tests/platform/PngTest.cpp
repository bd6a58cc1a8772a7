#include "PngTestUtil.h"
#include "TestUtil.h"

#include "platform/Png.h"
#include "platform/System.h"

#include <png.h>

#include <cmath>
#include <filesystem>
#include <vector>

using namespace platform;

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

// A PNG in a form the program never writes itself: rows of raw bytes in
// the given colour type, depth and interlacing, with an optional palette.
std::string RawPng(int w, int h, int colorType, int depth, int interlace, const std::vector<std::string>& rows,
                   const std::vector<png_color>& palette = {}) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendToString, nullptr);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), depth, colorType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_write_info(png, info);
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    std::vector<png_bytep> pointers;
    for (const std::string& r : rows) pointers.push_back(reinterpret_cast<png_bytep>(const_cast<char*>(r.data())));
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

class PngTest : public TempDirTest {};

TEST_F(PngTest, RoundTripKeepsEveryPixelAndAlpha) {
    PixelBuffer pic(5, 3, 0xFF102030);
    pic.SetPixel(0, 0, 0x00000000);
    pic.SetPixel(4, 2, 0x80FF00FF);
    pic.FillRect(1, 1, 2, 1, 0xFFFFFFFF);
    ASSERT_TRUE(SavePng(pic, "pic.png", 9));
    PixelBuffer back;
    ASSERT_TRUE(LoadPng("PIC.PNG", back));
    ASSERT_EQ(back.Width(), 5);
    ASSERT_EQ(back.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back.GetPixel(x, y), pic.GetPixel(x, y)) << x << "," << y;
}

TEST_F(PngTest, DamagedPicturesAreRefused) {
    PixelBuffer pic(16, 16, 0xFFABCDEF);
    std::string good = EncodePng(pic, 6);
    ASSERT_FALSE(good.empty());
    PixelBuffer out;
    for (size_t cut : {size_t{0}, size_t{7}, size_t{8}, size_t{30}, good.size() / 2, good.size() - 13})
        EXPECT_FALSE(DecodePng(good.substr(0, cut), out)) << "cut at " << cut;
    // A header claiming a picture far too big to hold is refused before any allocation.
    std::string huge = good;
    huge[16] = 0x7F;  // width, most significant byte
    EXPECT_FALSE(DecodePng(huge, out));
    EXPECT_FALSE(LoadPng("missing.png", out));
}

TEST_F(PngTest, EveryColourTypeDecodesToArgb) {
    const struct {
        const char* what;
        std::string png;
        std::vector<uint32_t> pixels;  // 2 x 2, row by row
    } cases[] = {
        {"grey", RawPng(2, 2, PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, {std::string("\x00\x40", 2), "\x80\xFF"}),
         {0xFF000000, 0xFF404040, 0xFF808080, 0xFFFFFFFF}},
        {"palette, 2 bits", RawPng(2, 2, PNG_COLOR_TYPE_PALETTE, 2, PNG_INTERLACE_NONE, {"\x10", "\x80"},
                                   {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}),
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000}},
        {"rgb 16 bits, interlaced",
         RawPng(2, 2, PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_ADAM7,
                {std::string("\x12\x12\x34\x34\x56\x56\xFF\xFF\x00\x00\x00\x00", 12),
                 std::string("\x00\x00\x00\x00\xAB\xAB\x01\x01\x02\x02\x03\x03", 12)}),
         {0xFF123456, 0xFFFF0000, 0xFF0000AB, 0xFF010203}},
        {"grey and alpha", RawPng(2, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, {std::string("\x10\x80\x20\x00", 4), std::string("\xFF\xFF\x00\x01", 4)}),
         {0x80101010, 0x00202020, 0xFFFFFFFF, 0x01000000}},
    };
    for (const auto& c : cases) {
        PixelBuffer out;
        ASSERT_TRUE(DecodePng(c.png, out)) << c.what;
        ASSERT_EQ(out.Width(), 2) << c.what;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(out.GetPixel(i % 2, i / 2), c.pixels[size_t(i)]) << c.what << " " << i;
    }
}

TEST_F(PngTest, SixteenBitSamplesAreRoundedToTheNearestEightBitValue) {
    // Every 16-bit grey value once, and an RGBA picture whose channels and
    // alpha climb at different rates: each sample becomes v * 255 / 65535
    // rounded, where dropping the low byte would make most one step darker.
    std::vector<std::string> grey(256, std::string(512, '\0'));
    for (int v = 0; v < 65536; ++v) {
        grey[size_t(v >> 8)][size_t(v & 255) * 2] = char(v >> 8);
        grey[size_t(v >> 8)][size_t(v & 255) * 2 + 1] = char(v);
    }
    auto rounded = [](int v) { return uint32_t(std::lround(v * 255.0 / 65535.0)); };
    PixelBuffer out;
    ASSERT_TRUE(DecodePng(RawPng(256, 256, PNG_COLOR_TYPE_GRAY, 16, PNG_INTERLACE_NONE, grey), out));
    for (int v = 0; v < 65536; ++v) {
        const uint32_t g = rounded(v);
        ASSERT_EQ(out.GetPixel(v & 255, v >> 8), 0xFF000000u | g << 16 | g << 8 | g) << "grey " << v;
    }
    const int w = 1024;
    std::string row(size_t(w) * 8, '\0');
    auto sample = [](int x, int c) { return (x * (c + 1) * 257 + c * 4099) & 0xFFFF; };
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
            row[size_t(x * 8 + c * 2)] = char(sample(x, c) >> 8);
            row[size_t(x * 8 + c * 2 + 1)] = char(sample(x, c));
        }
    ASSERT_TRUE(DecodePng(RawPng(w, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_ADAM7, {row}), out));
    for (int x = 0; x < w; ++x) {
        const uint32_t want = rounded(sample(x, 3)) << 24 | rounded(sample(x, 0)) << 16 | rounded(sample(x, 1)) << 8 |
                              rounded(sample(x, 2));
        ASSERT_EQ(out.GetPixel(x, 0), want) << x;
    }
}

TEST_F(PngTest, LibpngMessagesBecomeOneWarningPerFileAndNothingOnStandardError) {
    std::vector<std::string> warnings;
    SetWarningHandler([&](const std::string& line) { warnings.push_back(line); });
    const std::string good = EncodePng(PixelBuffer(3, 2, 0xFF336699), 6);
    const std::string twoBad = WithChunk(WithChunk(good, "tEXt", std::string("a\0b", 3), false), "zTXt", "xy", false);
    WriteFile("damaged extras.png", twoBad);
    PixelBuffer out;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadPng("damaged extras.png", out));
    EXPECT_EQ(out.GetPixel(2, 1), 0xFF336699u);
    ASSERT_TRUE(DecodePng(WithChunk(good, "tEXt", std::string("k\0v", 3), true), out));  // a sound chunk: silent
    EXPECT_FALSE(DecodePng(good.substr(0, good.size() - 20), out));  // damaged: the caller says so
    // A picture wider than libpng writes is refused in the same quiet way.
    EXPECT_FALSE(SavePng(PixelBuffer(1000001, 1), "too wide.png", 6));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    SetWarningHandler(nullptr);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "PNG-Warnung in \"damaged extras.png\": zTXt: CRC error (und 1 weitere)");
    EXPECT_EQ(warnings[1], "PNG-Warnung in \"too wide.png\": Image width exceeds user limit in IHDR");
    EXPECT_FALSE(std::filesystem::exists("too wide.png"));
}

TEST_F(PngTest, PicturesAreBoundedByPixelsAndByWhatTheFileCanHold) {
    // The largest picture allowed, 4096 x 4096 (a sheet of 65536 tiles),
    // loads; one column more is refused although its file is whole.
    const std::string largest = EncodePng(PixelBuffer(4096, 4096, 0xFF000000), 9);
    PixelBuffer out;
    ASSERT_TRUE(DecodePng(largest, out));
    EXPECT_EQ(out.Width(), 4096);
    EXPECT_EQ(out.GetPixel(4095, 4095), 0xFF000000u);
    EXPECT_FALSE(DecodePng(WithSize(largest, 4097, 4096), out));
    EXPECT_FALSE(DecodePng(WithSize(largest, 1, 16385), out));
    // The 1635 x 200 intro words and a wide strip are within the bounds.
    EXPECT_TRUE(PictureSizeAllowed(1635, 200));
    EXPECT_TRUE(PictureSizeAllowed(16384, 1024));
    // A small file whose header promises a large picture is refused before
    // the picture is allocated: its data could never fill it.
    const std::string small = EncodePng(PixelBuffer(8, 8, 0xFF00FF00), 9);
    EXPECT_FALSE(DecodePng(WithSize(small, 2048, 2048), out));
    EXPECT_FALSE(DecodePng(WithSize(small, 16384, 16384), out));
    EXPECT_TRUE(DecodePng(WithSize(small, 8, 8), out));
}

TEST_F(PngTest, PasteClipsToTheBuffer) {
    PixelBuffer dst(4, 4, 0);
    PixelBuffer src(3, 3, 0xFF00FF00);
    dst.Paste(src, 2, -1);
    EXPECT_EQ(dst.GetPixel(2, 0), 0xFF00FF00u);
    EXPECT_EQ(dst.GetPixel(3, 1), 0xFF00FF00u);
    EXPECT_EQ(dst.GetPixel(1, 0), 0u);
    EXPECT_EQ(dst.GetPixel(2, 2), 0u);
    EXPECT_EQ(dst.GetPixel(-1, 0), 0u);
}
