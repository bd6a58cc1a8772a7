#include "GraphicsTestUtil.h"
#include "TestUtil.h"

#include "foundation/GlobalConsts.h"
#include "foundation/Renderer.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Png.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

using namespace platform;

namespace {

// Real pixel at the centre of virtual pixel (x, y) at scale 2.
uint32_t At(int x, int y) { return ScreenRgb(2 * x + 1, 2 * y + 1); }

uint32_t Palette(int index) { return uint32_t(GameConsts->ColorTable[size_t(index)]); }

} // namespace

class RendererTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        GameConsts = TGlobalConsts::Create();  // no game.ini here: the defaults
        ASSERT_TRUE(OpenGraphics(640, 480, 0, 60, 0));
        r = TRenderer::Create(-1, -1);
        SetBlend(Blend::Mask);
        SetAlpha(1);
        SetRotation(0);
        r->SetColorValue(0xFFFFFF);
        r->SetClsColorValue(0);
        Cls();
        ResetInput();
    }
    void TearDown() override {
        CloseGraphics();
        TempDirTest::TearDown();
    }
    TRendererPtr r;
};

TEST_F(RendererTest, VirtualScreenFillsTheMode) {
    EXPECT_EQ(r->Width, 320.0f);
    EXPECT_EQ(r->Height, 240.0f);
    EXPECT_EQ(r->ScaleX, 2.0f);
    EXPECT_EQ(r->ScaleY, 2.0f);
    EXPECT_EQ(r->FrameLimit, 0);
    ASSERT_TRUE(r->FontDEF && r->FontMENU && r->FontMENUTITLE && r->MousePic);
    EXPECT_EQ(GetFont(), r->FontDEF);
    EXPECT_EQ(AutoImageFlags(), 0);

    r->DrawRec(10, 10, 5, 5);
    for (int i : {20, 29}) {
        EXPECT_EQ(ScreenRgb(i, 20), 0xFFFFFFu) << i;
        EXPECT_EQ(ScreenRgb(20, i), 0xFFFFFFu) << i;
        EXPECT_EQ(ScreenRgb(i, 29), 0xFFFFFFu) << i;
    }
    for (int i : {19, 30}) {
        EXPECT_EQ(ScreenRgb(i, 25), 0u) << i;
        EXPECT_EQ(ScreenRgb(25, i), 0u) << i;
    }
    r->DrawDot(0, 0);
    EXPECT_EQ(ScreenRgb(1, 1), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(2, 2), 0u);

    // At whole scales the platform draws a virtual pixel as one block.
    Cls();
    EXPECT_TRUE(DrawingOnBlocks());

    // No border and no aspect correction.
    ASSERT_TRUE(OpenGraphics(1280, 720, 0, 60, 0));
    r->CalcScales();
    EXPECT_EQ(r->ScaleX, 4.0f);
    EXPECT_EQ(r->ScaleY, 3.0f);
    Cls();
    EXPECT_TRUE(DrawingOnBlocks());
    r->DrawRec(0, 0, 320, 240);
    EXPECT_EQ(ScreenRgb(0, 0), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(1279, 719), 0xFFFFFFu);
    // Scales that are not whole: cells of two sizes.
    ASSERT_TRUE(OpenGraphics(800, 600, 0, 60, 0));
    r->CalcScales();
    Cls();
    EXPECT_TRUE(DrawingOnBlocks());

    // The map editor's virtual screen equals the real one.
    ASSERT_TRUE(OpenGraphics(640, 480, 0, 60, 0));
    TRendererPtr editor = TRenderer::Create(640, 480);
    EXPECT_EQ(editor->ScaleX, 1.0f);
    EXPECT_EQ(editor->ScaleY, 1.0f);
    Cls();
    EXPECT_FALSE(DrawingOnBlocks());
}

