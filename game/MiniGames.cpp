/*
 * Plays two paddle games in the wrist computer's window and offers them in a menu. A game's Init
 * loads the pictures and measures the field, which must happen before MenuLoop centres the paddles
 * by those sizes. MenuLoop resets scores and positions, then repeats PlayFrame until it returns
 * non-zero. Each frame draws first, then reads keys and moves the ball; walls, paddles and points
 * are tested on the truncated position that was drawn, not on the one just moved to.
 */
#include "game/MiniGames.h"

#include "foundation/GlobalConsts.h"
#include "foundation/KeyCodes.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/Random.h"

#include <algorithm>

namespace {

// The computer's paddle stands at this row of the field, the player's this
// many rows above its bottom.
constexpr int kCompPaddleRow = 5;
constexpr int kVarnPaddleRise = 8;
// The ball meets the computer's paddle when its top is at this row.
constexpr int kCompHitRow = 7;
// Serves start this far from the side walls.
constexpr int kServeMargin = 40;

} // namespace

void TBatrixScreen::LoadPictures(const std::string& paddle, const std::string& ball, const std::string& title) {
    Paddle = ResMan->GetImage(paddle);
    Ball = ResMan->GetImage(ball);
    Title = ResMan->GetImage(title);
    PaddleWidth = Paddle->Width();
    BallWidth = Ball->Width();
    // The field is inset 3 pixels at each side and 12 at the top; taking 19 off the height leaves
    // 7 below it.
    FieldX = Parent->WinX + 3;
    FieldY = Parent->WinY + 12;
    FieldW = Parent->WinW - 6;
    FieldH = Parent->WinH - 19;
}

int TBatrixScreen::Init(TWristMenu* parent, const std::string& title) {
    TWristMenuScreen::Init(parent, title);
    LoadPictures("Data/Graphics/bx_paddle.png", "Data/Graphics/bx_ball.png", BATRIX_TITLE);
    const TLanguage& lang = Lang();
    // The order is the index ShowEnd computes, from the heaviest defeat to the highest win.
    EndTexts = {lang.BatrixLoseAll, lang.BatrixLose, lang.BatrixWin, lang.BatrixWinAll};
    return 0;
}

int TSkullNBoneScreen::Init(TWristMenu* parent, const std::string& title) {
    TBatrixScreen::Init(parent, title);
    // Loading again also measures again, so the hit tests use the widths of the pictures now
    // drawn.
    LoadPictures("Data/Graphics/snb_bone.png", "Data/Graphics/snb_skull.png", SKULLNBONE_TITLE);
    const TLanguage& lang = Lang();
    EndTexts = {lang.SkullNBonesLoseAll, lang.SkullNBonesLose, lang.SkullNBonesWin, lang.SkullNBonesWinAll};
    return 0;
}

int TBatrixScreen::Draw(int grid) {
    TWristMenu& w = *Parent;
    w.DrawBackground();
    const int color = Rend->GetColorValue();
    platform::SetFont(Rend->FontMENU);
    Rend->SetColor16(w.WinSelTextColor);
    const float x = static_cast<float>(w.WinX), y = static_cast<float>(w.WinY);
    Rend->DrawImg(Title, x + 57, y + 1, 0);
    Rend->DrawTxt("VARN: " + std::to_string(VarnScore), x + 5, y + 2);
    Rend->DrawTxt("COMP: " + std::to_string(CompScore), x + 107, y + 2);
    const float fx = static_cast<float>(FieldX), fy = static_cast<float>(FieldY);
    const float fw = static_cast<float>(FieldW), fh = static_cast<float>(FieldH);
    // A rectangle one pixel larger on each side, then covered by the field in the background
    // colour, leaves a thin frame.
    Rend->DrawRec(fx - 1, fy - 1, fw + 2, fh + 2);
    Rend->SetColor16(w.WinBackColor);
    Rend->DrawRec(fx, fy, fw, fh);
    platform::SetFont(Rend->FontDEF);
    Rend->SetColorValue(color);
    if (WaitTime == 0) Rend->DrawImg(Ball, fx + static_cast<float>(BallX), fy + static_cast<float>(BallY), 0);
    Rend->DrawImg(Paddle, fx + static_cast<float>(CompX), fy + kCompPaddleRow, 0);
    Rend->DrawImg(Paddle, fx + static_cast<float>(VarnX), fy + fh - kVarnPaddleRise, 0);
    if (grid != 0) DrawGrid();
    return 0;
}

