#include "GraphicsTestUtil.h"
#include "TestUtil.h"

#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Png.h"
#include "platform/System.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>

using namespace platform;

namespace {

// Compares channel by channel, so the tolerance means steps of one colour channel. On the packed
// number, one step of red would already count as 65536.
void ExpectRgbNear(uint32_t got, uint32_t want, int tolerance, const std::string& what) {
    // The shifts 0, 8 and 16 pick blue, green and red; the alpha byte above them is left out.
    for (int shift = 0; shift <= 16; shift += 8) {
        int g = int((got >> shift) & 0xFF), w = int((want >> shift) & 0xFF);
        EXPECT_LE(std::abs(g - w), tolerance) << what << std::hex << ": got " << got << ", want " << want;
    }
}

// Rows of colours, each w x h, as one picture.
PixelBuffer Cells(const std::vector<uint32_t>& colours, int across, int w, int h) {
    // Rounds up to whole rows: 6 colours at 3 across give (6 + 3 - 1) / 3 = 2 rows, and 7 would
    // give 3, with the cells left over staying 0.
    int down = int((colours.size() + size_t(across) - 1) / size_t(across));
    PixelBuffer px(across * w, down * h, 0);
    for (size_t i = 0; i < colours.size(); ++i)
        px.FillRect(int(i % size_t(across)) * w, int(i / size_t(across)) * h, w, h, colours[i]);
    return px;
}

} // namespace

class GraphicsTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // Set before the mode opens, so that a block size left behind by a test that stopped early
        // does not carry over.
        SetPixelBlock(1, 1);
        // A fatal failure in SetUp makes googletest skip the test body, so no body runs without an
        // open mode.
        ASSERT_TRUE(OpenGraphics(64, 48, 0, 60, 0));
        SetBlend(Blend::Solid);
        SetAlpha(1);
        SetScale(1, 1);
        SetRotation(0);
        SetColor(255, 255, 255);
        SetClsColor(0, 0, 0);
        SetFont(nullptr);
        Cls();
        // Input state is global too; keys or hits from an earlier test would upset the counts.
        ResetInput();
    }
    void TearDown() override {
        CloseGraphics();
        SetBlend(Blend::Mask);
        TempDirTest::TearDown();
    }
    // Fills the screen by a rectangle, which leaves the clear colour alone. Only the blend mode is
    // put back: alpha stays at 1 and the colour at the background's, so callers set their own
    // afterwards. A clip rectangle in force would limit the fill.
    void Background(int r, int g, int b) {
        Blend keep = GetBlend();
        SetBlend(Blend::Solid);
        SetAlpha(1);
        SetColor(r, g, b);
        DrawRect(0, 0, 64, 48);
        SetBlend(keep);
    }
};

TEST_F(GraphicsTest, BlendModesOnKnownBackground) {
    // Background (100, 200, 40); a rectangle in (200, 100, 255).
    struct Case {
        Blend blend;
        float alpha;
        uint32_t want;
    };
    // Worked through per channel: Alpha at 0.5 gives red 100 / 2 + 200 / 2 = 150 = 0x96. Light at
    // 0.5 gives red 100 + 200 / 2 = 200 = 0xC8. Shade gives red 100 * 200 / 255 = 78 = 0x4E, while
    // blue, times 255 / 255, stays at 40 = 0x28.
    const Case cases[] = {
        {Blend::Mask, 1.0f, 0xC864FF},   // opaque
        {Blend::Mask, 0.4f, 0x64C828},   // below one half: nothing
        {Blend::Solid, 0.3f, 0xC864FF},  // alpha does not matter
        {Blend::Alpha, 0.5f, 0x969694},  // half way
        {Blend::Alpha, 0.0f, 0x64C828},
        {Blend::Light, 0.5f, 0xC8FAA8},  // adds colour times alpha
        {Blend::Light, 1.0f, 0xFFFFFF},  // saturates
        {Blend::Shade, 1.0f, 0x4E4E28},  // multiplies
    };
    for (const Case& c : cases) {
        Background(100, 200, 40);
        SetBlend(c.blend);
        SetAlpha(c.alpha);
        SetColor(200, 100, 255);
        DrawRect(10, 10, 10, 10);
        // Two steps of slack cover rounding in the blend. The pixel beside the rectangle gets
        // none, since nothing may touch it.
        ExpectRgbNear(ScreenRgb(15, 15), c.want, 2, "blend " + std::to_string(int(c.blend)));
        ExpectRgbNear(ScreenRgb(25, 15), 0x64C828, 0, "outside");
    }
}

TEST_F(GraphicsTest, ImageTexelsUnderEachBlend) {
    // One texel each: opaque red, 200/255 green, 100/255 blue, transparent white.
    PixelBuffer px(4, 1);
    // Pixels are packed with alpha in the top byte, then red, green and blue.
    px.SetPixel(0, 0, 0xFFFF0000u);
    px.SetPixel(1, 0, 0xC800FF00u);
    px.SetPixel(2, 0, 0x640000FFu);
    px.SetPixel(3, 0, 0x00FFFFFFu);
    ImagePtr img = ImageFromPixels(px, 0);
    ASSERT_TRUE(img);
    // Each texel becomes a 4 x 4 square, so a sample can be taken well inside it, at x = 10, 14,
    // 18 and 22.
    SetScale(4, 4);
    struct Case {
        Blend blend;
        uint32_t want[4];
    };
    // Green has alpha 200 / 255 = 0.78 and passes the mask, blue has 0.39 and does not. Under
    // Alpha the green texel over grey 128 gives green 200 + 128 * 55 / 255 = 228 = 0xE4 and red
    // 128 * 55 / 255 = 27 = 0x1B. Under Shade a texel is first mixed towards white by its missing
    // alpha, so green's red factor is 55 / 255, which again gives 0x1B.
    const Case cases[] = {
        {Blend::Mask, {0xFF0000, 0x00FF00, 0x808080, 0x808080}},   // cut at one half
        {Blend::Alpha, {0xFF0000, 0x1BE41B, 0x4E4EB2, 0x808080}},  // by texel alpha
        {Blend::Shade, {0x800000, 0x1B801B, 0x4E4E80, 0x808080}},  // transparency multiplies by white
    };
    for (const Case& c : cases) {
        Background(128, 128, 128);
        SetBlend(c.blend);
        SetColor(255, 255, 255);
        DrawImage(img, 8, 8, 0);
        for (int i = 0; i < 4; ++i)
            ExpectRgbNear(ScreenRgb(8 + 4 * i + 2, 10), c.want[i], 3,
                          "blend " + std::to_string(int(c.blend)) + " texel " + std::to_string(i));
    }
    // The colour tints images.
    Background(0, 0, 0);
    // Solid ignores the blue texel's low alpha, so only the tint changes it: 255 * 128 / 255 = 128
    // = 0x80. The scale of 4 still holds, which puts that texel at x = 8 to 11.
    SetBlend(Blend::Solid);
    SetColor(255, 0, 128);
    DrawImage(img, 0, 0, 0);
    ExpectRgbNear(ScreenRgb(1, 1), 0xFF0000, 0, "tinted red");
    ExpectRgbNear(ScreenRgb(9, 1), 0x000080, 1, "tinted blue");
}

TEST_F(GraphicsTest, ClipRectangleLimitsDrawingButNotCls) {
    // Covers x 10 to 15 and y 5 to 8. The samples lie on two opposite corners and one pixel beyond
    // the edges.
    SetViewport(10, 5, 6, 4);
    SetColor(255, 0, 0);
    DrawRect(0, 0, 64, 48);
    EXPECT_EQ(ScreenRgb(10, 5), 0xFF0000u);
    EXPECT_EQ(ScreenRgb(15, 8), 0xFF0000u);
    EXPECT_EQ(ScreenRgb(9, 5), 0u);
    EXPECT_EQ(ScreenRgb(16, 8), 0u);
    EXPECT_EQ(ScreenRgb(10, 9), 0u);
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{10, 5, 6, 4}));
    // An empty clip rectangle lets nothing through.
    SetViewport(0, 0, 0, 0);
    SetColor(0, 255, 0);
    DrawRect(0, 0, 64, 48);
    EXPECT_EQ(ScreenRgb(12, 6), 0xFF0000u);
    // The flip keeps the back buffer and the clip rectangle.
    SetViewport(0, 0, 8, 8);
    Flip(false);
    EXPECT_EQ(ScreenRgb(12, 6), 0xFF0000u);
    DrawRect(0, 0, 64, 48);
    EXPECT_EQ(ScreenRgb(7, 7), 0x00FF00u);
    EXPECT_EQ(ScreenRgb(8, 8), 0u);
    // The clip is still 8 x 8 here, yet the sample far outside it has to take the clear colour.
    SetClsColor(0, 0, 255);
    Cls();
    EXPECT_EQ(ScreenRgb(40, 40), 0x0000FFu);
}