TEST_F(RendererTest, EachInterfaceFontFitsThePitchOfItsScreens) {
    // Every glyph of a font stays inside its line, and the line inside the
    // pitch the screens set: menu items 8 apart, text pages, dialogs and HUD
    // lines 10, a menu title the 13 rows above the first item.
    struct Case {
        const char* name;
        FontPtr font;
        int pitch;
    };
    const Case cases[] = {{"menu", r->FontMENU, 8}, {"default", r->FontDEF, 10}, {"title", r->FontMENUTITLE, 13}};
    SetScale(1, 1);
    constexpr int kTop = 20;
    for (const Case& c : cases) {
        SetFont(c.font);
        const int h = TextHeight("");
        EXPECT_LE(h, c.pitch) << c.name;
        for (int ch = 32; ch < 256; ++ch) {
            if (ch >= 127 && ch < 160) continue;  // no signs in Latin-1 there
            Cls();
            DrawText(std::string(1, char(ch)), 4, kTop);
            PixelBuffer px;
            ASSERT_TRUE(GrabPixels(px, 0, 0, 40, kTop + 40));
            const int w = TextWidth(std::string(1, char(ch)));
            for (int y = 0; y < px.Height(); ++y)
                for (int x = 0; x < px.Width(); ++x) {
                    if ((px.GetPixel(x, y) & 0xFFFFFF) == 0) continue;
                    ASSERT_TRUE(y >= kTop && y < kTop + h && x >= 4 && x < 4 + w)
                        << c.name << " character " << ch << " at " << x << "," << y;
                }
        }
    }
}

TEST_F(RendererTest, TileImgCoversTheScreenFromOneImageBefore) {
    PixelBuffer px(16, 16, 0xFF0000FFu);
    for (int y = 0; y < 16; ++y) px.SetPixel(0, y, 0xFFFF0000u);  // red left column
    ImagePtr img = ImageFromPixels(px, 0);
    r->TileImg(img, -5, 0, 7);
    // Columns start at -5 - 16 = -21, so red columns stand at virtual 11, 27, ...
    EXPECT_EQ(At(11, 0), 0xFF0000u);
    EXPECT_EQ(At(27, 100), 0xFF0000u);
    EXPECT_EQ(At(10, 0), 0x0000FFu);
    EXPECT_EQ(At(12, 0), 0x0000FFu);
    EXPECT_EQ(At(319, 239), 0x0000FFu);
    PixelBuffer first = ScreenPixels();
    Cls();
    r->TileImg(img, 11, 16, 0);  // one image further: the same picture
    PixelBuffer second = ScreenPixels();
    EXPECT_TRUE(std::equal(first.Data(), first.Data() + 640 * 480, second.Data()));
    r->TileImg(nullptr, 0, 0, 0);  // no image: nothing happens
}

TEST_F(RendererTest, ClipRectangleTruncatesToRealPixels) {
    r->SetViewPrt(10.7f, 5, 20.9f, 10);  // real (21, 10, 41, 20)
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{21, 10, 41, 20}));
    r->DrawRec(0, 0, 320, 240);
    EXPECT_EQ(ScreenRgb(21, 10), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(61, 29), 0xFFFFFFu);
    EXPECT_EQ(ScreenRgb(20, 15), 0u);
    EXPECT_EQ(ScreenRgb(62, 15), 0u);
    EXPECT_EQ(ScreenRgb(30, 30), 0u);
    // Scaled images are cut at the clip edge too.
    ImagePtr img = ImageFromPixels(PixelBuffer(8, 8, 0xFF00FF00u), 0);
    r->SetViewPrt(0, 100, 320, 140);
    r->DrawImg(img, 50, 96, 0);
    EXPECT_EQ(At(50, 99), 0u);
    EXPECT_EQ(At(50, 100), 0x00FF00u);
    EXPECT_EQ(At(57, 103), 0x00FF00u);
}

