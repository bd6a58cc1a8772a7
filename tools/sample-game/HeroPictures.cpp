// Data/Graphics/Actors: the hero's picture sheet, the world-map hero's and
// the hero's shot, drawn from simple jointed figures so that every pose can
// be told apart when the game runs.
#include "SampleGame.h"

#include "platform/PixelBuffer.h"
#include "platform/Png.h"

#include <cmath>
#include <functional>
#include <vector>

namespace sample {

namespace {

constexpr float kPi = 3.14159265f;

// Colours carry 0xFF in the top byte, while the sheets start filled with 0, so pixels that nothing
// paints stay distinct from every colour listed here.
constexpr uint32_t OUTLINE = 0xFF101018;
constexpr uint32_t HELMET = 0xFFD03030;
constexpr uint32_t SKIN = 0xFFF0C090;
constexpr uint32_t EYE = 0xFF202020;
constexpr uint32_t SUIT = 0xFF3060C0;
// The _FAR shades are darker versions of the suit and leg colours. No outline runs between
// overlapping limbs, so this difference is what separates the far arm and leg from the near ones.
constexpr uint32_t SUIT_FAR = 0xFF24488C;
constexpr uint32_t LEGS = 0xFF203880;
constexpr uint32_t LEGS_FAR = 0xFF182A60;
constexpr uint32_t BOOTS = 0xFF5A3A1A;
constexpr uint32_t GUN = 0xFF8890A0;
constexpr uint32_t FLASH = 0xFFFFF060;
constexpr uint32_t METAL = 0xFFC8C8C8;
constexpr uint32_t SPRING = 0xFFE0A020;
constexpr uint32_t COVER = 0xFF8B4513;
constexpr uint32_t PAGES = 0xFFF8F8F0;
constexpr uint32_t SPARK = 0xFF80F0FF;

float Rad(float degrees) { return degrees * kPi / 180.0f; }

// One cell of a sheet; mirror draws it facing left.
class Cell {
public:
    // x0 and y0 are the cell's top left pixel in the sheet. The cell keeps only a reference to the
    // sheet, so the sheet must outlive it.
    Cell(platform::PixelBuffer& pic, int x0, int y0, int size, bool mirror)
        : pic_(pic), x0_(x0), y0_(y0), size_(size), mirror_(mirror) {}

    void Dot(int x, int y, uint32_t c) {
        // Clipping uses cell coordinates, before the offset is added, so a limb or outline that
        // reaches outside the cell is cut off instead of spilling into the neighbouring frame.
        if (x < 0 || y < 0 || x >= size_ || y >= size_) return;
        // Mirroring happens only here, so all drawing code can assume a figure facing right. In a
        // 48 pixel cell, x 0 lands in column 47 and x 47 in column 0.
        pic_.SetPixel(x0_ + (mirror_ ? size_ - 1 - x : x), y0_ + y, c);
    }
    // Every pixel whose centre lies within r of the segment (ax, ay)-(bx, by).
    void Capsule(float ax, float ay, float bx, float by, float r, uint32_t c) {
        float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        // The box around the segment, widened by r and rounded outward, limits which pixels are
        // tested. It may reach outside the cell, because Dot drops those pixels.
        int x0 = static_cast<int>(std::floor(std::fmin(ax, bx) - r)), x1 = static_cast<int>(std::ceil(std::fmax(ax, bx) + r));
        int y0 = static_cast<int>(std::floor(std::fmin(ay, by) - r)), y1 = static_cast<int>(std::ceil(std::fmax(ay, by) + r));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // t is the position along the segment nearest to the pixel centre, 0 at a and 1 at
                // b. A segment of no length would divide by zero, so it takes t = 0, which Disc
                // relies on.
                float t = len2 > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
                // Clamping to the ends is what makes them round; without it the shape would run on
                // as an endless band.
                t = std::fmax(0.0f, std::fmin(1.0f, t));
                float qx = ax + t * dx - px, qy = ay + t * dy - py;
                // Comparing squares avoids a square root. The edge counts as inside: a disc of
                // radius 1 at (7.5, 7.5) paints pixel (7, 7) and its four direct neighbours, while
                // the diagonal ones, at distance 1.41, stay out.
                if (qx * qx + qy * qy <= r * r) Dot(x, y, c);
            }
        }
    }
    void Disc(float cx, float cy, float r, uint32_t c) { Capsule(cx, cy, cx, cy, r, c); }
    void Box(int x, int y, int w, int h, uint32_t c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Dot(i, j, c);
    }

private:
    platform::PixelBuffer& pic_;
    int x0_, y0_, size_;
    bool mirror_;
};

