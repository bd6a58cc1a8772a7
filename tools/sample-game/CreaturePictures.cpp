// Data/Graphics/Actors: the creatures' picture sheets, painted pixel by pixel
// from simple shapes with a dark outline around each figure, so that every
// pose can be told apart when the game runs. The clone and the hero variant
// are the hero's own figure in other colours, taken from Varn.png.
#include "Colours.h"
#include "CreatureData.h"

#include "platform/PixelBuffer.h"
#include "platform/Png.h"

#include <cmath>
#include <functional>
#include <string>

namespace sample {

namespace {

constexpr uint32_t NONE = 0;
constexpr uint32_t INK = 0xFF141018;
constexpr uint32_t WHITE = 0xFFF8F8F8;
constexpr uint32_t PINK = 0xFFF07090;

// The colour of pixel (x, y) of a cell showing frame; NONE leaves it clear.
using Shader = std::function<uint32_t(int frame, float x, float y)>;

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

bool InCircle(float x, float y, float cx, float cy, float r) { return InEllipse(x, y, cx, cy, r, r); }

// Within r of the segment (ax, ay)-(bx, by).
bool OnSegment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    float t = len2 > 0.0f ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    float qx = ax + t * dx - x, qy = ay + t * dy - y;
    return qx * qx + qy * qy <= r * r;
}

// One cell painted from the shader at pixel centres, facing left when
// mirrored, then a one-pixel outline around everything painted.
void PaintCell(platform::PixelBuffer& pic, int x0, int w, int h, int frame, bool mirror, const Shader& shade) {
    platform::PixelBuffer cell(w, h, NONE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = mirror ? w - 1 - x : x;
            cell.SetPixel(x, y, shade(frame, static_cast<float>(sx) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    platform::PixelBuffer outlined = cell;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (cell.GetPixel(x, y) != NONE) continue;
            bool edge = cell.GetPixel(x - 1, y) != NONE || cell.GetPixel(x + 1, y) != NONE ||
                        cell.GetPixel(x, y - 1) != NONE || cell.GetPixel(x, y + 1) != NONE;
            if (edge) outlined.SetPixel(x, y, INK);
        }
    pic.Paste(outlined, x0, 0);
}

// A sheet of frames cells facing right, then (mirrored) the same facing
// left, unless it has one facing only.
bool WriteSheet(const std::string& file, int w, int h, int frames, bool bothFacings, const Shader& shade) {
    int cells = bothFacings ? 2 * frames : frames;
    platform::PixelBuffer pic(w * cells, h, NONE);
    for (int i = 0; i < cells; ++i) PaintCell(pic, i * w, w, h, i % frames, i >= frames, shade);
    return platform::SavePng(pic, "Data/Graphics/Actors/" + file, 9);
}

// --- slug --------------------------------------------------------------------

// Cells 0, 1 crawling (stretched, then bunched up), 2 squatting over its
// dropping, 3 stunned flat with crossed eyes.
uint32_t Slug(int frame, float x, float y) {
    constexpr uint32_t BODY = 0xFF7A9A3A, BELLY = 0xFFB0C868, EYE_STALK = 0xFF5E7A2A;
    const float cy[] = {19.0f, 18.0f, 19.5f, 21.0f}, rx[] = {10.0f, 8.0f, 7.0f, 10.5f}, ry[] = {4.0f, 5.0f, 4.0f, 2.5f};
    const float c = cy[frame];
    if (frame < 3) {
        // Eye stalks from the head, the eyes on top.
        const float hx = frame == 2 ? 16.0f : 19.0f;
        for (float ex : {hx - 1.5f, hx + 1.5f}) {
            float top = c - 9.0f + (frame == 1 ? 1.0f : 0.0f);
            if (InCircle(x, y, ex, top, 1.6f)) return InCircle(x, y, ex + 0.6f, top, 0.8f) ? INK : WHITE;
            if (OnSegment(x, y, hx, c - 3.0f, ex, top, 0.6f)) return EYE_STALK;
        }
        if (InCircle(x, y, hx, c - 2.0f, 3.2f)) return BODY;
    } else {
        // Stalks drooping ahead, the eyes crossed out.
        for (float ey : {c - 3.0f, c - 1.0f}) {
            if (OnSegment(x, y, 19.0f, ey, 22.0f, ey + 0.5f, 0.5f)) return EYE_STALK;
        }
        if (OnSegment(x, y, 13.0f, c - 2.5f, 15.0f, c - 0.5f, 0.5f) || OnSegment(x, y, 15.0f, c - 2.5f, 13.0f, c - 0.5f, 0.5f))
            return INK;
    }
    if (frame == 2 && InEllipse(x, y, 5.0f, 22.5f, 2.5f, 1.2f)) return 0xFF8A7A2A;  // the dropping
    if (InEllipse(x, y, 11.0f, c, rx[frame], ry[frame])) return y > c + 1.0f ? BELLY : BODY;
    return NONE;
}

// Cell 0 fresh and wet, 1 drying up, flat on the bottom row.
uint32_t SlugPoo(int frame, float x, float y) {
    if (frame == 0) {
        if (InEllipse(x, y, 6.0f, 4.0f, 1.5f, 0.8f)) return 0xFFD8E0A0;  // a wet gleam
        if (InEllipse(x, y, 8.0f, 4.6f, 7.5f, 2.4f)) return 0xFF8A8A2A;
    } else if (InEllipse(x, y, 8.0f, 5.2f, 6.0f, 1.8f)) {
        return static_cast<int>(x) % 4 == 1 ? 0xFF3A2E10 : 0xFF5E4A1E;  // cracked
    }
    return NONE;
}

// --- glorp family --------------------------------------------------------------

// A glorplet in a 24 x 24 cell: a blob with one big eye on two stubby feet.
// Cells 0-3 walking (feet stepping, body bobbing), 4 stunned flat with its
// eye shut and its tongue out. Other sizes scale the same figure; the
// glorp adds a mouth with teeth, the guard a helmet and a breastplate.
struct Blob {
    uint32_t colour;
    float scale;  // cell size / 24
    bool mouth;
    bool armour;
    int stunnedFrame;
};

uint32_t DrawBlob(const Blob& b, int frame, float px, float py) {
    const float x = px / b.scale, y = py / b.scale;
    const uint32_t belly = Shade(b.colour, 50), dark = Shade(b.colour, -60);
    constexpr uint32_t STEEL = 0xFFA8B0BC;
    if (frame == b.stunnedFrame) {
        if (OnSegment(x, y, 12.0f, 18.0f, 16.0f, 18.0f, 0.6f)) return INK;  // shut eye
        if (InEllipse(x, y, 17.5f, 21.5f, 2.0f, 1.2f)) return PINK;         // tongue
        if (b.armour && InEllipse(x, y, 12.0f, 17.0f, 10.5f, 2.0f) && y < 17.0f) return STEEL;
        if (InEllipse(x, y, 12.0f, 20.0f, 11.0f, 4.0f)) return y > 21.0f ? belly : b.colour;
        return NONE;
    }
    const int step = frame % 4;
    const float bob = step % 2 == 1 ? -1.0f : 0.0f;
    const float feet[4][2] = {{-4.0f, 4.0f}, {-2.0f, 5.0f}, {-4.0f, 4.0f}, {-5.0f, 2.0f}};
    const float cy = 13.5f + bob;
    // The eye looks ahead.
    if (InCircle(x, y, 14.5f, cy - 2.5f, 3.2f)) return InCircle(x, y, 15.8f, cy - 2.5f, 1.5f) ? INK : WHITE;
    if (b.mouth) {
        if (InEllipse(x, y, 15.0f, cy + 3.5f, 4.0f, 1.6f)) {
            bool tooth = y < cy + 3.0f && static_cast<int>(x * 2.0f) % 3 == 0;
            return tooth ? WHITE : 0xFF501020;
        }
    }
    if (b.armour) {
        if (InEllipse(x, y, 12.0f, cy - 3.0f, 8.5f, 5.0f) && y < cy - 4.5f)  // helmet
            return InCircle(x, y, 12.0f, cy - 7.0f, 0.9f) ? INK : STEEL;
        if (InEllipse(x, y, 9.0f, cy + 3.0f, 3.5f, 3.0f)) return Shade(STEEL, -30);  // breastplate
    }
    for (int k = 0; k < 2; ++k) {
        float fx = 12.0f + feet[step][k];
        if (InEllipse(x, y, fx, 22.0f + (k == 1 && step == 1 ? -1.0f : 0.0f), 2.2f, 1.6f)) return dark;
    }
    if (InEllipse(x, y, 12.0f, cy, 8.0f, 7.5f)) return y > cy + 3.0f ? belly : b.colour;
    return NONE;
}

bool WriteGlorps() {
    struct Sheet {
        const char* file;
        int size, frames;
        Blob blob;
    };
    const Sheet sheets[] = {
        {"glorplet_green.png", 24, 5, {0xFF40B040, 1.0f, false, false, 4}},
        {"glorplet_red.png", 24, 5, {0xFFD83838, 1.0f, false, false, 4}},
        {"glorplet_yellow.png", 24, 5, {0xFFD8C830, 1.0f, false, false, 4}},
        {"glorplet_blue.png", 24, 5, {0xFF3858D8, 1.0f, false, false, 4}},
        {"glorp.png", 48, 5, {0xFF9040C0, 2.0f, true, false, 4}},
        // The guard's cells 4 to 6 are never shown: they repeat its walk.
        {"glorpguard.png", 64, 8, {0xFF8A3AA0, 64.0f / 24.0f, true, true, 7}},
    };
    for (const Sheet& s : sheets) {
        const Blob blob = s.blob;
        if (!WriteSheet(s.file, s.size, s.size, s.frames, true,
                        [blob](int frame, float x, float y) { return DrawBlob(blob, frame, x, y); }))
            return false;
    }
    return true;
}

// --- mad mushroom and seated creature ------------------------------------------

// Cell 0 glaring ahead, 1 blinking.
uint32_t Mushroom(int frame, float x, float y) {
    constexpr uint32_t CAP = 0xFFD02828, STEM = 0xFFF0E0C0;
    if (y < 14.0f && InEllipse(x, y, 16.0f, 14.0f, 14.5f, 11.0f)) {
        bool spot = InCircle(x, y, 9.0f, 8.0f, 2.2f) || InCircle(x, y, 18.0f, 5.5f, 2.6f) || InCircle(x, y, 25.0f, 10.5f, 2.0f);
        return spot ? WHITE : CAP;
    }
    if (frame == 0) {
        for (float ex : {15.0f, 21.0f}) {
            if (InCircle(x, y, ex, 19.5f, 1.8f)) return InCircle(x, y, ex + 0.8f, 19.8f, 0.9f) ? INK : WHITE;
            if (OnSegment(x, y, ex - 2.0f, 16.0f, ex + 2.0f, 17.2f, 0.5f)) return INK;  // angry brows
        }
    } else {
        for (float ex : {15.0f, 21.0f})
            if (OnSegment(x, y, ex - 1.8f, 19.5f, ex + 1.8f, 19.5f, 0.5f)) return INK;
    }
    if (OnSegment(x, y, 15.0f, 25.0f, 21.0f, 24.0f, 0.5f)) return INK;  // a grim mouth
    if (y >= 13.0f && InEllipse(x, y, 17.0f, 22.0f, 7.0f, 9.5f)) return STEM;
    return NONE;
}

// A furry creature sitting, 21 x 26: cell 0 eyes open, 1 eyes shut.
uint32_t Fenk(int frame, float x, float y) {
    constexpr uint32_t FUR = 0xFFC08040, FACE = 0xFFE8C090;
    for (float ex : {7.5f, 13.5f}) {
        if (frame == 0 && InCircle(x, y, ex, 9.0f, 1.7f)) return InCircle(x, y, ex, 9.5f, 0.8f) ? INK : WHITE;
        if (frame == 1 && OnSegment(x, y, ex - 1.5f, 9.5f, ex + 1.5f, 9.5f, 0.5f)) return INK;
    }
    if (InCircle(x, y, 10.5f, 12.5f, 1.0f)) return INK;                                    // nose
    if (OnSegment(x, y, 4.0f, 1.5f, 6.0f, 6.0f, 1.3f) || OnSegment(x, y, 17.0f, 1.5f, 15.0f, 6.0f, 1.3f)) return FUR;  // ears
    if (InCircle(x, y, 10.5f, 9.5f, 6.0f)) return y > 10.0f ? FACE : FUR;
    if (InEllipse(x, y, 5.5f, 24.0f, 3.0f, 1.5f) || InEllipse(x, y, 15.5f, 24.0f, 3.0f, 1.5f)) return Shade(FUR, -50);  // feet
    if (InEllipse(x, y, 10.5f, 18.5f, 8.5f, 6.5f)) return InEllipse(x, y, 10.5f, 19.5f, 4.5f, 4.0f) ? FACE : FUR;
    return NONE;
}

// --- hero look-alikes ------------------------------------------------------------

// The hero's frames 0-7 facing right (row 0) and left (row 1) of Varn.png,
// their colour channels turned around: (r, g, b) becomes (g, b, r) with
// turn 1, (b, r, g) with turn 2.
bool WriteLookAlike(const platform::PixelBuffer& hero, const std::string& file, int turn) {
    constexpr int kCell = 48;
    platform::PixelBuffer pic(16 * kCell, kCell, NONE);
    for (int i = 0; i < 16; ++i) {
        int sx = (i % 8) * kCell;  // cell i of row 0, or of row 1 (frames 20-27)
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                uint32_t p = hero.GetPixel(sx + x, y + (i < 8 ? 0 : kCell));
                uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                uint32_t q = turn == 1 ? (g << 16) | (b << 8) | r : (b << 16) | (r << 8) | g;
                pic.SetPixel(i * kCell + x, y, (p & 0xFF000000) | q);
            }
    }
    return platform::SavePng(pic, "Data/Graphics/Actors/" + file, 9);
}

} // namespace

bool WriteCreaturePictures() {
    platform::PixelBuffer hero;
    if (!platform::LoadPng("Data/Graphics/Actors/Varn.png", hero) || hero.Width() < 20 * 48 || hero.Height() < 2 * 48)
        return false;
    return WriteSheet("slug.png", 24, 24, 4, true, Slug) && WriteSheet("slug_poo.png", 16, 7, 2, false, SlugPoo) &&
           WriteGlorps() && WriteSheet("MadMushroom.png", 32, 32, 2, true, Mushroom) &&
           WriteSheet("fenk_sitting.png", 21, 26, 2, false, Fenk) && WriteLookAlike(hero, "CloneVarn.png", 1) &&
           WriteLookAlike(hero, "Bexel.png", 2);
}

} // namespace sample
