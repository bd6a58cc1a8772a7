#include "world/PhysicsObject.h"

#include "foundation/GlobalConsts.h"
#include "world/CollisionShapes.h"
#include "world/GameMath.h"
#include "world/TileSize.h"

namespace {

bool IsFloorSlope(int id) { return id >= 2 && id <= 7; }

} // namespace

void TPhysicsObject::Prep() {
    PosX = static_cast<float>(X);
    PosY = static_cast<float>(Y);
    Gravity = GameConsts->PH_GRAVITY;
    CW = GameConsts->PH_CW;
}

int TPhysicsObject::GetPosX() const { return Int(PosX); }
int TPhysicsObject::GetPosY() const { return Int(PosY); }

void TPhysicsObject::SyncPosition() {
    X = Int(PosX);
    Y = Int(PosY);
}

int TPhysicsObject::CellShape(int x, int y, int& px, int& py) const {
    px = x % TW();
    py = y % TH();
    // Nothing outside the map is solid; neither is a level not given yet.
    return Map ? Map->GetCollisionID(x / TW(), y / TH()) : 0;
}

uint8_t TPhysicsObject::BlockedDown(uint8_t flag) {
    SyncPosition();
    int px, qy;
    int id = CellShape(X, Y + 1, px, qy);
    int tw = TW(), th = TH();
    switch (id) {
    case 0:
    case 22:
        return 0;
    case 2: case 3: case 4: case 5: case 6: case 7:
        // A floor slope carries on and below its surface line.
        return qy >= CollisionSlopeRow(id, px, tw, th) ? 1 : 0;
    case 8:
        return qy == 0 && flag == 0 ? 1 : 0;
    case 16: case 17: case 18: case 19: case 20: case 21:
        // A one-way slope carries on its line only.
        return qy == CollisionSlopeRow(id - 14, px, tw, th) ? 1 : 0;
    default:
        // 1, the blocks 9 to 15 and every id without a shape of its own.
        return 1;
    }
}

uint8_t TPhysicsObject::BlockedUp(uint8_t flag) {
    SyncPosition();
    int px, py;
    int id = CellShape(X, Y - BlockY, px, py);
    int tw = TW(), th = TH();
    switch (id) {
    case 1:
    case 15:
        return 1;
    case 2: case 3: case 4: case 5: case 6: case 7:
        // Solid below the surface line; the line itself is free from below.
        return py > CollisionSlopeRow(id, px, tw, th) ? 1 : 0;
    case 9: case 10: case 11: case 12: case 13: case 14:
        // Solid above the underside line (a slope's line), the line included.
        return py <= CollisionUndersideRow(id, px, tw, th) ? 1 : 0;
    case 22:
        return py == th - 1 && flag == 0 ? 1 : 0;
    default:
        return 0;
    }
}

// Whole cells, from the feet row up to the head row and from the centre
// column out to the column of the pixel beside the box. A floor slope in
// the feet row cancels that row's walls, so an object walks up a slope
// next to a solid block.
uint8_t TPhysicsObject::BlockedSide(int edgeX, int step) {
    int tw = TW(), th = TH();
    int feetRow = Y / th;
    int headRow = (Y - BlockY + 1) / th;
    int firstCol = X / tw;
    int lastCol = edgeX / tw;
    uint8_t result = 0;
    for (int r = feetRow; r >= headRow; --r) {
        for (int c = firstCol; step > 0 ? c <= lastCol : c >= lastCol; c += step) {
            int id = Map ? Map->GetCollisionID(c, r) : 0;
            if (CollisionIsWall(id)) result = 1;
            if (r == feetRow && IsFloorSlope(id)) {
                result = 0;
                break;
            }
        }
    }
    return result;
}

uint8_t TPhysicsObject::BlockedLeft() {
    SyncPosition();
    return BlockedSide(X - BlockX, -1);
}

uint8_t TPhysicsObject::BlockedRight() {
    SyncPosition();
    return BlockedSide(X + BlockX + 1, 1);
}

void TPhysicsObject::ReadState(platform::Stream& s) {
    Prep();
    TVisibleObject::ReadState(s);
    Gravity = s.ReadFloat();
    CW = s.ReadFloat();
    VelX = s.ReadFloat();
    VelY = s.ReadFloat();
    PosX = s.ReadFloat();
    PosY = s.ReadFloat();
}

void TPhysicsObject::WriteState(platform::Stream& s) {
    TVisibleObject::WriteState(s);
    s.WriteFloat(Gravity);
    s.WriteFloat(CW);
    s.WriteFloat(VelX);
    s.WriteFloat(VelY);
    s.WriteFloat(PosX);
    s.WriteFloat(PosY);
}
