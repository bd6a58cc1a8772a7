// The engine intro (two words sliding in, slogan and credits, a closing
// spin) and the logo intro (title words, four rising logos, the shrink into
// the title logo and the cross-fade into the title picture).
#include "game/MenuWrapper.h"

#include "foundation/GlobalConsts.h"
#include "foundation/KeyNames.h"
#include "foundation/KeyRepeat.h"
#include "platform/DrawState.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/System.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Int(): conversion to int truncating toward zero.
int Int(double v) { return static_cast<int>(v); }

constexpr int kWhite = 0xFFFFFF;

// Where the engine intro's words come to rest, and the slide's gap above
// the centre line.
constexpr int kVarnRestX = 77, kEngineRestX = 121, kWordsAboveCentre = 20;
// The frame: 17 rectangles fading from white at the edge to black.
constexpr int kFrameSteps = 16;

// Where the logo intro's words end: B's left edge and A's right edge, at an
// eighth of their size, 14 pixels above their row.
constexpr float kIntroWordsY = 20, kShrinkBLeft = 222, kShrinkARight = 215, kShrinkRise = 14, kShrinkFactor = 7;

platform::ImagePtr Embedded(const std::string& name) { return platform::LoadImage("incbin::incbin/" + name, -1); }

// Seventeen rectangles, each one pixel inside the last and 16 grey steps
// darker, the last black: only their one-pixel rims show, so the rims are
// all that is drawn (over the black the screen was cleared to).
void DrawFadingFrame(TRenderer& rend, float W, float H) {
    for (int i = 0; i < kFrameSteps; ++i) {
        const int grey = std::min(255, (kFrameSteps - i) * 16);
        platform::SetColor(grey, grey, grey);
        const float fi = static_cast<float>(i), w = W - 2 * fi, h = H - 2 * fi;
        rend.DrawRec(fi, fi, w, 1);
        rend.DrawRec(fi, fi + h - 1, w, 1);
        rend.DrawRec(fi, fi + 1, 1, h - 2);
        rend.DrawRec(fi + w - 1, fi + 1, 1, h - 2);
    }
}

int WidthOf(const platform::ImagePtr& image) { return image ? image->Width() : 0; }
int HeightOf(const platform::ImagePtr& image) { return image ? image->Height() : 0; }

} // namespace

int TMenuWrapper::PlayEngineIntro(uint8_t skip) {
    if (skip) return 0;
    const platform::DrawStateKeeper keep(platform::kKeepPaint);
    const platform::ImagePtr varn = Embedded("varn.png");
    const platform::ImagePtr engine = Embedded("engine.png");
    const float W = Rend->Width, H = Rend->Height;
    int x1 = Int(kVarnRestX - W);
    int x2 = Int(kEngineRestX + W);
    const int yc = Int(H / 2);
    const int y = yc - (HeightOf(varn) + kWordsAboveCentre);
    float a = 0.0f;  // single precision, as the timing of the text phase is counted
    Rend->SetClsColorValue(0);

    for (;;) {
        platform::Cls();
        platform::SetBlend(platform::Blend::Mask);
        DrawFadingFrame(*Rend, W, H);
        platform::SetColor(168, 0, 0);
        platform::SetBlend(platform::Blend::Light);
        Rend->DrawImg(varn, static_cast<float>(x1), static_cast<float>(y), 0);
        Rend->DrawImg(engine, static_cast<float>(x2), static_cast<float>(y), 0);
        if (x1 < kVarnRestX) {
            ++x1;
            --x2;
        } else {
            platform::SetBlend(platform::Blend::Alpha);
            platform::SetAlpha(a);
            platform::SetColor(252, 252, 252);
            Rend->DrawTxtCentered(ENGINE_INTRO_SLOGAN, static_cast<float>(yc - 10));
            platform::SetAlpha((a - 5) / 2);
            platform::SetColor(84, 84, 252);
            Rend->DrawTxtCentered(ENGINE_INTRO_BY, static_cast<float>(yc + 30));
            Rend->DrawTxtCentered(ENGINE_INTRO_CREDITS, static_cast<float>(yc + 50));
            a += 0.05f;
            platform::SetAlpha(1);
        }
        Rend->Refresh();
        if (GetHitKey()) break;
        if (!((a - 10) / 10 < 1)) break;
    }

    SpinOut();
    platform::SetRotation(0);
    Rend->CalcScales();
    ForgetHits();
    platform::SetBlend(platform::Blend::Mask);
    platform::SetFont(Rend->FontDEF);
    return 0;
}