// Line ends are shifted by ScaleX - 1 (ScaleY - 1) real pixels: at scale 2
// virtual x lands on real 2x + 1.
TEST_F(RendererTest, LinesAreShiftedByTheScaleLessOne) {
    struct Probe {
        int x, y;
        bool lit;
    };
    auto expectLine = [&](const std::vector<Probe>& probes, const char* what) {
        for (const Probe& p : probes)
            EXPECT_EQ(ScreenRgb(p.x, p.y), p.lit ? 0xFFFFFFu : 0u) << what << " " << p.x << "," << p.y;
    };
    r->DrawLin(10, 5, 20, 5, 1);
    expectLine({{20, 11, false}, {21, 11, true}, {41, 11, true}, {42, 11, false}, {30, 10, false}, {30, 12, false}},
               "scale 2");
    Cls();
    r->DrawLin(10, 5, 10, 20, 0);
    expectLine({{21, 11, true}, {21, 40, true}, {21, 41, false}}, "without its last pixel");
    ASSERT_TRUE(OpenGraphics(1280, 720, 0, 60, 0));
    r->CalcScales();
    r->DrawLin(10, 5, 20, 5, 1);  // real (43, 17) to (83, 17)
    expectLine({{42, 17, false}, {43, 17, true}, {83, 17, true}, {84, 17, false}, {60, 16, false}}, "scales 4 and 3");
}

TEST_F(RendererTest, ColoursAndPalette) {
    EXPECT_EQ(r->PaletteColor(6), 0xA85400);
    EXPECT_EQ(r->PaletteColor(16), 0);
    EXPECT_EQ(r->PaletteColor(-1), 0);
    r->SetColorValue(0x0FCFA800LL);  // bits above 23 are ignored
    EXPECT_EQ(r->GetColorValue(), 0xCFA800);
    r->SetColor16(12);
    EXPECT_EQ(r->GetColorValue(), 0xFC5454);
    r->SetColor16(99);
    EXPECT_EQ(r->GetColorValue(), 0);
    r->SetClsColor16(1);
    EXPECT_EQ(r->GetClsColorValue(), 0x0000A8);
    Cls();
    EXPECT_EQ(At(100, 100), 0x0000A8u);
}

TEST_F(RendererTest, MousePositionInVirtualPixels) {
    InjectMouseMove(101, 51);
    EXPECT_EQ(r->GetMouseX(), 50);
    EXPECT_EQ(r->GetMouseY(), 25);
}

// DrawTxtRect must give the same picture as drawing its lines by hand.
TEST_F(RendererTest, TxtRectWrapsAtSpacesAndAligns) {
    const int g = TextHeight("");
    const int wAb = TextWidth("ab "), wCd = TextWidth("cd"), wSp = TextWidth(" ");
    ASSERT_GT(wSp, 0);
    const float bx = 20, by = 30, bw = float(wAb + 3), bh = 60;  // fits "ab " but not "ab cd"
    struct Case {
        uint8_t h, v;
        int x1, x2, y0;  // expected line starts and top
    };
    const int left = 20;
    const Case cases[] = {
        {0, 0, left, left, 30},
        {2, 0, left + 3, left + wAb + 3 - wCd, 30},  // the space keeps "ab" one space left of the edge
        {1, 1, left + 1, int(left + (wAb + 3 - wCd) / 2.0f), int(30 + (60 - 2 * g) / 2.0f)},
        {0, 2, left, left, 30 + 60 - 2 * g},
    };
    for (const Case& c : cases) {
        Cls();
        r->DrawTxtRect("ab cd", bx, by, bw, bh, c.h, c.v);
        PixelBuffer got = ScreenPixels();
        Cls();
        r->DrawTxt("ab ", float(c.x1), float(c.y0));
        r->DrawTxt("cd", float(c.x2), float(c.y0 + g));
        PixelBuffer want = ScreenPixels();
        EXPECT_TRUE(std::equal(got.Data(), got.Data() + 640 * 480, want.Data()))
            << "hAlign " << int(c.h) << " vAlign " << int(c.v);
    }
    // With hAlign 2 the right edge of "ab" ends a space width before the box edge.
    Cls();
    r->DrawTxtRect("ab cd", bx, by, bw, bh, 2, 0);
    int rightmost = -1;
    for (int x = 0; x < 640; ++x)
        for (int y = 2 * 30; y < 2 * (30 + g); ++y)
            if (ScreenRgb(x, y)) rightmost = x;
    EXPECT_LT(rightmost, int(2 * (bx + bw - wSp)));
    EXPECT_GT(rightmost, int(2 * (bx + bw - wSp)) - 2 * wSp);
    SaveScene("txtrect_right_aligned");
}