// A pose of the 48 x 48 hero, facing right. Limb angles in degrees from
// straight down, positive toward the front (90 ahead, 180 up); each limb is
// two segments. In the front and back views a limb pair spreads to both
// sides instead.
struct Pose {
    enum View { SIDE, FRONT, BACK };
    View view = SIDE;
    float lift = 0.0f;   // pixels the lowest foot stands above the bottom row
    float shift = 0.0f;  // pixels ahead
    float lean = 0.0f;   // torso, degrees forward
    float look = 0.0f;   // eye height: negative up, positive down
    // Each angle is measured from the vertical, not from the segment above it, so changing a thigh
    // moves the shin along but doesn't turn it.
    float nearThigh = 6, nearShin = 6, farThigh = -6, farShin = -6;
    float nearUpper = 10, nearFore = 5, farUpper = -10, farFore = -5;
    bool gun = false;    // held in the near hand along its forearm
    // Drawn only when gun is set too, since its place is worked out from the muzzle.
    bool flash = false;
    // Has no effect in the back view, which draws no face.
    bool deadEyes = false;
    int pogo = 0;        // 1 spring long, 2 spring pressed
    int book = 0;        // 1 closed, 2 half open, 3 open, 4 page turning, 5 page turned
    int sparks = 0;      // teleport: 1 to 4, rising
    // Phase 0 is a real phase, so -1 stands for no streaks.
    int streak = -1;     // sliding down a pole: phase 0 to 3
};

struct Point { float x, y; };

// Picture y grows downward, so the cosine is added: 0 degrees with length 7 moves 7 pixels down,
// 90 moves 7 to the right and 180 moves 7 up.
Point Along(Point p, float degrees, float len) { return {p.x + len * std::sin(Rad(degrees)), p.y + len * std::cos(Rad(degrees))}; }

