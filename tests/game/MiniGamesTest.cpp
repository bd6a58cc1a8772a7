/*
 * Plays the two paddle games a frame at a time and checks their rules through the screen object's
 * fields, the ball and real screen pixels. The rule tests put a game in a known state with InPlay,
 * run Frame on the ball it returns and compare what changed; tests about waiting, keys and leaving
 * run MenuLoop under scripted input instead. The exact position and speed of the ball live in the
 * TPaddleBall passed to PlayFrame, while scores, paddles, WaitTime and Cheat stay in the screen
 * object between frames, so each case has to set the ones it depends on.
 */
#include "MenuTestUtil.h"

#include "game/MiniGames.h"

#include <set>

using namespace menutest;

// batrix_ is the same object as the menu's first submenu, so a change made through one is seen
// through the other. GameConsts is shared beyond this fixture, which is why the cheat switch is
// saved in SetUp and put back in TearDown.
class MiniGamesTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        menu_ = std::make_shared<TMiniGamesMenu>();
        menu_->Init(win_.get(), settings_->Language->MinigamesMenuTitle);
        // Needs Init to have filled SubMenus. The cast gives null for another type, and the
        // assertion then keeps the test body from running.
        batrix_ = std::dynamic_pointer_cast<TBatrixScreen>(menu_->SubMenus.at(0));
        ASSERT_TRUE(batrix_);
        savedCheats_ = GameConsts->MINICHEATS;
        rend_->SetColorValue(0xFFFFFF);
    }
    void TearDown() override {
        GameConsts->MINICHEATS = savedCheats_;
        MenuTest::TearDown();
    }
    // A game in play: paddles in the middle, ball at (x, y).
    TPaddleBall InPlay(float x, float y, float dx, float dy) {
        // Zero means the ball is in play and the next frame moves it; a positive WaitTime would
        // hide it until the serve. Cheat, BallX and BallY keep their old values, so a test that
        // depends on them sets them itself.
        batrix_->WaitTime = 0;
        batrix_->VarnScore = batrix_->CompScore = 0;
        batrix_->VarnX = batrix_->CompX = (batrix_->FieldW - batrix_->PaddleWidth) / 2;
        return TPaddleBall{x, y, dx, dy};
    }
    // Without waiting for the display.
    int Frame(TPaddleBall& ball) {
        // Lives for this call only. Keys injected before the call still count, which the paddle
        // speed test uses to hold a key over several frames.
        ScriptedFrames quick;
        return batrix_->PlayFrame(ball);
    }
    // Real pixels of the field at a field position.
    uint32_t FieldRgb(int x, int y) { return ScreenRgb(batrix_->FieldX + x, batrix_->FieldY + y); }

    std::shared_ptr<TMiniGamesMenu> menu_;
    std::shared_ptr<TBatrixScreen> batrix_;
    int savedCheats_ = 0;
};

TEST_F(MiniGamesTest, InitMeasuresTheFieldAndTakesEachGamesPicturesAndTexts) {
    EXPECT_EQ(menu_->MenuItems, (std::vector<std::string>{"BATRIX", "SKULL 'N' BONES"}));
    auto skull = std::dynamic_pointer_cast<TSkullNBoneScreen>(menu_->SubMenus.at(1));
    ASSERT_TRUE(skull);
    EXPECT_EQ(batrix_->MenuTitle, "Data/Graphics/bx_title.png");
    EXPECT_EQ(skull->MenuTitle, "Data/Graphics/snb_title.png");
    // Both games are checked through the base type because they share one field: 3 pixels in from
    // the window's left edge and 12 down, which leaves room above it for the title and the scores.
    for (TBatrixScreen* g : {batrix_.get(), static_cast<TBatrixScreen*>(skull.get())}) {
        EXPECT_EQ(g->FieldX, win_->WinX + 3);
        EXPECT_EQ(g->FieldY, win_->WinY + 12);
        EXPECT_EQ(g->FieldW, 153);
        EXPECT_EQ(g->FieldH, 82);
        EXPECT_FALSE(g->WallSnd || g->PaddleSnd || g->ScoreCompSnd || g->ScoreVarnSnd) << "both games are silent";
    }
    EXPECT_EQ(batrix_->PaddleWidth, kPaddleW);
    EXPECT_EQ(batrix_->BallWidth, kBallW);
    EXPECT_EQ(skull->PaddleWidth, kBoneW);
    EXPECT_EQ(skull->BallWidth, kSkullW);
    EXPECT_EQ(batrix_->EndTexts,
              (std::vector<std::string>{"THE BLUBBOK LIVES!", "You lost!", "You won!", "PADDLE MASTER!"}));
    EXPECT_EQ(skull->EndTexts, (std::vector<std::string>{"BONE DUST!", "You lost!", "You won!", "BONE MASTER!"}));
    // The second game loads the first game's pictures as well.
    win_->ResMan = TRessourceManager::Create();
    // The resource manager was just replaced, so the pictures found below come from this Init and
    // not from the menu's own in SetUp.
    TSkullNBoneScreen alone;
    alone.Init(win_.get(), "Data/Graphics/snb_title.png");
    EXPECT_TRUE(win_->ResMan->ImageList.KeyExists("Data/Graphics/bx_paddle.png"));
    EXPECT_TRUE(win_->ResMan->ImageList.KeyExists("Data/Graphics/snb_bone.png"));
}