TEST_F(RendererTest, TxtRectPutsAWordWiderThanTheBoxOnItsOwnLine) {
    const int g = TextHeight("");
    Cls();
    r->DrawTxtRect("a extraordinarily b", 10, 10, 20, 100, 0, 0);
    PixelBuffer got = ScreenPixels();
    Cls();
    r->DrawTxt("a ", 10, 10);
    r->DrawTxt("extraordinarily ", 10, float(10 + g));
    r->DrawTxt("b", 10, float(10 + 2 * g));
    PixelBuffer want = ScreenPixels();
    EXPECT_TRUE(std::equal(got.Data(), got.Data() + 640 * 480, want.Data()));
    // Texts without any fitting word, and the empty text, end as well.
    r->DrawTxtRect("wide", 0, 0, 0, 10, 1, 1);
    r->DrawTxtRect("", 0, 0, 100, 10, 1, 1);
}

TEST_F(RendererTest, TextVariantsPlaceTheText) {
    const int w = TextWidth("Hi");
    r->DrawTxtRight("Hi", 100, 50);
    PixelBuffer right = ScreenPixels();
    Cls();
    r->DrawTxt("Hi", float(100 - w), 50);
    PixelBuffer plain = ScreenPixels();
    EXPECT_TRUE(std::equal(right.Data(), right.Data() + 640 * 480, plain.Data()));
    Cls();
    r->DrawTxtCentered("Hi", 50);
    PixelBuffer centred = ScreenPixels();
    Cls();
    r->DrawTxt("Hi", float(int((320 - w) / 2.0f)), 50);
    plain = ScreenPixels();
    EXPECT_TRUE(std::equal(centred.Data(), centred.Data() + 640 * 480, plain.Data()));
    // Outlined: black around the text on a grey ground, colour kept.
    r->SetColorValue(0x808080);
    r->DrawRec(0, 0, 320, 240);
    r->SetColorValue(0xFFFF00);
    r->DrawTxtOut("Hi", 50, 50);
    EXPECT_EQ(r->GetColorValue(), 0xFFFF00);
    PixelBuffer out = ScreenPixels();
    int yellow = 0, black = 0;
    for (int y = 90; y < 140; ++y)
        for (int x = 90; x < 140; ++x) {
            yellow += (out.GetPixel(x, y) & 0xFFFFFF) == 0xFFFF00;
            black += (out.GetPixel(x, y) & 0xFFFFFF) == 0;
        }
    EXPECT_GT(yellow, 20);
    EXPECT_GT(black, 20);
}

TEST_F(RendererTest, WindowBevelColours) {
    r->SetColorValue(0x123456);
    r->DrawWindow(10, 10, 20, 8);
    EXPECT_EQ(r->GetColorValue(), 0x123456);
    const uint32_t c1 = Palette(9), c2 = Palette(3), c3 = Palette(11), back = Palette(15);
    struct Probe {
        int x, y;
        uint32_t want;
    };
    const Probe probes[] = {
        {15, 12, back}, {10, 10, back}, {29, 17, back},  // content
        {3, 12, c1},    {4, 12, c1},                      // outer rim, left
        {5, 12, c2},    {7, 12, c2},                      // band
        {8, 12, c3},    {9, 12, c3},                      // inner rim, left
        {15, 8, c1},    {15, 9, c1},                      // inner rim, top
        {30, 12, c1},   {31, 12, c1},                     // inner rim, right
        {32, 12, c2},   {34, 12, c2},                     // band, right
        {35, 12, c3},   {36, 12, c3},                     // outer rim, right
        {15, 3, c3},    {15, 4, c3},                      // outer rim, top
        {15, 18, c3},   {15, 19, c3},                     // inner rim, bottom
        {15, 23, c1},   {15, 24, c1},                     // outer rim, bottom
        {3, 3, 0},      {4, 3, c3},    {3, 4, c1},        // cut top-left corner
        {36, 24, 0},    {35, 24, c3},  {34, 24, c1},      // cut bottom-right corner
        {2, 12, 0},     {37, 12, 0},   {15, 2, 0},   {15, 25, 0},
    };
    for (const Probe& p : probes) EXPECT_EQ(At(p.x, p.y), p.want) << p.x << "," << p.y;
    SaveScene("window");

    // An empty content area still gets its whole frame, 3 to 16.
    Cls();
    r->DrawWindow(10, 10, 0, 0);
    EXPECT_EQ(At(3, 10), c1);
    EXPECT_EQ(At(16, 10), c3);
    EXPECT_EQ(At(10, 16), c1);
    EXPECT_EQ(At(10, 3), c3);
    EXPECT_EQ(At(2, 10), 0u);
    EXPECT_EQ(At(17, 10), 0u);
    EXPECT_EQ(At(10, 17), 0u);

    Cls();
    r->DrawWindowLineH(10, 10, 20);
    EXPECT_EQ(At(8, 11), c2);
    EXPECT_EQ(At(15, 10), c3);
    EXPECT_EQ(At(9, 10), c3);
    EXPECT_EQ(At(15, 12), c1);
    EXPECT_EQ(At(15, 13), c1);
    EXPECT_EQ(At(9, 13), 0u);
    EXPECT_EQ(At(30, 11), c2);
}