// A clip rectangle cuts a scaled picture without moving its pixels: exactly
// at whole scales; at fractional scales a pixel may take its neighbour's
// texel where the scaler rounds differently.
TEST_F(GraphicsTest, ClippedScaledImagesMatchTheUnclippedPicture) {
    // Red grows with x and blue with y, so each texel has its own colour and a shifted one is
    // noticed. Both start at 10, which keeps drawn pixels apart from the cleared black.
    PixelBuffer px(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) px.SetPixel(x, y, 0xFF000000u | uint32_t(x * 30 + 10) << 16 | uint32_t(y * 40 + 10));
    ImagePtr img = ImageFromPixels(px, 0);
    struct Case {
        float sx, sy, x, y;
        bool exact;
    };
    // Whole scales must match exactly even at fractional positions or when mirrored. Only the last
    // case, at 2.5 x 3.2, may differ by a neighbour.
    const Case cases[] = {{3, 3, 10, 6, true},   {3, 2, 11.4f, 7.6f, true}, {-3, 3, 40, 6, true},
                          {3, -2, 10, 20, true}, {1, 1, 12, 8, true},       {2.5f, 3.2f, 9.7f, 5, false}};
    for (const Case& c : cases) {
        SetViewport(0, 0, 64, 48);
        Cls();
        SetScale(c.sx, c.sy);
        DrawImage(img, c.x, c.y, 0);
        PixelBuffer whole = ScreenPixels();
        Cls();
        // Lets through 13 x 7 pixels: x 14 to 26 and y 9 to 15.
        SetViewport(14, 9, 13, 7);
        DrawImage(img, c.x, c.y, 0);
        PixelBuffer cut = ScreenPixels();
        int shown = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                bool inside = x >= 14 && x < 27 && y >= 9 && y < 16;
                if (!inside) {
                    ASSERT_EQ(cut.GetPixel(x, y), 0xFF000000u) << x << "," << y;
                    continue;
                }
                const uint32_t got = cut.GetPixel(x, y);
                // Counts pixels that were really drawn; without this, two empty pictures would
                // pass as equal.
                shown += got != 0xFF000000u;
                if (got == whole.GetPixel(x, y)) continue;
                EXPECT_FALSE(c.exact) << "scale " << c.sx << "," << c.sy << " at " << x << "," << y;
                // A differing pixel must still equal one directly beside, above or below it in the
                // whole picture, so an error of more than one pixel fails even in the inexact
                // case.
                EXPECT_TRUE(got == whole.GetPixel(x - 1, y) || got == whole.GetPixel(x + 1, y) ||
                            got == whole.GetPixel(x, y - 1) || got == whole.GetPixel(x, y + 1))
                    << "scale " << c.sx << "," << c.sy << " at " << x << "," << y;
            }
        // The tightest case is scale 1: the picture spans x 12 to 18 and y 8 to 12, of which 5 x 4
        // = 20 pixels lie inside the clip.
        EXPECT_GE(shown, 20) << "scale " << c.sx << "," << c.sy;
    }
}

TEST_F(GraphicsTest, ScaleHandleMirrorAndRotation) {
    ImagePtr img = ImageFromPixels(Cells({0xFFFF0000u, 0xFF0000FFu}, 2, 2, 2), 0);  // red | blue, 4 x 2
    ASSERT_TRUE(img);
    SetScale(2, 3);
    DrawImage(img, 10, 10, 0);  // 8 x 6 real pixels
    EXPECT_EQ(ScreenRgb(10, 10), 0xFF0000u);
    EXPECT_EQ(ScreenRgb(13, 15), 0xFF0000u);
    EXPECT_EQ(ScreenRgb(14, 10), 0x0000FFu);
    EXPECT_EQ(ScreenRgb(17, 15), 0x0000FFu);
    EXPECT_EQ(ScreenRgb(18, 10), 0u);
    EXPECT_EQ(ScreenRgb(10, 16), 0u);
    // The handle lands on the position; a negative scale mirrors about it.
    Cls();
    // The handle is the picture's right edge. Mirrored about x = 20, the last column lands on 20
    // and the first on 23, so blue comes before red.
    img->SetHandle(4, 0);
    SetScale(-1, 1);
    DrawImage(img, 20, 0, 0);
    EXPECT_EQ(ScreenRgb(20, 0), 0x0000FFu);
    EXPECT_EQ(ScreenRgb(23, 1), 0xFF0000u);
    EXPECT_EQ(ScreenRgb(19, 0), 0u);
    EXPECT_EQ(ScreenRgb(24, 0), 0u);
    // Half a turn about the middle swaps the halves in place.
    Cls();
    SetScale(4, 4);
    // At scale 4 the picture is 16 x 8 and centred on (32, 24), so it fills x 24 to 39 and y 20 to
    // 27; x = 22 is outside.
    img->MidHandle();
    SetRotation(180);
    DrawImage(img, 32, 24, 0);
    SetRotation(0);
    EXPECT_EQ(ScreenRgb(26, 22), 0x0000FFu);
    EXPECT_EQ(ScreenRgb(38, 26), 0xFF0000u);
    EXPECT_EQ(ScreenRgb(22, 24), 0u);
}