// Works out the joints first, legs before torso before arms, and then paints them from back to
// front. Everything is drawn as if facing right; the cell does any mirroring.
void DrawHero(Cell& c, const Pose& p) {
    const bool side = p.view == Pose::SIDE;
    // Limb directions; in the front and back views the near limbs go to the
    // right of the picture, the far ones to the left.
    auto limb = [&](float a, bool nearSide) { return side ? a : (nearSide ? a : -a); };
    // Half the distance between the hips when the hero faces the viewer or turns away. The
    // shoulders use 1.3 times as much, 3.9 pixels to each side. From the side both pairs coincide.
    const float spread = side ? 0.0f : 3.0f;

    // Legs from a hip at the origin; then the whole figure moves so that the
    // lowest foot stands on the bottom row (less the lift).
    Point hip{0, 0};
    Point nearHip{hip.x + spread, hip.y}, farHip{hip.x - spread, hip.y};
    Point nearKnee = Along(nearHip, limb(p.nearThigh, true), 7), nearFoot = Along(nearKnee, limb(p.nearShin, true), 7);
    Point farKnee = Along(farHip, limb(p.farThigh, false), 7), farFoot = Along(farKnee, limb(p.farShin, false), 7);
    // The larger y is the lower foot, so the figure stands on whichever leg reaches further down
    // and a bent leg hangs clear of the ground.
    float lowest = std::fmax(nearFoot.y, farFoot.y);
    // In the default pose each leg reaches 7 cos 6 + 7 cos 6 = 13.9 pixels down, so the hip lands
    // at y 32.1 and the feet at 46. A lift of 12 would put the lowest foot at 34.
    float ox = 23.5f + p.shift, oy = 46.0f - p.lift - lowest;
    auto at = [&](Point q) { return Point{q.x + ox, q.y + oy}; };
    // Subtracting the lean from 180 tips the torso forward: at 30 degrees the neck sits 5 pixels
    // ahead of the hip and 8.7 above it. The legs don't take part in the lean.
    Point neck = at(Along(hip, 180.0f - p.lean, 10)), shoulder = at(Along(hip, 180.0f - p.lean, 8));
    // The head follows only half the lean, so it stays more upright than the torso.
    Point head = Along(neck, 180.0f - p.lean * 0.5f, 5);
    // The shoulder has already been through at(), so everything built on it, arms and hands
    // included, is in cell coordinates and must not be shifted a second time.
    Point nearShoulder{shoulder.x + spread * 1.3f, shoulder.y}, farShoulder{shoulder.x - spread * 1.3f, shoulder.y};
    Point nearElbow = Along(nearShoulder, limb(p.nearUpper, true), 5), nearHand = Along(nearElbow, limb(p.nearFore, true), 5);
    Point farElbow = Along(farShoulder, limb(p.farUpper, false), 5), farHand = Along(farElbow, limb(p.farFore, false), 5);
    Point h = at(hip), nh = at(nearHip), fh = at(farHip), nk = at(nearKnee), nf = at(nearFoot), fk = at(farKnee), ff = at(farFoot);

    // Pass 0 paints the part one pixel fatter in the outline colour and ignores col; pass 1 paints
    // it at its own size and colour.
    auto seg = [&](Point a, Point b, float r, uint32_t col, int pass) {
        c.Capsule(a.x, a.y, b.x, b.y, pass == 0 ? r + 1.0f : r, pass == 0 ? OUTLINE : col);
    };
    auto gunEnd = [&]() { return Along(nearHand, limb(p.nearFore, true), 5); };

    // All outlines go down before any colour, so the parts merge into one figure with a dark rim.
    // Outlining limb by limb would leave dark lines across the joints. Within a pass, later parts
    // cover earlier ones, so the order of the calls sets the depth.
    for (int pass = 0; pass < 2; ++pass) {
        // Far limbs behind the body.
        seg(fh, fk, 1.8f, pass ? LEGS_FAR : 0, pass);
        seg(fk, ff, 1.6f, pass ? LEGS_FAR : 0, pass);
        // The boot points ahead only in the side view; otherwise the segment has no length and
        // comes out as a round foot.
        seg(ff, Point{ff.x + (side ? 1.5f : 0.0f), ff.y}, 1.5f, BOOTS, pass);
        seg(farShoulder, farElbow, 1.5f, SUIT_FAR, pass);
        seg(farElbow, farHand, 1.4f, SUIT_FAR, pass);
        seg(farHand, farHand, 1.3f, SKIN, pass);
        // Pogo stick: a bar from the hands to the bottom row with a spring.
        if (p.pogo) {
            float x = nearHand.x + 1.0f, bottom = 47.0f;
            seg(Point{x - 3, nearHand.y}, Point{x + 3, nearHand.y}, 0.8f, METAL, pass);
            seg(Point{x, nearHand.y}, Point{x, bottom - 1}, 0.9f, METAL, pass);
            // The foot rest follows the near foot, one pixel below it, so the stick stays under
            // the hero at any lift.
            seg(Point{x - 3, nf.y + 1}, Point{x + 3, nf.y + 1}, 0.8f, METAL, pass);
            if (pass == 1) {
                // The spring fills the gap between foot rest and ground, or half of it when
                // pressed. Frame 8 has about 10 pixels and gets six coils; frame 9 has about 6,
                // uses 3 and gets two.
                float top = nf.y + 2, len = (bottom - 1 - top) * (p.pogo == 2 ? 0.5f : 1.0f);
                for (float y = top; y < top + len; y += 2.0f) c.Capsule(x - 2, y, x + 2, y + 1, 0.6f, SPRING);
            }
        }
        // Body and head.
        seg(h, shoulder, 3.2f, SUIT, pass);
        seg(nh, nk, 1.9f, LEGS, pass);
        seg(nk, nf, 1.7f, LEGS, pass);
        seg(nf, Point{nf.x + (side ? 1.5f : 0.0f), nf.y}, 1.6f, BOOTS, pass);
        seg(head, head, 5.0f, HELMET, pass);
        if (pass == 1) {
            if (p.view == Pose::BACK) {
                c.Box(static_cast<int>(head.x) - 2, static_cast<int>(head.y) + 1, 5, 2, 0xFFA02020);  // helmet rim
            } else if (side) {
                // The face shifts by half of look while the eye below shifts by all of it, so the
                // eye moves within the face when he looks up or down.
                c.Capsule(head.x + 1.5f, head.y + 0.5f + p.look * 0.5f, head.x + 3.5f, head.y + 1.5f + p.look * 0.5f, 1.8f, SKIN);
                int ex = static_cast<int>(head.x + 3.0f), ey = static_cast<int>(head.y + p.look);
                if (p.deadEyes) {
                    // These four corners and the centre dot drawn afterwards form a 3 x 3 cross.
                    c.Dot(ex - 1, ey - 1, EYE); c.Dot(ex + 1, ey + 1, EYE); c.Dot(ex + 1, ey - 1, EYE); c.Dot(ex - 1, ey + 1, EYE);
                }
                c.Dot(ex, ey, EYE);
            } else {
                c.Capsule(head.x - 2.5f, head.y + 1.0f + p.look, head.x + 2.5f, head.y + 1.0f + p.look, 2.2f, SKIN);
                for (int s : {-2, 2}) {
                    int ex = static_cast<int>(head.x) + s, ey = static_cast<int>(head.y + p.look);
                    if (p.deadEyes) {
                        c.Dot(ex - 1, ey - 1, EYE); c.Dot(ex + 1, ey + 1, EYE); c.Dot(ex + 1, ey - 1, EYE); c.Dot(ex - 1, ey + 1, EYE);
                    }
                    c.Dot(ex, ey, EYE);
                }
                if (p.deadEyes) c.Disc(head.x, head.y + 3.0f, 0.9f, EYE);  // a round mouth
            }
        }
        // Near arm in front, the gun or the book in its hand.
        if (p.gun) {
            Point e = gunEnd();
            // The gun is painted before the near arm, so the hand covers its grip. It continues
            // the forearm for 5 pixels.
            seg(nearHand, e, 1.2f, GUN, pass);
            if (p.flash && pass == 1) {
                Point f = Along(e, limb(p.nearFore, true), 2.5f);
                c.Disc(f.x, f.y, 2.2f, FLASH);
            }
        }
        seg(nearShoulder, nearElbow, 1.6f, SUIT, pass);
        seg(nearElbow, nearHand, 1.5f, SUIT, pass);
        seg(nearHand, nearHand, 1.4f, SKIN, pass);
        // The book comes after the hand and so lies over it. It draws its own dark border, which
        // is why it needs only the colour pass.
        if (p.book && pass == 1) {
            int bx = static_cast<int>(nearHand.x), by = static_cast<int>(nearHand.y);
            switch (p.book) {
            case 1: c.Box(bx - 1, by - 4, 3, 7, OUTLINE); c.Box(bx, by - 3, 2, 5, COVER); break;
            case 2: c.Box(bx - 2, by - 4, 6, 6, OUTLINE); c.Box(bx - 1, by - 3, 2, 4, COVER); c.Box(bx + 1, by - 3, 2, 4, PAGES); break;
            // States 3 to 5 share the open book: a 10 x 5 border around 8 x 3 pages, with one
            // cover-coloured column as the fold. States 4 and 5 then paint their page on top.
            default:
                c.Box(bx - 4, by - 4, 10, 5, OUTLINE);
                c.Box(bx - 3, by - 3, 8, 3, PAGES);
                c.Box(bx + 1, by - 3, 1, 3, COVER);
                if (p.book == 4) c.Box(bx + 1, by - 8, 2, 5, PAGES);   // a page standing up
                if (p.book == 5) c.Box(bx - 3, by - 3, 3, 3, 0xFFE0E0D0);  // turned over
                break;
            }
        }
    }
    // Teleport sparkles from the feet up; the pole slide's streaks above.
    if (p.sparks) {
        for (int i = 0; i < p.sparks * 6; ++i) {
            // The multipliers scatter the sparks without random numbers, so each run gives the
            // same picture. With sparks = 1, six dots lie between y 46 and 39; with 4, twenty-four
            // dots reach up to y 11.
            int x = 14 + (i * 7) % 20, y = 46 - (i * 5) % (p.sparks * 9);
            c.Dot(x, y, SPARK);
            c.Dot(x, y - 1, 0xFFFFFFFF);
        }
    }
    if (p.streak >= 0) {
        for (int s : {-6, 6}) {
            // Each phase moves the streaks 3 pixels down: phase 0 covers y 10 to 14 and phase 3
            // covers y 19 to 23.
            int y0 = 10 + p.streak * 3;
            for (int y = y0; y < y0 + 5; ++y) c.Dot(23 + s, y, 0xFFE8E8FF);
        }
    }
}

