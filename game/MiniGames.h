#pragma once

#include "foundation/KeyCodes.h"
#include "game/WristMenu.h"
#include "platform/Audio.h"

// Two paddle games played inside the wrist computer's window: the computer's
// paddle at the top, the player's at the bottom (Left and Right), a ball
// between side walls; the first side to reach MINIGAME_WIN_SCORE points
// wins. Skull 'n' Bones is Batrix with other pictures and end texts.

// The ball's exact place and speed (pixels, pixels per frame) during a game.
struct TPaddleBall {
    float X = 0, Y = 0;
    float DX = 0, DY = 0;
};

class TBatrixScreen : public TWristMenuScreen {
public:
    platform::ImagePtr Paddle;  // both paddles
    platform::ImagePtr Ball;
    platform::ImagePtr Title;
    // Played at their places in the game; no game assigns them, so both
    // games are silent.
    platform::Sound WallSnd, PaddleSnd, ScoreCompSnd, ScoreVarnSnd;
    int VarnScore = 0;  // the player's points
    int CompScore = 0;
    int PaddleWidth = 0;
    int BallWidth = 0;  // also the ball's height
    int WaitTime = 0;   // frames until the next serve; 0 while the ball is in play
    int Cheat = 0;      // non-zero: the ball's path ahead is drawn
    int BallX = 0, BallY = 0;  // the ball's corner in the field, truncated
    int VarnX = 0;             // left edges of the paddles in the field
    int CompX = 0;
    int FieldX = 0, FieldY = 0;  // the field on the virtual screen
    int FieldW = 0, FieldH = 0;
    // Lost by more than 20, lost, won, won by more than 20.
    std::vector<std::string> EndTexts;

    // The title names the game's title picture; it is never drawn as text.
    int Init(TWristMenu* parent, const std::string& title) override;
    int Draw(int grid) override;
    // One whole game; returns 0.
    int MenuLoop() override;
    // The end text for the score difference (player minus computer), then
    // a key.
    virtual int ShowEnd(int diff);
    // One frame of a game: draw, keys, ball, paddles. 1 when the game is
    // over (Escape, or a side reached the winning score).
    virtual int PlayFrame(TPaddleBall& ball);

protected:
    // The game's three pictures and the field they are measured for.
    void LoadPictures(const std::string& paddle, const std::string& ball, const std::string& title);
    // The trail of ball pictures along the path ahead.
    void DrawPath(const TPaddleBall& ball);
};

class TSkullNBoneScreen : public TBatrixScreen {
public:
    // Batrix's set-up first (its pictures are loaded too), then its own.
    int Init(TWristMenu* parent, const std::string& title) override;
};

// The screen listing the two games.
class TMiniGamesMenu : public TWristMenuScreen {
public:
    // 0 Batrix, 1 Skull 'n' Bones.
    std::vector<std::shared_ptr<TWristMenuScreen>> SubMenus;

    int Init(TWristMenu* parent, const std::string& title) override;
    // Returns 0.
    int MenuLoop() override;
};

constexpr int MINIGAME_WIN_SCORE = 21;
constexpr int MINIGAME_SERVE_WAIT = 60;  // frames before each serve
constexpr int MINIGAME_CHEAT_KEY = kKeyC;  // when game.ini allows cheats
inline constexpr const char* BATRIX_TITLE = "Data/Graphics/bx_title.png";
inline constexpr const char* SKULLNBONE_TITLE = "Data/Graphics/snb_title.png";