TEST_F(RendererTest, TitledWindowKeepsColourAndClip) {
    r->SetViewPrt(1, 2, 300, 200);
    r->SetColorValue(0x010203);
    r->DrawTitledWindow("Title", 40, 40, 100, 50);
    EXPECT_EQ(r->GetColorValue(), 0x010203);
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{2, 4, 600, 400}));
    EXPECT_EQ(At(39, 30), Palette(3));  // title bar
    EXPECT_EQ(At(50, 38), Palette(9));  // line under the bar
    EXPECT_EQ(At(50, 60), Palette(15));
    EXPECT_EQ(At(50, 21), Palette(11));  // the frame reaches from y - 19
    EXPECT_EQ(At(50, 20), 0u);
    // The title is drawn in the background colour inside the bar.
    int titlePixels = 0;
    for (int px = 80; px < 280; ++px)
        for (int py = 52; py < 76; ++py) titlePixels += ScreenRgb(px, py) == Palette(15);
    EXPECT_GT(titlePixels, 20);
    SaveScene("titled_window");

    // A title wider than the window is cut at the clip edges.
    Cls();
    r->DrawTitledWindow("A very long window title", 40, 40, 10, 50);
    for (int py = 52; py < 76; ++py) {
        EXPECT_NE(ScreenRgb(2 * 40 - 1, py), Palette(15));
        EXPECT_NE(ScreenRgb(2 * 50, py), Palette(15));
    }
}

TEST_F(RendererTest, MessageBoxes) {
    const int g = TextHeight("");
    r->DrawMsg("");
    // A 4 x (g + 4) window centred on the screen.
    const int x = int((320 - 4) / 2.0f), y = int((240 - (g + 4)) / 2.0f);
    EXPECT_EQ(At(x, y), Palette(15));
    EXPECT_EQ(At(x + 3, y + g + 3), Palette(15));
    EXPECT_EQ(At(x + 4, y), Palette(9));  // inner rim right of the content
    EXPECT_EQ(At(x - 1, y), Palette(11));

    Cls();
    r->SetColorValue(0x445566);
    r->DrawMsgEx("Hello", 30, 40, 5, 3);
    EXPECT_EQ(r->GetColorValue(), 0x445566);
    const int W = TextWidth("Hello") + 10, H = g + 6;
    EXPECT_EQ(At(30, 40), Palette(15));
    EXPECT_EQ(At(30 + W - 1, 40 + H - 1), Palette(15));
    EXPECT_EQ(At(30 + W, 40), Palette(9));
    int text = 0;
    for (int py = 2 * 43; py < 2 * (43 + g); ++py)
        for (int px = 2 * 35; px < 2 * (35 + W - 10); ++px) text += ScreenRgb(px, py) == Palette(0);
    EXPECT_GT(text, 20);
    SaveScene("message_box");

    // ShowMsg with wait returns at the first key hit after it started.
    ScriptedFrames frames;
    InjectKeyDown(65);  // pending before: forgotten
    SetEventPump([] {
        InjectKeyUp(13);
        InjectKeyDown(13);
    });
    r->ShowMsg("Press a key", 1);
    SetEventPump(nullptr);
    EXPECT_EQ(frames.flips, 1);
    EXPECT_EQ(KeyHit(65), 0);
}