Pose Stand() { return Pose{}; }

// The pose is taken and returned by value, so these helpers can be nested without changing the
// pose they start from.
Pose WithLegs(Pose p, float nt, float ns, float ft, float fs) {
    p.nearThigh = nt; p.nearShin = ns; p.farThigh = ft; p.farShin = fs;
    return p;
}
Pose WithArms(Pose p, float nu, float nf, float fu, float ff) {
    p.nearUpper = nu; p.nearFore = nf; p.farUpper = fu; p.farFore = ff;
    return p;
}
Pose Shooting(Pose p, float angle) {
    // Both near segments get the same angle, giving a straight arm with the gun in line with it.
    // This replaces the near arm of the given pose and keeps its far arm.
    p = WithArms(p, angle, angle, p.farUpper, p.farFore);
    p.gun = true;
    p.flash = true;
    return p;
}

Pose Falling() { return WithArms(WithLegs(Stand(), 12, 2, -12, -2), 120, 140, -120, -140); }
Pose OnPole(int step) {
    // The swing is added to the near limbs and taken from the far ones, so steps 1 and 2 reach
    // with opposite sides. Step 1 gives thighs of 70 and 20 degrees and upper arms of 165 and 135.
    float hi = step == 1 ? 15.0f : (step == 2 ? -15.0f : 0.0f);
    return WithArms(WithLegs(Stand(), 55 + hi, -5, 35 - hi, -15), 150 + hi, 180, 150 - hi, 180);
}
Pose Front(Pose p) { p.view = Pose::FRONT; return p; }
Pose Back(Pose p) { p.view = Pose::BACK; return p; }