TEST_F(MiniGamesTest, DrawShowsScoresFieldPaddlesAndTheBallOnlyInPlay) {
    InPlay(30, 40, 1, 1);
    batrix_->VarnScore = 7;
    batrix_->CompScore = 12;
    batrix_->CompX = 10;
    batrix_->VarnX = 100;
    // The ball InPlay returned was dropped. Draw takes the position from BallX and BallY, so they
    // are set by hand.
    batrix_->BallX = 30;
    batrix_->BallY = 40;
    batrix_->Draw(0);
    SaveScene("minigame_batrix");
    const int fx = batrix_->FieldX, fy = batrix_->FieldY, fw = batrix_->FieldW, fh = batrix_->FieldH;
    EXPECT_EQ(ScreenRgb(fx - 1, fy - 1), Sel()) << "the field's frame";
    EXPECT_EQ(ScreenRgb(fx + fw, fy + fh), Sel());
    EXPECT_EQ(FieldRgb(0, 0), Back());
    EXPECT_EQ(FieldRgb(31, 41), kBallRgb);
    EXPECT_EQ(FieldRgb(10, 5), kPaddleRgb);
    EXPECT_EQ(FieldRgb(10 + kPaddleW - 1, 6), kPaddleRgb);
    // The computer's paddle ends at row 6. Row 7 is the first free one, and it is also the row
    // where a ball's top is returned.
    EXPECT_EQ(FieldRgb(10, 7), Back());
    // Row 82 - 8 = 74, the first row where the bottom of a falling ball is returned.
    EXPECT_EQ(FieldRgb(100, fh - 8), kPaddleRgb);
    EXPECT_EQ(ScreenRgb(win_->WinX + 60, win_->WinY + 4), Sel()) << "the title, tinted";
    EXPECT_GT(Count(win_->WinX + 5, win_->WinY + 4, 50, 8, Sel()), 0) << "VARN: 7";
    EXPECT_GT(Count(win_->WinX + 107, win_->WinY + 4, 50, 8, Sel()), 0) << "COMP: 12";
    EXPECT_GT(Count(290, 230, 30, 10, Palette(4)), 0) << "the version text under the game too";
    // WinY + 84 is field row 72, as the field starts at WinY + 12. The row must be empty over its
    // full width: the ball is up at row 40 and the player's paddle is lower, at row 74.
    EXPECT_EQ(Count(fx, win_->WinY + 84, fw, 1, Back()), fw) << "no lower line, no hints";
    batrix_->WaitTime = 5;
    batrix_->Draw(0);
    EXPECT_EQ(FieldRgb(31, 41), Back()) << "hidden before a serve";
}

