/*
 * Draws pictures, text and windows in a virtual coordinate system of Width by Height and paces the
 * frames. Drawing methods multiply positions by ScaleX and ScaleY but pass sizes on unscaled,
 * since the platform's own scale, set in CalcScales, enlarges what is drawn. Composite drawings
 * such as windows and messages are built from the simple ones and put the drawing colour back when
 * they end. A frame ends in Refresh, which adds the mouse picture, flips the buffers and passes to
 * EndFrame for the screenshot key, the wait and the frame count.
 */
#include "foundation/Renderer.h"

#include "foundation/GlobalConsts.h"
#include "incbin/EmbeddedFiles.h"
#include "platform/DrawState.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Png.h"
#include "platform/System.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kFontPixels = 10;

// The constants as built at start-up; a renderer made before them (tests
// of other units) still gets the defaults.
const TGlobalConsts& Consts() {
    // Looked up on every call, so the real constants take over as soon as they exist; the fallback
    // is built once, on first need, and lives until the program ends.
    if (GameConsts) return *GameConsts;
    static const std::shared_ptr<TGlobalConsts> defaults = TGlobalConsts::CreateFrom("");
    return *defaults;
}

// Int(): conversion to int truncating toward zero.
int Int(double v) { return static_cast<int>(v); }

// 0xRRGGBB to and from the platform's colour setters; bits above 23 are ignored.
void SetRgbValue(void (*set)(int, int, int), int64_t rgb) {
    set(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// The inverse of SetRgbValue: red 255, green 128, blue 0 give 255 * 65536 + 128 * 256 = 0xFF8000.
int RgbValue(void (*get)(int&, int&, int&)) {
    int r, g, b;
    get(r, g, b);
    return r * 65536 + g * 256 + b;
}

int NowMs() { return static_cast<int>(platform::Millisecs()); }

// The back buffer as a one-frame image at the real size.
} // namespace

void RendererModuleInit() {
    static bool done = false;
    if (done) return;
    done = true;
    GlobalConstsModuleInit();
    RegisterEmbeddedFiles();
}

TRendererPtr TRenderer::Create(float width, float height) {
    auto r = std::make_shared<TRenderer>();
    // A size of 0 would make every scale infinite: it takes the default too.
    r->Width = width > 0 ? width : Consts().GR_WIDTH;
    r->Height = height > 0 ? height : Consts().GR_HEIGHT;
    r->FontDEF = platform::LoadFont("incbin::incbin/font.ttf", kFontPixels);
    r->FontMENU = platform::LoadFont("incbin::incbin/menufont.ttf", kFontPixels);
    r->FontMENUTITLE = platform::LoadFont("incbin::incbin/MenuTitle.ttf", kFontPixels);
    // Images loaded with the automatic flags from now on keep hard pixel edges.
    platform::SetAutoImageFlags(0);
    // Needs Width and Height, by which it divides, so it comes after both are set.
    r->CalcScales();
    // Flags -1 pick up the automatic flags set above, so the cursor is loaded after that call.
    r->MousePic = platform::LoadImage("incbin::incbin/cursor.png", -1);
    platform::SetFont(r->FontDEF);
    return r;
}

// Derives the scales from the current graphics size: 1280 real pixels for a Width of 320 give a
// ScaleX of 4. It has to run again whenever Width, Height or the graphics size changes, because
// the other methods use the stored scales.
int TRenderer::CalcScales() {
    ScaleX = static_cast<float>(platform::GraphicsWidth()) / Width;
    ScaleY = static_cast<float>(platform::GraphicsHeight()) / Height;
    platform::SetScale(ScaleX, ScaleY);
    // A virtual pixel is a cell of real pixels, which the platform then
    // draws as one.
    const bool cells = Width == std::floor(Width) && Height == std::floor(Height) && ScaleX >= 1 && ScaleY >= 1;
    // A fractional virtual size or a scale below 1 has no whole cells, and 0 by 0 is passed
    // instead.
    platform::SetPixelGrid(cells ? static_cast<int>(Width) : 0, cells ? static_cast<int>(Height) : 0);
    return 0;
}

int TRenderer::SetMouse(uint8_t on) {
    DrawMouse = on;
    return 0;
}

int TRenderer::DrawImg(const platform::ImagePtr& image, float x, float y, int frame) {
    platform::DrawImage(image, x * ScaleX, y * ScaleY, frame);
    return 0;
}

int TRenderer::TileImg(const platform::ImagePtr& image, float x, float y, int /*frame*/) {
    if (!image) return 0;
    float w = static_cast<float>(image->Width());
    float h = static_cast<float>(image->Height());
    // fmod keeps the sign of x, so the offset lies between -w and w. With Width 320 and tiles 64
    // wide, x = 70 gives 6 and column -1 fills the gap at the left; x = -70 gives -6 and the last
    // column, 6, starts at 378, beyond the right edge.
    int ox = Int(std::fmod(x, w));
    int oy = Int(std::fmod(y, h));
    for (int i = -1, rows = Int(Height / h + 1); i <= rows; ++i)
        for (int j = -1, cols = Int(Width / w + 1); j <= cols; ++j) DrawImg(image, ox + w * j, oy + h * i, 0);
    return 0;
}

// Takes real pixels, not virtual ones. The scale is set to 1 for this one picture and put back at
// once, because the other drawing methods rely on it.
int TRenderer::DrawImgUnscaled(const platform::ImagePtr& image, float x, float y, int frame) {
    platform::SetScale(1, 1);
    platform::DrawImage(image, x, y, frame);
    platform::SetScale(ScaleX, ScaleY);
    return 0;
}

int TRenderer::DrawDot(float x, float y) { return DrawRec(x, y, 1, 1); }

int TRenderer::DrawLin(float x1, float y1, float x2, float y2, int lastPixel) {
    // Adds ScaleX - 1 to the scaled position, which is the last real pixel of the virtual pixel's
    // cell: at scale 3, x = 10 becomes 32 in the cell 30 to 32. At scale 1 nothing is added.
    platform::DrawLine(x1 * ScaleX - (1 - ScaleX), y1 * ScaleY - (1 - ScaleY), x2 * ScaleX - (1 - ScaleX),
                       y2 * ScaleY - (1 - ScaleY), lastPixel != 0);
    return 0;
}

int TRenderer::DrawRec(float x, float y, float w, float h) {
    platform::DrawRect(x * ScaleX, y * ScaleY, w, h);
    return 0;
}

int TRenderer::DrawOvl(float x, float y, float w, float h) {
    platform::DrawOval(x * ScaleX, y * ScaleY, w, h);
    return 0;
}

int TRenderer::DrawTxt(const std::string& text, float x, float y) {
    platform::DrawText(text, x * ScaleX, y * ScaleY);
    return 0;
}

int TRenderer::DrawTxtOut(const std::string& text, float x, float y) {
    {
        // The inner block ends the keeper's life before the last DrawTxt, so the text itself
        // appears in the caller's colour on top of its four black copies.
        const platform::DrawStateKeeper keep(platform::kKeepColor);
        SetColorValue(0);
        DrawTxt(text, x + 1, y);
        DrawTxt(text, x - 1, y);
        DrawTxt(text, x, y + 1);
        DrawTxt(text, x, y - 1);
    }
    return DrawTxt(text, x, y);
}

int TRenderer::DrawTxtCentered(const std::string& text, float y) {
    return DrawTxt(text, static_cast<float>(Int((Width - platform::TextWidth(text)) / 2)), y);
}

// The word from pos up to and including its blank, or the rest of the text when no blank follows.
// Since the blank stays with the word, erasing word.size() characters moves exactly to the next
// word. pos must not exceed the text's length, or substr throws.
std::string NextWord(const std::string& text, size_t pos) {
    const size_t blank = text.find(' ', pos);
    return blank == std::string::npos ? text.substr(pos) : text.substr(pos, blank + 1 - pos);
}

// Breaks the text into lines at blanks, then places the block by vAlign and each line by hAlign: 1
// centres, 2 aligns to the bottom or right, other values to the top or left. In a fixed-width font
// and a box eight characters wide, "one two three" becomes "one two " and "three". More lines than
// fit in h are still drawn.
int TRenderer::DrawTxtRect(const std::string& text, float x, float y, float w, float h, uint8_t hAlign,
                           uint8_t vAlign) {
    const int g = platform::TextHeight(text);
    std::vector<std::string> lines(1);
    std::string rest = text;
    std::string word = NextWord(rest);
    for (;;) {
        // Fetched anew on each pass, because emplace_back may move the strings and leave an older
        // reference dangling.
        std::string& line = lines.back();
        while (!rest.empty() && platform::TextWidth(line + word) <= w) {
            line += word;
            rest.erase(0, word.size());
            word = NextWord(rest);
        }
        // A word wider than the box stands alone on its line (and overflows
        // it) rather than never leaving the text.
        if (line.empty() && !rest.empty()) {
            line = word;
            rest.erase(0, word.size());
            word = NextWord(rest);
        }
        if (rest.empty()) break;
        lines.emplace_back();
    }
    const int n = static_cast<int>(lines.size());
    int y0 = Int(y);
    // The block is n * g high: three lines of 10 in a box of 100 start 35 below y. A block higher
    // than the box gets a negative shift and starts above it.
    if (vAlign == 1) y0 = Int(y0 + (h - static_cast<float>(n * g)) / 2);
    else if (vAlign == 2) y0 = Int(y0 + (h - static_cast<float>(n * g)));
    for (int j = 0; j < n; ++j) {
        const float lw = static_cast<float>(platform::TextWidth(lines[size_t(j)]));
        int x0 = Int(x);
        if (hAlign == 1) x0 = Int(x0 + (w - lw) / 2);
        else if (hAlign == 2) x0 = Int(x0 + (w - lw));
        DrawTxt(lines[size_t(j)], static_cast<float>(x0), static_cast<float>(y0 + j * g));
    }
    return 0;
}

int TRenderer::DrawTxtRight(const std::string& text, float x, float y) {
    return DrawTxt(text, x - static_cast<float>(platform::TextWidth(text)), y);
}

// x, y, w and h describe the inner area; the frame reaches 7 units beyond it on each side, so 100
// by 50 covers 114 by 64. The order matters: the WIN_COLOR2 block lies underneath, the edge lines
// go over it, and the background fills the inner area last.
int TRenderer::DrawWindow(float x, float y, float w, float h) {
    const TGlobalConsts& c = Consts();
    const platform::DrawStateKeeper keep(platform::kKeepColor);
    SetColor16(c.WIN_COLOR2);
    DrawRec(x - 5, y - 5, w + 10, h + 10);
    DrawRec(x - 6, y - 6, 1, 1);
    SetColor16(c.WIN_COLOR3);
    DrawRec(x - 5, y - 7, w + 11, 2);
    DrawRec(x - 6, y - 7, 1, 1);
    DrawRec(x - 2, y, 2, h);
    DrawRec(x, y + h, w, 2);
    DrawRec(x + w + 5, y - 6, 2, h + 12);
    DrawRec(x + w + 4, y + h + 5, 2, 2);
    SetColor16(c.WIN_COLOR1);
    DrawRec(x, y - 2, w, 2);
    DrawRec(x + w, y, 2, h);
    DrawRec(x - 7, y - 6, 1, 1);
    DrawRec(x - 5, y - 5, 1, 1);
    DrawRec(x - 7, y - 5, 2, h + 11);
    DrawRec(x - 6, y + h + 5, w + 10, 2);
    DrawRec(x + w + 4, y + h + 6, 1, 1);
    SetColor16(c.WIN_BACKCOLOR);
    DrawRec(x, y, w, h);
    return 0;
}

// The inner area starts at y as in DrawWindow, with the title bar above it. The window is
// therefore made 12 units taller at the top, and the frame reaches up to y - 19.
int TRenderer::DrawTitledWindow(const std::string& title, float x, float y, float w, float h) {
    const TGlobalConsts& c = Consts();
    const platform::DrawStateKeeper keep(platform::kKeepColor | platform::kKeepClip);
    DrawWindow(x, y - 12, w, h + 12);
    SetColor16(c.WIN_COLOR2);
    DrawRec(x - 2, y - 14, w + 4, 14);
    SetColor16(c.WIN_COLOR1);
    DrawRec(x, y - 2, w, 2);
    // Cuts off a title wider than the window. The keeper above also holds the clip area, so the
    // caller's one returns at the end.
    SetViewPrt(x, y - 14, w, h);
    SetColor16(c.WIN_BACKCOLOR);
    DrawTxt(title, x + static_cast<float>(Int((w - static_cast<float>(platform::TextWidth(title))) / 2.0f)), y - 14);
    return 0;
}

// Draws a dividing line for a window with the same x and w. It runs 2 units past the inner area on
// both sides, and the two WIN_COLOR2 pieces first cover the frame's inner edges there so that the
// line joins the frame.
int TRenderer::DrawWindowLineH(float x, float y, float w) {
    const TGlobalConsts& c = Consts();
    const platform::DrawStateKeeper keep(platform::kKeepColor);
    SetColor16(c.WIN_COLOR2);
    DrawRec(x - 2, y, 2, 3);
    DrawRec(x + w, y, 2, 3);
    SetColor16(c.WIN_COLOR3);
    DrawRec(x - 1, y, w + 2, 1);
    DrawRec(x, y + 1, w, 1);
    SetColor16(c.WIN_COLOR1);
    DrawRec(x - 1, y + 2, w + 2, 1);
    DrawRec(x, y + 3, w, 1);
    return 0;
}

int TRenderer::DrawMsg(const std::string& text) {
    const float tw = static_cast<float>(platform::TextWidth(text));
    const float th = static_cast<float>(platform::TextHeight(text));
    // The 4 is twice the padding of 2 passed to DrawMsgEx; change them together or the box leaves
    // the centre. A text 100 wide on a Width of 320 gives x = (320 - 104) / 2 = 108.
    const int x = Int((Width - (tw + 4)) / 2);
    const int y = Int((Height - (th + 4)) / 2);
    return DrawMsgEx(text, static_cast<float>(x), static_cast<float>(y), 2, 2);
}

int TRenderer::DrawMsgEx(const std::string& text, float x, float y, float padX, float padY) {
    const float W = static_cast<float>(Int(static_cast<float>(platform::TextWidth(text)) + padX + padX));
    const float H = static_cast<float>(Int(static_cast<float>(platform::TextHeight(text)) + padY + padY));
    const platform::DrawStateKeeper keep(platform::kKeepColor);
    DrawWindow(x, y, W, H);
    SetColor16(Consts().WIN_TEXTCOLOR);
    DrawTxt(text, x + padX, y + padY);
    return 0;
}

int TRenderer::ShowMsg(const std::string& text, int wait) {
    DrawMsg(text);
    Refresh();
    if (wait) platform::WaitKey();  // forgets pending hits first
    return 0;
}

// Blends from the current screen to the image in 101 refreshes, so a frame limit of 50 makes it
// last about two seconds. Blend mode Mask and alpha 1 are in force afterwards, whatever was set
// before.
int TRenderer::CrossFade(const platform::ImagePtr& image) {
    platform::ImagePtr snap = platform::GrabScreenImage();
    for (int i = 0; i <= 100; ++i) {
        // The old picture is laid down afresh for every step; otherwise each step would blend over
        // the result of an earlier one.
        DrawImgUnscaled(snap, 0, 0, 0);
        platform::SetBlend(platform::Blend::Alpha);
        platform::SetAlpha(static_cast<float>(i) / 100.0f);
        DrawImg(image, 0, 0, 0);
        platform::SetAlpha(1);
        platform::SetBlend(platform::Blend::Mask);
        Refresh();
    }
    return 0;
}

int TRenderer::Fade(float frames, bool in) {
    platform::ImagePtr snap = platform::GrabScreenImage();
    // With no frames to spread it over, the fade shows its final state once.
    const int last = frames > 0 ? Int(frames) : 0;
    for (int i = 0; i <= last; ++i) {
        // The strength of the black cover. With 4 frames a fade-out shows 0, 0.25, 0.5, 0.75 and
        // 1, five pictures in all, and a fade-in the same values backwards.
        float alpha = frames > 0 ? (in ? (frames - static_cast<float>(i)) / frames : static_cast<float>(i) / frames)
                                 : (in ? 0.0f : 1.0f);
        DrawImgUnscaled(snap, 0, 0, 0);
        platform::SetBlend(platform::Blend::Alpha);
        platform::SetAlpha(alpha);
        {
            const platform::DrawStateKeeper keep(platform::kKeepColor);
            SetColorValue(0);
            DrawRec(0, 0, Width, Height);
        }
        platform::SetAlpha(1);
        platform::SetBlend(platform::Blend::Mask);
        Refresh();
    }
    return 0;
}

int TRenderer::FadeOut(float frames) { return Fade(frames, false); }

int TRenderer::FadeIn(float frames) { return Fade(frames, true); }

int TRenderer::SetFrameLimit(int fps) {
    FrameLimit = fps;
    return 0;
}

// Turns the real mouse position into virtual units, rounded down to a whole one: at scale 2, real
// 101 becomes 50. A scale of 0 gives 0 instead of a division by zero.
int TRenderer::GetMouseX() { return ScaleX > 0 ? Int(platform::MouseX() / ScaleX) : 0; }

int TRenderer::GetMouseY() { return ScaleY > 0 ? Int(platform::MouseY() / ScaleY) : 0; }

// The integer division makes a limit above 1000 count as none, since its frames would be shorter
// than a millisecond.
bool TRenderer::Limited() const { return FrameLimit > 0 && 1000 / FrameLimit > 0; }

bool TRenderer::FlipMayWait() const {
    // Without a limit the display paces the frames. With one, a display that
    // blanks at least as often as frames end delays a flip by less than a
    // frame, which the limiter's schedule absorbs; a slower display would
    // pull the game below its speed.
    if (!Limited()) return true;
    return platform::GraphicsHz() >= FrameLimit;
}

int TRenderer::Refresh() {
    // Drawn last so that the cursor lies on top of the finished frame.
    if (DrawMouse) DrawImg(MousePic, static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()), 0);
    platform::Flip(FlipMayWait());
    return EndFrame();
}