class FadeTest : public RendererTest {
protected:
    // The centre pixel's red value at every flip.
    std::vector<int> Steps(const std::function<void()>& run) {
        ScriptedFrames frames;
        std::vector<int> reds;
        frames.onFlip = [&](int) { reds.push_back(int(ScreenRgb(320, 240) >> 16)); };
        run();
        EXPECT_EQ(GetBlend(), Blend::Mask);
        EXPECT_EQ(GetAlpha(), 1.0f);
        return reds;
    }
    void White() {
        r->SetColorValue(0xFFFFFF);
        r->DrawRec(0, 0, 320, 240);
    }
    static void ExpectSteps(const std::vector<int>& got, const std::vector<int>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 2) << "frame " << i;
    }
};

TEST_F(FadeTest, FadeOutAndInStepTheirAlpha) {
    White();
    ExpectSteps(Steps([&] { r->FadeOut(4); }), {255, 191, 128, 64, 0});
    White();
    ExpectSteps(Steps([&] { r->FadeIn(4); }), {0, 64, 128, 191, 255});
    White();
    std::vector<int> twenty = Steps([&] { r->FadeOut(20); });
    ASSERT_EQ(twenty.size(), 21u);
    EXPECT_NEAR(twenty[1], 242, 2);  // steps of 0.05
    EXPECT_EQ(twenty[20], 0);
    // Half a frame: one frame at alpha 0, the picture unchanged.
    White();
    ExpectSteps(Steps([&] { r->FadeOut(0.5f); }), {255});
    // No frames: the final state, once.
    White();
    ExpectSteps(Steps([&] { r->FadeOut(0); }), {0});
    White();
    ExpectSteps(Steps([&] { r->FadeIn(-3); }), {255});
}

TEST_F(FadeTest, CrossFadeOverOneHundredAndOneFrames) {
    ImagePtr red = ImageFromPixels(PixelBuffer(320, 240, 0xFFFF0000u), 0);
    std::vector<int> greens;
    {
        ScriptedFrames frames;
        frames.onFlip = [&](int) { greens.push_back(int((ScreenRgb(320, 240) >> 8) & 0xFF)); };
        r->SetColorValue(0x00FF00);
        r->DrawRec(0, 0, 320, 240);
        r->SetColorValue(0xFFFFFF);
        r->CrossFade(red);
    }
    ASSERT_EQ(greens.size(), 101u);
    EXPECT_EQ(greens.front(), 255);  // the old picture only
    EXPECT_NEAR(greens[50], 128, 2);
    EXPECT_EQ(greens.back(), 0);
    EXPECT_EQ(ScreenRgb(0, 0), 0xFF0000u);
}

TEST_F(RendererTest, F12WritesAScreenshotOfTheRealSize) {
    ScriptedFrames frames(0, 4242);
    r->SetColorValue(0x00FF00);
    r->DrawRec(0, 0, 10, 10);
    // Without the folder nothing is written and nothing is reported.
    InjectKeyDown(kScreenshotKey);
    EXPECT_EQ(r->Refresh(), 0);
    ASSERT_TRUE(CreateDirectory("ScreenShots"));
    InjectKeyDown(kScreenshotKey);  // already down: not a new hit
    EXPECT_EQ(r->Refresh(), 0);
    InjectKeyUp(kScreenshotKey);
    InjectKeyDown(kScreenshotKey);
    EXPECT_EQ(r->Refresh(), 1);
    const std::string name = "ScreenShots/screen_" + std::to_string(int(frames.NowMs())) + ".png";
    PixelBuffer shot;
    ASSERT_TRUE(LoadPng(name, shot)) << name;
    EXPECT_EQ(shot.Width(), 640);
    EXPECT_EQ(shot.Height(), 480);
    EXPECT_EQ(shot.GetPixel(19, 19), 0xFF00FF00u);
    EXPECT_EQ(shot.GetPixel(20, 20), 0xFF000000u);
    // A second screenshot in the same millisecond leaves the first alone.
    r->DrawRec(0, 0, 320, 240);
    EXPECT_EQ(r->SaveScreenshot(), 0);
    ASSERT_TRUE(LoadPng(name, shot));
    EXPECT_EQ(shot.GetPixel(20, 20), 0xFF000000u);
    EXPECT_EQ(r->Refresh(), 0);  // no key: no screenshot
}