TEST_F(MiniGamesTest, BallWaitsSixtyFramesWhileOnlyThePlayerMoves) {
    std::map<int, std::array<int, 4>> seen;  // WaitTime, CompX, VarnX, BallY at each flip
    ScriptedFrames frames;
    // The flip comes before the frame's countdown, so flip f shows what the f frames before it
    // left: 60 at flip 0, 1 at flip 59 and 0 at flip 60.
    frames.onFlip = [&](int f) {
        seen[f] = {batrix_->WaitTime, batrix_->CompX, batrix_->VarnX, batrix_->BallY};
    };
    frames.At(0, [] { platform::InjectKeyDown(kRight); });
    frames.At(10, [] { platform::InjectKeyUp(kRight); });
    Tap(frames, 70, kEscape);
    EXPECT_EQ(batrix_->MenuLoop(), 0);
    const int middle = (153 - kPaddleW) / 2;
    EXPECT_EQ(seen[0][0], 60);
    EXPECT_EQ(seen[0][1], middle);
    EXPECT_EQ(seen[0][3], (82 - kBallW) / 2);
    // The key goes down at flip 0 and up at flip 10, so ten frames see it held: 10 * 2 = 20
    // pixels.
    EXPECT_EQ(seen[11][2], middle + 20) << "two pixels a frame for ten frames";
    EXPECT_EQ(seen[59][1], middle) << "the computer waits";
    EXPECT_EQ(seen[59][0], 1);
    EXPECT_EQ(seen[60][0], 0) << "served at the end of the 60th frame";
    EXPECT_EQ(seen[60][3], 41) << "from the field's middle row";
    EXPECT_EQ(platform::KeyHit(kEscape), 0);
}

TEST_F(MiniGamesTest, ServesComeFromThePlatformsRandomNumbersWithinTheirRanges) {
    std::set<float> xs, dxs;
    // Enough serves for the spread checks after the loop: X has 74 whole values from 40 to 113 and
    // DX has 21 steps from -1.25 to 1.25, of which more than 30 and 15 must turn up. Odd and even
    // passes cover both vertical directions.
    for (int i = 0; i < 200; ++i) {
        TPaddleBall ball = InPlay(50, 20, 0.5f, i % 2 ? 1.0f : -1.0f);
        const float dy = ball.DY;
        // One frame of waiting is left, so the next frame counts down to 0 and serves. It replaces
        // the ball's X, Y and DX but keeps DY.
        batrix_->WaitTime = 1;
        ASSERT_EQ(Frame(ball), 0);
        ASSERT_EQ(batrix_->WaitTime, 0);
        EXPECT_EQ(ball.Y, 41.0f);
        EXPECT_EQ(ball.DY, dy) << "toward the side that lost the last point";
        EXPECT_GE(ball.X, 40.0f);
        EXPECT_LE(ball.X, 153.0f - 40.0f);
        EXPECT_EQ(ball.X, std::floor(ball.X));
        EXPECT_GE(ball.DX, -1.25f);
        EXPECT_LE(ball.DX, 1.25f);
        EXPECT_EQ(ball.DX * 8, std::floor(ball.DX * 8)) << "steps of 1/8";
        xs.insert(ball.X);
        dxs.insert(ball.DX);
    }
    EXPECT_GT(xs.size(), 30u);
    EXPECT_GT(dxs.size(), 15u);
}

TEST_F(MiniGamesTest, APointIsScoredAtTheFieldsTopOrBottomBeforeTheBallMoves) {
    struct Case {
        float y, dy;
        int frames;     // frames played
        int varn, comp;
    };
    // A point is judged on the row the frame starts with. Going up from row 1, the first frame
    // only moves the ball to 0 and the second scores. At the bottom, row 78 scores at once while
    // 77 needs one more frame.
    for (const Case& c : {Case{0, -1, 1, 1, 0}, Case{1, -1, 1, 0, 0}, Case{1, -1, 2, 1, 0}, Case{78, 1, 1, 0, 1},
                          Case{77, 1, 1, 0, 0}, Case{77, 1, 2, 0, 1}}) {
        TPaddleBall ball = InPlay(100, c.y, 0, c.dy);
        batrix_->CompX = 0;  // away from the ball's column
        batrix_->VarnX = 0;
        for (int i = 0; i < c.frames; ++i) ASSERT_EQ(Frame(ball), 0);
        EXPECT_EQ(batrix_->VarnScore, c.varn) << c.y << " " << c.frames;
        EXPECT_EQ(batrix_->CompScore, c.comp) << c.y << " " << c.frames;
        // The scoring frame starts the new wait without counting it down, so the full 60 is still
        // there.
        EXPECT_EQ(batrix_->WaitTime, c.varn + c.comp > 0 ? 60 : 0);
    }
}

