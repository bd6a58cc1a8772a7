#pragma once

#include "world/LevelObject.h"

#include <cstdint>

// A visible object that moves or rests on the tile map: float position and
// velocity, gravity and drag, a collision box and the four tile tests.
//
// The box of an object at (X, Y) covers the columns X - BlockX + 1 to
// X + BlockX and the rows Y - BlockY + 1 to Y; the tests look at the pixels
// just outside it. Each test first brings X, Y up to date from PosX, PosY.
class TPhysicsObject : public TVisibleObject {
public:
    uint8_t BlockX = 0;  // half the box's width
    uint8_t BlockY = 0;  // the box's height
    float Gravity = 0.0f;
    float CW = 0.0f;     // air drag
    float VelX = 0.0f;   // pixels per tick; positive right and down
    float VelY = 0.0f;
    float PosX = 0.0f;
    float PosY = 0.0f;

    // Copies the placed position into the floats; gravity and drag from the
    // game constants.
    virtual void Prep();
    // The pixel above the box is solid from below; flag <> 0 passes through
    // the one-way ceiling.
    virtual uint8_t BlockedUp(uint8_t flag);
    // The pixel below the box carries the object; flag <> 0 drops through
    // the one-way platform.
    virtual uint8_t BlockedDown(uint8_t flag);
    // A wall touches the box on that side.
    virtual uint8_t BlockedLeft();
    virtual uint8_t BlockedRight();

    // Prep first, so the record's floats replace what Prep set.
    void ReadState(platform::Stream& s) override;
    void WriteState(platform::Stream& s) override;
    int GetPosX() const override;
    int GetPosY() const override;

protected:
    // X, Y = the float position truncated.
    void SyncPosition();
    // The collision id of the cell holding level pixel (x, y); px, py its
    // pixel inside the tile (truncating division, as everywhere).
    int CellShape(int x, int y, int& px, int& py) const;

private:
    uint8_t BlockedSide(int edgeX, int step);
};

constexpr int PHYSICSOBJECT_STATE_SIZE = VISIBLEOBJECT_STATE_SIZE + 24;