TEST_F(RendererTest, FrameCounterClosesPeriodsOverOneSecond) {
    ScriptedFrames frames(0, 50000);
    r->SetFrameLimit(60);
    r->Refresh();
    EXPECT_EQ(r->FrameRate, 0);  // the first period closes at once
    for (int i = 0; i < 200; ++i) {
        frames.Work(1);
        r->Refresh();
    }
    EXPECT_GE(r->FrameRate, 58);
    EXPECT_LE(r->FrameRate, 61);
    EXPECT_EQ(r->LastDraw, int(frames.NowMs()));
}

// After 2^31 ms (24.8 days) the clock's int form passes from the largest
// value to the smallest: the frame counter measures on across it.
TEST_F(RendererTest, FrameCounterMeasuresAcrossTheClockPassingTwoToTheThirtyFirst) {
    ScriptedFrames frames(0, 2147483648u - 500);
    r->SetFrameLimit(60);
    r->Refresh();
    for (int i = 0; i < 200; ++i) {
        frames.Work(1);
        r->Refresh();
    }
    ASSERT_GT(frames.NowMs(), 2147483648.0 + 1500);
    EXPECT_LT(r->LastDraw, 0);  // the clock's int form has passed over
    EXPECT_GE(r->FrameRate, 58);
    EXPECT_LE(r->FrameRate, 61);
}

// The game's speed is one tick per frame: the limit must hold on any display.
TEST_F(RendererTest, FrameLimitHoldsWhateverTheDisplayRate) {
    for (int hz : {60, 75, 120, 144, 50, 0}) {
        ScriptedFrames frames(hz);
        r->SetFrameLimit(60);
        r->Refresh();
        const double start = frames.NowMs();
        const int reads = frames.clockReads;
        const int n = 600;
        for (int i = 0; i < n; ++i) {
            frames.Work(3);  // drawing time
            r->Refresh();
        }
        const double fps = n * 1000.0 / (frames.NowMs() - start);
        EXPECT_NEAR(fps, 60.0, 60.0 * 0.02) << hz << " Hz";
        // Every frame waits by sleeping or on the display, never by polling
        // the clock.
        EXPECT_GE(frames.sleeps + frames.vblankWaits, n) << hz << " Hz";
        EXPECT_LE(frames.clockReads - reads, 3 * n) << hz << " Hz";
    }
}

TEST_F(RendererTest, NoLimitNeverSleeps) {
    for (int limit : {0, -1, 2000}) {
        ScriptedFrames frames(0);
        r->SetFrameLimit(limit);
        for (int i = 0; i < 50; ++i) r->Refresh();
        EXPECT_EQ(frames.sleeps, 0) << limit;
        EXPECT_EQ(frames.flips, 50);
    }
    // Without a limit the display paces the frames.
    ScriptedFrames frames(75);
    r->SetFrameLimit(0);
    for (int i = 0; i < 75; ++i) r->Refresh();
    EXPECT_EQ(frames.vblankWaits, 75);
}