TEST_F(MiniGamesTest, SideWallsPutTheBallBackAndTurnIt) {
    struct Case {
        float x, dx, wantX, wantDx;
    };
    const float right = 153 - kBallW;
    // The wall check comes before the move and uses whole pixels. -1.5 truncates to -1, so the
    // ball is put at 0 and turned; -0.5 counts as 0, so the ball moves on to -1.0 and would turn a
    // frame later. On the right, the column "right" itself is still inside.
    for (const Case& c : {Case{-1.5f, -0.5f, 0, 0.5f}, Case{-0.5f, -0.5f, -1.0f, -0.5f},  // -0.5 truncates to 0
                          Case{right + 1.2f, 1, right, -1}, Case{right, 1, right + 1, 1}}) {
        TPaddleBall ball = InPlay(c.x, 40, c.dx, 1);
        ASSERT_EQ(Frame(ball), 0);
        EXPECT_FLOAT_EQ(ball.X, c.wantX) << c.x;
        EXPECT_FLOAT_EQ(ball.DX, c.wantDx) << c.x;
    }
    // A serve straight down stays in its column.
    TPaddleBall ball = InPlay(70, 20, 0, 1);
    // Thirty rows down from 20 is row 50, still above the player's paddle, so nothing turns the
    // ball on the way.
    for (int i = 0; i < 30; ++i) Frame(ball);
    EXPECT_EQ(batrix_->BallX, 70);
}

TEST_F(MiniGamesTest, PaddlesReturnTheBallAtAnAngleByWhereItMeetsThem) {
    struct Case {
        float y, dy;
        int paddleX, ballX;
        float wantDx, wantDy;
    };
    const float dx = 0.25f;
    // A hit sets DX to (paddleX - ballX + kBallW) / -5, whatever it was before, and reverses DY.
    // At column 60 + kBallW the ball would leave straight; further left it goes left, further
    // right it goes right. A miss keeps both values.
    const Case cases[] = {
        // The computer's paddle at row 7 of the ball's top.
        {7, -1, 60, 62, (60 - 62 + kBallW) / -5.0f, 1},
        {7, -1, 60, 60 + kPaddleW, dx, -1},          // just past its right end
        {7, -1, 60, 60 - kBallW, dx, -1},            // just before its left end
        {7, -1, 60, 60 - kBallW + 1, (2 * kBallW - 1) / -5.0f, 1},  // its left end
        {8, -1, 60, 62, dx, -1},                     // not yet at the row
        // The player's: the ball's bottom from 8 to 6 rows above the field's.
        {82 - 8 - kBallW, 1, 60, 75, (60 - 75 + kBallW) / -5.0f, -1},
        {82 - 6 - kBallW, 1, 60, 75, (60 - 75 + kBallW) / -5.0f, -1},
        {82 - 9 - kBallW, 1, 60, 75, dx, 1},
        {82 - 5 - kBallW, 1, 60, 75, dx, 1},
    };
    for (const Case& c : cases) {
        TPaddleBall ball = InPlay(static_cast<float>(c.ballX), c.y, dx, c.dy);
        // The sign of dy tells which paddle the ball flies toward: up is the computer's. The other
        // one is put at column 0. Both are set after InPlay, which centres them.
        batrix_->CompX = c.dy < 0 ? c.paddleX : 0;
        batrix_->VarnX = c.dy > 0 ? c.paddleX : 0;
        ASSERT_EQ(Frame(ball), 0);
        EXPECT_FLOAT_EQ(ball.DX, c.wantDx) << "y " << c.y << " ball " << c.ballX;
        EXPECT_FLOAT_EQ(ball.DY, c.wantDy) << "y " << c.y << " ball " << c.ballX;
    }
}