void TMenuWrapper::SpinOut() {
    platform::SetBlend(platform::Blend::Mask);
    Rend->SetClsColorValue(0);
    Rend->SetColorValue(kWhite);
    const platform::ImagePtr shot = platform::GrabScreenImage();
    if (shot) shot->MidHandle();
    const float cx = static_cast<float>(platform::GraphicsWidth() / 2);
    const float cy = static_cast<float>(platform::GraphicsHeight() / 2);
    float scale = 1.0f, rotation = 0.0f;
    // It cannot be skipped: keys pressed meanwhile are forgotten after it.
    do {
        platform::Cls();
        platform::SetScale(scale, scale);
        platform::SetRotation(rotation);
        platform::DrawImage(shot, cx, cy, 0);
        platform::Flip(Rend->FlipMayWait());
        // Without the screenshot key, but at the game's pace: a display
        // whose flips do not wait would show the spin in a blink.
        Rend->WaitFrameDue();
        scale -= 0.01f;
        rotation = std::fmod(rotation - 3.0f, 360.0f);
    } while (scale >= 0);
}

int TMenuWrapper::PlayIntro() {
    const TGlobalConsts& c = *GameConsts;
    const platform::DrawStateKeeper keep(platform::kKeepPaint);
    const platform::ImagePtr A = Embedded("intro_a.png");
    const platform::ImagePtr B = Embedded("intro_b.png");
    std::array<platform::ImagePtr, 4> logos;
    std::array<int, 4> ty{}, top{};
    for (size_t i = 0; i < logos.size(); ++i) {
        logos[i] = Embedded("intro_team" + std::to_string(i + 1) + ".png");
        if (logos[i]) logos[i]->MidHandle();
        ty[i] = Int(c.GR_HEIGHT + static_cast<float>(HeightOf(logos[i]) / 2));
        top[i] = -(HeightOf(logos[i]) / 2);
    }
    int xA = Int(c.GR_WIDTH);
    int xB = -(WidthOf(B) + 40);
    const int cx = Int(c.GR_WIDTH / 2), cy = Int(c.GR_HEIGHT / 2);
    size_t cur = 0;  // the logo that moves
    int wait = 0;
    Rend->SetClsColorValue(0);

    for (int frame = 0; frame < INTRO_FRAMES; ++frame) {
        if (GetHitKey()) return 1;
        platform::Cls();
        platform::SetBlend(platform::Blend::Light);
        Rend->SetColorValue(c.INTRO_TEXTCOLOR);
        Rend->DrawImg(B, static_cast<float>(xB), kIntroWordsY, 0);
        Rend->DrawImg(A, static_cast<float>(xA), kIntroWordsY, 0);
        Rend->SetColorValue(kWhite);
        platform::SetBlend(platform::Blend::Mask);
        for (size_t i = 0; i < logos.size(); ++i)
            Rend->DrawImg(logos[i], static_cast<float>(cx), static_cast<float>(ty[i]), 0);
        Rend->Refresh();

        xB += frame % 2;
        xA -= 1;
        // Each logo rises to the centre, rests there and rises out at the top.
        if (cur < logos.size()) {
            int& t = ty[cur];
            if (t > cy) {
                --t;
            } else if (t == cy) {
                if (++wait == INTRO_LOGO_REST) {
                    wait = 0;
                    --t;
                }
            } else if (--t <= top[cur]) {
                ++cur;
            }
        }
    }

    // The words shrink into the title logo, in real pixels.
    float sx, sy;
    platform::GetScale(sx, sy);
    const float dx = (kShrinkBLeft - static_cast<float>(xB)) * sx / INTRO_SHRINK_FRAMES;
    const float dy = -kShrinkRise * sy / INTRO_SHRINK_FRAMES;
    float px = static_cast<float>(xB) * sx, py = kIntroWordsY * sy;
    const float ax = kShrinkARight * sx;
    auto drawWords = [&](float k) {
        Rend->SetColorValue(c.INTRO_TEXTCOLOR);
        platform::DrawImage(B, px, py, 0);
        platform::DrawImage(A, ax - static_cast<float>(WidthOf(A)) * sx / k, py, 0);
        Rend->SetColorValue(kWhite);
    };
    for (int j = 1; j <= INTRO_SHRINK_FRAMES; ++j) {
        if (GetHitKey()) {
            platform::SetScale(sx, sy);
            return 1;
        }
        platform::Cls();
        px += dx;
        py += dy;
        const float k = 1 + kShrinkFactor * static_cast<float>(j) / INTRO_SHRINK_FRAMES;
        platform::SetScale(sx / k, sy / k);
        drawWords(k);
        Rend->Refresh();
    }

    // The final logo once more, not shown: the cross-fade starts from it.
    platform::Cls();
    platform::SetScale(sx / (1 + kShrinkFactor), sy / (1 + kShrinkFactor));
    drawWords(1 + kShrinkFactor);
    platform::SetScale(sx, sy);
    platform::Delay(500);
    Rend->CrossFade(TitlePic);
    return 0;
}
