#pragma once

// Shared by the graphics layer's own sources; not for the rest of the program.

#include <SDL.h>

#include <cstdint>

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
};

// Draws a texture of real size w x h whose top-left corner lies (ox, oy) from
// the pivot (px, py), rotated by the drawing rotation about the pivot, with
// the drawing colour, alpha, blend mode and clip rectangle. Negative sizes
// mirror. Every image, glyph and shape is drawn through here.
void Blit(const BlitSource& src, float px, float py, float ox, float oy, float w, float h);

// The pixel block size; true while drawing goes to the block canvas.
bool BlockSize(int& bx, int& by);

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