// For loops that may have nothing new to show: an undrawn frame skips the flip and the mouse
// picture, but still goes through EndFrame, so the pace, the frame count and the screenshot key
// work as usual.
int TRenderer::Refresh(bool drawn) {
    // Without a limit nothing would pace the loop but the flip's wait; a
    // window uncovered meanwhile needs its picture again.
    if (drawn || !Limited() || platform::ExposedSinceFlip()) return Refresh();
    platform::KeepPicture();
    return EndFrame();
}

void TRenderer::WaitFrameDue() {
    if (!Limited()) return;
    // Frames end on a fixed schedule of 1000 / FrameLimit ms, kept in
    // fractions, so the limit holds exactly whatever the display does.
    const int now = NowMs();
    const double period = 1000.0 / FrameLimit;
    double due = nextFrameDue_;
    // After a stall (loading) or a jump of the clock the schedule starts
    // afresh instead of racing to catch up or waiting for long.
    if (due < now - period || due > now + 2 * period) due = now;
    // Cutting off the fraction may end a wait up to a millisecond early, but the error does not
    // add up, because the next time is computed from due and not from now. At a limit of 60, due
    // times lie 16.67 ms apart; a frame late by less than one period is not waited for, and the
    // next one has less time.
    const int wait = static_cast<int>(due - now);
    if (wait > 0) platform::Delay(static_cast<uint32_t>(wait));
    nextFrameDue_ = due + period;
}

