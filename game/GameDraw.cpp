// Drawing the running game: camera follow, background, the three tile
// layers, the objects, the tint, the HUD, the status screen and the
// message list, back to front, every frame.
#include "game/Game.h"

#include "foundation/GlobalConsts.h"
#include "platform/Graphics.h"
#include "world/PhysicsObject.h"

namespace {

// The hero keeps this far from the view's left and right, top and bottom.
constexpr int kMarginX = 130;
constexpr int kMarginY = 32;

constexpr int kWhite = 0xFFFFFF;

} // namespace

// Asks the camera to scroll on an axis only once the hero is inside that axis's margin; between
// the margins the view rests. In a view 640 wide with the camera at 0, a hero at 600 is past 640 -
// 130 = 510, so the target is 600 - 510 = 90, which puts him back on the margin. An inactive
// camera is left where it is.
void TGame::FollowHero() {
    if (!Cam || !Player || !Cam->Active) return;
    const int hx = Player->GetPosX(), hy = Player->GetPosY();
    if (hx - Cam->X > Cam->ScreenWidth - kMarginX) Cam->ScrollToX(hx - (Cam->ScreenWidth - kMarginX));
    else if (hx - Cam->X < kMarginX) Cam->ScrollToX(hx - kMarginX);
    if (hy - Cam->Y > Cam->ScreenHeight - kMarginY) Cam->ScrollToY(hy - (Cam->ScreenHeight - kMarginY));
    else if (hy - Cam->Y < kMarginY) Cam->ScrollToY(hy - kMarginY);
}

// Same margins as FollowHero, but the position is set directly instead of scrolled to, and
// Cam->Active is not asked. LoadLevel needs this after putting the camera at 0,0, so that the
// first picture already has the hero in view.
void TGame::SnapCamera() {
    if (!Cam || !Player) return;
    const int hx = Player->X, hy = Player->Y;
    if (hx - Cam->X > Cam->ScreenWidth - kMarginX) Cam->SetCamX(hx - (Cam->ScreenWidth - kMarginX), 1);
    else if (hx - Cam->X < kMarginX) Cam->SetCamX(hx - kMarginX, 1);
    if (hy - Cam->Y > Cam->ScreenHeight - kMarginY) Cam->SetCamY(hy - (Cam->ScreenHeight - kMarginY), 1);
    else if (hy - Cam->Y < kMarginY) Cam->SetCamY(hy - kMarginY, 1);
}

// The camera moves before anything is drawn, because every layer subtracts Cam->X and Cam->Y:
// moving it between layers would shift them against each other.
int TGame::DrawLevel(uint8_t hud) {
    if (!Map || !Cam) return 0;
    FollowHero();
    return DrawLevelStill(hud);
}

// Draws with the camera as it stands. The objects come in two passes around the foreground layer:
// pass 0 lies behind it, pass 1 repeats the foreground objects over it.
int TGame::DrawLevelStill(uint8_t hud) {
    if (!Map || !Cam) return 0;
    DrawParallaxBackground();
    if (drawback) DrawBackgroundLayer();
    if (drawunder) DrawMainLayer();
    if (drawobjects) DrawActors(0, drawgrid);
    if (drawover || drawgrid) DrawForegroundLayer(drawgrid);
    if (drawobjects) DrawActors(1, drawgrid);
    // The tint: light adds the colour, shade multiplies by it. Black light
    // and white shade leave the picture as it is and are not drawn.
    const int tint = SRed * 65536 + SGreen * 256 + SBlue;
    const bool shade = BlendMode == 5;
    if (tint != (shade ? kWhite : 0)) {
        platform::SetBlend(shade ? platform::Blend::Shade : platform::Blend::Light);
        Rend->SetColorValue(tint);
        Rend->DrawRec(0, 0, GameConsts->GR_WIDTH, GameConsts->GR_HEIGHT);
    }
    // Reset even when no tint was drawn, so the HUD, drawn after the tint, keeps its own colours.
    Rend->SetColorValue(kWhite);
    platform::SetBlend(platform::Blend::Mask);
    if (hud) DrawHUD(7, 4);
    return 0;
}

