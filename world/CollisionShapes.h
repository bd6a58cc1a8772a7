#pragma once

// The geometry of the 23 collision shapes, for the pictures that show them
// (the embedded shape picture, the sample game's tiles). Inside a tile of
// tw x th pixels, px is the pixel column and the result a pixel row.

constexpr int COLLISION_SHAPES = 23;

// The slope lines of the floor slopes 2 to 7; -1 for any other id.
constexpr int CollisionSlopeRow(int id, int px, int tw, int th) {
    switch (id) {
    case 2: return px / 2;
    case 3: return th / 2 + px / 2;
    case 4: return th / 2 + (tw - 1 - px) / 2;
    case 5: return (tw - 1 - px) / 2;
    case 6: return px;
    case 7: return tw - 1 - px;
    default: return -1;
    }
}

// The topmost row that carries an object landing from above; -1 when the
// shape carries nothing at that column.
constexpr int CollisionTopRow(int id, int px, int tw, int th) {
    if (id >= 2 && id <= 7) return CollisionSlopeRow(id, px, tw, th);
    if (id >= 16 && id <= 21) return CollisionSlopeRow(id - 14, px, tw, th);
    if (id == 1 || (id >= 8 && id <= 15)) return 0;
    return -1;
}

// The row of the edge that stops an object rising from below; -1 when the
// shape lets it pass. Blocks 9 to 14 have the slope lines of 4, 5, 2, 3, 7
// and 6 as their undersides.
constexpr int CollisionUndersideRow(int id, int px, int tw, int th) {
    constexpr int underside[6] = {4, 5, 2, 3, 7, 6};
    if (id >= 9 && id <= 14) return CollisionSlopeRow(underside[id - 9], px, tw, th);
    // A floor slope is solid below its line, the line itself excluded.
    if (id >= 2 && id <= 7) return CollisionSlopeRow(id, px, tw, th) < th - 1 ? th - 1 : -1;
    if (id == 1 || id == 15 || id == 22) return th - 1;
    return -1;
}

// Only solid blocks stop objects sideways.
constexpr bool CollisionIsWall(int id) { return id == 1 || id == 15; }