// The hero's frames 0 to 99 (20 per row); frames the game never shows stay
// empty.
std::vector<std::function<Pose()>> HeroFrames() {
    // Entries not set below stay empty functions, which HeroSheet tests for before calling.
    std::vector<std::function<Pose()>> f(100);
    f[0] = [] { return Stand(); };
    // Frames 1 to 4 are a walk. Frames 3 and 4 repeat 1 and 2 with near and far limbs swapped, so
    // a change to one should be made to its partner too.
    f[1] = [] { return WithArms(WithLegs(Stand(), 25, 10, -20, -30), -20, -10, 20, 30); };
    f[2] = [] { return WithArms(WithLegs(Stand(), 5, -35, 0, 0), -5, 0, 5, 10); };
    f[3] = [] { return WithArms(WithLegs(Stand(), -20, -30, 25, 10), 20, 30, -20, -10); };
    f[4] = [] { return WithArms(WithLegs(Stand(), 0, 0, 5, -35), 5, 10, -5, 0); };
    f[5] = [] { return WithArms(WithLegs(Stand(), 60, -10, -5, -10), 160, 170, -30, -20); };
    f[6] = [] { return Falling(); };
    f[7] = [] { return WithArms(WithLegs(Stand(), 35, -25, -25, 15), 170, 210, -170, -210); };
    f[8] = [] { Pose p = WithArms(WithLegs(Stand(), 20, -5, 15, -10), 60, 120, 50, 120); p.pogo = 1; p.lift = 12; return p; };
    f[9] = [] { Pose p = WithArms(WithLegs(Stand(), 45, -20, 40, -25), 60, 120, 50, 120); p.pogo = 2; p.lift = 8; return p; };
    f[10] = [] { return WithArms(WithLegs(Stand(), 4, 0, -4, -2), 160, 150, 155, 150); };
    f[11] = [] { Pose p = WithArms(WithLegs(Stand(), 10, -10, -5, -15), 120, 175, 115, 175); p.lift = 4; return p; };
    // Over frames 10 to 13 the lift grows 0, 4, 9, 12 as the body tips forward; frame 14 puts the
    // feet back on the ground, 6 pixels ahead.
    f[12] = [] { Pose p = WithArms(WithLegs(Stand(), -5, -25, -15, -30), 60, 10, 55, 10); p.lift = 9; p.lean = 30; return p; };
    f[13] = [] { Pose p = WithArms(WithLegs(Stand(), 85, 0, -20, -10), 30, 0, 25, 0); p.lift = 12; p.lean = 45; return p; };
    f[14] = [] { Pose p = WithArms(WithLegs(Stand(), 70, -20, 40, -40), 60, 80, 50, 70); p.lean = 30; p.shift = 6; return p; };
    f[15] = [] { return Shooting(Stand(), 90); };
    f[16] = [] { return Shooting(Stand(), 180); };
    f[17] = [] { return Shooting(WithLegs(Falling(), 12, 2, -12, -2), 90); };
    // Only the near arm aims; the far one stays thrown up as in Falling.
    f[18] = [] { return Shooting(WithLegs(Falling(), 25, -5, -15, -5), 10); };
    f[19] = [] { return Shooting(WithLegs(Falling(), 12, 2, -12, -2), 180); };
    f[40] = [] { Pose p = WithArms(Stand(), 140, 20, -10, -5); p.look = -3; p.lean = -8; return p; };
    // Equal near and far angles make a symmetric figure here, because DrawHero negates the far
    // ones outside the side view. Frames 41 to 43 raise the forearms from 70 to 140 degrees.
    f[41] = [] { return Front(WithArms(WithLegs(Stand(), 8, 8, 8, 8), 20, 70, 20, 70)); };
    f[42] = [] { Pose p = Front(WithArms(WithLegs(Stand(), 8, 8, 8, 8), 35, 110, 35, 110)); return p; };
    f[43] = [] { Pose p = Front(WithArms(WithLegs(Stand(), 8, 8, 8, 8), 45, 140, 45, 140)); p.look = 1; return p; };
    f[44] = [] { Pose p = Stand(); p.book = 1; return p; };
    f[45] = [] { Pose p = WithArms(Stand(), 40, 110, -10, -5); p.book = 1; return p; };
    f[46] = [] { Pose p = WithArms(Stand(), 30, 130, 35, 120); p.book = 1; p.look = 1; return p; };
    f[47] = [] { Pose p = WithArms(Stand(), 30, 130, 35, 120); p.book = 2; p.look = 2; return p; };
    for (int i = 0; i < 3; ++i)
        f[48 + i] = [i] { Pose p = WithArms(Stand(), 30, 130, 35, 120); p.book = 3 + i; p.look = 2; p.lean = 5; return p; };
    // Closing the book reuses earlier poses: this is frame 47 with the eyes a little higher, and
    // frame 52 equals frame 45.
    f[51] = [] { Pose p = WithArms(Stand(), 30, 130, 35, 120); p.book = 2; p.look = 1; return p; };
    f[52] = [] { Pose p = WithArms(Stand(), 40, 110, -10, -5); p.book = 1; return p; };
    f[54] = [] { Pose p = WithLegs(Stand(), 20, -5, 10, -10); p.lean = 15; p.look = 3; return p; };
    f[55] = [] { Pose p = WithArms(WithLegs(Stand(), 70, -30, 60, -40), 60, 30, 50, 20); p.lean = 35; p.look = 3; return p; };
    f[56] = [] { Pose p = Front(WithArms(WithLegs(Stand(), 35, 40, 35, 40), 110, 120, 110, 120)); p.deadEyes = true; return p; };
    f[57] = [] { Pose p = Front(WithArms(WithLegs(Stand(), 15, 30, 25, 10), 160, 170, 150, 140)); p.deadEyes = true; return p; };
    f[60] = [] { return Back(WithLegs(Stand(), 8, 8, 8, 8)); };
    for (int i = 1; i <= 4; ++i)
        f[60 + i] = [i] { Pose p = Back(WithArms(WithLegs(Stand(), 8, 8, 8, 8), 10.0f * i, 10.0f * i, 10.0f * i, 10.0f * i)); p.sparks = i; return p; };
    for (int i = 0; i < 3; ++i) f[65 + i] = [i] { return OnPole(i); };
    f[68] = [] { Pose p = OnPole(0); return Shooting(p, 180); };
    f[69] = [] { Pose p = OnPole(0); return Shooting(p, 15); };
    f[70] = [] { Pose p = OnPole(0); return Shooting(p, 90); };
    for (int i = 0; i < 4; ++i)
        f[80 + i] = [i] { Pose p = Back(WithArms(WithLegs(Stand(), 3, 0, 3, 0), 165, 175, 165, 175)); p.streak = i; return p; };
    return f;
}