// With tiles 20 wide and the camera at 100, mode 1 gives 40 - 100 = -60 and mode 2 gives -30. Map
// is not checked here, so callers must have one loaded.
int TGame::DrawParallaxBackground() {
    if (!BGImage) return 0;
    // Mode 1 moves with the map, 2 at half speed, others stay.
    auto offset = [](uint8_t mode, int tile, int cam) {
        if (mode == 1) return 2 * tile - cam;
        if (mode == 2) return (2 * tile - cam) / 2;
        return 0;
    };
    const int ox = offset(Map->ScrollX, GameConsts->TILE_WIDTH, Cam->X);
    const int oy = offset(Map->ScrollY, GameConsts->TILE_HEIGHT, Cam->Y);
    Rend->TileImg(BGImage, static_cast<float>(ox), static_cast<float>(oy), 0);
    return 0;
}

// Calls fn with each map cell in view and its screen position, column by column. With tiles 20
// wide and the camera at 50, the first column is 2, drawn at -10; the extra columns and rows cover
// the cells cut by the far edges. Only the map's right and bottom ends are checked, so the camera
// must not be negative.
template <typename Fn>
void TGame::ForVisibleCells(Fn&& fn) {
    const int tw = GameConsts->TILE_WIDTH, th = GameConsts->TILE_HEIGHT;
    const int offX = Cam->X % tw, offY = Cam->Y % th;
    const int cols = static_cast<int>(Rend->Width / static_cast<float>(tw) + 1);
    const int rows = static_cast<int>(Rend->Height / static_cast<float>(th) + 1);
    for (int i = 0; i <= cols; ++i) {
        const int tx = Cam->X / tw + i;
        if (tx >= Map->MapWidth) break;
        for (int j = 0; j <= rows; ++j) {
            const int ty = Cam->Y / th + j;
            if (ty >= Map->MapHeight) break;
            fn(tx, ty, static_cast<float>(i * tw - offX), static_cast<float>(j * th - offY));
        }
    }
}

// Checks neither the tileset nor its picture: the layer methods do so before they walk the cells.
void TGame::DrawTile(int tile, float sx, float sy) {
    Rend->DrawImg(Map->FTileSet->TilePic, sx, sy, Map->FTileSet->GetImageIndex(tile));
}

int TGame::DrawBackgroundLayer() {
    if (!Map->FTileSet || !Map->FTileSet->TilePic) return 0;
    ForVisibleCells([this](int tx, int ty, float sx, float sy) {
        if (int t = Map->BackgroundMap.Get(tx, ty)) DrawTile(t, sx, sy);
    });
    return 0;
}

// Draws foreground tiles of this layer too; DrawForegroundLayer repeats them over the objects.
// Tile 0 is an empty cell.
int TGame::DrawMainLayer() {
    if (!Map->FTileSet || !Map->FTileSet->TilePic) return 0;
    ForVisibleCells([this](int tx, int ty, float sx, float sy) {
        if (int t = Map->LevelMap.Get(tx, ty)) DrawTile(t, sx, sy);
    });
    return 0;
}

int TGame::DrawForegroundLayer(uint8_t grid) {
    if (!Map->FTileSet) return 0;
    const bool pic = Map->FTileSet->TilePic != nullptr;
    ForVisibleCells([this, grid, pic](int tx, int ty, float sx, float sy) {
        if (pic) {
            const int main = Map->LevelMap.Get(tx, ty);
            if (main && Map->FTileSet->IsForeground(main)) DrawTile(main, sx, sy);
            if (int over = Map->LevelOverMap.Get(tx, ty)) DrawTile(over, sx, sy);
        }
        // Without a tile picture the collision symbols are drawn even with the grid off.
        if (grid || !pic) {
            const int id = Map->GetCollisionID(tx, ty);
            if (id >= 1 && id <= 22) Rend->DrawImg(ColPics, sx, sy, id);
        }
    });
    return 0;
}

