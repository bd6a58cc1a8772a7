#include "world/Camera.h"

#include "foundation/GlobalConsts.h"
#include "world/GameMath.h"

namespace {

// b = two tiles: the view keeps them hidden on every side. Wide arithmetic,
// since a save game may hold any numbers.
int32_t Clamp(int64_t pos, int64_t screen, int64_t level, int64_t tile) {
    int64_t b = 2 * tile;
    if (pos < b) return SatInt(b);
    if (pos + screen + b > level) return SatInt(level - screen - b);
    return SatInt(pos);
}

// One scroll axis: steps of one pixel, at most step of them. A step that
// the clamp swallows changes nothing, so the steps after it would not
// either; stopping there bounds the loop whatever step a save game holds.
void ScrollAxis(TCamera& cam, int32_t& pos, int32_t& target, int32_t& pending, int to, void (TCamera::*set)(int, int)) {
    for (int32_t i = 0; i < cam.ScrollStep && pos != to; ++i) {
        int32_t before = pos;
        (cam.*set)(SatInt(static_cast<int64_t>(pos) + (to > pos ? 1 : -1)), 0);
        if (pos == before) break;
    }
    target = to;
    pending = pos != to ? 1 : 0;
}

} // namespace

void TCamera::WriteState(platform::Stream& s) {
    for (int32_t v : {X, Y, ScreenWidth, ScreenHeight, LevelWidth, LevelHeight, newX2, newY2, ScrollStep, ScrollX, ScrollY, Active})
        s.WriteInt(v);
}

void TCamera::ReadState(platform::Stream& s) {
    for (int32_t* v : {&X, &Y, &ScreenWidth, &ScreenHeight, &LevelWidth, &LevelHeight, &newX2, &newY2, &ScrollStep, &ScrollX, &ScrollY, &Active})
        *v = s.ReadInt();
}

void TCamera::SetRes(int width, int height) {
    ScreenWidth = width;
    ScreenHeight = height;
}

void TCamera::SetMap(int width, int height) {
    LevelWidth = width;
    LevelHeight = height;
}

void TCamera::SetCamX(int x, int immediate) {
    X = Clamp(x, ScreenWidth, LevelWidth, GameConsts->TILE_WIDTH);
    ScrollX = immediate == 0 ? 1 : 0;
}

void TCamera::SetCamY(int y, int immediate) {
    Y = Clamp(y, ScreenHeight, LevelHeight, GameConsts->TILE_HEIGHT);
    ScrollY = immediate == 0 ? 1 : 0;
}

void TCamera::Update() {
    if (Active == 0) return;
    if (ScrollX == 1) ScrollToX(newX2);
    if (ScrollY == 1) ScrollToY(newY2);
}

void TCamera::ScrollToX(int x) { ScrollAxis(*this, X, newX2, ScrollX, x, &TCamera::SetCamX); }

void TCamera::ScrollToY(int y) { ScrollAxis(*this, Y, newY2, ScrollY, y, &TCamera::SetCamY); }
