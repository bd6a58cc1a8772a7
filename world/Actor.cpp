/*
 * Moves an actor over the tile map one tick at a time and keeps its action in step with the
 * movement. Update picks standing, walking or air movement by Action. Walking steps sideways,
 * settles the feet on the surface below and turns into a fall when the floor ends. Air movement
 * advances in small sub-steps, pushing the box out of walls, and ends early at a ceiling or floor,
 * where landing returns the actor to standing. PosX and PosY carry the fractional position, while
 * X and Y are whole-pixel copies refreshed before tile lookups.
 */
#include "world/Actor.h"

#include "foundation/GlobalConsts.h"
#include "foundation/Log.h"
#include "platform/System.h"
#include "world/GameMath.h"
#include "world/TileSize.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

float Truncated(float v) { return static_cast<float>(Int(v)); }

// Nine significant digits identify a float exactly, and the # flag keeps trailing zeros, so 1
// prints as 1.00000000.
std::string FloatText(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#.9g", static_cast<double>(v));
    return buf;
}

} // namespace

void TActor::Init(const TLevelMapPtr& map, const TNoiseMakerPtr& snd, const TCameraPtr& cam,
                  const TRessourceManagerPtr& resman, const TObjectListPtr& list) {
    Map = map;
    Snd = snd;
    Cam = cam;
    ResMan = resman;
    ObjectList = list;
}

void TActor::SetMap(const TLevelMapPtr& map) { Map = map; }
void TActor::SetSnd(const TNoiseMakerPtr& snd) { Snd = snd; }

// A missing camera counts as 0. With PosX 100, PosY 50, the camera at 0 and n = 5, 100 xor 50 is
// 86 and the result 1. The remainder takes the sign of the xor, so a negative position can give a
// negative number.
int TActor::MyRandom(int n) {
    // n = 0 has no remainder; -1 would overflow on the lowest int.
    if (n == 0 || n == -1) return 0;
    int32_t camX = Cam ? Cam->X : 0;
    int32_t camY = Cam ? Cam->Y : 0;
    return (Int(PosX) ^ Int(PosY) ^ camX ^ camY) % n;
}

void TActor::Stand() {
    Action = 0;
    PicNum = 0;
    VelX = 0.0f;
    VelY = 0.0f;
    RiseAction(0);
}

void TActor::HitCeiling() {
    Timer = 0;
    VelY = 0.0f;
}

// VelX is kept, so an actor that walks off a ledge drifts on while it falls from rest.
void TActor::StartFalling() {
    Timer = 0;
    Action = 2;
    VelY = 0.0f;
}

void TActor::PlaceOnGround() {
    X = GetPosX();
    Y = GetPosY();
    int tw = TW(), th = TH();
    int col = X / tw, row = Y / th;
    int px = X % tw, py = Y % th;
    // Without a map every shape is 0, which leaves PosY as it was.
    auto shape = [this, col](int r) { return Map ? Map->GetCollisionID(col, r) : 0; };
    int id = shape(row);
    // A fixed 8 pixels decide whether the surface lies above or below.
    if (id == 0) {
        row += py < 8 ? -1 : 1;
        id = shape(row);
    }
    // Each value puts the bottom row one pixel above the surface line.
    switch (id) {
    case 1: case 8: PosY = static_cast<float>(row * th - 1); break;
    // With 16-pixel tiles, row 5 and px 6 give 80 - 1 + 3 = 82. Ids 16 to 21 share the slope lines
    // of 2 to 7.
    case 2: case 16: PosY = static_cast<float>(row * th - 1 + px / 2); break;
    case 3: case 17: PosY = (static_cast<float>(row) + 0.5f) * static_cast<float>(th) - 1.0f + static_cast<float>(px / 2); break;
    case 4: case 18: PosY = (static_cast<float>(row) + 0.5f) * static_cast<float>(th) - 1.0f + static_cast<float>((tw - 1 - px) / 2); break;
    case 5: case 19: PosY = static_cast<float>(row * th - 1 + (tw - 1 - px) / 2); break;
    case 6: case 20: PosY = static_cast<float>(row * th - 1 + px); break;
    case 7: case 21: PosY = static_cast<float>((row + 1) * th - 2 - px); break;
    default: break;
    }
}

void TActor::GroundMove() {
    X = GetPosX();
    Y = GetPosY();
    if (Direction == 1) {
        if (BlockedRight()) {
            // Out of the wall, then back so that the box touches it.
            PushOut(PosX, -1.0f, [this] { return BlockedRight() != 0; });
            PosX += 1.0f;
            Stand();
        } else {
            PosX += VelX;
            PlaceOnGround();
        }
    } else if (Direction == 0) {
        if (BlockedLeft()) {
            PushOut(PosX, 1.0f, [this] { return BlockedLeft() != 0; });
            PosX -= 1.0f;
            Stand();
        } else {
            PosX += VelX;
            PlaceOnGround();
        }
    } else {
        return;
    }
    // Tested after a stop at a wall too, so a fall replaces the action that Stand has just set.
    if (!BlockedDown(0)) StartFalling();
}

void TActor::Walk() {
    Action = 1;
    VelX = Direction == 1 ? 2.0f : -2.0f;
    GroundMove();
}

void TActor::Land() {
    VelX = 0.0f;
    VelY = 0.0f;
    PosY = Truncated(PosY);
    PosX = Truncated(PosX);
    // Whole pixels first, then up until free and one pixel back down: the box ends touching the
    // floor, so the next GroundMove still finds ground and does not start a fall.
    PushOut(PosY, -1.0f, [this] { return BlockedDown(0) != 0; });
    PosY += 1.0f;
    Action = 0;
    Timer = 0;
    PicNum = 0;
}