// Drawing onto the block canvas is only a faster way to the same picture:
// each draw is made once at the real size and once with blocks of 2 x 2 and
// of 4 x 3 real pixels, over the same background, and the pictures must be
// equal. The draws that blocks can take stay on them; the others move the
// picture to the real size.
TEST_F(GraphicsTest, PixelBlocksDrawTheSamePicture) {
    // Each texel has its own colour. Scaled by 4 x 3 it fills the 64 x 48 screen exactly; by 2 x 2
    // it covers 32 x 32 and the rest stays at the clear colour.
    PixelBuffer ground(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ground.SetPixel(x, y, 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 0x40);
    ImagePtr back = ImageFromPixels(ground, 0);
    // Opaque, clear and in-between texels, with a uniform 2 x 2 corner.
    PixelBuffer px(4, 4, 0xFF20C040u);
    px.FillRect(0, 0, 2, 2, 0xFFFF0000u);
    px.SetPixel(2, 0, 0x00FFFFFFu);
    px.SetPixel(3, 1, 0x80FFFF00u);
    px.SetPixel(1, 3, 0x300000FFu);
    ImagePtr sprite = ImageFromPixels(px, 0);
    ImagePtr smooth = ImageFromPixels(px, kFilteredImage);
    // Has no transparent texel, unlike the sprite, so Alpha has nothing to mix at full alpha.
    PixelBuffer solid(4, 4, 0xFF3060A0u);
    solid.SetPixel(3, 3, 0xFFFFFFFFu);
    ImagePtr opaque = ImageFromPixels(solid, 0);
    FontPtr font = LoadFont("incbin::incbin/font.ttf", 10);
    ASSERT_TRUE(font);

    // The size of a block in real pixels.
    struct Block {
        int x, y;
    };
    struct Case {
        const char* what;
        // What DrawingOnBlocks must report after the draw. Equal pictures alone would not show
        // that the faster path was taken.
        bool staysOnBlocks;
        std::function<void(Block)> draw;  // drawn at scale of the block
    };
    // Turns a position in blocks into real pixels: (3, 2) with blocks of 4 x 3 is (12, 6).
    auto at = [](Block b, float x, float y) { return std::pair<float, float>(x * float(b.x), y * float(b.y)); };
    auto image = [&](const ImagePtr& img, Block b, float x, float y) {
        auto [rx, ry] = at(b, x, y);
        DrawImage(img, rx, ry, 0);
    };
    // Under Alpha the outcome depends on more than the blend mode: the same sprite leaves the
    // blocks at alpha 1 and at 0.999, but stays on them at one half or with a tint.
    const Case cases[] = {
        {"masked", true, [&](Block b) { SetBlend(Blend::Mask); image(sprite, b, 3, 2); }},
        {"solid", true, [&](Block b) { SetBlend(Blend::Solid); image(sprite, b, 5, 4); }},
        {"alpha, opaque texels", true, [&](Block b) { SetBlend(Blend::Alpha); image(opaque, b, 2, 2); }},
        {"alpha, texels in between", false, [&](Block b) { SetBlend(Blend::Alpha); image(sprite, b, 2, 2); }},
        {"smoothed", false, [&](Block b) { SetBlend(Blend::Solid); image(smooth, b, 3, 1); }},
        {"alpha just below one", false, [&](Block b) { SetBlend(Blend::Alpha); SetAlpha(0.999f); image(sprite, b, 2, 2); }},
        {"alpha at one half", true, [&](Block b) { SetBlend(Blend::Alpha); SetAlpha(0.5f); image(sprite, b, 1, 3); }},
        {"alpha, tinted", true, [&](Block b) { SetBlend(Blend::Alpha); SetColor(200, 100, 50); image(sprite, b, 6, 1); }},
        {"light", true, [&](Block b) { SetBlend(Blend::Light); SetAlpha(0.7f); SetColor(90, 40, 200); image(sprite, b, 4, 4); }},
        {"shade", true, [&](Block b) { SetBlend(Blend::Shade); SetColor(120, 255, 60); image(sprite, b, 2, 5); }},
        {"rectangles", true, [&](Block b) {
             SetBlend(Blend::Alpha);
             SetAlpha(0.4f);
             SetColor(255, 255, 0);
             auto [x, y] = at(b, 1, 1);
             // The scale applies to the size as well: 9 x 5 becomes 36 x 15 real pixels with
             // blocks of 4 x 3, which is whole blocks. The second rectangle reaches past the
             // screen's edges.
             DrawRect(x, y, 9, 5);
             SetBlend(Blend::Light);
             DrawRect(0, 0, 100, 100);
         }},
        {"mirrored, off the edge", true, [&](Block b) {
             SetBlend(Blend::Mask);
             // Mirrored about block 2, the four columns cover blocks -2 to 1, and the row at -1
             // lies above the screen, so the sprite is cut on two sides.
             SetScale(-float(b.x), float(b.y));
             image(sprite, b, 2, -1);
         }},
        {"text", true, [&](Block b) {
             SetFont(font);
             SetBlend(Blend::Mask);
             SetColor(255, 255, 255);
             auto [x, y] = at(b, 1, 2);
             DrawText("Ag", x, y);
         }},
        {"clipped on block edges", true, [&](Block b) {
             SetBlend(Blend::Mask);
             // The clip is given in real pixels, so it is multiplied by the block: with 4 x 3 it
             // starts at (8, 9) and is 16 x 6.
             SetViewport(2 * b.x, 3 * b.y, 4 * b.x, 2 * b.y);
             image(sprite, b, 1, 2);
         }},
        {"rectangles mostly cut by a clip on block edges", true, [&](Block b) {
             // Both rectangles run past the right edge of this clip, at block 9, and the first
             // also starts left of and above it.
             SetViewport(2 * b.x, 3 * b.y, 7 * b.x, 5 * b.y);
             SetBlend(Blend::Mask);
             SetColor(250, 10, 10);
             DrawRect(float(b.x), float(b.y), float(13 * b.x), float(11 * b.y));
             SetBlend(Blend::Alpha);
             SetAlpha(0.5f);
             SetColor(10, 250, 10);
             DrawRect(float(5 * b.x), float(6 * b.y), float(9 * b.x), float(2 * b.y));
         }},
        {"clipped between blocks", false, [&](Block b) {
             SetBlend(Blend::Mask);
             // The one extra pixel puts the clip's left edge inside a block, and a block can only
             // be drawn whole.
             SetViewport(2 * b.x + 1, 3 * b.y, 4 * b.x, 2 * b.y);
             image(sprite, b, 1, 2);
         }},
        {"between blocks", false, [&](Block b) { SetBlend(Blend::Mask); image(sprite, b, 2.5f, 1); }},
        {"rotated", false, [&](Block b) {
             SetBlend(Blend::Mask);
             SetRotation(90);
             image(sprite, b, 6, 2);
         }},
        {"a line one pixel wide", false, [&](Block) { DrawLine(3, 5, 30, 20, true); }},
        {"an oval", false, [&](Block b) { DrawOval(float(b.x), float(b.y), 11, 7); }},
        {"a grab put back texel for pixel", true, [&](Block b) {
             // The copy is taken before the screen is painted black, so what comes back can only
             // stem from it. It already has the real size, hence scale 1, and moving it by b.x
             // shifts it by one whole block.
             ImagePtr snap = GrabScreenImage();
             SetBlend(Blend::Solid);
             SetColor(0, 0, 0);
             DrawRect(0, 0, 100, 100);
             SetColor(255, 255, 255);
             SetScale(1, 1);
             DrawImage(snap, float(b.x), 0, 0);
         }},
    };
    // The case drawn over the background at a scale of the block, on a
    // canvas of blocks of that size or (1, 1) of real pixels.
    auto scene = [&](const Case& c, Block scale, Block canvas, bool& onBlocks) {
        // The block size comes before Cls, since a clear is what puts the picture on blocks of the
        // new size.
        SetPixelBlock(canvas.x, canvas.y);
        // Cases change blend, alpha, colour, clip and scale freely, so these are set afresh before
        // the background is drawn.
        SetBlend(Blend::Solid);
        SetAlpha(1);
        SetColor(255, 255, 255);
        SetViewport(0, 0, 64, 48);
        Cls();
        SetScale(float(scale.x), float(scale.y));
        DrawImage(back, 0, 0, 0);
        c.draw(scale);
        // Read straight after the draw, so that it reports the effect of the case and not of the
        // steps that follow.
        onBlocks = DrawingOnBlocks();
        // Nothing at the start of a scene sets rotation or font, so they are put back here for the
        // next one.
        SetRotation(0);
        SetFont(nullptr);
        return ScreenPixels();
    };
    for (const Case& c : cases) {
        for (Block b : {Block{2, 2}, Block{4, 3}}) {
            bool onBlocks = false;
            // The flag from this first call is overwritten by the second, so the check below
            // concerns the drawing on blocks.
            const PixelBuffer want = scene(c, b, {1, 1}, onBlocks);
            const PixelBuffer got = scene(c, b, b, onBlocks);
            EXPECT_EQ(onBlocks, c.staysOnBlocks) << c.what << ", blocks " << b.x << " x " << b.y;
            // Differences are counted to give one message per case instead of up to 64 * 48 =
            // 3072.
            int differ = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) differ += got.GetPixel(x, y) != want.GetPixel(x, y);
            EXPECT_EQ(differ, 0) << c.what << ", blocks " << b.x << " x " << b.y;
        }
    }
    SetPixelBlock(1, 1);
}