platform::PixelBuffer HeroSheet() {
    constexpr int kCell = 48;
    platform::PixelBuffer pic(20 * kCell, 5 * kCell, 0);
    auto frames = HeroFrames();
    auto draw = [&](int cell, int frame, bool mirror) {
        // Calling an empty std::function would throw, so unused frames are skipped and their cells
        // stay at 0.
        if (!frames[frame]) return;
        // Cells count along the rows, 20 to each: cell 25 is column 5 of row 1 and starts at pixel
        // (240, 48).
        Cell c(pic, (cell % 20) * kCell, (cell / 20) * kCell, kCell, mirror);
        DrawHero(c, frames[frame]());
    };
    for (int i = 0; i < 100; ++i) draw(i, i, false);
    // Facing left: row 1 mirrors row 0, the pole frames 85-90 mirror 65-70.
    for (int i = 0; i < 20; ++i) draw(20 + i, i, true);
    for (int i = 0; i < 6; ++i) draw(85 + i, 65 + i, true);
    return pic;
}

// The world-map hero from above: 16 x 16, rows by direction (right, left,
// up, down, down-right, down-left, up-left, up-right), frames standing and
// two steps; row 8 is never shown.
platform::PixelBuffer MapHeroSheet() {
    constexpr int kCell = 16;
    platform::PixelBuffer pic(3 * kCell, 9 * kCell, 0);
    const float d = 0.7071f;
    // The order must match the sheet's rows. Up is (0, -1) since y grows downward, and 0.7071
    // keeps the diagonals at length 1, so the figure has the same size in every direction.
    const Point dirs[8] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {d, d}, {-d, d}, {-d, -d}, {d, -d}};
    for (int row = 0; row < 8; ++row) {
        // v points ahead and n across the shoulders, a quarter turn from v: facing right, n points
        // down the picture. Building the figure from these two spares a separate drawing for each
        // direction.
        Point v = dirs[row], n{-v.y, v.x};
        for (int frame = 0; frame < 3; ++frame) {
            Cell c(pic, frame * kCell, row * kCell, kCell, false);
            const float cx = 7.5f, cy = 8.0f;
            float step = frame == 0 ? 0.0f : (frame == 1 ? 2.0f : -2.0f);
            for (int pass = 0; pass < 2; ++pass) {
                float grow = pass == 0 ? 1.0f : 0.0f;
                for (int side : {-1, 1}) {
                    // The sign of side sends the feet opposite ways, one 2 pixels ahead and the
                    // other 2 behind; frames 1 and 2 swap them, and in frame 0 they are level.
                    float s = step * static_cast<float>(side);
                    c.Disc(cx + n.x * 2.5f * side + v.x * s, cy + n.y * 2.5f * side + v.y * s, 1.5f + grow,
                           pass ? BOOTS : OUTLINE);
                }
                c.Capsule(cx - n.x * 3.5f, cy - n.y * 3.5f, cx + n.x * 3.5f, cy + n.y * 3.5f, 2.2f + grow, pass ? SUIT : OUTLINE);
                c.Disc(cx + v.x, cy + v.y, 3.0f + grow, pass ? HELMET : OUTLINE);
            }
            // A spot of skin at the front edge of the helmet shows which way he faces. It comes
            // after both passes so that the helmet can't cover it.
            c.Disc(cx + v.x * 3.2f, cy + v.y * 3.2f, 1.0f, SKIN);
        }
    }
    return pic;
}