// In grid mode the pictures give way to collision boxes, drawn for physics objects in both passes.
int TGame::DrawActors(int pass, uint8_t grid) {
    if (!ActorList) return 0;
    ActorList->ForEachOf<TVisibleObject>([this, pass, grid](const std::shared_ptr<TVisibleObject>& o) {
        if (o->Pic && !grid && (pass == 0 || o->IsForeGround)) {
            const int frame = o->GetImageIndex();
            // An object's position is the middle of its bottom pixel row. At screen position
            // 100,200 a 32 by 48 picture starts at 85,153 and ends at 116,200.
            const int x = o->GetPosX() - Cam->X - o->PicW / 2 + 1;
            const int y = o->GetPosY() - Cam->Y - o->PicH + 1;
            Rend->DrawImg(o->Pic, static_cast<float>(x), static_cast<float>(y), frame);
        } else if (grid) {
            auto* p = dynamic_cast<TPhysicsObject*>(o.get());
            if (!p) return;
            const int x = p->GetPosX() - Cam->X, y = p->GetPosY() - Cam->Y;
            Rend->SetColorValue(kWhite);
            // BlockX is half the box's width, BlockY its whole height: 10 and 30 at 100,200 cover
            // 91 to 110 and 171 to 200. The black dot drawn next marks the position itself.
            Rend->DrawRec(static_cast<float>(x - (p->BlockX - 1)), static_cast<float>(y - (p->BlockY - 1)),
                          2.0f * p->BlockX, p->BlockY);
            Rend->SetColor16(0);
            Rend->DrawRec(static_cast<float>(x), static_cast<float>(y), 1, 1);
            Rend->SetColorValue(kWhite);
        }
    });
    return 0;
}

int TGame::DrawHUD(int x, int y) {
    Rend->DrawImg(HUDPic, static_cast<float>(x), static_cast<float>(y), 0);
    DrawHudInt(Gamestate->Score, x + 69, y + 4, 9);
    DrawHudInt(Gamestate->Ammo, x + 69, y + 20, 2);
    DrawHudInt(Gamestate->Lives, x + 29, y + 20, 2);
    return 0;
}

// Caps a value too long for its field at all nines: 250 in two digits shows as 99. The x given is
// that of the last digit, as the number grows to the left.
int TGame::DrawHudInt(int value, int x, int y, int digits) {
    long long limit = 1;
    for (int i = 0; i < digits && limit <= 1000000000000LL; ++i) limit *= 10;
    if (value >= limit) value = static_cast<int>(limit - 1);
    return DrawHudIntA(value, x, y, digits);
}

// Draws the last digit and hands the rest back to DrawHudInt, 8 pixels further left: 305 at x 69
// puts 5 at 69, 0 at 61 and 3 at 53. Zero shows as one 0, a negative value as nothing.
int TGame::DrawHudIntA(int value, int x, int y, int digits) {
    if (value < 0) return 0;
    Rend->DrawImg(HUDInts, static_cast<float>(x), static_cast<float>(y), value % 10);
    if (value > 9 && digits > 1) DrawHudInt(value / 10, x - 8, y, digits - 1);
    return 0;
}

int TGame::DrawStatusScreen(int x, int y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const int colour = Rend->GetColorValue();
    Rend->DrawImg(StatusPic, fx, fy, 0);
    Rend->SetColor16(15);
    Rend->DrawRec(fx + 15, fy + 22, 162, 20);
    Rend->DrawRec(fx + 111, fy + 79, 66, 10);
    Rend->SetColor16(0);
    Rend->DrawTxtRect(Map ? Map->Title : "", fx + 15, fy + 22, 162, 20, 1, 1);
    Rend->DrawTxtRect(GetSkillName(Gamestate->Skill), fx + 111, fy + 79, 66, 12, 1, 0);
    Rend->SetColorValue(colour);
    // The field widths differ from the HUD's: a score of 123456789 is capped to 99999999 here,
    // while 150 shots show in full here and as 99 there.
    DrawHudInt(Gamestate->Score, x + 72, y + 56, 8);
    DrawHudInt(Gamestate->Lives, x + 72, y + 112, 2);
    DrawHudInt(Gamestate->Drops, x + 168, y + 112, 2);
    DrawHudInt(Gamestate->NextLife, x + 168, y + 56, 8);
    DrawHudInt(Gamestate->Ammo, x + 168, y + 96, 3);
    // Each key has its fixed place, so a missing one leaves a gap.
    for (int k = 0; k < 4; ++k)
        if (Gamestate->HasKey(static_cast<uint8_t>(k))) Rend->DrawImg(KeysPic, fx + 57 + 8 * k, fy + 96, k);
    return 0;
}

// Messages count from 1, at heights 4, 14, 24 and so on. Drawing also runs the list's Update, so a
// second call in one frame would update it twice.
int TGame::DrawMessages() {
    const int colour = Rend->GetColorValue();
    Rend->SetColorValue(0xDEDE00);
    for (int i = 1; i <= MessageList->Length; ++i)
        Rend->DrawTxtOut(MessageList->GetStringAt(i), 95, static_cast<float>(4 + 10 * (i - 1)));
    Rend->SetColorValue(colour);
    MessageList->Update();
    return 0;
}
