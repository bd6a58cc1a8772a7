#include "world/MapVarn.h"

#include "foundation/GlobalConsts.h"
#include "foundation/RessourceManager.h"
#include "world/GameMath.h"
#include "world/GameState.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Sheet row of each Direction 0 to 7.
constexpr int kRowOfDirection[8] = {1, 0, 2, 3, 6, 7, 5, 4};

} // namespace

TMapVarn::TMapVarn() {
    ClassID = 1;
    Anims = 3;
    PicW = 16;
    PicH = 16;
    BlockX = 8;
    BlockY = 16;
}

void TMapVarn::LoadSprites() {
    // Row 8 of the sheet is loaded with the rest and never shown.
    if (ResMan) Pic = ResMan->GetAnimImage("Data/Graphics/Actors/MapVarn.png", PicW, PicH, 0, 9 * Anims);
}

int TMapVarn::GetImageIndex() {
    if (Direction < 0 || Direction > 7) return 0;
    return SatInt(static_cast<int64_t>(PicNum) + static_cast<int64_t>(kRowOfDirection[Direction]) * Anims);
}

void TMapVarn::Stand() {
    if (Action != 0) Action = 0;
    PicNum = 0;
}

void TMapVarn::Walk() {
    if (VelX < 0.0f) Direction = VelY < 0.0f ? 4 : (VelY > 0.0f ? 6 : 0);
    else if (VelX > 0.0f) Direction = VelY < 0.0f ? 5 : (VelY > 0.0f ? 7 : 1);
    else if (VelY < 0.0f) Direction = 2;
    else if (VelY > 0.0f) Direction = 3;

    // One pixel at a time, horizontal first, so that a diagonal walk goes
    // on along a wall on its free axis. The last pass moves nothing; its
    // tests leave X, Y at the new position.
    const float ax = std::fabs(VelX), ay = std::fabs(VelY);
    const int n = Int(std::max(ax, ay));
    for (int i = 0; i <= n; ++i) {
        if (((!BlockedLeft() && VelX < 0.0f) || (!BlockedRight() && VelX > 0.0f)) && static_cast<float>(i) < ax)
            PosX += Sign(VelX);
        if (((!BlockedUp(0) && VelY < 0.0f) || (!BlockedDown(0) && VelY > 0.0f)) && static_cast<float>(i) < ay)
            PosY += Sign(VelY);
    }

    RiseAction(16);
    // Step cycle 1, 0, 2, 0 of four frames each.
    static constexpr int kStep[4] = {1, 0, 2, 0};
    PicNum = kStep[(Timer / 4) % 4];
}

void TMapVarn::ActOnInput(int right, int left, int up, int down, int jump, int pogo, int fire) {
    if (right || left || up || down) {
        VelX = 0.0f;
        VelY = 0.0f;
        if (right) VelX += 2.0f;
        if (left) VelX -= 2.0f;
        if (up) VelY -= 2.0f;
        if (down) VelY += 2.0f;
        if (Action != 1) {
            Action = 1;
            Timer = 0;
        }
    } else if (Action != 0) {
        Action = 0;
        Timer = 0;
    }

    if ((jump && !JumpKeyWasDown) || pogo || fire) {
        const int v = Map ? Map->GetInfo(X / GameConsts->TILE_WIDTH, Y / GameConsts->TILE_HEIGHT) : 0;
        if (InfoTopByte(v) == 2 && InfoLow(v) == MARKER_ENTRANCE && GameState && GameState->ActionQueue)
            GameState->ActionQueue->Insert("ENTER " + std::to_string(InfoHigh(v)));
    }

    JumpKeyWasDown = jump ? 1 : 0;
}
