#pragma once

#include "foundation/KeyCodes.h"
#include "platform/Font.h"
#include "platform/Image.h"

#include <cstdint>
#include <memory>
#include <string>

// The drawing layer over the virtual screen: every position and size is in
// virtual pixels, mapped onto the real mode by ScaleX and ScaleY. Colour,
// alpha, blend mode, font and clip rectangle are the platform's drawing
// state; the renderer keeps only its scales and frame counters.

class TRenderer;
using TRendererPtr = std::shared_ptr<TRenderer>;

class TRenderer {
public:
    float Width = 0;
    float Height = 0;
    float ScaleX = 1;
    float ScaleY = 1;
    int LastDraw = 0;
    int FrameLimit = 0;  // 0 or negative: no limit
    int FrameRate = 0;
    int LastUpdate = 0;
    int Frames = 0;
    int DrawMouse = 0;
    platform::ImagePtr MousePic;
    platform::FontPtr FontDEF;
    platform::FontPtr FontMENU;
    platform::FontPtr FontMENUTITLE;

    virtual ~TRenderer() = default;

    // For the mode already open; a negative size takes the game's virtual
    // screen size.
    static TRendererPtr Create(float width, float height);
    virtual int CalcScales();
    virtual int SetMouse(uint8_t on);

    virtual int DrawImg(const platform::ImagePtr& image, float x, float y, int frame);
    // Covers the whole virtual screen with frame 0, offset by (x, y).
    virtual int TileImg(const platform::ImagePtr& image, float x, float y, int frame);
    // At real pixel (x, y), scale 1 (puts back back-buffer snapshots).
    virtual int DrawImgUnscaled(const platform::ImagePtr& image, float x, float y, int frame);
    virtual int DrawDot(float x, float y);
    virtual int DrawLin(float x1, float y1, float x2, float y2, int lastPixel);
    virtual int DrawRec(float x, float y, float w, float h);
    virtual int DrawOvl(float x, float y, float w, float h);
    virtual int DrawTxt(const std::string& text, float x, float y);
    virtual int DrawTxtOut(const std::string& text, float x, float y);
    virtual int DrawTxtCentered(const std::string& text, float y);
    // Word-wrapped at spaces; hAlign/vAlign 0 left/top, 1 centred, 2 right/bottom.
    virtual int DrawTxtRect(const std::string& text, float x, float y, float w, float h, uint8_t hAlign,
                            uint8_t vAlign);
    virtual int DrawTxtRight(const std::string& text, float x, float y);

    // Bevelled windows around the content area (x, y, w, h).
    virtual int DrawWindow(float x, float y, float w, float h);
    virtual int DrawTitledWindow(const std::string& title, float x, float y, float w, float h);
    virtual int DrawWindowLineH(float x, float y, float w);
    virtual int DrawMsg(const std::string& text);
    virtual int DrawMsgEx(const std::string& text, float x, float y, float padX, float padY);
    virtual int ShowMsg(const std::string& text, int wait);
    // Full-screen transitions, each frame through Refresh.
    virtual int CrossFade(const platform::ImagePtr& image);
    virtual int FadeOut(float frames);
    virtual int FadeIn(float frames);

    virtual int SetFrameLimit(int fps);
    virtual int GetMouseX();
    virtual int GetMouseY();
    // Ends a frame: flip, F12 screenshot, frame limit, frame counter.
    // 1 when a screenshot was written.
    virtual int Refresh();
    // Ends a frame of a loop that draws only when something changed: as
    // Refresh when drawn; else the picture on show stays (no flip) while
    // events, the F12 screenshot and the frame limit go on as in Refresh, so
    // a loop that sits still sleeps. Without a frame limit (and after the
    // window was uncovered) an undrawn frame is Refresh too.
    int Refresh(bool drawn);
    // 1 when the file was written.
    virtual int SaveScreenshot();
    // Whether the flip may wait for the display's vertical blank (also for
    // loops that flip directly).
    bool FlipMayWait() const;
    // Sleeps until the frame limit lets the frame end (nothing without a
    // limit): for loops that flip directly, so that they keep the pace on a
    // display whose flips do not wait.
    void WaitFrameDue();

    virtual int SetColorValue(int64_t rgb);
    virtual int GetColorValue();
    virtual int SetClsColorValue(int64_t rgb);
    virtual int GetClsColorValue();
    // Entry of the game's colour table; black outside it.
    virtual int PaletteColor(int index);
    virtual int SetColor16(int index);
    virtual int SetClsColor16(int index);
    virtual int SetViewPrt(float x, float y, float w, float h);

protected:
    // Whether a frame limit holds: none at 0, below 0 or above 1000.
    bool Limited() const;
    // The frame's black fade over the snapshot: shared by FadeOut and FadeIn.
    int Fade(float frames, bool in);
    // The end of every frame after its flip (or its skipped flip): the F12
    // screenshot, the frame limit's wait and the frame counter.
    int EndFrame();

    double nextFrameDue_ = 0;  // when the frame limiter lets the next frame end
};

void RendererModuleInit();

// The next word of a text wrapped at spaces, from pos on: up to and
// including its first space, or all that is left.
std::string NextWord(const std::string& text, size_t pos = 0);

constexpr int kScreenshotKey = kKeyF12;
constexpr const char* kScreenshotFolder = "ScreenShots/";
