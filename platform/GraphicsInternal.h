#pragma once

// Shared by the graphics layer's own sources; not for the rest of the program.

#include <SDL.h>

#include <cstdint>

namespace platform::detail {

SDL_Renderer* CurrentRenderer();  // null while no mode is open
// Changes whenever a mode opens: textures of an older generation are gone.
uint32_t Generation();
// Which form of an image's pixels the blend mode draws: the mask blend cuts
// alpha at one half; the shade blend multiplies by texels turned toward
// white where they are transparent.
enum class TextureForm { Plain = 0, Mask = 1, Shade = 2 };
TextureForm CurrentTextureForm();

// Draws a texture of real size w x h whose top-left corner lies (ox, oy) from
// the pivot (px, py), rotated by the drawing rotation about the pivot, with
// the drawing colour, alpha, blend mode and clip rectangle. Negative sizes
// mirror. Every image, glyph and shape is drawn through here.
void Blit(SDL_Texture* tex, float px, float py, float ox, float oy, float w, float h);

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

// The texture of an image's frame in the form the blend mode draws.
SDL_Texture* ImageTexture(Image& image, int frame);

} // namespace platform::detail