// At scales that are not whole the cells are of two sizes (here 2 or 3 by
// 4 or 5 real pixels). Each draw is made once at the real size and once on
// the cells: rectangles and pictures copied texel for pixel must come out
// the same; scaled pictures may differ only beside cell edges, where the
// real size puts a texel's edge by the picture's own start and the cells by
// the screen's. What is finer than a cell moves the picture to the real
// size.
TEST_F(GraphicsTest, CellsOfTwoSizesDrawThePictureOfTheRealSize) {
    constexpr int kW = 80, kH = 54, kCols = 32, kRows = 12;
    const CellAxis ax(kCols, kW), ay(kRows, kH);
    const float sx = float(kW) / kCols, sy = float(kH) / kRows;  // 2.5 and 4.5
    PixelBuffer ground(kCols, kRows);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x)
            ground.SetPixel(x, y, 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 20) << 8);
    ImagePtr back = ImageFromPixels(ground, 0);
    PixelBuffer px(4, 3, 0xFF20C040u);
    px.SetPixel(0, 0, 0xFFFF0000u);
    px.SetPixel(3, 2, 0xFF0000FFu);
    ImagePtr sprite = ImageFromPixels(px, 0);
    FontPtr font = LoadFont("incbin::incbin/font.ttf", 10);
    ASSERT_TRUE(font);
    enum class Same { Exactly, BesideEdges };
    struct Case {
        const char* what;
        bool staysOnCells;
        Same same;
        std::function<void()> draw;  // at the scale of the cells
    };
    auto rect = [&](float x, float y, float w, float h) { DrawRect(x * sx, y * sy, w, h); };
    auto grabBack = [&](int cellX, int cellY) {
        ImagePtr snap = GrabScreenImage();
        SetColor(0, 0, 0);
        rect(0, 0, kCols, kRows);
        SetColor(255, 255, 255);
        SetScale(1, 1);
        DrawImage(snap, float(ax.Edge(cellX)), float(ay.Edge(cellY)), 0);
    };
    const Case cases[] = {
        {"rectangles", true, Same::Exactly, [&] {
             SetColor(250, 10, 10);
             rect(3, 1, 5, 3);
             SetBlend(Blend::Alpha);
             SetAlpha(0.5f);
             rect(6, 2, 17, 7);
         }},
        {"clipped on cell edges", true, Same::Exactly, [&] {
             SetViewport(ax.Edge(5), ay.Edge(3), ax.Edge(12) - ax.Edge(5), ay.Edge(8) - ay.Edge(3));
             rect(2, 1, 20, 10);
         }},
        {"inside a clip whose edges lie between cells", true, Same::Exactly, [&] {
             SetViewport(ax.Edge(5) + 1, ay.Edge(3) + 2, 30, 20);
             rect(7, 4, 3, 2);
         }},
        {"cut by a clip between cells", false, Same::Exactly, [&] {
             SetViewport(ax.Edge(5) + 1, ay.Edge(3) + 2, 30, 20);
             rect(2, 1, 20, 10);
         }},
        {"a grab put back at the corner", true, Same::Exactly, [&] { grabBack(0, 0); }},
        {"a grab put back where the cells repeat their sizes", true, Same::Exactly, [&] { grabBack(4, 2); }},
        {"a grab put back where they do not", false, Same::Exactly, [&] { grabBack(1, 1); }},
        {"a scaled picture on cells", true, Same::BesideEdges, [&] { DrawImage(sprite, 3 * sx, 1 * sy, 0); }},
        {"text on cells", true, Same::BesideEdges, [&] {
             SetFont(font);
             DrawText("Ag", 5 * sx, 3 * sy);
         }},
        {"a picture between cells", false, Same::BesideEdges, [&] { DrawImage(sprite, 3.4f * sx, 1 * sy, 0); }},
        {"a line one pixel wide", false, Same::BesideEdges, [&] { DrawLine(3, 5, 60, 40, true); }},
    };
    ASSERT_TRUE(OpenGraphics(kW, kH, 0, 60, 0));
    auto scene = [&](const Case& c, int cols, int rows, bool& onCells) {
        SetPixelGrid(cols, rows);
        SetBlend(Blend::Solid);
        SetAlpha(1);
        SetColor(255, 255, 255);
        SetViewport(0, 0, kW, kH);
        Cls();
        SetScale(sx, sy);
        DrawImage(back, 0, 0, 0);
        SetBlend(Blend::Mask);
        c.draw();
        onCells = DrawingOnBlocks();
        SetFont(nullptr);
        return ScreenPixels();
    };
    for (const Case& c : cases) {
        bool onCells = false;
        const PixelBuffer want = scene(c, 0, 0, onCells);
        const PixelBuffer got = scene(c, kCols, kRows, onCells);
        EXPECT_EQ(onCells, c.staysOnCells) << c.what;
        int differ = 0, inside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (got.GetPixel(x, y) != want.GetPixel(x, y)) {
                    ++differ;
                    inside += !ax.BesideAnEdge(x) && !ay.BesideAnEdge(y);
                }
        if (c.same == Same::Exactly) {
            EXPECT_EQ(differ, 0) << c.what;
        }
        EXPECT_EQ(inside, 0) << c.what << ": " << differ << " pixels differ";
    }

    // One cell covers its real pixels; a picture moved to the real size that
    // is whole cells again goes back onto the cells at the flip, as it is.
    SetPixelGrid(kCols, kRows);
    SetViewport(0, 0, kW, kH);
    SetScale(sx, sy);
    Cls();
    SetColor(255, 0, 0);
    rect(3, 1, 1, 1);
    ASSERT_TRUE(DrawingOnBlocks());
    EXPECT_EQ(ScreenArea(ax.Edge(3), ay.Edge(1), ax.Edge(4) - ax.Edge(3), ay.Edge(2) - ay.Edge(1)),
              std::vector<uint32_t>(size_t((ax.Edge(4) - ax.Edge(3)) * (ay.Edge(2) - ay.Edge(1))), 0xFFFF0000u));
    EXPECT_EQ(ScreenRgb(ax.Edge(3) - 1, ay.Edge(1)), 0u);
    EXPECT_EQ(ScreenRgb(ax.Edge(4), ay.Edge(1)), 0u);
    EXPECT_EQ(ScreenRgb(ax.Edge(3), ay.Edge(2)), 0u);
    DrawLine(1, 0, 1, 40, true);
    EXPECT_FALSE(DrawingOnBlocks());
    Flip(false);
    EXPECT_FALSE(DrawingOnBlocks()) << "a line one pixel wide is no cell";
    SetColor(0, 0, 255);
    rect(0, 0, 5, 10);
    const PixelBuffer before = ScreenPixels();
    Flip(false);
    EXPECT_TRUE(DrawingOnBlocks());
    const PixelBuffer after = ScreenPixels();
    EXPECT_TRUE(std::equal(before.Data(), before.Data() + kW * kH, after.Data()));
    SetPixelGrid(0, 0);
}

// An opaque picture replaces what it covers: drawn as a copy it shows what
// the blend shows. Checked against the same picture with one clear texel,
// which is blended: the two agree everywhere but where that texel lands,
// which shows the ground (found by drawing that texel alone).
TEST_F(GraphicsTest, OpaquePicturesShowWhatTheBlendShows) {
    constexpr int kW = 80, kH = 54, kCols = 32, kRows = 12;
    const float sx = float(kW) / kCols, sy = float(kH) / kRows;  // 2.5 and 4.5
    PixelBuffer ground(kCols, kRows);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x)
            ground.SetPixel(x, y, 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 20) << 8 | 0x30);
    ImagePtr back = ImageFromPixels(ground, 0);
    PixelBuffer px(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) px.SetPixel(x, y, 0xFF000000u | uint32_t(40 * x + 50) << 16 | uint32_t(60 * y) << 8);
    px.SetPixel(2, 1, 0x90FFFFFFu);  // opaque in the mask blend only
    ImagePtr opaque = ImageFromPixels(px, 0);
    px.SetPixel(3, 2, 0);
    ImagePtr holed = ImageFromPixels(px, 0);
    PixelBuffer one(5, 4, 0);
    one.SetPixel(3, 2, 0xFFFFFFFFu);
    ImagePtr marker = ImageFromPixels(one, 0);
    struct Case {
        const char* what;
        Blend blend;
        float x, y, scaleX, scaleY, rotation;
        bool tinted, clipped;
    };
    const Case cases[] = {
        {"mask blend on cell edges", Blend::Mask, 3 * sx, 1 * sy, sx, sy, 0, false, false},
        {"tinted", Blend::Mask, 3 * sx, 1 * sy, sx, sy, 0, true, false},
        {"full alpha", Blend::Alpha, 6 * sx, 2 * sy, sx, sy, 0, false, false},
        {"over the screen's corner", Blend::Mask, -2 * sx, -1 * sy, sx, sy, 0, false, false},
        {"cut by a clip between cells", Blend::Mask, 4 * sx, 3 * sy, sx, sy, 0, false, true},
        {"between cells, stretched", Blend::Alpha, 7.3f, 5.1f, 3.7f, 2.2f, 0, true, false},
        {"mirrored", Blend::Mask, 20 * sx, 4 * sy, -sx, sy, 0, false, false},
        {"turned", Blend::Mask, 40, 25, sx, sy, 30, false, false},
    };
    ASSERT_TRUE(OpenGraphics(kW, kH, 0, 60, 0));
    for (const bool cells : {false, true}) {
        auto draw = [&](const Case& c, const ImagePtr& image, bool onBlack) {
            SetPixelGrid(cells ? kCols : 0, cells ? kRows : 0);
            SetViewport(0, 0, kW, kH);
            SetRotation(0);
            Cls();
            SetBlend(Blend::Solid);
            SetAlpha(1);
            SetColor(255, 255, 255);
            SetScale(sx, sy);
            if (!onBlack) DrawImage(back, 0, 0, 0);
            if (c.clipped) SetViewport(11, 15, 37, 21);
            SetBlend(onBlack ? Blend::Mask : c.blend);
            if (c.tinted && !onBlack) SetColor(200, 120, 60);
            SetScale(c.scaleX, c.scaleY);
            SetRotation(c.rotation);
            DrawImage(image, c.x, c.y, 0);
            SetRotation(0);
            SetViewport(0, 0, kW, kH);
            return ScreenPixels();
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (cells ? ", cells" : ", real size"));
            const PixelBuffer copied = draw(c, opaque, false), blended = draw(c, holed, false);
            const PixelBuffer hole = draw(c, marker, true), under = draw(c, nullptr, false);
            int holePixels = 0, differ = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const bool inHole = (hole.GetPixel(x, y) & 0xFFFFFF) != 0;
                    holePixels += inHole;
                    differ += blended.GetPixel(x, y) != (inHole ? under : copied).GetPixel(x, y);
                }
            EXPECT_GT(holePixels, 0);
            EXPECT_EQ(differ, 0);
        }
    }
    SetPixelGrid(0, 0);
}

