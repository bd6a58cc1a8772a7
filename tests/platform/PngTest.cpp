#include "TestUtil.h"

#include "platform/Png.h"

using namespace platform;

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