TEST_F(MiniGamesTest, PaddlesMoveAtTheirSpeedsAndStopAtTheFieldsEdges) {
    struct Case {
        std::vector<int> keys;
        int fromX, frames, wantX;
    };
    const int rightmost = 153 - kPaddleW;
    // Two pixels a frame give 60 - 5 * 2 = 50, and both keys together cancel out. From 3 the
    // paddle goes to 1 and then stops at 0: a step past the edge is cut short, so an odd distance
    // still ends exactly on it.
    for (const Case& c : {Case{{kLeft}, 60, 5, 50}, Case{{kRight}, 60, 5, 70}, Case{{kLeft, kRight}, 60, 5, 60},
                          Case{{kLeft}, 3, 5, 0}, Case{{kRight}, rightmost - 3, 5, rightmost}}) {
        TPaddleBall ball = InPlay(70, 40, 0, 1);
        batrix_->VarnX = c.fromX;
        for (int k : c.keys) platform::InjectKeyDown(k);
        for (int i = 0; i < c.frames; ++i) Frame(ball);
        // An injected key stays down until it is released, so one left held would steer the paddle
        // in the next case.
        for (int k : c.keys) platform::InjectKeyUp(k);
        EXPECT_EQ(batrix_->VarnX, c.wantX) << c.fromX;
    }
    // The computer: one pixel a frame toward the ball, resting over it.
    for (auto [from, want] : {std::pair{20, 25}, std::pair{120, 115}, std::pair{60, 60}}) {
        // With the ball fixed at column 70, five frames take the paddle from 20 to 25 or from 120
        // to 115, while at 60 it already covers the ball and stays.
        TPaddleBall ball = InPlay(70, 40, 0, 1);
        batrix_->CompX = from;
        for (int i = 0; i < 5; ++i) Frame(ball);
        EXPECT_EQ(batrix_->CompX, want) << from;
    }
    TPaddleBall ball = InPlay(150, 40, 1.0f, 1);
    batrix_->CompX = 0;
    Frame(ball);
    EXPECT_EQ(batrix_->CompX, 1);
    ball = InPlay(0, 40, 0, 1);
    batrix_->CompX = 0;
    Frame(ball);
    EXPECT_EQ(batrix_->CompX, 0) << "stops at the left edge";
}

TEST_F(MiniGamesTest, TheTwentyFirstPointEndsTheGameWithItsEndText) {
    struct Case {
        int varn, comp;
        bool top;  // the ball at the top: the player's point
        size_t text;
    };
    auto skull = std::dynamic_pointer_cast<TBatrixScreen>(menu_->SubMenus[1]);
    for (TBatrixScreen* game : {batrix_.get(), skull.get()}) {
        // The scores are those before the last point, so 20:20 ends at 21:20 and no lead of two is
        // needed. The text index rises with the player's success: 0 is a loss without a point, 1 a
        // loss, 2 a win, 3 a win to nothing.
        for (const Case& c : {Case{20, 0, true, 3}, Case{0, 20, false, 0}, Case{20, 20, true, 2},
                              Case{20, 20, false, 1}, Case{20, 1, true, 2}, Case{1, 20, false, 1}}) {
            // The ball already lies at one end of the field, so a single frame scores. DY is 1 at
            // both ends, as the position alone decides the point.
            TPaddleBall ball{70, c.top ? 0.0f : static_cast<float>(game->FieldH - game->BallWidth), 0, 1};
            game->WaitTime = 0;
            game->VarnScore = c.varn;
            game->CompScore = c.comp;
            {
                InputScript script;
                script.Answer(65);
                EXPECT_EQ(game->PlayFrame(ball), 1);
                EXPECT_EQ(script.Waits(), 1) << "waits for a key";
            }
            // The end text is still on the screen when PlayFrame returns. Drawing the expected
            // message over it leaves all 320 * 240 pixels unchanged only if the same text was
            // shown.
            auto shown = ScreenPixels();
            game->ShowMessage(game->EndTexts[c.text], {settings_->Language->MenuPressAnyKey});
            auto want = ScreenPixels();
            EXPECT_TRUE(std::equal(shown.Data(), shown.Data() + 320 * 240, want.Data()))
                << c.varn << ":" << c.comp << " text " << c.text;
        }
    }
    SaveScene("minigame_end");
}