// The shot: a glowing ball with a spark that turns (cells 0-3), then its
// splash (4, 5).
platform::PixelBuffer ShotSheet() {
    platform::PixelBuffer pic(6 * 16, 16, 0);
    for (int i = 0; i < 4; ++i) {
        Cell c(pic, i * 16, 0, 16, false);
        c.Disc(7.5f, 7.5f, 3.5f, 0xFFFF8020);
        c.Disc(7.5f, 7.5f, 2.0f, FLASH);
        // The spark sits on a diagonal and turns a quarter per cell: 45 degrees is lower right,
        // 135 upper right, so it runs counterclockwise on screen.
        float a = Rad(90.0f * static_cast<float>(i) + 45.0f);
        c.Disc(7.5f + 5.0f * std::sin(a), 7.5f + 5.0f * std::cos(a), 1.0f, 0xFFFFFFFF);
    }
    for (int i = 0; i < 2; ++i) {
        Cell c(pic, (4 + i) * 16, 0, 16, false);
        // The eight rays reach from 3 to 5 pixels in the first splash cell and from 6 to 8 in the
        // second, so the ring spreads while its middle empties.
        float r = i == 0 ? 3.0f : 6.0f;
        for (int k = 0; k < 8; ++k) {
            float a = Rad(45.0f * static_cast<float>(k));
            c.Capsule(7.5f + r * std::sin(a), 7.5f + r * std::cos(a), 7.5f + (r + 2.0f) * std::sin(a),
                      7.5f + (r + 2.0f) * std::cos(a), 0.7f, i == 0 ? FLASH : 0xFFFFC080);
        }
        if (i == 0) c.Disc(7.5f, 7.5f, 2.0f, 0xFFFFFFFF);
    }
    return pic;
}

} // namespace

bool WriteHeroPictures() {
    // The pictures are written in order and the first failure ends the chain: the result is false,
    // the remaining sheets aren't drawn, and those already saved are left in place.
    return platform::SavePng(HeroSheet(), "Data/Graphics/Actors/Varn.png", 9) &&
           platform::SavePng(MapHeroSheet(), "Data/Graphics/Actors/MapVarn.png", 9) &&
           platform::SavePng(ShotSheet(), "Data/Graphics/Actors/varnshot.png", 9);
}

} // namespace sample