// Returns 1 only when a screenshot was written in this frame, otherwise 0.
int TRenderer::EndFrame() {
    int result = 0;
    if (platform::KeyHit(kScreenshotKey)) result = SaveScreenshot();

    WaitFrameDue();

    const int now2 = NowMs();
    // FrameRate changes only when more than a second has passed, and holds the frames counted in
    // that time until the next change.
    if (platform::ElapsedMs(LastUpdate, now2) > 1000) {
        FrameRate = Frames;
        Frames = 0;
        LastUpdate = now2;
    } else {
        ++Frames;
    }
    LastDraw = now2;
    return result;
}

// Saves the picture at its real size, not the virtual one. Returns 0 when the name is taken, the
// pixels cannot be read or the file cannot be written.
int TRenderer::SaveScreenshot() {
    const std::string path = std::string(kScreenshotFolder) + "screen_" + std::to_string(NowMs()) + ".png";
    // Two screenshots in one millisecond: the first one stays.
    if (platform::GetFileType(path) != platform::FileType::None) return 0;
    platform::PixelBuffer px;
    if (!platform::GrabPixels(px, 0, 0, platform::GraphicsWidth(), platform::GraphicsHeight())) return 0;
    return platform::SavePng(px, path, 9) ? 1 : 0;
}

int TRenderer::SetColorValue(int64_t rgb) {
    SetRgbValue(platform::SetColor, rgb);
    return 0;
}

int TRenderer::GetColorValue() { return RgbValue(platform::GetColor); }

int TRenderer::SetClsColorValue(int64_t rgb) {
    SetRgbValue(platform::SetClsColor, rgb);
    return 0;
}

int TRenderer::GetClsColorValue() { return RgbValue(platform::GetClsColor); }

// An index outside the colour table gives 0, which is black, so a bad colour number never reads
// past the table.
int TRenderer::PaletteColor(int index) {
    const std::vector<int32_t>& table = Consts().ColorTable;
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return 0;
    return table[static_cast<size_t>(index)];
}

int TRenderer::SetColor16(int index) { return SetColorValue(PaletteColor(index)); }

int TRenderer::SetClsColor16(int index) { return SetClsColorValue(PaletteColor(index)); }

// Unlike the drawing methods this scales the size itself as well as the position, and cuts each
// value to whole real pixels: at scale 1.5 a width of 33 becomes 49.
int TRenderer::SetViewPrt(float x, float y, float w, float h) {
    platform::SetViewport(Int(x * ScaleX), Int(y * ScaleY), Int(w * ScaleX), Int(h * ScaleY));
    return 0;
}