// A loop with nothing new to show keeps its pace by sleeping and flips only
// where it must.
TEST_F(RendererTest, IdleFramesSleepWithoutFlipping) {
    ScriptedFrames frames(0);
    r->SetFrameLimit(60);
    r->Refresh();
    const double start = frames.NowMs();
    for (int i = 0; i < 60; ++i) {
        frames.Work(1);
        EXPECT_EQ(r->Refresh(false), 0);
    }
    EXPECT_EQ(frames.flips, 1);
    EXPECT_GE(frames.sleeps, 59);
    EXPECT_NEAR(frames.NowMs() - start, 1000, 20);
    EXPECT_GE(r->FrameRate + r->Frames, 59) << "idle frames are frames";

    // The window was uncovered: its picture is shown again.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
    PumpEvents();
    EXPECT_TRUE(platform::ExposedSinceFlip());
    r->Refresh(false);
    EXPECT_EQ(frames.flips, 2);
    EXPECT_FALSE(platform::ExposedSinceFlip());
    r->Refresh(false);
    EXPECT_EQ(frames.flips, 2);

    // F12 still writes the picture on show.
    ASSERT_TRUE(CreateDirectory("ScreenShots"));
    InjectKeyDown(kScreenshotKey);
    EXPECT_EQ(r->Refresh(false), 1);
    InjectKeyUp(kScreenshotKey);

    // Without a limit only the flip can pace the loop.
    r->SetFrameLimit(0);
    r->Refresh(false);
    EXPECT_EQ(frames.flips, 3);
}

TEST_F(RendererTest, SceneForViewing) {
    r->SetClsColor16(1);
    Cls();
    PixelBuffer px(16, 16, 0xFF000060u);
    for (int i = 0; i < 16; ++i) {
        px.SetPixel(i, i, 0xFF4040C0u);
        px.SetPixel(15 - i, i, 0xFF4040C0u);
    }
    r->TileImg(ImageFromPixels(px, 0), -5, -3, 0);
    r->DrawTitledWindow("QUORVANE", 40, 40, 240, 110);
    SetFont(r->FontMENU);
    r->SetColor16(GameConsts->WIN_TEXTCOLOR);
    r->DrawTxt("Menu font: Neues Spiel", 46, 44);
    SetFont(r->FontDEF);
    r->DrawTxtRect("Default font, wrapped in a box and centred: \xC4\xD6\xDC \xE4\xF6\xFC \xDF, 0123456789.", 46,
                   60, 228, 40, 1, 1);
    SetFont(r->FontMENUTITLE);
    r->SetColor16(4);
    r->DrawTxtCentered("Menu title font", 110);
    SetFont(r->FontDEF);
    r->SetColor16(14);
    r->DrawTxtOut("Outlined text", 50, 130);
    r->SetColor16(12);
    r->DrawOvl(200, 125, 30, 20);
    r->SetColor16(10);
    r->DrawLin(240, 125, 270, 145, 1);
    r->DrawMsgEx("A message box", 100, 185, 4, 2);
    InjectMouseMove(560, 420);
    r->SetMouse(1);
    r->SetColorValue(0xFFFFFF);
    {
        ScriptedFrames frames;
        r->Refresh();
    }
    SaveScene("renderer_scene");
}

// A virtual screen from game.ini that no screen can be (an infinite one, one
// whose scale overflows the pixel rounding) is drawn at the default size,
// without a conversion out of range (the sanitizer build checks them).
TEST_F(RendererTest, VirtualSizeOutsideAnyScreenDrawsAtTheDefault) {
    for (const char* size : {"1e39", "1e-30"}) {
        SCOPED_TRACE(size);
        WriteFile("Data/game.ini", std::string("[graphics]\nemulated width = ") + size + "\nemulated height = " + size +
                                       "\n[menus]\nwindow position x = 2147483647\n");
        GameConsts = TGlobalConsts::Create();
        TRendererPtr big = TRenderer::Create(-1, -1);
        EXPECT_EQ(big->Width, 320.0f);
        EXPECT_EQ(big->Height, 240.0f);
        big->SetColorValue(0xFFFFFF);
        big->DrawRec(static_cast<float>(GameConsts->MENU_POSX), 10, 5, 5);
        EXPECT_EQ(ScreenRgb(2 * 75, 20), 0xFFFFFFu);
        big->DrawTxtCentered("centred", 50);
        big->TileImg(big->MousePic, 0, 0, 0);
    }
    GameConsts = TGlobalConsts::Create();
}