// The window shows the back buffer exactly: the canvas of cells is scaled
// up without smoothing even when the user's environment asks SDL for
// smoothing (SDL_RENDER_SCALE_QUALITY). At scales that are not whole the
// presenter's own scaler may take a real row or column beside a cell edge
// for the neighbouring cell (SDL's software one does at 1366 x 768).
TEST_F(GraphicsTest, TheWindowShowsTheBackBufferExactly) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    struct Case {
        int w, h, cols, rows;
    };
    for (const Case c : {Case{64, 48, 32, 24}, Case{1920, 1080, 320, 240}, Case{1280, 1024, 320, 240},
                         Case{1366, 768, 320, 240}, Case{800, 600, 320, 240}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        SetPixelGrid(c.cols, c.rows);
        ASSERT_TRUE(OpenGraphics(c.w, c.h, 0, 60, 0));
        SDL_Renderer* shown = nullptr;  // the window's own renderer (the only window)
        for (Uint32 id = 1; id < 65536 && !shown; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) shown = SDL_GetRenderer(w);
        ASSERT_TRUE(shown);

        // A checkerboard of cells, drawn on the cells.
        Cls();
        SetColor(255, 255, 255);
        const float sx = float(c.w) / float(c.cols), sy = float(c.h) / float(c.rows);
        SetScale(sx, sy);
        for (int y = 0; y < c.rows; ++y)
            for (int x = y % 2; x < c.cols; x += 2) DrawRect(float(x) * sx, float(y) * sy, 1, 1);
        ASSERT_TRUE(DrawingOnBlocks());
        Flip(false);
        const PixelBuffer want = ScreenPixels();
        PixelBuffer got(c.w, c.h);
        ASSERT_EQ(SDL_RenderReadPixels(shown, nullptr, SDL_PIXELFORMAT_ARGB8888, got.Data(), c.w * 4), 0);
        const CellAxis ax(c.cols, c.w), ay(c.rows, c.h);
        const bool whole = c.w % c.cols == 0 && c.h % c.rows == 0;
        int differ = 0, inside = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if ((got.GetPixel(x, y) & 0xFFFFFF) != (want.GetPixel(x, y) & 0xFFFFFF)) {
                    ++differ;
                    inside += !ax.BesideAnEdge(x) && !ay.BesideAnEdge(y);
                }
        if (whole) {
            EXPECT_EQ(differ, 0);
        }
        EXPECT_EQ(inside, 0) << differ << " pixels differ";
        std::printf("%d x %d: %d pixels of the window differ from the back buffer\n", c.w, c.h, differ);
    }
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    SetPixelBlock(1, 1);
}

TEST_F(GraphicsTest, PictureReturnsToBlocksWhenItIsWholeBlocksAgain) {
    SetPixelBlock(2, 2);
    Cls();
    ASSERT_TRUE(DrawingOnBlocks());
    SetColor(255, 0, 0);
    // Fills a quarter of the block that spans 2 to 3 both ways, which the block canvas cannot
    // hold.
    DrawRect(3, 3, 1, 1);  // one real pixel
    EXPECT_FALSE(DrawingOnBlocks());
    // A flip keeps a picture that is not whole blocks at the real size ...
    Flip(false);
    EXPECT_FALSE(DrawingOnBlocks());
    EXPECT_EQ(ScreenRgb(3, 3), 0xFF0000u);
    EXPECT_EQ(ScreenRgb(2, 2), 0u);
    // ... and takes one that is back to the blocks, as it is.
    DrawRect(2, 2, 2, 2);
    Flip(false);
    EXPECT_TRUE(DrawingOnBlocks());
    EXPECT_EQ(ScreenRgb(2, 2), 0xFF0000u);
    EXPECT_EQ(ScreenRgb(4, 4), 0u);
    // A clear starts on the blocks.
    DrawLine(0, 0, 10, 0, true);
    EXPECT_FALSE(DrawingOnBlocks());
    Cls();
    EXPECT_TRUE(DrawingOnBlocks());
    // A block that does not divide the mode is not used.
    SetPixelBlock(5, 5);
    Cls();
    EXPECT_FALSE(DrawingOnBlocks());
    SetPixelBlock(1, 1);
}

TEST_F(GraphicsTest, ShapesLinesAndOvals) {
    SetColor(255, 255, 255);
    // The last argument decides whether the end point is drawn: without it the line stops at x =
    // 5, with it at 6.
    DrawLine(2, 2, 6, 2, false);
    EXPECT_EQ(ScreenRgb(2, 2), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(5, 2), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(6, 2), 0u);
    DrawLine(2, 4, 6, 4, true);
    EXPECT_EQ(ScreenRgb(6, 4), 0xFFFFFFu);
    // A diagonal lights one pixel per row and nothing beside it, which the check at (11, 10)
    // confirms.
    DrawLine(10, 10, 14, 14, true);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(ScreenRgb(10 + i, 10 + i), 0xFFFFFFu) << i;
    EXPECT_EQ(ScreenRgb(11, 10), 0u);
    // The oval fits a box of x 30 to 49 and y 10 to 19: it touches the middle of the left side,
    // leaves the corners free and does not reach row 20.
    DrawOval(30, 10, 20, 10);
    EXPECT_EQ(ScreenRgb(40, 15), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(30, 15), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(30, 10), 0u);
    EXPECT_EQ(ScreenRgb(49, 19), 0u);
    EXPECT_EQ(ScreenRgb(40, 20), 0u);
}

// Positions far off any screen (a large scale times large coordinates from
// a game's data) draw nothing there and keep to int on the way, on the cells
// and at the real size; an oval that reaches onto the screen from there is
// drawn where it does.
TEST_F(GraphicsTest, DrawsFarOffTheScreen) {
    ImagePtr img = ImageFromPixels(PixelBuffer(4, 4, 0xFFFF0000u), 0);
    FontPtr font = LoadFont("incbin::incbin/font.ttf", 10);
    ASSERT_TRUE(font);
    SetFont(font);
    SetBlend(Blend::Mask);
    for (const bool cells : {false, true}) {
        SCOPED_TRACE(cells ? "on cells of 2 x 2" : "at the real size");
        SetPixelGrid(cells ? 32 : 0, cells ? 24 : 0);
        Cls();
        for (const float far : {3e9f, -3e9f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()}) {
            DrawRect(far, 10, 4, 4);
            DrawRect(10, far, 4, 4);
            DrawImage(img, far, far, 0);
            DrawText("Far", 10, far);
            DrawOval(far, 10, 8, 8);
            DrawLine(far, 5, far, 40, true);
            DrawLine(5, far, 40, far, true);
        }
        EXPECT_EQ(ScreenArea(), std::vector<uint32_t>(64 * 48, 0xFF000000u));
        DrawOval(20, -3e9f, 10, 6e9f);
        for (int y = 0; y < 48; y += 47) {
            EXPECT_EQ(ScreenArea(20, y, 10, 1), std::vector<uint32_t>(10, 0xFFFFFFFFu)) << y;
            EXPECT_EQ(ScreenRgb(19, y), 0u) << y;
            EXPECT_EQ(ScreenRgb(30, y), 0u) << y;
        }
    }
    SetPixelGrid(0, 0);
    SetFont(nullptr);
}