void TBatrixScreen::DrawPath(const TPaddleBall& ball) {
    float px = ball.X, py = ball.Y, vx = ball.DX, vy = ball.DY;
    const float right = static_cast<float>(FieldW - BallWidth);
    // dy is always +1 or -1, so the path reaches an end row within the
    // field's height; the bound only guards against a speed of 0.
    for (int step = 0; step <= 4 * FieldH; ++step) {
        // Taken before the step, as PlayFrame tests BallX, so the predicted bounce falls on the
        // same frame as the real one.
        const int ix = static_cast<int>(px);
        px += vx;
        py += vy;
        if (ix < 0) {
            px = 0;
            vx = -vx;
        } else if (ix > FieldW - BallWidth) {
            px = right;
            vx = -vx;
        }
        Rend->DrawImg(Ball, static_cast<float>(FieldX) + px, static_cast<float>(FieldY) + py, 0);
        if (py <= kCompHitRow || py >= static_cast<float>(FieldH - 12) || WaitTime != 0) break;
    }
}

int TBatrixScreen::ShowEnd(int diff) {
    // With 21 points to win, only a shutout passes 20: 21 to 0 gives index 3, 21 to 1 gives 20 and
    // index 2, 0 to 21 gives index 0.
    const size_t text = diff < -20 ? 0 : diff < 0 ? 1 : diff <= 20 ? 2 : 3;
    AskKey(text < EndTexts.size() ? EndTexts[text] : "", {});
    return 0;
}