TEST_F(MiniGamesTest, EscapeEndsAGameAtOnceAndF1OpensTheHelp) {
    int flips = 0;
    auto corner = HelpDetour(*batrix_, 2, 5, 8, &flips);
    // Help at entry 4 and the menu background again at entry 7 show that the game went on after
    // the help was closed.
    EXPECT_EQ(corner[4], kHelpPictureRgb);
    EXPECT_EQ(corner[7], kBackgroundRgb);
    // Escape, seen in the frame after flip 8, ends the game before it
    // draws again: no end text.
    EXPECT_EQ(flips, 9);
    EXPECT_EQ(platform::KeyHit(kEscape), 0) << "pending keys are forgotten";
}

TEST_F(MiniGamesTest, CheatKeyWorksOnlyWhenGameIniAllowsItAndStaysForLaterGames) {
    // The order matters: the pass with 1 comes last and leaves Cheat set, which the next block
    // relies on.
    for (int allowed : {0, 1}) {
        GameConsts->MINICHEATS = allowed;
        batrix_->Cheat = 0;
        InputScript script;
        script.Key(67).Key(kEscape);
        batrix_->MenuLoop();
        EXPECT_EQ(batrix_->Cheat, allowed);
    }
    {
        InputScript script;
        script.Idle(2).Key(kEscape);
        batrix_->MenuLoop();
        EXPECT_EQ(batrix_->Cheat, 1) << "the next game keeps it";
    }
    // The preview: ball pictures along the way up to the computer's row.
    TPaddleBall ball = InPlay(70, 40, 0, -1);
    batrix_->Cheat = 1;
    // Keeps the computer's paddle off column 71. Centred, it would cover row 6 there, which has to
    // read as background below.
    batrix_->CompX = batrix_->VarnX = 0;
    Frame(ball);  // draws the ball at row 40, the path from 39 to 7
    SaveScene("minigame_cheat");
    const int balls = Count(batrix_->FieldX, batrix_->FieldY, batrix_->FieldW, batrix_->FieldH, kBallRgb);
    // Ball tops at rows 7 to 40 make 34 overlapping pictures, one row apart. The lowest adds
    // kBallW - 1 more rows, and the column is kBallW wide.
    EXPECT_EQ(balls, kBallW * (40 - 7 + 1 + kBallW - 1)) << "a column of ball pictures";
    EXPECT_EQ(FieldRgb(71, 7), kBallRgb);
    EXPECT_EQ(FieldRgb(71, 6), Back());

    batrix_->Cheat = 0;
    ball = InPlay(70, 40, 0, -1);
    Frame(ball);
    EXPECT_EQ(Count(batrix_->FieldX, batrix_->FieldY, batrix_->FieldW, batrix_->FieldH, kBallRgb), kBallW * kBallW);

    // While waiting for a serve the preview is one picture, a step ahead.
    batrix_->Cheat = 1;
    ball = InPlay(70, 40, 0, -1);
    batrix_->WaitTime = 30;
    Frame(ball);
    // The ball itself is hidden during the wait, so the one picture counted is the preview, at row
    // 40 - 1 = 39.
    EXPECT_EQ(Count(batrix_->FieldX, batrix_->FieldY, batrix_->FieldW, batrix_->FieldH, kBallRgb), kBallW * kBallW);
    EXPECT_EQ(FieldRgb(71, 39), kBallRgb);
}

TEST_F(MiniGamesTest, MenuOpensTheGameOfTheItem) {
    InputScript script;
    // Down selects the second item and Enter opens it. The first Escape ends the game, the second
    // leaves the menu.
    script.Key(kDown).Key(kEnter).Idle(3).Key(kEscape).Key(kEscape);
    EXPECT_EQ(menu_->MenuLoop(), 0);
    EXPECT_FALSE(script.RanDry());
    EXPECT_EQ(menu_->MenuPos, 1);
    auto skull = std::dynamic_pointer_cast<TBatrixScreen>(menu_->SubMenus[1]);
    EXPECT_EQ(skull->WaitTime, 60 - 4) << "Skull 'n' Bones ran four frames";
    // A game sets WaitTime to 60 when it starts, so 0 shows that this one was not entered.
    EXPECT_EQ(batrix_->WaitTime, 0) << "Batrix did not run";
}