TEST_F(GraphicsTest, AnimationCellsFromFilesAndEmbeddedData) {
    // The colours differ only in the lowest byte, which thus tells which cell a frame came from.
    const std::vector<uint32_t> colours = {0xFF000001u, 0xFF000002u, 0xFF000003u,
                                           0xFF000004u, 0xFF000005u, 0xFF000006u};
    ASSERT_TRUE(SavePng(Cells(colours, 3, 4, 5), "sheet.png", 6));
    // Takes 3 cells from cell 2 on, counted from 0 across and then down. On a sheet 3 cells wide,
    // frame 0 is the end of the first row and frames 1 and 2 begin the second.
    ImagePtr anim = LoadAnimImage("sheet.png", 4, 5, 2, 3, 0);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->Width(), 4);
    EXPECT_EQ(anim->Height(), 5);
    ASSERT_EQ(anim->Frames(), 3);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(anim->FramePixels(f).GetPixel(0, 0), colours[size_t(2 + f)]);
        EXPECT_EQ(anim->FramePixels(f).GetPixel(3, 4), colours[size_t(2 + f)]);
    }
    // Fewer cells than asked, bad sizes, a missing file: no image.
    EXPECT_FALSE(LoadAnimImage("sheet.png", 4, 5, 4, 3, 0));
    EXPECT_FALSE(LoadAnimImage("sheet.png", 5, 5, 0, 6, 0));  // 2 across, 2 down
    EXPECT_FALSE(LoadAnimImage("sheet.png", 0, 5, 0, 1, 0));
    EXPECT_FALSE(LoadAnimImage("sheet.png", 4, 5, -1, 1, 0));
    EXPECT_FALSE(LoadAnimImage("sheet.png", 4, 5, 0, 0, 0));
    // The area would be 2 to the power of 60, too large for a 32-bit int, and must be refused like
    // other bad sizes.
    EXPECT_FALSE(LoadAnimImage("sheet.png", 1 << 30, 1 << 30, 0, 1, 0));
    EXPECT_FALSE(LoadImage("missing.png", 0));
    // The file was saved in lower case; loading must find it in spite of the different case.
    ImagePtr whole = LoadImage("SHEET.PNG", 0);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Width(), 12);
    EXPECT_EQ(whole->Frames(), 1);

    ImagePtr cursor = LoadImage("incbin::incbin/cursor.png", -1);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->Width(), 24);
    EXPECT_EQ(cursor->Height(), 24);
    // The arrow's tip is drawn, the far corner is transparent.
    EXPECT_EQ(cursor->FramePixels(0).GetPixel(2, 5) >> 24, 0xFFu);
    // The shift by 24 leaves just the alpha byte.
    EXPECT_EQ(cursor->FramePixels(0).GetPixel(23, 0) >> 24, 0u);
}

TEST_F(GraphicsTest, GrabbedImagesAndFontsSurviveReopeningTheMode) {
    Background(10, 20, 30);
    SetColor(200, 0, 0);
    DrawRect(4, 4, 8, 8);
    ImagePtr grab = CreateImage(16, 16, 1, 0);
    ASSERT_TRUE(grab);
    GrabImage(grab, 0, 0, 0);
    // Red 200 is 0xC8. Pixel (5, 5) lies inside the rectangle, while (0, 0) shows the background
    // of 10, 20, 30, which is 0x0A141E.
    EXPECT_EQ(grab->FramePixels(0).GetPixel(5, 5), 0xFFC80000u);  // alpha opaque
    EXPECT_EQ(grab->FramePixels(0).GetPixel(0, 0), 0xFF0A141Eu);

    FontPtr font = LoadFont("incbin::incbin/font.ttf", 10);
    ASSERT_TRUE(font);
    SetFont(font);
    SetBlend(Blend::Mask);
    Cls();
    SetColor(255, 255, 255);
    DrawText("Ag", 0, 0);
    PixelBuffer before;
    GrabPixels(before, 0, 0, 20, 14);

    CloseGraphics();
    EXPECT_FALSE(GraphicsOpen());
    // SDL textures belong to one renderer, so an image or font that still draws in the new mode
    // cannot rely on textures from the first one.
    ASSERT_TRUE(OpenGraphics(32, 24, 0, 0, 0));
    EXPECT_EQ(GraphicsWidth(), 32);
    int cx, cy, cw, ch;
    GetViewport(cx, cy, cw, ch);
    EXPECT_EQ(cw, 32);  // the clip rectangle follows the new size
    SetBlend(Blend::Solid);
    DrawImage(grab, 8, 8, 0);
    // Pixel (5, 5) of the grab, drawn at (8, 8), lands on (13, 13).
    EXPECT_EQ(ScreenRgb(13, 13), 0xC80000u);
    EXPECT_EQ(ScreenRgb(8, 8), 0x0A141Eu);
    SetBlend(Blend::Mask);
    SetColor(0, 0, 0);
    DrawRect(0, 0, 32, 24);
    SetColor(255, 255, 255);
    // SetFont is not called again: the current font has to survive the change of mode as well.
    DrawText("Ag", 0, 0);
    PixelBuffer after;
    GrabPixels(after, 0, 0, 20, 14);
    int lit = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(after.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
            // Counts text pixels, since two blank pictures would also be equal.
            lit += after.GetPixel(x, y) == 0xFFFFFFFFu;
        }
    EXPECT_GT(lit, 10);
}