int TBatrixScreen::PlayFrame(TPaddleBall& ball) {
    TNoiseMaker& snd = *Parent->Snd;
    // Truncation goes toward zero, so an X of -0.5 still counts as 0 and the wall test fires only
    // from -1 on.
    BallX = static_cast<int>(ball.X);
    BallY = static_cast<int>(ball.Y);
    Draw(0);
    if (Cheat != 0) DrawPath(ball);
    Rend->Refresh();

    if (platform::KeyHit(kKeyEscape)) return 1;
    if (platform::KeyHit(kKeyF1)) OpenHelp();
    // The arrow keys, not the user's bindings.
    if (platform::KeyDown(kKeyLeft)) VarnX -= 2;
    if (platform::KeyDown(kKeyRight)) VarnX += 2;
    if (GameConsts->MINICHEATS != 0 && platform::KeyHit(MINIGAME_CHEAT_KEY)) Cheat = Cheat == 0 ? 1 : 0;

    if (WaitTime == 0) {
        // A point, tested before the ball moves in this frame.
        if (BallY <= 0 || BallY >= FieldH - BallWidth) {
            // A non-zero wait also sends the next frames to the countdown below, so the same point
            // is not counted twice.
            WaitTime = MINIGAME_SERVE_WAIT;
            if (BallY < FieldH / 2) {
                ++VarnScore;
                snd.PlaySnd(ScoreVarnSnd);
            } else {
                snd.PlaySnd(ScoreCompSnd);
                ++CompScore;
            }
            // Equality is enough: a score rises by one at a time and the game ends at once.
            if (VarnScore == MINIGAME_WIN_SCORE || CompScore == MINIGAME_WIN_SCORE) {
                ShowEnd(VarnScore - CompScore);
                return 1;
            }
        }
        ball.X += ball.DX;
        // With DY at 1 or -1 the ball visits each row in turn, so the test for exactly kCompHitRow
        // cannot be jumped over.
        ball.Y += ball.DY;
        if (BallX < 0 || BallX > FieldW - BallWidth) {
            ball.X = BallX < 0 ? 0.0f : static_cast<float>(FieldW - BallWidth);
            ball.DX = -ball.DX;
            snd.PlaySnd(WallSnd);
        }
        // The further the ball meets a paddle to its right, the more it
        // goes left.
        if (BallY == kCompHitRow) {
            if (CompX - BallX > -PaddleWidth && CompX - BallX < BallWidth) {
                // For a ball 8 wide whose left edge is 18 right of the paddle's, (-18 + 8) / -5
                // gives 2, to the right; with the paddle 2 right of the ball, 10 / -5 gives -2.
                ball.DX = static_cast<float>(CompX - BallX + BallWidth) / -5.0f;
                ball.DY = 1;
            }
        } else if (BallY + BallWidth >= FieldH - 8 && BallY + BallWidth <= FieldH - 6) {
            if (VarnX - BallX > -PaddleWidth && VarnX - BallX < BallWidth) {
                ball.DX = static_cast<float>(VarnX - BallX + BallWidth) / -5.0f;
                // Set, not negated: the ball stays within these three rows for several frames and
                // hits again, and a second negation would send it back down.
                ball.DY = -1;
                snd.PlaySnd(PaddleSnd);
            }
        }
    } else if (--WaitTime == 0) {
        // The serve goes the way the ball went when the point was made.
        ball.X = static_cast<float>(platform::Rand(kServeMargin, FieldW - kServeMargin));
        ball.Y = static_cast<float>(FieldH / 2);
        // The sideways speed stays within 1.25 pixels a frame either way; 0 makes the ball travel
        // straight.
        ball.DX = static_cast<float>(platform::Rand(-10, 10)) / 8.0f;
    }

    // The computer follows the ball one pixel a frame while it is in play.
    if (CompX - BallX <= -(PaddleWidth - 2) && WaitTime == 0) ++CompX;
    // It moves only once the overlap is down to 2 pixels or less, so a ball with a sideways speed
    // above 1 can outrun it.
    if (CompX - BallX >= BallWidth - 2 && WaitTime == 0) --CompX;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    VarnX = std::clamp(VarnX, 0, std::max(0, FieldW - PaddleWidth));
    CompX = std::clamp(CompX, 0, std::max(0, FieldW - PaddleWidth));
    return 0;
}

int TBatrixScreen::MenuLoop() {
    TPaddleBall ball;
    ball.DX = 1;
    // The first serve replaces X, Y and DX but keeps this, so it goes down toward the player.
    ball.DY = 1;
    ball.X = static_cast<float>(FieldW - BallWidth) / 2.0f;
    ball.Y = static_cast<float>(FieldH - BallWidth) / 2.0f;
    VarnX = CompX = (FieldW - PaddleWidth) / 2;
    VarnScore = CompScore = 0;
    WaitTime = MINIGAME_SERVE_WAIT;
    while (PlayFrame(ball) == 0) {
    }
    platform::FlushKeys();
    return 0;
}

int TMiniGamesMenu::Init(TWristMenu* parent, const std::string& title) {
    TWristMenuScreen::Init(parent, title);
    SetMenuItems(Lang().MinigamesMenuItems);
    // The positions here must match the order of MinigamesMenuItems.
    SubMenus = {std::make_shared<TBatrixScreen>(), std::make_shared<TSkullNBoneScreen>()};
    SubMenus[0]->Init(parent, BATRIX_TITLE);
    SubMenus[1]->Init(parent, SKULLNBONE_TITLE);
    return 0;
}

int TMiniGamesMenu::MenuLoop() {
    SubMenuLoop(SubMenus);
    return 0;
}
