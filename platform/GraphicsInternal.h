#pragma once

// Shared by the graphics layer's own sources; not for the rest of the program.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform::detail {

// The software renderer that draws the canvas; null while no mode is open.
SDL_Renderer* CurrentRenderer();
// Changes whenever a mode opens: textures of an older generation are gone.
uint32_t Generation();
// Which form of an image's pixels the blend mode draws: the mask blend cuts
// alpha at one half; the shade blend multiplies by texels turned toward
// white where they are transparent.
enum class TextureForm { Plain = 0, Mask = 1, Shade = 2 };
TextureForm CurrentTextureForm();

// What a draw copies.
struct BlitSource {
    SDL_Texture* tex;
    // The same picture with one texel for each block of texels, drawn
    // instead onto the block canvas; null where there is none.
    SDL_Texture* blockTex;
    // Some texel is neither opaque nor clear.
    bool partialAlpha;
    // Every texel of tex (and of blockTex) is opaque.
    bool opaque;
};

// Draws a texture of real size w x h whose top-left corner lies (ox, oy) from
// the pivot (px, py), rotated by the drawing rotation about the pivot, with
// the drawing colour, alpha, blend mode and clip rectangle. Negative sizes
// mirror. Every image, glyph and shape is drawn through here.
void Blit(const BlitSource& src, float px, float py, float ox, float oy, float w, float h);

// One axis of the pixel grid: n cells over size real pixels. Cell i covers
// the real pixels [Edge(i), Edge(i + 1)) with Edge(i) = floor(i * size / n
// + 1/2), where a draw at the real size that starts at cell i starts too.
struct GridAxis {
    int size = 0, n = 0;
    std::vector<int> edge;    // Edge(0) to Edge(n)
    std::vector<int> cellOf;  // the cell of each real pixel
    int period = 1;           // Edge(i + period) = Edge(i) + Edge(period) for every i

    void Set(int realSize, int cells);
    int64_t Edge(int64_t i) const;
    int64_t FirstEdgeAtOrAfter(int64_t x) const;
    int64_t LastEdgeAtOrBefore(int64_t x) const;
    // The cell edge that a draw's float position p stands for: the one that
    // p rounds to at the real size, or one whose exact place p misses by a
    // rounding error of its own (an edge on half a real pixel).
    bool EdgeAt(float p, int64_t& i) const;
    bool operator==(const GridAxis& o) const { return size == o.size && n == o.n; }
};

struct PixelGrid {
    GridAxis x, y;
    bool operator==(const PixelGrid& o) const { return x == o.x && y == o.y; }
};

// The grid of the canvas that drawing goes to now; null while it goes to
// the real size.
const PixelGrid* DrawingGrid();

// Whether a picture, its rows pitch pixels apart, is of one colour in each
// cell between the edges xs and ys (from 0 to its width and height).
bool OneColourACell(const uint32_t* px, size_t pitch, const std::vector<int>& xs, const std::vector<int>& ys);
// Its pixels of one pixel a cell, row by row into out.
void TakeCells(const uint32_t* px, size_t pitch, const std::vector<int>& xs, const std::vector<int>& ys, uint32_t* out);

// The event pump that feeds the input state (installed while a mode is open).
void PumpSdlEvents();
void InitSdlInput();
// Set when the window system asks for the window's picture again; a flip
// clears it.
void SetExposed(bool exposed);

} // namespace platform::detail

namespace platform {
class Image;
}

namespace platform::detail {

// An image's frame in the form the blend mode draws (no block texture).
BlitSource ImageSource(Image& image, int frame);

} // namespace platform::detail