TEST_F(GraphicsTest, GrabOutsideTheBackBufferReadsBlack) {
    Background(255, 255, 255);
    PixelBuffer px;
    // Only the first 4 columns and rows are on the 64 x 48 screen: pixel (3, 3) is its last one,
    // (63, 47).
    ASSERT_TRUE(GrabPixels(px, 60, 44, 8, 8));
    EXPECT_EQ(px.GetPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(px.GetPixel(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(px.GetPixel(4, 0), 0xFF000000u);
    EXPECT_EQ(px.GetPixel(0, 4), 0xFF000000u);
}

namespace {

// A scalable font beside the embedded bitmap ones (fonts-dejavu-core).
const char* const kTrueTypeFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

TEST_F(GraphicsTest, MonochromeTextMeasuredByAdvances) {
    EXPECT_FALSE(LoadFont("incbin::incbin/missing.ttf", 10));
    // Embedded data that exists but is a picture must be refused just like a missing font.
    EXPECT_FALSE(LoadFont("incbin::incbin/cursor.png", 10));
    SetFont(nullptr);
    EXPECT_EQ(TextWidth("abc"), 0);
    for (const char* url : {"incbin::incbin/font.ttf", kTrueTypeFont}) {
        SCOPED_TRACE(url);
        FontPtr font = LoadFont(url, 10);
        ASSERT_TRUE(font);
        SetFont(font);
        // The height belongs to the font and not to the text, so an empty string gives the full
        // line height.
        const int h = TextHeight("");
        EXPECT_GE(h, 8);
        EXPECT_LE(h, 14);
        EXPECT_EQ(TextHeight("Wg\xC4"), h);
        EXPECT_EQ(TextWidth(""), 0);
        // The width is the plain sum of the parts, so there is no kerning where the text is split.
        EXPECT_EQ(TextWidth("Hello, w\xF6rld"), TextWidth("Hello, w") + TextWidth("\xF6") + TextWidth("rld"));
        EXPECT_GT(TextWidth("\xC4"), 0);  // Latin-1 letters have glyphs
        // No smoothing: every pixel is the text colour or the background.
        SetBlend(Blend::Solid);
        SetColor(0, 0, 0);
        DrawRect(0, 0, float(GraphicsWidth()), float(GraphicsHeight()));
        SetBlend(Blend::Alpha);
        SetColor(255, 255, 0);
        // Drawn from row 1 on, the line takes rows 1 to h, and row 1 + h is the first that has to
        // stay empty.
        DrawText("Smooth? \xC4\xD6\xDC", 1, 1);
        PixelBuffer px = ScreenPixels();
        int lit = 0;
        for (int y = 0; y < px.Height(); ++y)
            for (int x = 0; x < px.Width(); ++x) {
                uint32_t c = px.GetPixel(x, y) & 0xFFFFFF;
                EXPECT_TRUE(c == 0 || c == 0xFFFF00) << x << "," << y << ": " << std::hex << c;
                // Makes sure that text was drawn at all; an empty screen would pass the colour
                // check.
                lit += c == 0xFFFF00;
            }
        EXPECT_GT(lit, 40);
        // Glyphs stay above the line's bottom.
        for (int x = 0; x < px.Width(); ++x) EXPECT_EQ(px.GetPixel(x, 1 + h) & 0xFFFFFF, 0u) << x;
    }
}

TEST_F(GraphicsTest, BitmapFontTakesItsSizeEnlargedByTheNearestWholeFactor) {
    // The menu font is drawn at 8 pixels only.
    FontPtr native = LoadFont("incbin::incbin/menufont.ttf", 8);
    ASSERT_TRUE(native);
    SetFont(native);
    const int h = TextHeight(""), w = TextWidth("Ag");
    ASSERT_EQ(h, 8);
    SetBlend(Blend::Mask);
    SetColor(255, 255, 255);
    DrawText("Ag", 0, 0);
    const PixelBuffer small = ScreenPixels();

    struct Case {
        int asked, factor;
    };
    // The factor is the size asked divided by 8, rounded, with halves going up: 11 / 8 = 1.375
    // gives 1, 12 / 8 = 1.5 gives 2 and 20 / 8 = 2.5 gives 3. Size 1 would round to 0 and is
    // raised to 1.
    for (const Case c : {Case{1, 1}, Case{10, 1}, Case{11, 1}, Case{12, 2}, Case{16, 2}, Case{20, 3}}) {
        SCOPED_TRACE(c.asked);
        FontPtr font = LoadFont("incbin::incbin/menufont.ttf", c.asked);
        ASSERT_TRUE(font);
        SetFont(font);
        EXPECT_EQ(TextHeight(""), h * c.factor);
        EXPECT_EQ(TextWidth("Ag"), w * c.factor);
        // The pixels are compared for the factor 2 only, where halving a position leads back to
        // the small picture.
        if (c.factor != 2) continue;
        // Each pixel of the drawn size becomes a sharp 2 x 2 block.
        SetColor(0, 0, 0);
        DrawRect(0, 0, float(GraphicsWidth()), float(GraphicsHeight()));
        SetColor(255, 255, 255);
        DrawText("Ag", 0, 0);
        const PixelBuffer big = ScreenPixels();
        for (int y = 0; y < 2 * h; ++y)
            for (int x = 0; x < 2 * w; ++x)
                ASSERT_EQ(big.GetPixel(x, y), small.GetPixel(x / 2, y / 2)) << x << "," << y;
    }
}

TEST_F(GraphicsTest, SmoothedTextHasPartlyCoveredEdgesAndBytes0x80To0x9FShowWindows1252Signs) {
    FontPtr hard = LoadFont(kTrueTypeFont, 20);
    FontPtr smooth = LoadFont(kTrueTypeFont, 20, true);
    ASSERT_TRUE(hard && smooth);
    SetFont(smooth);
    EXPECT_EQ(TextWidth("Smooth"), [&] {
        SetFont(hard);
        return TextWidth("Smooth");
    }()) << "the same advances";
    // Counts the different grey levels a text produces. White on black makes the channels equal,
    // so the lowest byte is enough. It sets clear colour, font and blend itself, so calls do not
    // depend on each other.
    auto shades = [](const FontPtr& font) {
        SetClsColor(0, 0, 0);
        Cls();
        SetFont(font);
        SetBlend(Blend::Alpha);
        SetColor(255, 255, 255);
        DrawText("Smooth O", 1, 1);
        std::set<uint32_t> seen;
        PixelBuffer px = ScreenPixels();
        for (int y = 0; y < px.Height(); ++y)
            for (int x = 0; x < px.Width(); ++x) seen.insert(px.GetPixel(x, y) & 0xFF);
        return seen.size();
    };
    // Two levels mean just text and background.
    EXPECT_EQ(shades(hard), 2u);
    EXPECT_GT(shades(smooth), 10u) << "edge pixels between text and background";
    EXPECT_EQ(shades(LoadFont("incbin::incbin/font.ttf", 20, true)), 2u) << "a pixel font has no edges to smooth";

    // The trade mark sign and the euro sign have glyphs; 0x81, which
    // Windows-1252 leaves empty, has none.
    for (const FontPtr& font : {hard, LoadFont("incbin::incbin/font.ttf", 10)}) {
        SetFont(font);
        EXPECT_GT(TextWidth("\x99"), 0);
        EXPECT_GT(TextWidth("\x80"), 0);
        EXPECT_EQ(TextWidth("\x81"), 0);
    }
    SetFont(nullptr);
}

TEST_F(GraphicsTest, EveryGlyphTheProgramDrawsStaysInsideTheLineBox) {
    // Fonts whose own ascent and descent leave marks outside: DejaVu Sans at
    // 8 lets "p" and "_" reach below the line, accents and Windows-1252
    // signs climb above it. Rows of text must neither overlap nor be cut.
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    struct Case {
        std::string url;
        int size;
        bool smoothed;
    };
    std::vector<Case> cases = {
        {dejavu + "DejaVuSans.ttf", 8, false},         {dejavu + "DejaVuSans.ttf", 8, true},
        {dejavu + "DejaVuSans.ttf", 13, false},        {dejavu + "DejaVuSerif-Italic.ttf", 10, false},
        {dejavu + "DejaVuSansMono-Bold.ttf", 11, true}, {dejavu + "DejaVuSansCondensed.ttf", 20, true},
        {"incbin::incbin/font.ttf", 10, false},        {"incbin::incbin/menufont.ttf", 20, false},
    };
    // A bitmap font of the BDF kind whose A with diaeresis climbs two rows
    // above its stated ascent and whose g hangs two below its descent; its
    // damaged X, five times the font's size, is left out.
    std::string pillar;
    for (int i = 0; i < 40; ++i) pillar += "F8\n";
    // BBX states width, height and the offset of the lower left corner from the baseline. The A
    // with diaeresis has 9 rows from the baseline up; the g has 8 rows starting 3 below it.
    // Together they need a line of 9 + 3 = 12 rows, though the stated ascent and descent add up to
    // 8.
    WriteFile("tall.bdf",
              "STARTFONT 2.1\nFONT -test-tall-medium-r-normal--8-80-75-75-c-50-iso10646-1\nSIZE 8 75 75\n"
              "FONTBOUNDINGBOX 5 11 0 -3\nSTARTPROPERTIES 2\nFONT_ASCENT 7\nFONT_DESCENT 1\nENDPROPERTIES\nCHARS 3\n"
              "STARTCHAR X\nENCODING 88\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 5 40 0 -20\nBITMAP\n" + pillar + "ENDCHAR\n"
              "STARTCHAR Adieresis\nENCODING 196\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 5 9 0 0\nBITMAP\n"
              "50\n00\n20\n50\n88\nF8\n88\n88\n88\nENDCHAR\n"
              "STARTCHAR g\nENCODING 103\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 5 8 0 -3\nBITMAP\n"
              "78\n88\n88\n78\n08\n08\n88\n70\nENDCHAR\nENDFONT\n");
    FontPtr tall = LoadFont("tall.bdf", 8);
    ASSERT_TRUE(tall);
    SetFont(tall);
    EXPECT_EQ(TextHeight(""), 12) << "two rows above the ascent of 7, three below the baseline";
    // The damaged glyph's picture is dropped, but its advance of 6 still counts.
    EXPECT_EQ(TextWidth("X"), 6);
    // Ten rows above the line stay free, so a mark climbing out of the box lands on the screen and
    // is caught, not cut off.
    constexpr int kTop = 10, kLeft = 16;
    SetBlend(Blend::Alpha);
    cases.push_back({"tall.bdf", 8, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " at " + std::to_string(c.size) + (c.smoothed ? " smoothed" : ""));
        FontPtr font = LoadFont(c.url, c.size, c.smoothed);
        ASSERT_TRUE(font);
        SetFont(font);
        const int h = TextHeight("");
        // At least one row below the line must be on the screen, or marks hanging out at the
        // bottom would go unnoticed.
        ASSERT_LT(kTop + h, GraphicsHeight());
        for (int ch = 32; ch < 256; ++ch) {
            // Clearing for each character keeps a stray pixel from being blamed on the next one.
            Cls();
            DrawText(std::string(1, char(ch)), kLeft, kTop);
            const PixelBuffer px = ScreenPixels();
            for (int y = 0; y < px.Height(); ++y) {
                // Rows inside the line box may hold anything; a single lit pixel in another row
                // fails.
                if (y >= kTop && y < kTop + h) continue;
                for (int x = 0; x < px.Width(); ++x)
                    ASSERT_EQ(px.GetPixel(x, y) & 0xFFFFFF, 0u)
                        << "character " << ch << " at row " << y - kTop << " of a line " << h << " high";
            }
        }
    }
    SetFont(nullptr);
}

TEST_F(GraphicsTest, FullScreenModeNotListedCannotOpen) {
    EXPECT_FALSE(ListDisplayModes().empty());
    EXPECT_FALSE(OpenGraphics(123, 45, 32, 60, 0));
    // SetUp had opened a mode, so a failed attempt also leaves the earlier one closed.
    EXPECT_FALSE(GraphicsOpen());
    EXPECT_FALSE(OpenGraphics(0, 45, 0, 60, 0));
}

namespace {

// Builds a key event by hand. Without a key symbol it uses the one SDL's current layout gives for
// the scancode; passing one imitates another layout. SDL copies the event into its queue, so a
// local is enough.
void PushKey(SDL_Scancode sc, bool down, SDL_Keycode sym = SDLK_UNKNOWN) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym != SDLK_UNKNOWN ? sym : SDL_GetKeyFromScancode(sc);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

} // namespace

TEST_F(GraphicsTest, EventPumpTranslatesKeysToVirtualKeyCodes) {
    struct Case {
        SDL_Scancode sc;
        int code;
    };
    // Letters and digits have their ASCII codes, such as A = 65. The bracket, semicolon, minus and
    // apostrophe keys get the codes that Windows gives to those places on a German keyboard, not
    // on a US one.
    const Case cases[] = {
        {SDL_SCANCODE_LCTRL, 162},      {SDL_SCANCODE_RCTRL, 163},      {SDL_SCANCODE_LALT, 164},
        {SDL_SCANCODE_LSHIFT, 160},     {SDL_SCANCODE_RSHIFT, 161},     {SDL_SCANCODE_KP_0, 96},
        {SDL_SCANCODE_KP_9, 105},       {SDL_SCANCODE_KP_DIVIDE, 111},  {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F12, 123},        {SDL_SCANCODE_A, 65},           {SDL_SCANCODE_0, 48},
        {SDL_SCANCODE_9, 57},           {SDL_SCANCODE_LEFTBRACKET, 186}, {SDL_SCANCODE_SEMICOLON, 192},
        {SDL_SCANCODE_MINUS, 219},      {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_ESCAPE, 27},      {SDL_SCANCODE_SPACE, 32},       {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_DOWN, 40},
    };
    for (const Case& c : cases) {
        PushKey(c.sc, true);
        PumpEvents();
        EXPECT_TRUE(KeyDown(c.code)) << SDL_GetScancodeName(c.sc);
        EXPECT_EQ(KeyHit(c.code), 1) << SDL_GetScancodeName(c.sc);
        PushKey(c.sc, false);
        PumpEvents();
        EXPECT_FALSE(KeyDown(c.code)) << SDL_GetScancodeName(c.sc);
    }
    // The left and right keys have codes of their own; the general ones for Shift, Ctrl and Alt
    // must not count hits as well.
    for (int generic : {16, 17, 18}) EXPECT_EQ(KeyHit(generic), 0);
    // A letter follows the layout: the key where a German keyboard has Z.
    PushKey(SDL_SCANCODE_Y, true, SDLK_z);
    PumpEvents();
    EXPECT_TRUE(KeyDown(90));
    EXPECT_FALSE(KeyDown(89));
}

TEST_F(GraphicsTest, TypedCharactersAreLatin1) {
    // These keys produce no text event, so their characters have to come from the key presses.
    for (SDL_Scancode sc : {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_TAB, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
        PushKey(sc, true);
        PushKey(sc, false);
    }
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text is UTF-8: the bytes C3 A4 become the single code 0xE4. The euro sign has no place
    // in Latin-1 and is dropped.
    SDL_strlcpy(e.text.text, "a\xC3\xA4\xE2\x82\xAC\xC3\xBF", sizeof e.text.text);  // a, ä, €, ÿ
    SDL_PushEvent(&e);
    PumpEvents();
    // GetChar returns 0 once the queue is empty, which ends the loop.
    std::vector<int> typed;
    while (int c = GetChar()) typed.push_back(c);
    EXPECT_EQ(typed, (std::vector<int>{8, 9, 13, 27, 'a', 0xE4, 0xFF}));
}

TEST_F(GraphicsTest, MouseAndWindowClose) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3, but the input functions call it 2. The event carries its
    // position, so no separate motion event is needed.
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 30;
    e.button.y = 20;
    SDL_PushEvent(&e);
    PumpEvents();
    EXPECT_EQ(MouseX(), 30);
    EXPECT_EQ(MouseY(), 20);
    EXPECT_TRUE(MouseDown(2));
    EXPECT_EQ(MouseHit(2), 1);

    int quits = 0;
    SetQuitHandler([&] {
        // A handler that runs frames of its own does not see a second close.
        if (++quits > 1) return;
        SDL_Event again{};
        again.type = SDL_QUIT;
        SDL_PushEvent(&again);
        Flip(false);
        Flip(false);
    });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Flip(false);
    EXPECT_EQ(quits, 1);

    // A handler that ends the run by throwing still lets the next close
    // through; RequestQuit handles one at once.
    SetQuitHandler([] { throw 1; });
    SDL_PushEvent(&quit);
    EXPECT_THROW(Flip(false), int);
    SetQuitHandler([&] { ++quits; });
    RequestQuit();
    EXPECT_EQ(quits, 2);
    // The handler refers to a local of this test, so it must go before the function returns.
    SetQuitHandler(nullptr);
}

// A wait for a key (a message box) shows its picture again when the window
// was uncovered meanwhile, and otherwise flips nothing.
TEST_F(GraphicsTest, WaitingForAKeyShowsAnUncoveredWindowAgain) {
    int flips = 0, delays = 0;
    SetFlipHook([&](bool) { ++flips; });
    // Replaces the real wait, so the test takes no time and each round of the waiting loop can be
    // scripted by its number.
    SetDelayFunction([&](uint32_t) {
        if (++delays == 3) {
            // Reports the window as uncovered in the third round. The key comes in the tenth, so a
            // loop that flipped in each round would be counted well above one.
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_EXPOSED;
            SDL_PushEvent(&e);
        }
        if (delays == 10) InjectKeyDown(65);
    });
    EXPECT_EQ(WaitKey(), 65);
    EXPECT_EQ(flips, 1);
    EXPECT_FALSE(ExposedSinceFlip());
    // Both hooks refer to local counters and would outlive them.
    SetFlipHook(nullptr);
    SetDelayFunction(nullptr);
    InjectKeyUp(65);
}

// SDL's virtual joysticks stand in for a game controller and a plain joystick.
TEST_F(GraphicsTest, JoystickAxesAndButtons) {
    // The hidden test window never has the focus that joystick input needs.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    for (SDL_JoystickType type : {SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_JOYSTICK_TYPE_UNKNOWN}) {
        ResetInput();
        // Creates a device with 6 axes, 16 buttons and no hats.
        int device = SDL_JoystickAttachVirtual(type, 6, 16, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        PumpEvents();  // the pump opens the new device
        // SDL returns a joystick for an instance id only if it is already open, so this also
        // proves that the pump opened it.
        SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_TRUE(j) << "type " << type;
        // The axis range is lopsided, from -32768 to 32767, yet both ends have to come out as
        // exactly -1 and 1.
        SDL_JoystickSetVirtualAxis(j, 0, 32767);
        SDL_JoystickSetVirtualAxis(j, 1, -32768);
        SDL_JoystickSetVirtualButton(j, 0, SDL_PRESSED);
        // Virtual devices report new values over the next updates.
        for (int i = 0; i < 3; ++i) PumpEvents();
        EXPECT_FLOAT_EQ(JoyX(), 1.0f) << "type " << type;
        EXPECT_FLOAT_EQ(JoyY(), -1.0f) << "type " << type;
        EXPECT_TRUE(JoyDown(0)) << "type " << type;
        EXPECT_EQ(JoyHit(0), 1) << "type " << type;  // one hit, not one per API
        SDL_JoystickSetVirtualButton(j, 0, SDL_RELEASED);
        for (int i = 0; i < 3; ++i) PumpEvents();
        EXPECT_FALSE(JoyDown(0));
        SDL_JoystickDetachVirtual(device);
        // Lets the pump handle the removal before the next kind of device is attached.
        PumpEvents();
    }
}