void TActor::HitGround() { Land(); }

// The push-out happens whichever way the actor faces, but VelX is cleared only when it faces the
// wall. The left side is tested first and the right only if the left is free.
void TActor::AirHorizontal() {
    if (BlockedLeft()) {
        if (Direction == 0) {
            PosX = Truncated(PosX);
            VelX = 0.0f;
        }
        PushOut(PosX, 1.0f, [this] { return BlockedLeft() != 0; });
        PosX -= 1.0f;
    } else if (BlockedRight()) {
        if (Direction == 1) {
            PosX = Truncated(PosX);
            VelX = 0.0f;
        }
        PushOut(PosX, -1.0f, [this] { return BlockedRight() != 0; });
        PosX += 1.0f;
    }
}

// The sign of VelY decides which side counts: a rising actor ignores the floor, and one with VelY
// 0 can already land.
bool TActor::AirVertical() {
    if (BlockedUp(0) && VelY < 0.0f) {
        PosY = Truncated(PosY);
        PushOut(PosY, 1.0f, [this] { return BlockedUp(0) != 0; });
        PosY -= 1.0f;
        HitCeiling();
        return true;
    }
    if (BlockedDown(0) && VelY >= 0.0f) {
        PosY = Truncated(PosY);
        PushOut(PosY, -1.0f, [this] { return BlockedDown(0) != 0; });
        PosY += 1.0f;
        HitGround();
        return true;
    }
    return false;
}

void TActor::AirMove() {
    if (VelX > 0.0f) Direction = 1;
    else if (VelX < 0.0f) Direction = 0;
    VelY = std::min(VelY + Gravity, GameConsts->PH_MAX_FALL_SPEED);

    // Every sub-step moves less than one pixel per axis.
    int n = Int(std::max(std::fabs(VelX), std::fabs(VelY)) + 1.0f);
    // Kept for the report, since hitting a wall, ceiling or floor clears the velocity fields.
    float x0 = PosX, y0 = PosY, vx = VelX, vy = VelY;
    float speed = std::sqrt(VelX * VelX + VelY * VelY);
    if (n > 0) {
        // VelX 3 and VelY 4.5 give n = 5 and steps of 0.6 and 0.9. The steps stay fixed for the
        // tick, even if AirHorizontal clears VelX on the way.
        float dx = VelX / static_cast<float>(n);
        float dy = VelY / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            PosX += dx;
            AirHorizontal();
            // Checked before the vertical step as well, because the sideways step alone can bring
            // the box into a floor or ceiling.
            if (AirVertical()) break;
            PosY += dy;
            if (AirVertical()) break;
        }
    }

    // The push-outs may carry an actor far (one placed inside a wall): the
    // movement stands, but it is reported.
    float ddx = PosX - x0, ddy = PosY - y0;
    if (std::sqrt(ddx * ddx + ddy * ddy) - speed > static_cast<float>(BlockX)) WarnBadMovement(x0, y0, vx, vy);
}

void TActor::WarnBadMovement(float x0, float y0, float vx, float vy) {
    LogWriteLine("");
    LogWriteLine("WARNING: bad movement in AirMove() detected.");
    LogWriteLine("Starting at (" + FloatText(x0) + ", " + FloatText(y0) + ") with a speed vector of (" + FloatText(vx) +
                 ", " + FloatText(vy) + ")");
    LogWriteLine("Ending at (" + FloatText(PosX) + ", " + FloatText(PosY) + ")");
    std::string title = Map ? Map->Title : "";
    std::string tileset = Map ? Map->Tileset : "";
    LogWriteLine("Map was \"" + title + "\", TileSet was \"" + tileset + "\"");
    LogWriteLine("Actor's ClassID was " + std::to_string(ClassID));
    platform::Print("WARNING: BAD MOVEMENT!");
}

void TActor::Jump() {
    // Set before the movement, so that a landing inside AirMove can put it back to 0.
    Action = 2;
    AirMove();
}

uint8_t TActor::IsOverPole() {
    if (!Map) return 0;
    int col = Int(PosX / static_cast<float>(TW()));
    // PosY is the bottom row of the box, so PosY - BlockY is the row just above its top.
    int row = Int((PosY - static_cast<float>(BlockY)) / static_cast<float>(TH()));
    return Map->GetTileType(col, row) == 4 ? 1 : 0;
}

void TActor::Update() {
    switch (Action) {
    case 0: Stand(); break;
    case 1: Walk(); break;
    case 2: Jump(); break;
    default: break;
    }
}

void TActor::Free() {
    TPhysicsObject::Free();
    Cam.reset();
    Snd.reset();
}

// Reads in the order WriteState writes: the base record, then three int32. Anims is not part of
// the record.
void TActor::ReadState(platform::Stream& s) {
    TPhysicsObject::ReadState(s);
    Action = s.ReadInt();
    Direction = s.ReadInt();
    Do = s.ReadInt();
}

void TActor::WriteState(platform::Stream& s) {
    TPhysicsObject::WriteState(s);
    s.WriteInt(Action);
    s.WriteInt(Direction);
    s.WriteInt(Do);
}

int TActor::GetImageIndex() {
    BlockedDown(0);  // brings X, Y up to date
    if (Direction == 1) return PicNum;
    // Added in 64 bits, so a large PicNum from a saved state cannot overflow. PicNum 3 with Anims
    // 8 gives 11.
    if (Direction == 0) return SatInt(static_cast<int64_t>(PicNum) + Anims);
    return 0;
}
